#pragma once
// Submarine size sorting: a submarine sails in with three windows of one shape in three sizes;
// it shakes, and the windows fall out to hide behind three of nine hiding places on the sea
// floor (one is a chest to be tapped open). The child drags each back into the silhouette of its
// size; with all three back the submarine cheers, sails off and the next one comes.
#include <memory>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/render/renderer.h"
#include "shell/Drag.h"

class WindowItemDrag;

class SceneManagerSizeSorting : public pf::Behaviour<SceneManagerSizeSorting> {
 public:
  static inline pf::Ref<SceneManagerSizeSorting> instance;

  pf::AudioClipPtr submerineSnd, submerine2Snd, tap1Snd, drop1Snd, windowBreakSnd, wrongSnd, bubbleSnd, bubble2Snd,
      treasureOpenSnd, treasureCrabOpenSnd;
  std::vector<pf::AudioClipPtr> expressSndList;
  pf::Ref<pf::Object> mySubmarine;
  pf::Ref<pf::Object> bubbleBlustPrefab;
  pf::Ref<pf::Object> tresureBox;
  std::vector<pf::Ref<pf::Object>> windows;
  std::vector<int> rightShapeIdList;
  std::vector<pf::Ref<pf::Object>> windowsPrefab;
  std::vector<pf::Ref<pf::Object>> windowSilhouettes;
  std::vector<std::shared_ptr<pf::Sprite>> ShapeList;
  std::vector<std::shared_ptr<pf::Sprite>> silhouetteSpriteList;
  std::vector<int> shapeSpriteRandomIdList;
  std::vector<int> shapeHidePlaceRandomIdList;
  std::vector<pf::Ref<pf::Object>> shapeHidePlaceObjRandomList;
  int shapeSpriteId = 0;
  int rightCtr = 0;
  int ctrForWindows = 0;
  int treasureboxIndexId = 8;
  bool isTreasureBoxOpen = false;
  pf::Ref<WindowItemDrag> windowInTreasure;
  pf::Ref<pf::Animator> anim;

  void awake() override;
  void start() override;
  void onDestroy() override;

  static std::vector<int> GenarateRandDonNumberSeries(int min, int max, int no);
  void SetWindowsWithShape(int k);
  void SubmarineAppeared();
  void SubmarineShake();
  void WindowsDropAndPlaced();
  void TressureBoxEnabled();
  void Init();
  void forceFullyBubbleStart();
  void SubmarineDisappeared();
  void BubbleDestroy(pf::Object& obj);
  void SlowDestroyBubble(pf::Object& obj);
  // A window of this round placed right.
  void WindowPlaced(WindowItemDrag& window);

 private:
  void SetBubbleDelay(float seconds);
  void SetChestCollider(bool on);
};

class WindowItemDrag : public pf::Behaviour<WindowItemDrag, Drag> {
 public:
  int id = 0;
  bool isUsed = false;
  int shapeSpriteId = 0;
  bool isInTreasure = false;
  int myLayer = 0;

  void onMouseDown() override;
  void onMouseDrag() override;
  void onMouseUp() override;

  void InitWindowPopAnim();
  void WindowPopAnimation();
  void WindowPopAnimationStop();
  void MouseUpDepthChangeInitial();

  void SetColliderEnabled(bool on);
  pf::SpriteRenderer* Look() const;
  pf::SpriteRenderer* Peek() const;

 private:
  bool Ignored() const;
};

class WindowItemDrop : public pf::Behaviour<WindowItemDrop> {
 public:
  int id = 0;
  bool wantsFrameCalls() const override { return false; }
};

class TreasureBox : public pf::Behaviour<TreasureBox> {
 public:
  bool isBoxOpen = false;
  bool wantsFrameCalls() const override { return false; }
  void onMouseDown() override;
  void Play(const char* state);
};

class SubmarineMovement : public pf::Behaviour<SubmarineMovement> {
 public:
  pf::Ref<pf::Object> bubble;
  pf::Ref<pf::Transform> bubbleParent;
  float bubbleSpawnDelay = 2;
  pf::Routine bubbleDelay;

  bool wantsFrameCalls() const override { return false; }
  void start() override;

 private:
  pf::Routine Bubbles();
};

class BubbleTap : public pf::Behaviour<BubbleTap> {
 public:
  float bubbleSpeedMax = 5;
  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;
};
