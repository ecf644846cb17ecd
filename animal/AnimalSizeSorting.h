#pragma once
// Animal size sorting: three copies of one animal in three sizes walk in, then three pieces of
// one food in three sizes slide in from the other side. A food dragged to the animal of its size
// is eaten; one dropped elsewhere is shaken off and slides back. When all three have eaten, the
// animals walk off and a different animal comes from the other side.
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace pf {
class Collider2D;
}

class AnimalSizeSortingManager : public pf::Behaviour<AnimalSizeSortingManager> {
 public:
  static constexpr float kEntryWait = 1, kStepSeconds = 0.8f, kBetweenGroups = 1;
  static constexpr float kAllEatenWait = 4, kLeaveSeconds = 1, kNextRoundWait = 2;

  std::vector<pf::Ref<pf::Object>> animalList, foodList;
  std::vector<pf::Vec3> animalStopPos, foodStopPos;
  bool moveLeftOrRight = true;
  int storePreviousAnimal = -1;
  std::vector<pf::Ref<pf::Object>> tempFoodList, tempAnimalList;
  int destroyFoodCount = 0;
  pf::AudioClipPtr animalMoveAudio, foodMoveAudio, eatingSound;
  std::vector<pf::AudioClipPtr> afterEatSound;
  pf::AudioClipPtr AfterEatMoveSound, wrongSound, tapAudio;

  static inline pf::Ref<AnimalSizeSortingManager> instance;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDestroy() override;

  void FoodColliderOffOrOn(bool onOrOff);
  void RemoveList(pf::Object* obj);
  void EatTheFood();

  void CheckAnimalDuplicate();
  void GenarateAnimal(int r);
  void GenarateFood();
  pf::Routine MoveAnimalAndFood();
  pf::Routine RepeatGame();

  static void Sfx(const pf::AudioClipPtr& clip, bool canPlaySameAudio = false, float delay = 0);
};

class AnimalSizeSortingAnimal : public pf::Behaviour<AnimalSizeSortingAnimal> {
 public:
  int id = 0;
  pf::Ref<pf::Object> mouth;
  bool wantsFrameCalls() const override { return false; }
};

class AnimalSizeSortingDrag : public pf::Behaviour<AnimalSizeSortingDrag> {
 public:
  static constexpr int kHeldOrder = 1000;

  pf::Ref<pf::Collider2D> foodCollider;
  pf::Vec3 mousePos;
  pf::Vec3 foodDefPos;
  pf::Vec3 offSet;
  float id = 0;

  bool wantsFrameCalls() const override { return false; }
  void onMouseDown() override;
  void onMouseDrag() override;
  void onMouseUp() override;

  // Held by a finger whose press was taken (a press over UI is not).
  bool held() const { return held_; }

 private:
  void Eat(AnimalSizeSortingAnimal& animal);
  void SendBack();
  bool held_ = false;
};
