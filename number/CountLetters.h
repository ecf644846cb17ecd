#pragma once
// Count the letters: a truck brings ten letters, one pops up at a time and the child posts it in
// the mailbox, counting up to ten. Then a collector (birds on two ropes, Santa, a UFO, in turn)
// takes them back out of the mailbox one by one, counting down to zero; then the next truck.
#include <array>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "shell/Drag.h"

namespace pf {
class Animator;
class TextMesh;
}  // namespace pf

class SceneManagerCount : public pf::Behaviour<SceneManagerCount> {
 public:
  pf::AudioClipPtr trackSndIn, santaSndIn, ufoSndIn, ufoSnd, birdFlySnd, tutorialSnd, ropeSnd1, dragSnd1,
      dragSnd2, wrongSnd;
  std::vector<pf::AudioClipPtr> numberSndList;
  std::vector<pf::AudioClipPtr> expressSnd;
  pf::Ref<pf::Object> myTutorial, tutorial_bird, tutorial_santa, tutorial_ufo;
  bool isFirstTimeTutorial = false;
  bool isOtherTutorial = true;
  int totalCount = 10;
  pf::Ref<pf::TextMesh> no;
  int counter = 0;
  int counterForLetterBox = 0;
  pf::Ref<pf::Object> rope1, rope2;
  pf::Ref<pf::Object> mailbox;
  pf::Ref<pf::Object> mailPosHolder;
  std::array<pf::Vec3, 5> birdInitPos1{}, birdInitPos2{};
  std::vector<pf::Ref<pf::Object>> dragLetterList;
  std::vector<pf::Ref<pf::Object>> letterInMailBoxList;
  std::vector<pf::Ref<pf::Object>> birdFlyPos;
  pf::Ref<pf::Object> truck, santa, ufo;
  static inline pf::Ref<SceneManagerCount> instance;
  int dragAndDropCount = 0;
  pf::Ref<pf::Animator> truckMoveAnim, santaAnim, mailboxAnim, letterAnim;
  pf::Vec3 trackInitPos;
  bool isGameOnProgress = false;
  int lvl = 0;
  std::vector<pf::Vec3> letterInitPosTruck;

  bool wantsFrameCalls() const override { return false; }
  void start() override;

  void Init();
  void TruckAppeared();
  void TruckDisappeared();
  void DragLetterObjectInit();
  void LetterPop();
  void CountNo();
  void TutorialShow();
  void TutorialHide();
  void RopeAppeared();
  void SantaAppeared();
  void UfoAppeared();
  void LetterPopOnLetterBox();
  void CountReverse();
  void CheckCompleteDragAndDrop();

  // The slot mask: the second child of the mailbox point's parent.
  pf::Object* slotMask() const;
  pf::Transform* letterHolder() const;
  int birdCount() const;

 private:
  void collectorHint(pf::Object* hint);
  void playSfx(const pf::AudioClipPtr& clip, float delay = 0);
  void cheer(float delay);
};

class ItemDrag : public pf::Behaviour<ItemDrag, Drag> {
 public:
  float mousedownOffset = 0.75f;
  bool isInLetterBox = false;
  int id = 0;
  pf::Ref<pf::Animator> letterAnim;

  void start() override;
  void onMouseDown() override;
  void onMouseDrag() override;
  void onMouseUp() override;

  void RestartAnim();
  void LetterBoxMaskInvisible();

  // The still letter and the bobbing one (child 0).
  void showStill(bool still);

 private:
  void Miss();
  void TakeIn();
  void Parking();
  bool held_ = false;
};

class MyTargetDropArea : public pf::Behaviour<MyTargetDropArea> {
 public:
  int id = 0;
  int categoryId = 0;
  bool wantsFrameCalls() const override { return false; }
};

class Bird : public pf::Behaviour<Bird> {
 public:
  int id = 0;
  bool isDepthIncrease = false;
  bool wantsFrameCalls() const override { return false; }
  void Happy();
  void BirdFlyAway();
  void DepthChange(int mydepth);
};

class Santa : public pf::Behaviour<Santa> {
 public:
  int id = 0;
  bool wantsFrameCalls() const override { return false; }
};

class Ufo : public pf::Behaviour<Ufo> {
 public:
  int id = 0;
  bool wantsFrameCalls() const override { return false; }
};

class Ufo_upper : public pf::Behaviour<Ufo_upper> {
 public:
  std::array<pf::Ref<pf::Object>, 3> pathsObj;
  int id = 0;
  bool wantsFrameCalls() const override { return false; }
};

class Ufo_lower : public pf::Behaviour<Ufo_lower> {
 public:
  std::array<pf::Ref<pf::Object>, 3> pathsObj;
  int id = 0;
  bool wantsFrameCalls() const override { return false; }
};
