#pragma once
// Tweens of a UI rectangle's anchored position and size. Each is bound to its rectangle: when
// the rectangle (or its object) is destroyed the tween is dropped without touching it, and
// pf::tween::kill(*object) stops it like any tween of the object.
//
//   pf::tween::anchorPosY(*rect, -50, 0.4f).setEase(pf::Ease::OutBack);
#include "platform/anim/tween.h"
#include "platform/ui/rect_transform.h"

namespace pf::tween {

Tween anchorPos(RectTransform& r, Vec2 to, float duration);
Tween anchorPosX(RectTransform& r, float to, float duration);
Tween anchorPosY(RectTransform& r, float to, float duration);
Tween sizeDelta(RectTransform& r, Vec2 to, float duration);

}  // namespace pf::tween
