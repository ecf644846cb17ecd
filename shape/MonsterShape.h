#pragma once
// Monster shapes: a hungry monster shows a shape on its sign; toys ride past on a conveyor and
// the child feeds it the ones of that shape. Five meals make it swell and burst, and a new small
// monster drops in. A wrong toy makes it sick and falls away.
#include <memory>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/renderer.h"
#include "shell/Drag.h"
#include "shell/Drop.h"

namespace pf {
class AudioSource;
}

class MonsterShapeController : public pf::Behaviour<MonsterShapeController> {
 public:
  static constexpr int kMealsToBurst = 5;
  static inline pf::Ref<MonsterShapeController> instance;

  std::vector<std::shared_ptr<pf::Sprite>> shapeImages;
  pf::Ref<pf::Object> toyPrefab;
  pf::Ref<pf::SpriteRenderer> monsterMouth;
  pf::Ref<pf::SpriteRenderer> blood;
  pf::Ref<pf::Animator> monstarAnim;
  float monsterDefaultScale = 0.5f;
  bool isLock = false;
  pf::AudioClipPtr eatSound, happy, haha;
  pf::Ref<pf::AudioSource> audioSource;
  pf::Ref<pf::Object> handDrag;
  bool hasDragShown = false;
  int counter = 0;
  int numberCount = 0;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDestroy() override;

  void CreateMonsterMouth(bool eatAnim);
  void WrongObjectEat();
  void HappyandThinking(const std::shared_ptr<pf::Sprite>& sp2);
  pf::Routine CreateToy();
  pf::Routine Delay1();
  pf::Routine MakeMonsterBigger();

  // The monster's body (it moves, grows and spins) and the sign's parent (shown or hidden).
  pf::Transform* body() const;
  pf::Transform* signParent() const;
  void PlayOwn(const pf::AudioClipPtr& clip);
};

class MonsterShapeDrag : public pf::Behaviour<MonsterShapeDrag, Drag> {
 public:
  void onMouseDown() override;
  void onMouseDrag() override;
  void onMouseUp() override;

 private:
  void Fall();
};

class MonsterShapeDrop : public pf::Behaviour<MonsterShapeDrop, Drop> {
 public:
  void onMouseDown() override;
};
