#pragma once
// Purpose car race: five service vehicles in turn drive a hilly track, pick up three items on the
// way, stop at the finish and hand the items, one after the other, to the receiver that needs
// them (an injured elephant, a burning house, a bin, a thief, a mailbox). Then the camera pans
// to a fresh copy of the track where the next vehicle waits.
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/physics/physics2d.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"

class PurposeCarRaceLevel;

// The vehicle: a body on two motored wheel joints.
class CarControllerHillClimbing : public pf::Behaviour<CarControllerHillClimbing> {
 public:
  enum class SpeedStatus { SPEED_UP = 0, REVERSE = 1 };

  std::vector<pf::Ref<pf::Rigidbody2D>> wheelRb;
  std::vector<pf::Ref<pf::Rigidbody2D>> carRb;
  std::vector<pf::Ref<pf::WheelJoint2D>> wheelJoint;
  pf::JointMotor2D jointMotor2D{0, 0};
  int speed = 1800;
  pf::Routine FrontSpeedUpCoroutine, ReverseSpeedUpCoroutine;
  float delayTime = 0.005f;
  pf::Ref<pf::ParticleSystem> smoke;
  float currentSpeed = 0;
  pf::Ref<pf::Rigidbody2D> thisRigidbody;
  std::vector<pf::Ref<pf::SpriteRenderer>> itemList;
  int itemIndex = 0;

  void start() override;
  void update() override;
  void onTriggerEnter2D(pf::Collider2D& other) override;
  void onCollisionEnter2D(const pf::Collision2D& collision) override;

  void OnFrontPointerDown();
  void OnFrontPointerUp();
  void OnReversePointerDown();
  void OnReversePointerUp();
  pf::Routine UpdateCarSpeed(SpeedStatus speedStatus);
  pf::Routine ReduceSpeed();
  void CarMoveStop();
  void StopCar();
  void OnVictoryPointReach();
  void OnGameEnd() {}
  void ReadyCarToPlay();

 private:
  void setDrag(float drag);
  void applyMotor();
  void motorsOff();
  void stopRamps();
};

// Anchors of one track template.
class PurposeCarRaceLevel : public pf::Behaviour<PurposeCarRaceLevel> {
 public:
  std::vector<pf::Ref<pf::Transform>> collectiblesPos;
  pf::Ref<pf::Transform> carPos;
  pf::Ref<pf::Transform> dropItemPos;
  pf::Ref<pf::Transform> lastPoint;
  bool wantsFrameCalls() const override { return false; }
};

// The draggable item popped out of the vehicle.
class PurposeCarRacecollectibles : public pf::Behaviour<PurposeCarRacecollectibles> {
 public:
  pf::Ref<pf::Collider2D> itemCollider;
  pf::Vec3 mousePos;
  pf::Vec3 offset;
  pf::Vec3 defPos;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;
  void onMouseDrag() override;
  void onMouseUp() override;

 private:
  void FlyBack();
  bool held_ = false;
};

// Receivers.
class PurposeCarRaceElephant : public pf::Behaviour<PurposeCarRaceElephant> {
 public:
  std::vector<pf::Ref<pf::Object>> injuryList;
  pf::Ref<pf::Animator> eleAnime;
  bool wantsFrameCalls() const override { return false; }
  void start() override;
};

class PurposeCarRaceHouse : public pf::Behaviour<PurposeCarRaceHouse> {
 public:
  pf::Ref<pf::Object> fire;
  pf::Ref<pf::Animator> smoke;
  bool wantsFrameCalls() const override { return false; }
};

class PurposeCarRaceTheif : public pf::Behaviour<PurposeCarRaceTheif> {
 public:
  std::vector<pf::Ref<pf::Object>> handcuffList;
  pf::Ref<pf::Animator> theifAnime;
  bool wantsFrameCalls() const override { return false; }
  void start() override;
};

class PurposeCarRaceMailbox : public pf::Behaviour<PurposeCarRaceMailbox> {
 public:
  pf::Ref<pf::Transform> letterInPoint;
  pf::Ref<pf::Animator> mailAnime;
  bool wantsFrameCalls() const override { return false; }
};

class PurposeCarRaceManager : public pf::Behaviour<PurposeCarRaceManager> {
 public:
  static inline pf::Ref<PurposeCarRaceManager> instance;

  std::vector<pf::Ref<pf::Object>> carList;
  std::vector<pf::Ref<pf::Object>> collectiblesList;
  std::vector<pf::Ref<pf::Object>> levelList;
  std::vector<pf::Ref<pf::Object>> DropItemList;
  pf::Ref<pf::Object> tempCar;
  pf::Ref<pf::Object> tempDropItem;
  pf::Ref<pf::Object> tempLevel;
  pf::Ref<PurposeCarRaceLevel> level;
  int collectibleCount = 0;
  int itemCount = 0;
  int carIndex = 0;
  int randomLevel = 0;
  int elephatInjuryIndex = 0;
  int theifHandcuffIndex = 0;
  bool isfirstTime = false;
  bool islastHand = false;
  bool iscameraFollow = false;
  pf::Ref<pf::Object> accelerateBtn;
  pf::Ref<pf::Object> hand;
  pf::Ref<pf::Object> tempHand;
  pf::Ref<pf::Object> tempItem;
  pf::AudioClipPtr carStartSound, carStopSound, carRunningSound, tap, get, dragRight, dragWrong, eleHappySound,
      theifSadSound, smokeSound;
  std::vector<pf::AudioClipPtr> happyAudioList;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDestroy() override;

  void Forward();
  void Break();
  pf::Routine MoveCollectibles();
  pf::Routine DelayForReapeatGame();
  void RepeatGame();
  void EndPurpose(int purposeIndex);
  void CreateCollectibles();
  void CreateCar(int carIndex);
  void CreateDropItem(int carIndex);
  pf::Routine FadeOutImage(float delay, float waitTime, float startAfterSec);

  // The current vehicle's controller (null between rounds).
  CarControllerHillClimbing* car() const;

 private:
  pf::Routine Elephant();
  void HouseFire();
  void Garbage();
  void Theif();
  pf::Routine MailBox();
  void playHappy();
};

// The accelerate control: drives while a finger holds it.
class PurposeCarRaceAccelerate : public pf::Behaviour<PurposeCarRaceAccelerate> {
 public:
  bool wantsFrameCalls() const override { return false; }
  void onPointerDown(const pf::PointerEventData&) override;
  void onPointerUp(const pf::PointerEventData&) override;
};
