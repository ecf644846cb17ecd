#pragma once
// Base of drop targets: swells while the pointer (or a dragged piece) hovers over it and plays a
// short pulse when a drop completes.
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/physics/physics2d.h"
#include "shell/Drag.h"

class Drop : public pf::Behaviour<Drop> {
 public:
  pf::Ref<Drag> dragItemRef;
  pf::Vec3 defaultScale = pf::Vec3::one();
  pf::Vec3 scaleAdd{0.1f, 0.1f, 0.1f};
  bool isDropped = false;
  bool willAnimate = true;
  pf::Ref<pf::BoxCollider2D> collider;
  bool block = false;

  // Set-up, then the completion pulse.
  void awake() override;
  virtual void DropComplete();

  void start() override;
  void onMouseOver() override;
  void onMouseExit() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  void releaseDragItem();
  bool widened_ = false;
  pf::Vec2 sizeBeforeHover_;
};
