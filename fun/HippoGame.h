#pragma once
// Hippo feeding: things float past above a hippo in the water, one every 2 s. A tap on the hippo snaps up the
// nearest thing above it (every other one on screen flies off), and food fills the bar by a tenth; a full bar
// empties 1.5 s later. Nothing above: the hippo looks disgusted. A tap on a floating thing flicks it away
// spinning.
#include <string>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/widgets.h"

class HippoGameItemMove;

class HippoGmaeManger : public pf::Behaviour<HippoGmaeManger> {
 public:
  static constexpr float kIntroHungry = 1.5f, kIntroTapToFeed = 1.6f, kIntroEnd = 1;
  static constexpr float kFirstItem = 3.5f, kItemEvery = 2;
  static constexpr int kFullBar = 10;

  std::vector<pf::Ref<pf::Object>> itemprefab;
  pf::Ref<pf::Object> itemobj;
  pf::Ref<pf::Object> Hippo;
  pf::Vec3 itempos{12, -1.2f, 0};
  pf::Ref<pf::Object> water;
  int itemcount = 0;
  pf::Ref<pf::Object> handtap;
  pf::AudioClipPtr hippoHungry, taptofeedsound, happyhipposound, uhosound, hippoChewSound, afterChewSound, foodTapSound,
      allFoodSOund;
  pf::Ref<pf::Image> progressBar;
  float foodCount = 0;
  int handCount = 0;
  std::string spritename;

  static inline pf::Ref<HippoGmaeManger> instance;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;

  void StartInstantiate();
  void StopInstantiate();
  void EatSound();
  void ProgressBarFn();

  // The spawner routine, made once at start.
  const pf::Routine& spawner() const { return spawner_; }
  // A tap on an item (its collider), from the item.
  void ItemTapped(HippoGameItemMove& item);
  // Plays a clip of this game on the sound service's effect sources.
  static void play(const pf::AudioClipPtr& clip);

 private:
  pf::Routine Intro();
  pf::Routine SpawnItems();
  pf::Routine EmptyBar();
  pf::Routine ChewSounds();
  void Shuffle();
  pf::Routine spawner_;
};

class HippoGameHippoaanimation : public pf::Behaviour<HippoGameHippoaanimation> {
 public:
  static constexpr float kBox = 3;
  static constexpr float kFlyIn = 0.2f, kChew = 1.5f, kAfterChew = 1, kItemGone = 1;

  static inline pf::Event<> itemMove;
  pf::RaycastHit2D ray;

  bool wantsFrameCalls() const override { return false; }
  void onMouseDown() override;
  void ColliDerOn();
  void StartInstantiate();

 private:
  pf::Routine Eat(pf::Ref<pf::Object> item);
};

class HippoGameItemMove : public pf::Behaviour<HippoGameItemMove> {
 public:
  static constexpr float kCross = 6, kEndX = -12;
  static constexpr float kFlick = 2, kFlickTime = 0.5f, kSinkY = -12, kSinkTime = 2, kSpinStep = 40, kSpinEvery = 0.1f;

  std::string animationName;
  pf::AudioClipPtr FoodSound;

  HippoGameItemMove() = default;
  // A copy subscribes for itself when enabled.
  HippoGameItemMove(const HippoGameItemMove& o)
      : pf::Behaviour<HippoGameItemMove>(o), animationName(o.animationName), FoodSound(o.FoodSound) {}
  HippoGameItemMove& operator=(const HippoGameItemMove&) = delete;

  bool wantsFrameCalls() const override { return false; }
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void onMouseDown() override;
  void FoodMove();
  void SoundPlay();

  // Whether FoodMove has sent it off.
  bool flicked() const { return flicked_; }

 private:
  pf::Event<>::Id subscription_ = 0;
  bool flicked_ = false;
};
