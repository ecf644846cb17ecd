#pragma once
// Letter match-and-stack: 26 dimmed slots, 26 letter pieces that fall and pile up; a piece let
// go with the finger over its own slot lights the slot and says the letter. All 26 placed:
// confetti, a cheer, and the scene starts again.
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/clip.h"
#include "platform/audio/source.h"
#include "platform/core/object.h"
#include "platform/physics/physics2d.h"

class AbcMatchAndStackController : public pf::Behaviour<AbcMatchAndStackController> {
 public:
  static constexpr int kLetters = 26;
  static constexpr float kReloadSeconds = 3.f;

  std::vector<pf::Ref<pf::Object>> allDropObject;
  std::vector<pf::Ref<pf::Object>> allDragObject;
  std::vector<pf::AudioClipPtr> alphabetSound;
  static inline pf::Ref<AbcMatchAndStackController> instence;
  int counter = 0;
  pf::Ref<pf::Animator> monkeyMovement;
  pf::Ref<pf::AudioSource> audioSource;
  pf::Ref<pf::Object> confatiPartical;
  pf::AudioClipPtr zuk;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDestroy() override;

  void HilightTextOnTap(int id);
  void DisableHilightTextOnTapOver(int id);
  void DropComplete(int id);
  void ActiveDeactiveAllDropColider(bool result);
  pf::Routine Delay();
  pf::Routine PlayMonkeyAnimation();
};

class AbcMatchAndStackDrag : public pf::Behaviour<AbcMatchAndStackDrag> {
 public:
  static constexpr float kFloorY = -10.f;
  static constexpr float kEdge = 0.05f;

  int id = 0;
  pf::Ref<pf::Rigidbody2D> rb;
  pf::Vec3 offset;

  void start() override;
  void onMouseDown() override;
  void onMouseDrag() override;
  void onMouseUp() override;
  void fixedUpdate() override;
  pf::Vec3 ClampToWindow() const;

 private:
  pf::Routine FallIn();
  pf::Vec3 pointerWorld() const;
};

class AbcMatchAndStackDrop : public pf::Behaviour<AbcMatchAndStackDrop> {
 public:
  int id = 0;
  bool wantsFrameCalls() const override { return false; }
};
