#pragma once
// Screen cleaning: a dirty screen and a sponge. Dragging the sponge over the screen leaves soap bubbles;
// with enough of them, letting go starts a shower that rinses the dirt off and shows germs. Tapped germs
// spin away; after the last one a UFO comes, the dirt comes back and the sponge waits for the next round.
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

class ScreenCleaningManager : public pf::Behaviour<ScreenCleaningManager> {
 public:
  static constexpr int kRinseAt = 66;  // bubbles a release needs to start the rinse
  static constexpr float kRinseFade = 5, kGermsAfter = 3, kUfoStay = 3.5f, kDirtBack = 3;
  static constexpr pf::Vec3 kSpongeHome{3.5f, -1.4f, -0.01f};

  pf::Ref<pf::Object> spong;
  pf::Ref<pf::Object> screen;
  pf::Ref<pf::Object> showereffects;
  std::vector<pf::Ref<pf::Object>> germsposition;
  std::vector<pf::Ref<pf::Object>> germsprefab;
  pf::Ref<pf::Object> germparent;
  int germamount = 0;
  int germscount = 0;
  int bubblecount = 0;
  pf::Ref<pf::Object> ufo;
  pf::Ref<pf::Object> particaleefect;
  pf::Ref<pf::Object> tapHand;
  pf::Ref<pf::Object> dragHand;
  bool tapHandAppear = false;
  pf::AudioClipPtr spongeSound, ufoSound, showerSound;

  static inline pf::Ref<ScreenCleaningManager> instance;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;

  void GermsInstantiate();
  void GermsTapHandShow();
  void GermsDestroy();
  void GermscolliderOn();
  pf::Routine MoveDelay();
  pf::Routine SceneReset();
  void ShowerEffectOff();
  void SceneSET();

  // The release with enough bubbles: shower, dirt fading, bubbles told to go, germs made, sponge away.
  void Rinse();
  // The first `germamount` children of `germparent`.
  std::vector<pf::Object*> germs() const;
};

class ScreenCleaningCleanSponge : public pf::Behaviour<ScreenCleaningCleanSponge> {
 public:
  pf::Ref<pf::Object> bubbleprfab;

  static inline pf::Event<> bubbleDestroy;

  bool wantsFrameCalls() const override { return false; }
  void onMouseDown() override;
  void onMouseDrag() override;
  void onMouseUp() override;

  pf::Vec3 ClampToWindow() const;
  void CreateBubble();
};

class ScreenCleaningBubble : public pf::Behaviour<ScreenCleaningBubble> {
 public:
  static constexpr float kWaitMin = 1.2f, kWaitMax = 2.5f, kFade = 3, kSinkTo = -14, kSink = 4;

  ScreenCleaningBubble() = default;
  // A copy subscribes for itself when enabled.
  ScreenCleaningBubble(const ScreenCleaningBubble& o) : pf::Behaviour<ScreenCleaningBubble>(o) {}
  ScreenCleaningBubble& operator=(const ScreenCleaningBubble&) = delete;

  bool wantsFrameCalls() const override { return false; }
  void onEnable() override;
  void onDisable() override;

  void BubbleDestroy();
  pf::Routine Delay();

 private:
  pf::Event<>::Id subscription_ = 0;
  bool going_ = false;
};

class ScreenCleaningGermsRemove : public pf::Behaviour<ScreenCleaningGermsRemove> {
 public:
  static constexpr float kFlight = 2, kSpinStep = 40, kSpinTime = 0.1f, kOffY = 20;
  static constexpr int kLift = 500;

  bool wantsFrameCalls() const override { return false; }
  void onMouseDown() override;

  void ParticalEffectOn();
};
