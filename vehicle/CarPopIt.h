#pragma once
// Car pop-it: a pop-it toy in the shape of a vehicle whose bubbles pop as a finger moves onto
// them. All popped, the vehicle turns edge-on and back with every bubble raised again; all popped
// a second time, it turns away and the next vehicle of a shuffled list turns into view.
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/physics/physics2d.h"

class CarPopItManager : public pf::Behaviour<CarPopItManager> {
 public:
  static inline pf::Ref<CarPopItManager> instance;

  std::vector<pf::Ref<pf::Object>> car;
  int carIndex = 0;
  pf::Ref<pf::Transform> handPos;
  pf::Ref<pf::Transform> pos;
  int tapCount = 0;
  pf::Ref<pf::Object> storeHand;
  pf::Ref<pf::Object> go;
  int roundCount = 0;
  pf::Ref<pf::Object> blust;
  pf::Ref<pf::Object> tutorialHand;
  pf::AudioClipPtr carComingAudio, scaleDecreaseAudio, balloonhit;
  bool isComing = false;
  bool isClick = false;
  bool isCreate = false;

  void start() override;
  void onDestroy() override;
  bool wantsFrameCalls() const override { return false; }

  void Shuffle();
  pf::Routine CreateCar();
  pf::Routine CountBubble();

 private:
  pf::Routine NextCar();
};

class CarPopCount : public pf::Behaviour<CarPopCount> {
 public:
  int bubbleCount = 0;
  std::vector<pf::Ref<pf::Object>> bubble;
  std::vector<pf::Ref<pf::CircleCollider2D>> bubbleCollider;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
};

class CarPopItTap : public pf::Behaviour<CarPopItTap> {
 public:
  pf::Ref<pf::Collider2D> coll;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseEnter() override;
};
