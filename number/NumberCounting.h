#pragma once
// Counting truck: each round a truck drives in and 3 to 10 vegetables grow out of the ground; the
// child pulls each one out and drops it into the truck, which says the count and shows it on its
// side. A full truck drives off with a cheer and the next one comes.
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/sprite.h"
#include "shell/Drag.h"
#include "shell/Drop.h"

namespace pf {
class Animator;
class AudioSource;
class SpriteRenderer;
}  // namespace pf

class NumberCountingController : public pf::Behaviour<NumberCountingController> {
 public:
  static constexpr int kMinVegetables = 3;
  static constexpr int kMaxVegetables = 10;

  static inline pf::Ref<NumberCountingController> instance;
  pf::Ref<pf::Object> truck;
  std::vector<pf::Ref<pf::Object>> allVegetable;
  std::vector<pf::Ref<pf::Object>> allVegetableSpwanPoint;
  std::vector<std::shared_ptr<pf::Sprite>> allNumber;
  std::vector<pf::Ref<pf::Object>> spwanVegetable;
  int counter = 1;
  std::vector<pf::AudioClipPtr> numberAudio;
  pf::Ref<pf::Object> handDrag;
  bool hasDragShown = false;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDisable() override;

  void CreateObjectOnScreen();
  pf::Routine VegetableAnim();
  void LayerSet(pf::Object& go);
  void PlayNumberAudio(int id);

  // The truck of the round (null between the leaving truck and the next one).
  pf::Object* currentTruck() const { return truck_.get(); }

 private:
  pf::Ref<pf::Object> truck_;
};

class NumberCountingDrag : public pf::Behaviour<NumberCountingDrag, Drag> {
 public:
  pf::Ref<pf::Object> ground;
  std::vector<pf::Ref<pf::SpriteRenderer>> sp;
  pf::Vec3 dropPos;

  void start() override;
  void onMouseDown() override;
  void onMouseDrag() override;
  void onMouseUp() override;

  pf::Routine LayerUp();
  pf::Routine LayerDown();

  // Out of its mask and drawn in front (from a frame after a press until a miss has settled).
  bool lifted() const { return lifted_; }

 private:
  pf::Routine Grow();
  void Miss();
  void LoadInto(class NumberCountingDrop& target);
  bool lifted_ = false;
};

class NumberCountingDrop : public pf::Behaviour<NumberCountingDrop, Drop> {
 public:
  int objectCount = 0;
  pf::Ref<pf::Animator> anim;
  pf::Ref<pf::SpriteRenderer> sp;
  int counter = 0;

  // Replaces the base's start: the collider reference stays unset, so the box keeps its size.
  void start() override;
  void CheckWinResult();
  pf::Routine DestroyObject();

 private:
  pf::Routine EngineSound();
};
