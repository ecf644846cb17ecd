#pragma once
// Vehicle memory match: six garage shutters hide three vehicles, each twice. A tap rolls a shutter
// up; two showing the same vehicle stay open with a sparkle, others roll down again. With the
// third pair every shutter rolls down, an effect plays and three vehicles are drawn afresh.
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/physics/physics2d.h"

class VehicleMemoryMatchManager : public pf::Behaviour<VehicleMemoryMatchManager> {
 public:
  static inline pf::Ref<VehicleMemoryMatchManager> instance;
  static constexpr int kNoCar = -420;

  std::vector<pf::Ref<pf::BoxCollider2D>> shutterColliderList;
  std::vector<pf::Ref<pf::Object>> car;
  std::vector<pf::Ref<pf::Transform>> carPosition;
  std::vector<pf::Ref<pf::Object>> shutter;
  std::vector<pf::Ref<pf::Object>> emptyList;
  pf::Ref<pf::Object> storeHand;
  bool clickBlock = false;
  bool isClick = false;
  pf::Ref<pf::Object> go;
  int currentSelectedCar = kNoCar;
  int prevClickedObj = 0;
  int roundCount = 0;
  int range = 0;
  pf::AudioClipPtr shutterOpen, rightSound, wrongSound;
  pf::Event<int> closeDoor;
  pf::Event<> roundComplete;
  pf::Ref<pf::Object> blastPartical;
  pf::Ref<pf::Object> tutorialHand;
  pf::Ref<pf::Object> matchParticle;
  std::vector<pf::Ref<pf::Object>> storeCar;

  void awake() override;
  void start() override;
  void onDestroy() override;
  bool wantsFrameCalls() const override { return false; }

  void Check(int id, int clickedObj);
  void Shuffle();
  void CreateCar();
  void AllShutterEneable();
  void AllShutterDisable();

  pf::Routine DelayInCheck(int id, int clicked);
  pf::Routine RoundCompleteCheck();
  pf::Routine BlockClick();

 private:
  pf::Routine StartRoutine();
};

class vehicleMemoryMatchClick : public pf::Behaviour<vehicleMemoryMatchClick> {
 public:
  pf::Ref<pf::Collider2D> coll;
  pf::Ref<pf::Object> shutter;
  bool matchComplete = false;
  int myid = 0;
  int carId = 0;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onDisable() override;
  void onMouseDown() override;

  void CloseDoor(int matchResult);
  void RoundComplete();

  // The vehicle standing behind this shutter now; null between two arrangements.
  pf::Object* vehicleBehind() const;

 private:
  void closeDoorTween();
  pf::Event<int>::Id closeId_ = 0;
  pf::Event<>::Id roundId_ = 0;
  bool subscribed_ = false;
};

class VehicleMemoryMatchCarId : public pf::Behaviour<VehicleMemoryMatchCarId> {
 public:
  int carId = 0;
  bool wantsFrameCalls() const override { return false; }
};
