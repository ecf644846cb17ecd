#pragma once
// Animal shadow houses: a street of fourteen houses, each with the silhouette of the animal
// inside in its window. A tap on the house in front of the camera rings the bell, fades the
// silhouette and opens the door; the animal comes out and speaks, and the camera glides on to
// the next house. The bar of animal buttons at the bottom lights one button per opened house;
// a lit button takes the camera back to its animal.
#include <memory>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace pf {
class Image;
class Sprite;
class SpriteRenderer;
}  // namespace pf

class AnimalShadoMatchingController : public pf::Behaviour<AnimalShadoMatchingController> {
 public:
  static constexpr int kHouses = 14;

  pf::Ref<pf::Object> house;
  pf::Ref<pf::Object> animalholder;
  int offset = 20;
  int numberOfAnimalUnlock = 0;
  std::vector<pf::Ref<pf::Object>> allAnimalPrefabs;
  std::vector<std::shared_ptr<pf::Sprite>> shadoImages, animalBtnsImage;
  std::vector<int> randomUniqueNumber;
  std::vector<pf::Ref<pf::Image>> animalBtns;
  std::vector<pf::Ref<pf::Object>> allAnimalOnScreen;
  pf::Ref<pf::Object> tapHandShow1, tapHandShow2;
  pf::AudioClipPtr bellSound, sutterSound, cameramoveSound;
  bool isCompelte = false;

  static inline pf::Ref<AnimalShadoMatchingController> instence;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDestroy() override;

  void CreateHouse();
  // A bar button: the camera goes to that animal, or to the next house while its icon is dark.
  void ClickOnAnimalBtn(int index);
  // After an opening: the bar button lights and the camera goes on to the next house.
  void ClickOnAnimalBtn();
  void PlayAnimalSound();
  pf::Routine UnlockNextAnimal(pf::Object* front);

  // The icon of bar button `index` (its first child), null when there is none.
  pf::Image* iconOf(int index) const;
};

class AnimalShadoHouse : public pf::Behaviour<AnimalShadoHouse> {
 public:
  pf::Ref<pf::Object> bell;  // its parent is the bell's hanger
  pf::Ref<pf::Object> door;
  pf::Ref<pf::SpriteRenderer> shado;
  bool clickBlock = false;

  bool wantsFrameCalls() const override { return false; }
  void onMouseDown() override;
};

class AnimalShadoMatchingTapOnAnimal : public pf::Behaviour<AnimalShadoMatchingTapOnAnimal> {
 public:
  pf::AudioClipPtr voice, animalVoice;
  bool isLock = false;

  bool wantsFrameCalls() const override { return false; }
  void onMouseDown() override;
  void PlaySound();
  pf::Routine SoundDelay();
};
