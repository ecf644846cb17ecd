#pragma once
// Animal bubble pop: eight empty animal outlines stand on the screen while bubbles with their heads
// rise from below. Popping an animal's head shows its silhouette, then fills it a step higher each
// time; a full outline turns into the finished animal. Once all eight are done, a tapped animal
// says its name and runs off the screen and back in from the other side.
#include <vector>

#include "platform/anim/tween.h"
#include "platform/audio/clip.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace pf {
class Collider2D;
}

class AnimalBubblePopManager : public pf::Behaviour<AnimalBubblePopManager> {
 public:
  std::vector<pf::Vec3> shapePosition;
  std::vector<pf::Ref<pf::Object>> shapes, shapesShadow, animalHead;
  std::vector<pf::Ref<pf::Object>> emptyShadow;
  pf::Ref<pf::Object> storeHand;
  std::vector<pf::Ref<pf::Object>> emptyHead, emptyShape, storeHead, animalAnimationList;
  bool isClick = false, isActive = false;
  pf::Ref<pf::Object> blust;
  int step = 3;
  int countAnimal = 0;
  pf::AudioClipPtr completeAudio;
  pf::Ref<pf::Object> particle, tutorialHand;
  pf::Event<int> clickOnBubble;

  static inline pf::Ref<AnimalBubblePopManager> instance;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDestroy() override;

  void FireEvent(int id);
  void Shuffle();
  pf::Routine CreateHead();
  void ActiveBodyShadow();
  void TutorialHand();
  // An outline with `id` is full: its finished animal shows.
  void Finished(int id);
};

class AnimalBubblePopShape : public pf::Behaviour<AnimalBubblePopShape> {
 public:
  int id = 0;
  pf::Ref<pf::Object> mask;
  pf::Ref<pf::Object> shadow;
  int fillCount = 0;

  bool wantsFrameCalls() const override { return false; }
  void onEnable() override;
  void onDisable() override;
  void TapOnAnimalHeadBubble(int i);

 private:
  pf::Event<int>::Id listener_{};
  bool listening_ = false;
  pf::Tween grow_;
};

class AnimalBubblePopTap : public pf::Behaviour<AnimalBubblePopTap> {
 public:
  int id = 0;
  bool wantsFrameCalls() const override { return false; }
  void onMouseDown() override;
};

class AnimalBubblePopAnimation : public pf::Behaviour<AnimalBubblePopAnimation> {
 public:
  int animationId = 0;
  pf::Ref<pf::Collider2D> coll;
  pf::AudioClipPtr animalSound;
  bool wantsFrameCalls() const override { return false; }
  void onMouseDown() override;
};
