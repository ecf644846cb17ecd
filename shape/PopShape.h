#pragma once
// Pop shapes: a tap on an empty spot makes a random shape there while a voice names it; a tap
// on a shape pops it. No more than 31 shapes are counted on screen.
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/object.h"

class PopShapeController : public pf::Behaviour<PopShapeController> {
 public:
  static constexpr float kNearRadius = 0.7f;
  static constexpr int kMaxCount = 30;
  static inline pf::Ref<PopShapeController> instance;

  std::vector<pf::Ref<pf::Object>> allObjectPrefab;
  int totalActiveObjectCount = 0;
  std::vector<pf::AudioClipPtr> shapeSound;
  pf::Ref<pf::Object> handDrag;
  bool hasDragShown = false;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void CountObject();
  static bool IsPointerOverUIObject();

 private:
  void Pop(pf::Collider2D& hit);
};
