#pragma once
// Hit the fly: up to five coloured flies buzz round a cow. Wherever the child taps, the cow's tail lashes
// out there (a bone chain bending towards its target, stretched for far points); a fly the tip touches
// drops dead, the cow laughs or teases and the bar fills by a tenth. Ten hits: the cow looks strange,
// every fly left falls, the bar empties and the flies come back. A tap on empty ground: the cow moos.
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/ik.h"
#include "platform/audio/clip.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/widgets.h"

class HitTheFlyController : public pf::Behaviour<HitTheFlyController> {
 public:
  static constexpr int kMaxFlies = 5, kFullBar = 10, kLayerStep = 500;
  static constexpr float kLowestTarget = -1, kRestScale = 1.7f, kStretch = 0.36956525f;
  static constexpr float kLash = 0.2f, kFullBarLock = 3, kMooLock = 1.5f, kMooSound = 0.2f, kHitLock = 2;
  static constexpr float kStrange = 1.5f, kClear = 0.1f;

  static inline pf::Event<> AllFlyDestroy;

  pf::Ref<pf::Object> target;
  pf::Ref<pf::Object> tail;
  pf::Ref<pf::Object> colider;
  float offset = 0;
  std::vector<pf::Ref<pf::Object>> bee;
  int layer = kLayerStep;
  int totalbeeCount = 0;
  pf::Vec3 defaultpos;
  pf::Ref<pf::IKChain2D> cd;
  bool lockClick = false;
  pf::AudioClipPtr hitSound, tailMoveSound, cowSmileSound, cowTeasingSound, cowStrangeSound;
  std::vector<pf::AudioClipPtr> cowMooSound;
  pf::Ref<pf::Image> fillBar;
  int flyHitCount = 0;
  pf::Ref<pf::Object> cow;
  pf::Ref<pf::Animator> cowAnimation;
  bool isCanTap = false;
  bool isHittingFly = false;

  static inline pf::Ref<HitTheFlyController> instance;

  void awake() override;
  void start() override;
  void update() override;

  pf::Routine CreateBeeAndFly();
  pf::Routine DefaultPos();
  pf::Routine CanTap();
  void FlyHitAnimation();
  pf::Routine FlyHitDelay();
  void Fillbar();
  pf::Routine FillbarReset();
  void PlaySound();

  // Not used by the game.
  float GetAngel() const;
  pf::Vec3 GetScale() const;
  void Update1();
  static float AngleBetweenPoints(pf::Vec2 position1, pf::Vec2 position2);

 private:
  void setTailLayer(const std::string& name);
};

class HitTheFlyBee : public pf::Behaviour<HitTheFlyBee> {
 public:
  static constexpr float kLeg = 5, kUntouchable = 2, kDeadLife = 3, kDeadDelay = 0.8f, kDeadFall = 2;
  static constexpr float kFallDelay = 1, kFall = 1.5f, kBottom = -10;

  std::vector<pf::Ref<pf::Object>> deadFly;
  pf::Routine coroutine;
  pf::Ref<pf::Object> deadFlyObj;
  std::vector<pf::Color> flyColor;
  pf::Color deadFlyColor;

  HitTheFlyBee() = default;
  // A copy subscribes for itself when enabled.
  HitTheFlyBee(const HitTheFlyBee& o)
      : pf::Behaviour<HitTheFlyBee>(o), deadFly(o.deadFly), flyColor(o.flyColor), deadFlyColor(o.deadFlyColor) {}
  HitTheFlyBee& operator=(const HitTheFlyBee&) = delete;

  bool wantsFrameCalls() const override { return false; }
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void onTriggerEnter2D(pf::Collider2D& other) override;

  pf::Routine RandomMovmentAnimation();
  void FlyHit();

  // Felled (hit, or cleared by a full bar): it counts no more.
  bool felled() const { return felled_; }
  // Still subscribed to the full bar's clearing.
  bool subscribed() const { return subscription_ != 0; }

 private:
  void unsubscribe();
  pf::Event<>::Id subscription_ = 0;
  bool felled_ = false;
};
