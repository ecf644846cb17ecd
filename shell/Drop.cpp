/*
 * Gives a drop target its reactions: the first hover call swells it and widens its collider,
 * leaving undoes both, and a completed drop plays a pulse. The block flag, cleared on exit, keeps
 * repeated hover calls from starting the swell again. When the pulse ends, the dropped flags of
 * target and piece are cleared together.
 */
#include "shell/Drop.h"

#include "platform/anim/tween.h"
#include "platform/core/log.h"

void Drop::awake() { defaultScale = transform().localScale(); }

void Drop::start() {
  defaultScale = transform().localScale();
  collider = getComponent<pf::BoxCollider2D>();
}

void Drop::onMouseOver() {
  if (block || !willAnimate) return;
  block = true;
  if (isDropped) return;
  pf::tween::complete(object());
  if (collider && !widened_) {
    sizeBeforeHover_ = collider->size();
    collider->setSize(sizeBeforeHover_ * 1.1f);
    widened_ = true;
  }
  pf::tween::scale(transform(), defaultScale + scaleAdd, 0.2f);
}

void Drop::onMouseExit() {
  block = false;
  // The collider goes back whatever happened during the hover, so hovers never add up.
  if (widened_) {
    if (collider) collider->setSize(sizeBeforeHover_);
    widened_ = false;
  }
  if (isDropped || !willAnimate) return;
  pf::tween::scale(transform(), defaultScale, 0.2f);
}

void Drop::releaseDragItem() {
  isDropped = false;
  if (dragItemRef) dragItemRef->isDropped = false;
}

void Drop::DropComplete() {
  pf::log::debug("drop complete");
  isDropped = true;
  pf::tween::complete(object());
  if (!willAnimate) {
    releaseDragItem();
    return;
  }
  // The callback runs after 0.2 + 0.2 + 0.2 = 0.6 seconds, so it holds a Ref and checks it in case
  // the target is gone.
  pf::Ref<Drop> self(this);
  pf::tween::sequence()
      .append(pf::tween::scale(transform(), defaultScale + scaleAdd, 0.2f))
      .appendInterval(0.2f)
      .append(pf::tween::scale(transform(), defaultScale, 0.2f))
      .appendCallback([self] {
        if (self) self->releaseDragItem();
      });
}
