/*
 * Runs a loop of shape, tap, activity and next shape. A shape change slides out the old shape,
 * clears the activity's items, moves in a new shape and speaks its name. Tapping that shape
 * shrinks it and starts its activity, whose items hang under referenceHolder. Finished items are
 * counted in ItemFinished, which asks for the next change once the target is reached. The isLock
 * flag spans the whole change, so further requests and late finishes are ignored until it ends.
 */
#include "shape/LearnShape.h"

#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SoundManager.h"
#include "shape/ShapeCommon.h"

using shape::childObject;

void LearnShapeController::awake() {
  if (!instence) instence = this;
}

void LearnShapeController::onDestroy() {
  // Clears the shared reference only if it is this controller's own, so a second one going away
  // leaves the first in place.
  if (instence.get() == this) instence = nullptr;
}

void LearnShapeController::start() { startRoutine(SceneStart()); }

void LearnShapeController::Say(const pf::AudioClipPtr& clip) const {
  if (SoundManager::instance && clip) SoundManager::instance->PlaySfxSound(clip, false, false, 0);
}

pf::Routine LearnShapeController::SceneStart() {
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(2);
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
  co_await pf::WaitForSeconds(2.f);
  ClickOnShapeBtn(pf::rnd::range(0, kShapes));
}

void LearnShapeController::ClickOnShapeBtn(int id) {
  if (isLock || id < 0 || id >= kShapes) return;
  // The lock is taken before the routine starts, so a second request is refused at once.
  isLock = true;
  eggTapCounter = 0;
  startRoutine(ClickOnShapeBtnCoroutine(id));
}

pf::Routine LearnShapeController::ClickOnShapeBtnCoroutine(int id) {
  isLock = true;
  const auto i = static_cast<size_t>(id);
  if (bgPattern && i < allBgPattern.size()) bgPattern->sprite = allBgPattern[i];
  if (pf::Camera* cam = pf::Camera::main(); cam && i < allBgColor.size()) cam->backgroundColor = pf::Color(allBgColor[i]);

  pf::World& w = object().world();
  // Empty before the first shape and after a tapped one has been destroyed. The slide-out and its
  // wait are then skipped, and the change takes 2.5 seconds instead of 3.5.
  if (shapeRef) {
    pf::Object& old = *shapeRef;
    // A running animator could overwrite the position that the tween is moving.
    if (auto* a = old.get<pf::Animator>()) w.destroy(a);
    pf::tween::moveX(old.transform(), pf::rnd::range(1, 3) == 1 ? -15.f : 15.f, 2.f);
    if (auto* box = old.get<pf::BoxCollider2D>()) box->setEnabled(false);
    // The slide takes 2 seconds, so the object outlives its tween by one.
    w.destroy(&old, 3.f);
    co_await pf::WaitForSeconds(1.f);
  }

  // The spawner must stop before the items are cleared, or it could add new ones to the holder
  // afterwards.
  if (hasRoutine_) stopRoutine(coroutine);
  DestroyChild();
  co_await pf::WaitForSeconds(0.5f);

  if (i < allShapePrefab.size() && allShapePrefab[i]) {
    const pf::Object& prefab = *allShapePrefab[i];
    pf::Object* s = w.instantiate(prefab, prefab.transform().position(), prefab.transform().rotation());
    shapeRef = s;
    // The prefab's own height is where the shape comes to rest; it is read before the shape is
    // moved to 8 above or below the centre.
    const float height = s->transform().position().y;
    s->transform().setPosition({0, pf::rnd::range(1, 3) == 1 ? -8.f : 8.f, 0});
    // No tap can start the activity while the shape is still moving; the collider comes back on
    // arrival.
    if (auto* c = s->get<pf::Collider2D>()) c->setEnabled(false);
    pf::Ref<LearnShapeController> self(this);
    pf::Ref<pf::Object> shapeObj(s);
    pf::tween::moveY(s->transform(), height, 1.f).onComplete([self, shapeObj] {
      if (!self || !shapeObj) return;
      if (auto* c = shapeObj->get<pf::Collider2D>()) c->setEnabled(true);
      if (!self->hasDragShown && self->handDrag) {
        self->handDrag->setActive(true);
        self->hasDragShown = true;
      }
    });
  }
  // The shape rises for a second; its name follows a second after it has arrived.
  co_await pf::WaitForSeconds(1.f);
  co_await pf::WaitForSeconds(1.f);
  if (i < shapeSound.size()) Say(shapeSound[i]);
  isLock = false;
}

