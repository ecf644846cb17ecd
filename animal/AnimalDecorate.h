#pragma once
// Animal decorate: one animal at a time stands in the middle; six part buttons (ear, eye, hat,
// leg, mouth, tail) each put the next picture of their part on it, and show what their next tap
// puts on. Next and previous walk through the animals, which keep what they wear.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/sprite.h"

namespace pf {
class Animator;
class Button;
class Image;
class SpriteRenderer;
}  // namespace pf

using SpriteList = std::vector<std::shared_ptr<pf::Sprite>>;

class AnimalDecorateAnimal : public pf::Behaviour<AnimalDecorateAnimal> {
 public:
  pf::Ref<pf::SpriteRenderer> eyeImg, hatImg, leg1Img, leg2Img, leg3Img, leg4Img, ear1Img, ear2Img, tailImg, mouthImg;
  int eyeId = 0, hatId = 0, legId = 0, tailId = 0, earId = 0, mouthId = 0;
  bool ifClickAnime = false;
  pf::Ref<pf::Animator> animalAnimator;

  bool wantsFrameCalls() const override { return false; }
  void onMouseDown() override;

 private:
  pf::Routine Tap();
};

class AnimalDecorateManager : public pf::Behaviour<AnimalDecorateManager> {
 public:
  std::vector<pf::Ref<pf::Object>> animalList;
  SpriteList earsList, eyesList, hatsList, legsList, mouthList, tailsList;
  SpriteList eyesBtnList;
  std::vector<pf::Ref<pf::Image>> buttonList;
  std::vector<pf::Ref<pf::Object>> tempAnimalList;
  std::vector<pf::AudioClipPtr> animalAnimeAudioList;
  std::vector<pf::AudioClipPtr> animalAudioList;
  pf::Ref<pf::Object> nextBtn, prevoiusBtn;
  pf::AudioClipPtr animalComeSound, buttonTapAudio, changePartsAudio;
  pf::Ref<pf::Object> hand;
  std::vector<std::string> animeArray;
  int animalIndex = 0;
  int eyeCount = 0, hatCount = 0, legCount = 0, tailCount = 0, earCount = 0, mouthCount = 0;
  pf::Vec3 animalDefPos;
  pf::Ref<pf::Object> tempHand;
  bool isFirstClick = true;

  static inline pf::Ref<AnimalDecorateManager> instance;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;

  void ReplaceEar();
  void ReplaceEye();
  void ReplaceHat();
  void ReplaceLeg();
  void ReplaceMouth();
  void Replacetail();
  void NextAnimalOnClick();
  void PreviousAnimalOnClick();

  void ShuffleAnimal();
  void GenarateAnimal();
  pf::Routine GenarateButton();
  void AllButton();
  void ChangePartsAudioPlay();
  void ForwardGame();
  void BackwardGame();
  pf::Routine DownButtonTap();

  // The animal in the centre (null before the first has come).
  AnimalDecorateAnimal* current() const;
  // True while an animal walks or its buttons grow: Next and Previous wait for them.
  bool changing() const { return changing_; }

 private:
  pf::Routine StartGame();
  void Arrived();
  void DropHand();
  void hideButtons();
  void changeAnimal(pf::Vec3 to, bool sideways, int step);
  void bringCurrent();
  // The part button k: the animal's renderers take list[count], count moves on (wrapping at
  // `length`), the animal keeps it and the button shows what comes next.
  void replacePart(int k, const SpriteList& list, const SpriteList& shown, int& count, int AnimalDecorateAnimal::*id,
                   const std::vector<pf::Ref<pf::SpriteRenderer>>& parts);
  bool changing_ = true;
  std::vector<float> homeY_;  // the part buttons' places in the layout
};
