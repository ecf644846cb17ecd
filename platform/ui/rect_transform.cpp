/*
 * Converts between a rectangle's anchored position and its Transform's local position, which is
 * the anchor reference point plus the anchored position. lastRef_ holds the reference that the
 * local position was last placed against. When a parent changes size, layoutTree walks down and
 * shifts each rectangle by the movement of its reference.
 */
#include "platform/ui/rect_transform.h"

namespace pf {

// Only the direct parent counts; a plain Transform in between hides rectangles further up.
RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? p->object().get<RectTransform>() : nullptr;
}

Rect RectTransform::parentRectOrZero() const {
  RectTransform* p = parentRect();
  return p ? p->rect() : Rect{};
}

// The pivot's share of the way between the two anchors. With a parent spanning x -100 to 100,
// anchors 0 and 1 and pivot 0.25, the reference is at x -50.
Vec2 RectTransform::anchorReference() const {
  if (root_) return {};
  Rect pr = parentRectOrZero();
  Vec2 lo{pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y};
  Vec2 hi{pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y};
  return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

void RectTransform::follow() {
  Vec2 ref = anchorReference();
  if (!refValid()) {
    // New (or a new parent, which keeps the placement): start following from here.
    lastRef_ = ref;
    hasRef_ = true;
    refParent_ = transform().parent();
    return;
  }
  if (ref == lastRef_) return;
  Vec3 lp = transform().localPosition();
  // Adding the difference keeps any offset written straight to the Transform.
  transform().setLocalPosition({lp.x + ref.x - lastRef_.x, lp.y + ref.y - lastRef_.y, lp.z});
  lastRef_ = ref;
}

Vec2 RectTransform::anchoredPosition() const {
  Vec3 lp = transform().localPosition();
  // The local position was placed against lastRef_, so a parent resized since then must not change
  // the answer.
  Vec2 ref = refValid() ? lastRef_ : anchorReference();
  return {lp.x - ref.x, lp.y - ref.y};
}

void RectTransform::setAnchoredPosition(Vec2 p) {
  Vec2 ref = anchorReference();
  lastRef_ = ref;
  hasRef_ = true;
  refParent_ = transform().parent();
  Vec3 lp = transform().localPosition();
  Vec3 np{ref.x + p.x, ref.y + p.y, lp.z};
  if (np != lp) transform().setLocalPosition(np);  // unchanged layouts leave transforms clean
}

void RectTransform::setAnchorMin(Vec2 a) { setAnchors(a, anchorMax_); }
void RectTransform::setAnchorMax(Vec2 a) { setAnchors(anchorMin_, a); }
void RectTransform::setAnchors(Vec2 min, Vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  // Read before the anchors change, since the reference moves with them; writing it back moves the
  // Transform to suit.
  Vec2 ap = anchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  setAnchoredPosition(ap);
}
void RectTransform::setPivot(Vec2 p) {
  if (p == pivot_) return;
  Vec2 ap = anchoredPosition();
  pivot_ = p;
  setAnchoredPosition(ap);
}
void RectTransform::setSizeDelta(Vec2 s) {
  if (s == sizeDelta_) return;
  Vec2 ap = anchoredPosition();
  sizeDelta_ = s;
  // Children are not moved here; they follow at the next layoutTree.
  setAnchoredPosition(ap);
}

// Solves rect() for sizeDelta: a parent 200 wide, anchors 0 and 1 and a size of 150 give -50.
void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
  Rect pr = parentRectOrZero();
  Vec2 s = sizeDelta_;
  if (axis == 0)
    s.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
  else
    s.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
  setSizeDelta(s);
}

Rect RectTransform::rect() const {
  Vec2 sz;
  if (root_) {
    sz = rootSize_;
  } else {
    Rect pr = parentRectOrZero();
    sz = {pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
          pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  }
  // The pivot is the local origin: size 100 x 40 with a centred pivot starts at (-50, -20).
  return {-pivot_.x * sz.x, -pivot_.y * sz.y, sz.x, sz.y};
}

void RectTransform::worldCorners(Vec3 (&out)[4]) const {
  Rect r = rect();
  const Mat4& m = transform().localToWorld();
  out[0] = m.transformPoint({r.x, r.y, 0});
  out[1] = m.transformPoint({r.x, r.yMax(), 0});
  out[2] = m.transformPoint({r.xMax(), r.yMax(), 0});
  out[3] = m.transformPoint({r.xMax(), r.y, 0});
}

Vec2 RectTransform::worldToLocal(Vec3 world) const { return transform().inverseTransformPoint(world).xy(); }

void RectTransform::setRootRect(Vec2 size) {
  root_ = true;
  rootSize_ = size;
  sizeDelta_ = size;
  anchorMin_ = anchorMax_ = {0.5f, 0.5f};
}

void RectTransform::layoutTree() {
  follow();
  // A child without a RectTransform ends the walk, so rectangles below it are not reached.
  for (Transform* c : transform().children())
    if (auto* r = c->object().get<RectTransform>()) r->layoutTree();
}

namespace ui {
RectTransform& rect(Object& o) {
  if (auto* r = o.get<RectTransform>()) return *r;
  return *o.add<RectTransform>();
}
}  // namespace ui

}  // namespace pf