void LearnShapeController::DestroyChild() {
  if (!referenceHolder) return;
  pf::World& w = object().world();
  pf::Transform& holder = referenceHolder->transform();
  for (int k = 0; k < holder.childCount(); ++k) {
    pf::Object& child = holder.child(k)->object();
    // Items already on their way out keep their own ending. Destruction is delayed by a second,
    // which leaves the 0.5 second shrink time to finish.
    if (child.isDestroying()) continue;
    if (auto* a = child.get<pf::Animator>()) w.destroy(a);
    pf::tween::scale(child.transform(), pf::Vec3::zero(), 0.5f);
    w.destroy(&child, 1.f);
  }
}

void LearnShapeController::ItemFinished(int id, int target) {
  // Every shape change clears all activity items, so an item finishing during one is being
  // cleared: counting it would end the next activity early.
  if (isLock) return;
  eggTapCounter += 1;
  // With a target of 3, the first two finishes only count; the third resets the counter and
  // requests the shape again.
  if (eggTapCounter == target) {
    eggTapCounter = 0;
    ClickOnShapeBtn(id);
  }
}

void LearnShapeController::StartSpawner(pf::Routine r) {
  // Only one handle is kept, and it is the one a shape change stops, so an activity should start a
  // single spawner.
  coroutine = startRoutine(std::move(r));
  hasRoutine_ = true;
}

pf::Object* LearnShapeController::Spawn(const pf::Ref<pf::Object>& prefab, pf::Vec3 at) {
  // Returns null without a prefab or holder, so callers must check. Parenting to the holder is
  // what lets DestroyChild find the item.
  if (!prefab || !referenceHolder) return nullptr;
  return object().world().instantiate(*prefab, at, pf::Quat::identity(), &referenceHolder->transform());
}

// ---- Taps -----------------------------------------------------------------------------------

void LearnShapeTapOnItem::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  LearnShapeController* c = LearnShapeController::instence.get();
  if (!c) return;
  if (c->handDrag) c->handDrag->setActive(false);
  // Types 0 to 9 are the big shapes themselves; 10 and above are activity items.
  if (itemType < LearnShapeController::kShapes)
    TapOnShape(*c);
  else
    TapOnItem(*c);
}

void LearnShapeTapOnItem::TapOnShape(LearnShapeController& c) {
  c.Say(c.tapOnShape);
  // A second tap during the one-second shrink would start the activity twice.
  if (auto* box = object().get<pf::BoxCollider2D>()) box->setEnabled(false);
  pf::Ref<LearnShapeController> ctrl(&c);
  pf::Ref<pf::Object> self(&object());
  auto finish = [self] {
    if (self) self->world().destroy(self.get());
  };
  auto shrink = pf::tween::scale(transform(), pf::Vec3::zero(), 1.f);
  // Types 0, 2 and 9 start their spawner at once, while the shape shrinks; the others begin when
  // it has shrunk.
  switch (itemType) {
    case 0: c.StartSpawner(c.CreateBubble()); shrink.onComplete(finish); break;
    case 2: c.StartSpawner(c.CreateHeartShapeBallon()); shrink.onComplete(finish); break;
    case 9: c.StartSpawner(c.CreateWatermelonBaloon()); shrink.onComplete(finish); break;
    case 3:
      shrink.onComplete([ctrl, finish] {
        if (ctrl) ctrl->CreateHoneyComb();
        finish();
      });
      break;
    case 6:
      shrink.onComplete([ctrl, finish] {
        finish();
        if (ctrl) ctrl->CreateBricksWall();
      });
      break;
    default: {
      // Copied so that the callback, a second later, need not read this component.
      const int id = itemType;
      shrink.onComplete([ctrl, id, finish] {
        if (ctrl) {
          switch (id) {
            case 1: ctrl->StartSpawner(ctrl->CreateKite()); break;
            case 4: ctrl->StartSpawner(ctrl->CreateEgg()); break;
            case 5: ctrl->StartSpawner(ctrl->CreateBirdHouse()); break;
            case 7: ctrl->StartSpawner(ctrl->CreateGiftBox()); break;
            case 8: ctrl->StartSpawner(ctrl->CreateStarFish()); break;
            default: break;
          }
        }
        finish();
      });
    }
  }
}

void BeeController::onEnable() {
  const int id = pf::rnd::range(0, 4);
  if (SoundManager::instance) SoundManager::instance->PlayBeeSound();
  pf::Ref<pf::Object> self(&object());
  const pf::Vec2 to = pos[static_cast<size_t>(id)];
  // The first two targets in pos lie to the left and get a mirrored bee: id 1 flies to x = -12
  // with an x scale of -0.7. Keep left targets first when changing the list.
  const float sx = id < 2 ? -0.7f : 0.7f;
  pf::tween::scale(transform(), pf::Vec3{sx, 0.7f, 1}, 0.4f).onComplete([self, to] {
    if (!self) return;
    pf::tween::move(self->transform(), {to.x, to.y, 0}, 4.f).setEase(pf::Ease::Linear).onComplete([self] {
      if (self) self->world().destroy(self.get());
    });
  });
}
