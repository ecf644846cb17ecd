#pragma once
// Pop colour: two cannons hang at the top, a row of colour buttons below; a button says its
// colour and fires a ball of it from one cannon or both; balls pile up under physics and pop in a
// burst of their colour when tapped. At the ball limit the cannons slide away until a pop.
#include <vector>

#include "platform/audio/clip.h"
#include "platform/audio/source.h"
#include "platform/core/object.h"

class PopColorController : public pf::Behaviour<PopColorController> {
 public:
  static inline pf::Ref<PopColorController> instence;

  pf::Ref<pf::Object> ballPrefab;
  pf::Ref<pf::Object> ballLeftPos, ballRightPos;
  pf::Ref<pf::Object> leftCanon, rightCanon;
  pf::Ref<pf::Object> blastPrefab;
  std::vector<pf::Color32> ballColor;
  std::vector<pf::AudioClipPtr> colorSound;
  float forceMultiplier = 20;
  int maxBallInGame = 50;
  int totalBallCount = 0;
  pf::Ref<pf::AudioSource> audioSource;
  float canonPos = -50;
  float canonSpeed = 0.5f;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDestroy() override;

  void ClickOnColorBtn(int index);
  void CreateBallOnLeftCanon(int index);
  void CreateBallOnRightCanon(int index);
  void ActiveDeactiveCannon(bool show);
  void CreateBlastEffect(pf::Object& ball);

 private:
  void fire(const pf::Ref<pf::Object>& muzzle, int index);
  void slideCannons(float y);
  void speak(int index);
};

// On each ball: a tap pops it.
class DestroyPopColor : public pf::Behaviour<DestroyPopColor> {
 public:
  bool wantsFrameCalls() const override { return false; }
  void onMouseDown() override;
};
