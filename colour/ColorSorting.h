#pragma once
// Colour sorting on a farm: hens lay eggs of many colours that hatch into chicks in coloured
// shells and run across the field. A crate of one colour hangs down; chicks of its colour dragged
// into it fill its three places, then it rises away and comes back in another colour.
#include <string>
#include <vector>

#include "platform/anim/tween.h"
#include "platform/audio/clip.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/render/sprite.h"

namespace pf {
class Collider2D;
class ParticleSystem;
class SpriteRenderer;
}  // namespace pf

class ColorSortingManager : public pf::Behaviour<ColorSortingManager> {
 public:
  std::vector<std::shared_ptr<pf::Sprite>> normalEgg, crackEgg;
  std::vector<pf::Color> crateColor;
  std::vector<pf::Ref<pf::Object>> hens;
  std::vector<pf::Vec3> henNests;
  std::vector<pf::Ref<pf::SpriteRenderer>> crateEggPos;
  pf::Ref<pf::Object> circleObject;
  pf::Ref<pf::SpriteRenderer> crate, crateBack;
  pf::Routine eggCreateCoroutine;
  float interval = 0;
  int matchEggCount = 0;
  int randomColorNo = 0;
  int storeRandomColor = -1;
  int eggCounter = 0;
  pf::AudioClipPtr henAudio, eggSpawnAudio, eggboingAudio, rightAudio, wrongAudio, crateDownAudio, crateUpAudio,
      tapEgg;
  pf::Ref<pf::ParticleSystem> particalEffect;
  pf::Ref<pf::Object> hintHand;
  bool createHint = false;

  static inline pf::Ref<ColorSortingManager> instance;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDestroy() override;

  void DuplicateColorCheck();
  void CrateDownMove();
  void MatchEggCrate();
  pf::Routine EggGenarator();
  pf::Routine DelayForPartical();
  pf::Routine StartGame();
};

// A laid egg.
class ColorSortingEgg : public pf::Behaviour<ColorSortingEgg> {
 public:
  pf::Ref<pf::Object> runEgg;
  int crackEggIndex = 0;
  pf::Sequence sq;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void DoAction(int randNo);
};

// A hatched chick in its shell.
class ColorSortingDrag : public pf::Behaviour<ColorSortingDrag> {
 public:
  pf::Ref<pf::SpriteRenderer> eggSprite, leftLeg, rightLeg;
  int sortingOrder = 0;
  pf::Sequence sequence;
  bool isTapEgg = false;
  int tapEggIndex = -1;
  pf::Ref<pf::Collider2D> crackEggColl;
  pf::Vec3 offSet, mousePos, defPos;
  pf::Ref<pf::Object> tutorial;
  bool createTutorial = false;
  bool isTap = false;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;
  void onMouseDrag() override;
  void onMouseUp() override;
  void MoveEgg();

 private:
  pf::Routine Hatch();
  void setSorting(const std::string& layer, int shell, int legs);
};
