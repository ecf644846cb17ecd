#pragma once
// Rectangles for UI layout. A RectTransform sits beside an object's Transform: it keeps the
// anchors, pivot and size, and places the Transform's local position inside the parent's rectangle.
#include "platform/core/object.h"

namespace pf {

class RectTransform final : public Behaviour<RectTransform> {
 public:
  bool wantsFrameCalls() const override { return false; }

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  // These keep the anchored position.
  void setAnchorMin(Vec2 a);
  void setAnchorMax(Vec2 a);
  void setAnchors(Vec2 min, Vec2 max);
  void setPivot(Vec2 p);
  void setSizeDelta(Vec2 s);
  // Sets the size along one axis (0 x, 1 y) whatever the anchors.
  void setSizeWithCurrentAnchors(int axis, float size);

  // Pivot position relative to the anchor reference point, in the parent's units.
  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);

  // Local rectangle around the pivot.
  Rect rect() const;
  Vec2 size() const { Rect r = rect(); return {r.width, r.height}; }
  // Corners in world space: lower-left, upper-left, upper-right, lower-right.
  void worldCorners(Vec3 (&out)[4]) const;
  // A world point projected into this rectangle's local plane.
  Vec2 worldToLocal(Vec3 world) const;

  // Sets the rectangle outright (root canvases do; they have no parent rectangle).
  void setRootRect(Vec2 size);

  // Re-applies the anchored positions of this rectangle and everything below it after a parent
  // changed size, so children keep their place relative to their anchors.
  void layoutTree();

 private:
  RectTransform* parentRect() const;
  Rect parentRectOrZero() const;
  Vec2 anchorReference() const;
  void follow();
  // Whether lastRef_ still belongs to the current parent.
  bool refValid() const { return hasRef_ && refParent_ == transform().parent(); }

  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  Vec2 lastRef_;
  bool hasRef_ = false;
  const Transform* refParent_ = nullptr;  // the parent lastRef_ was taken in
  bool root_ = false;
  Vec2 rootSize_;
};

namespace ui {
// The object's RectTransform, added when missing.
RectTransform& rect(Object& o);
}  // namespace ui

}  // namespace pf
