#pragma once
// Shape-sorting bus: three shape characters wait at the bus stop and the child seats each on its
// own silhouette; the bus then stops at three houses, each asking by its sign for one of them.
// After the third house the bus rides off and the next trip's shapes wait at the stop.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/render/renderer.h"
#include "shell/Drag.h"

class DragShapeSorting;
class MoveBackroundShapeSorting;

class ShapeSortingSceneManager : public pf::Behaviour<ShapeSortingSceneManager> {
 public:
  static inline pf::Ref<ShapeSortingSceneManager> instance;

  bool isDraging = false;
  std::vector<std::shared_ptr<pf::Sprite>> shapeSprites;
  std::vector<pf::Ref<pf::Object>> allShapesPrefabs;
  std::vector<pf::Ref<pf::Transform>> busShapesHolder;
  std::vector<pf::Ref<pf::Transform>> tempBusShapesHolder;
  std::vector<pf::Ref<pf::Transform>> shapesHoldersLand;
  std::vector<pf::Ref<pf::Object>> shapeNearHouse;
  std::vector<pf::Ref<pf::SpriteRenderer>> shapeHolderHouse;
  std::vector<pf::Ref<pf::Transform>> checkPoints;
  pf::Ref<pf::Transform> startPos;
  pf::Ref<MoveBackroundShapeSorting> movingBG;
  pf::Ref<pf::Object> bus;
  pf::Ref<pf::Object> tempBus;
  pf::Ref<pf::Object> hintHand;
  pf::Ref<pf::Object> Sparkle;
  int checkPoint = 0;
  int dragCount = 0;
  bool restart = false;
  bool isLog = false;
  std::vector<pf::Ref<pf::Object>> generatedShapes;
  std::vector<pf::Ref<pf::Object>> tempBusShape;
  pf::AudioClipPtr tap, carHorn, wrongOneSound, completeSound;
  bool showHint = false;
  bool dragToBus = false;
  bool wheelRole = false;
  bool restricMultiDrag = false;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void SetUpGame();
  void ShuffleShapes();
  // Shuffles both arrays with the same draws (driven by the first one's length).
  template <class A, class B>
  void ShuffleArrays(std::vector<A>& arr1, std::vector<B>& arr2) {
    for (int k = static_cast<int>(arr1.size()) - 1; k >= 1; --k) {
      const int j = pf::rnd::range(0, k + 1);
      std::swap(arr1[static_cast<size_t>(j)], arr1[static_cast<size_t>(k)]);
      if (k < static_cast<int>(arr2.size())) std::swap(arr2[static_cast<size_t>(j)], arr2[static_cast<size_t>(k)]);
    }
  }
  void CheckDragCount();
  void EnableShapesCollider(bool boolian);
  void ShowHint(pf::Vec3 startPos, pf::Vec3 endPos);
  void StopHint();
  void Debuger(bool isShow, const std::string& message);
  pf::Routine DelayMove();

 private:
  // Landscape piece 2 has passed x 0: the next trip's set may be built.
  bool pieceTwoPassed() const;
};

class DropShapeSorting : public pf::Behaviour<DropShapeSorting> {
 public:
  std::string TAG;
  bool destroyable = true;
  bool wantsFrameCalls() const override { return false; }
};

class ShapeSortingShape : public pf::Behaviour<ShapeSortingShape> {
 public:
  enum class ANIM_STATE { NO_FACE = 0, REVEAL_FACE = 1, DRAG = 2, IDLE = 3, EXPRESSION = 4, CHEER = 5 };
  static const char* stateName(ANIM_STATE s);

  pf::Ref<pf::Animator> animator;
  pf::AudioClipPtr shapeSound;
  ANIM_STATE old_state = ANIM_STATE::IDLE;
  ANIM_STATE curr_state = ANIM_STATE::IDLE;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void ChangeAnimationState(ANIM_STATE state);
};

class DragShapeSorting : public pf::Behaviour<DragShapeSorting, Drag> {
 public:
  std::string TAG;
  pf::Vec3 defaultPos;
  pf::Vec3 defaultScale{1, 1, 1};
  pf::Ref<pf::Collider2D> collider;
  std::vector<pf::Ref<pf::SpriteRenderer>> sp;
  pf::Ref<ShapeSortingShape> shapeScript;
  bool isMouseDown = false;

  void start() override;
  void onMouseDown() override;
  void onMouseDrag() override;
  void onMouseUp() override;
  void LayerController(int value);

 private:
  // Shakes the shape and slides it home; every press waits meanwhile.
  void Refuse();
};

class MoveBackroundShapeSorting : public pf::Behaviour<MoveBackroundShapeSorting> {
 public:
  std::vector<pf::Ref<pf::Transform>> childs;
  pf::Ref<pf::Transform> bus;
  float speed = 0;
  float dir = -1;
  bool move = false;
  bool moveBus = false;
  pf::Vec3 startPos;
  pf::Vec3 endPos;
  pf::Vec3 movement;

  void start() override;
  void update() override;

 private:
  static void wrapTo(pf::Transform& piece, pf::Vec3 local, float overshoot);
};

class ShapeSortingWheel : public pf::Behaviour<ShapeSortingWheel> {
 public:
  void update() override;
};
