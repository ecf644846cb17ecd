/*
 * Declares the behaviours that drive the leaf-pile game: one controller holding the templates,
 * sprites, clips and current round objects, and smaller ones for the pile, the garbage and the
 * creature. The scene builder fills the public fields and wires keyboard taps to TapOnKey and the
 * silly button to SillyBtn, both through a Ref to the controller. Steps that spread over time are
 * declared as routines, and the controller and the pile decline frame calls, so taps and routines
 * move the game on.
 */
#pragma once
// Find the letter: a lion asks for a letter on a keyboard; the right key hops away and a pile of
// leaves hides either the letter or a piece of garbage for the dustbin creature.
#include <memory>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/render/sprite.h"
#include "platform/ui/widgets.h"
#include "shell/Drag.h"
#include "shell/Drop.h"

class FindAbcController : public pf::Behaviour<FindAbcController> {
 public:
  static constexpr float kAskEverySeconds = 5.f;
  static constexpr int kPulseAfterWrong = 3;

  std::vector<std::shared_ptr<pf::Sprite>> capsAlphabetSprite, smallAlphabetSprite;
  std::vector<pf::AudioClipPtr> alphabetAudio;
  pf::Ref<pf::Object> alphabetPrefab;
  pf::Ref<pf::Object> leafPrefab;
  pf::Ref<pf::Object> dustbinPrefab;
  pf::Ref<pf::Object> allKeyParent;
  std::vector<pf::Ref<pf::Object>> allKeys;
  std::vector<pf::Ref<pf::Object>> allGarbage;
  // One slot shared by the whole program; inline lets the header define it without a duplicate
  // definition in each source file that includes it.
  static inline pf::Ref<FindAbcController> instance;
  bool isCaps = true;
  int itemType = 0;
  int keysId = 0;
  pf::Ref<pf::Object> leaf;
  pf::Ref<pf::Object> dustbin;
  pf::Ref<pf::Object> keys;
  pf::Ref<pf::Object> garbage;
  // The scene builder gives this the same clip list as alphabetAudio, so a clip sits at the same
  // index in both.
  std::vector<pf::AudioClipPtr> alphabetSound;
  pf::Routine repeatSound;
  bool isLock = false;
  bool isLockSilly = false;
  std::shared_ptr<pf::Sprite> capsImage, smallImage;
  pf::Ref<pf::Image> capsSmallBtn;
  std::vector<pf::Ref<pf::Object>> sillyPrefabs;
  int layer = 500;
  pf::Ref<pf::Object> handDrag, handTap;
  pf::Ref<pf::Object> lion;
  bool hasTapShown = false, hasDragShown = false;
  pf::AudioClipPtr findlatter, youFoundIt, itsaTrash, byebye, boing;
  std::vector<pf::AudioClipPtr> letsSeeWhatisHiding;
  pf::AudioClipPtr zuk;
  pf::Ref<pf::Animator> lionClip;
  int counter = 0;
  std::shared_ptr<pf::Sprite> sillyBtn, sillyBtnSleep;
  pf::Ref<pf::Image> sillyBtnImage;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDestroy() override;

  void TapOnKey(int id);
  void ChangeCapsAndSmall();
  void SillyBtn();
  void Delay();
  void Song() {}
  void CheckIfKeys();
  void CheckNextStep();

  pf::Routine CreateRandomItem();
  pf::Routine CreateRandomKeyOrGarbageItem();
  pf::Routine TapOnKeyCoroutine(int id);
  void CreateGarbage();
  void CreateKeys();

 private:
  void newPile();
  void growIn(pf::Object& item, pf::Vec3 to);
  void say(const pf::AudioClipPtr& clip);
  void expression(int index);
  pf::Animator* creature() const;
  pf::Image* keyLetter(int id) const;
};

class FindAbcTapOnLeaf : public pf::Behaviour<FindAbcTapOnLeaf> {
 public:
  static constexpr float kArriveSeconds = 4.f;

  // Filled in build order, so index 0 is the lower left leaf and index 7 the upper right one.
  std::vector<pf::Ref<pf::Object>> allLeafs;
  pf::Ref<pf::Animator> animator;
  pf::Ref<pf::Object> stick;
  bool isLock = false;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;
  pf::Routine StickOnOff();

 private:
  void blowOne();
};

class FindAbcDrag : public pf::Behaviour<FindAbcDrag, Drag> {
 public:
  void onMouseDown() override;
  void onMouseUp() override;

 private:
  pf::Routine LowerOrder();
};

// Adds nothing to Drop beyond a type of its own, under which the creature template carries it.
class FindAbcDrop : public pf::Behaviour<FindAbcDrop, Drop> {};
