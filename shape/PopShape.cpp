/*
 * Turns a tap that misses the UI into either a pop or a new random shape. update() sorts the taps:
 * near a collider a tap can only pop, elsewhere it makes a shape and plays the clip of the same
 * index. Both sides share totalActiveObjectCount, which spawning raises and Pop() lowers; above
 * the limit nothing new appears.
 */
#include "shape/PopShape.h"

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "shape/ShapeCommon.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SceneKit.h"
#include "shell/SoundManager.h"

void PopShapeController::awake() {
  if (!instance) {
    instance = this;
    if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(2);
  }
}

void PopShapeController::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void PopShapeController::start() {
  if (instance.get() != this) return;
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
  if (handDrag && !hasDragShown) handDrag->setActive(true);
  hasDragShown = true;
}

void PopShapeController::CountObject() { totalActiveObjectCount -= 1; }

bool PopShapeController::IsPointerOverUIObject() { return !IsPointerOverUI::GetEventSystemRaycastResults().empty(); }

void PopShapeController::update() {
  if (instance.get() != this) return;
  if (!pf::Input::getMouseButtonDown(0) || IsPointerOverUI::IsPointerOverUIElement()) return;
  if (handDrag) handDrag->setActive(false);
  const pf::Vec3 p = kit::pointerWorld();
  const pf::Vec2 at{p.x, p.y};
  // A zero-length cast tests a disc of 0.7 units around the tap. If it finds a collider but none
  // lies right under the tap, nothing happens, so shapes are not made on top of each other.
  if (pf::Physics2D::circleCast(at, kNearRadius, {0, 0}, 0)) {
    // Near a shape: only a tap right on it pops it.
    const pf::RaycastHit2D hit = pf::Physics2D::raycast(at, {0, 0}, 0);
    if (hit && !hit.collider->object().compareTag("Player")) Pop(*hit.collider);
    return;
  }
  if (IsPointerOverUIObject() || totalActiveObjectCount > kMaxCount || allObjectPrefab.empty()) return;
  const int index = pf::rnd::range(0, static_cast<int>(allObjectPrefab.size()));
  if (const pf::Object* t = allObjectPrefab[static_cast<size_t>(index)].get())
    object().world().instantiate(*t, {p.x, p.y, 0}, t->transform().rotation());
  if (index < static_cast<int>(shapeSound.size())) shape::sfx(shapeSound[static_cast<size_t>(index)]);
  totalActiveObjectCount += 1;
}

void PopShapeController::Pop(pf::Collider2D& hit) {
  pf::Object& o = hit.object();
  // Half of the templates carry the collider on a child, so the parent, if there is one, is the
  // shape to remove.
  pf::Object& root = o.transform().parent() ? o.transform().parent()->object() : o;
  pf::Transform& t = root.transform();
  if (t.childCount() > 0) {
    // The burst must stay the last child. It is detached first, or it would be destroyed along
    // with the root.
    pf::Transform* effect = t.child(t.childCount() - 1);
    effect->object().setActive(true);
    effect->setParent(nullptr, true);
  }
  root.world().destroy(&root);
  totalActiveObjectCount -= 1;
}
