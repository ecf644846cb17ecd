#pragma once
// Whack-a-mole: worms rise from their holes one a second, then keep ducking and coming up at random
// intervals. A tap on a worm that is up sends the chicken to peck it; it then flutters off to a
// random spot at the top. Endless; nothing is counted.
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

class WhackAMoleManager : public pf::Behaviour<WhackAMoleManager> {
 public:
  static constexpr float kRiseFrom = -1.2f, kRiseTo = 0.5f, kRise = 1, kChickenDelay = 1, kChickenFly = 1;
  static constexpr float kChickenMinX = -5.5f, kChickenMaxX = 5.6f, kHintDelay = 1.5f;

  static inline pf::Ref<WhackAMoleManager> instence;

  std::vector<pf::Ref<pf::Object>> wormList;
  std::vector<pf::Ref<pf::Transform>> holeList;
  pf::Ref<pf::Object> chicken;
  pf::Ref<pf::Object> chicObj;
  pf::Ref<pf::Animator> chicAnim;
  pf::Ref<pf::Object> TapHand;
  pf::AudioClipPtr wormUpSound, wormSmackSound;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;

  pf::Routine WormMoveDelay();
  void ChickenSpawn();
  pf::Routine ShowTapHans();

  // The live worms in hole order (for the tests and the tour).
  std::vector<pf::Object*> worms() const { return live_; }

 private:
  std::vector<pf::Object*> live_;
};

class MoleMoving : public pf::Behaviour<MoleMoving> {
 public:
  static constexpr float kFirstWait = 3, kDuck = 0.5f, kDownMin = 2, kDownMax = 5, kUpMin = 1, kUpMax = 2;
  static constexpr float kPeck = 0.1f, kFlyOff = 0.5f, kFlyY = 4, kFlyMinX = -5.5f, kFlyMaxX = 5.5f;

  bool isDown = false;
  float movementDistence = 2.5f;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;

  pf::Routine MoveDelay();
  void WormMoveDown();
  void WormMoveUp();
};
