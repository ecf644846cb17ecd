#pragma once
// Surprise egg: an egg drops in and wobbles, calling every 2 s, until it is tapped. Four taps
// crack it open; a vehicle grows out of it, lands, starts its engine and drives off, and a large
// copy parks in the next button of the bar, which then sends that vehicle across the screen. A
// new egg follows with the next vehicle of a shuffled list until every vehicle has been found.
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/renderer.h"

class SurpriseEggController : public pf::Behaviour<SurpriseEggController> {
 public:
  static inline pf::Ref<SurpriseEggController> instance;

  pf::Ref<pf::Object> surpriseEgg;
  pf::Ref<pf::Object> surpriseEggObj;
  std::vector<pf::Ref<pf::Object>> carList;
  std::vector<pf::Ref<pf::Object>> btnList;
  pf::AudioClipPtr tapEggSound, vroomSound, carmatchSound, eggIdelSound;
  pf::AudioClipPtr carMoveSound;
  pf::Ref<pf::Object> carObj;
  int carIndex = 0;
  int btnIndex = 0;
  int count = 0;
  bool btnClick = false;
  bool isTap = false;
  pf::Routine eggidelSound;
  pf::Ref<pf::Object> tapHand;
  bool isTaphand = false;
  pf::Ref<pf::Object> tapButtonHand;
  bool isTapBtnhand = false;

  void awake() override;
  void start() override;
  void onDestroy() override;
  bool wantsFrameCalls() const override { return false; }

  void CarBtnClick(int index);
  void EggSpawn();
  void CarMove();
  void TutorialHandEggTap();
  void TutorialBtnTap();

  pf::Routine EggIdelSound();
  pf::Routine CarSoundDelay();
  pf::Routine BtnClickDelay();

 private:
  void parkCar();
  pf::Object* copyOfCar(int index, pf::Vec3 position, pf::Transform* parent);
};

class SurpisedEggTapEgg : public pf::Behaviour<SurpisedEggTapEgg> {
 public:
  int count = 0;
  pf::Ref<pf::SpriteRenderer> leftSprite, rightSprite;
  std::vector<std::shared_ptr<pf::Sprite>> lefteggColor, righteggColor;
  std::vector<pf::Color> crackColor;
  std::vector<pf::Ref<pf::Object>> crackList;
  int listIndex = 0;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;

  pf::Routine MatchSoundDelay();
};

class SurpriseEggCarSound : public pf::Behaviour<SurpriseEggCarSound> {
 public:
  pf::AudioClipPtr carSoundClip;

  bool wantsFrameCalls() const override { return false; }
  void onDisable() override;
  void onDestroy() override;
};
