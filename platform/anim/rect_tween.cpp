#include "platform/anim/rect_tween.h"

namespace pf::tween {

namespace {
// A rectangle's Vec2 property through its getter and setter; the handle reads empty once the
// rectangle is gone, so even a tween re-bound elsewhere with setTarget cannot reach it.
Tween rectVec2(RectTransform& r, Vec2 to, float duration, Vec2 (RectTransform::*get)() const,
               void (RectTransform::*set)(Vec2)) {
  Ref<RectTransform> ref(&r);
  return tween::to([ref, get]() -> Vec2 { return ref ? (ref.get()->*get)() : Vec2{}; },
                   [ref, set](Vec2 v) { if (ref) (ref.get()->*set)(v); }, to, duration)
      .setTarget(&r);
}

Tween rectAxis(RectTransform& r, int axis, float to, float duration) {
  Ref<RectTransform> ref(&r);
  return tween::to(
             [ref, axis]() -> float {
               if (!ref) return 0;
               Vec2 p = ref->anchoredPosition();
               return axis == 0 ? p.x : p.y;
             },
             [ref, axis](float v) {
               if (!ref) return;
               Vec2 p = ref->anchoredPosition();
               (axis == 0 ? p.x : p.y) = v;
               ref->setAnchoredPosition(p);
             },
             to, duration)
      .setTarget(&r);
}
}  // namespace

Tween anchorPos(RectTransform& r, Vec2 to, float duration) {
  return rectVec2(r, to, duration, &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition);
}
Tween anchorPosX(RectTransform& r, float to, float duration) { return rectAxis(r, 0, to, duration); }
Tween anchorPosY(RectTransform& r, float to, float duration) { return rectAxis(r, 1, to, duration); }
Tween sizeDelta(RectTransform& r, Vec2 to, float duration) {
  return rectVec2(r, to, duration, &RectTransform::sizeDelta, &RectTransform::setSizeDelta);
}

}  // namespace pf::tween
