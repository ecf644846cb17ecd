#pragma once
// Learn shapes: one big shape at a time, named aloud; a tap turns it into a short activity of its
// own (bubbles, kites, heart balloons, a honeycomb, eggs, bird houses, a brick wall, gift boxes,
// starfish, watermelons), after which the same shape comes back.
#include <memory>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/clip.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/renderer.h"

class LearnShapeController : public pf::Behaviour<LearnShapeController> {
 public:
  static constexpr int kShapes = 10;
  static inline pf::Ref<LearnShapeController> instence;

  std::vector<pf::Ref<pf::Object>> allShapePrefab;
  pf::Ref<pf::Object> shapeRef;
  pf::Ref<pf::Object> heartBallonPrefab, birdHouse, watermelonPrefab, honeyComb, bee, bubble, kite, starFish,
      brickswall, giftBox, egg;
  pf::Ref<pf::Object> eggPos, giftbospos;
  int eggTapCounter = 0;
  std::vector<pf::AudioClipPtr> shapeSound;
  std::vector<pf::Ref<pf::Object>> shapeBtn;
  pf::Ref<pf::Object> referenceHolder;
  pf::Routine coroutine;
  pf::Ref<pf::Animator> animalAnimator;
  std::vector<std::shared_ptr<pf::Sprite>> allBgPattern;
  pf::Ref<pf::SpriteRenderer> bgPattern;
  std::vector<pf::Color32> allBgColor;
  bool isLock = false;
  pf::AudioClipPtr tapOnShape;
  pf::Ref<pf::Object> handDrag;
  bool hasDragShown = false;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDestroy() override;

  void ClickOnShapeBtn(int id);
  void DestroyChild();

  // Activity spawners.
  pf::Routine CreateBubble();
  pf::Routine CreateKite();
  pf::Routine CreateHeartShapeBallon();
  pf::Routine CreateEgg();
  pf::Routine CreateBirdHouse();
  pf::Routine CreateGiftBox();
  pf::Routine CreateStarFish();
  pf::Routine CreateWatermelonBaloon();
  // The honeycomb and the brick wall, built when the shape has shrunk.
  void CreateHoneyComb();
  void CreateBricksWall();

  // One finished item of a tap-one-by-one activity; `target` finished items end the activity of
  // `id`. An item that finishes while a shape change clears it counts for nothing.
  void ItemFinished(int id, int target);
  // Starts an activity spawner and keeps its handle.
  void StartSpawner(pf::Routine r);
  void Say(const pf::AudioClipPtr& clip) const;

 private:
  pf::Routine SceneStart();
  pf::Routine ClickOnShapeBtnCoroutine(int id);
  pf::Object* Spawn(const pf::Ref<pf::Object>& prefab, pf::Vec3 at);
  pf::Routine BalloonStream(const pf::Ref<pf::Object>& prefab, int id, bool bubbleAlpha);
  pf::Routine LayOut(const pf::Ref<pf::Object>& prefab, const pf::Ref<pf::Object>& places, int firstLayer,
                     int layerStep);
  bool hasRoutine_ = false;
};

class LearnShapeTapOnItem : public pf::Behaviour<LearnShapeTapOnItem> {
 public:
  int itemType = 0;
  int counter = 0;

  bool wantsFrameCalls() const override { return false; }
  void onMouseDown() override;

 private:
  void TapOnShape(LearnShapeController& c);
  void TapOnItem(LearnShapeController& c);
  void TapOnHoneyComb(LearnShapeController& c);
};

class BeeController : public pf::Behaviour<BeeController> {
 public:
  std::vector<pf::Vec2> pos{{-15, 10}, {-12, 15}, {15, 10}, {12, 15}};

  bool wantsFrameCalls() const override { return false; }
  void onEnable() override;
};
