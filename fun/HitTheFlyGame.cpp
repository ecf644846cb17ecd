/*
 * A tap moves the target of the tail's bone chain and locks input, and DefaultPos puts everything
 * back and unlocks it. The tail's contact reaches the game through the fly's trigger callback,
 * which raises the hit count and calls the controller for the cow's reaction and the bar. A full
 * bar raises AllFlyDestroy, to which flies subscribe while enabled, and then resets the shared
 * counters. Both ways of felling a fly meet in FlyHit, which acts once per fly.
 */
#include "fun/HitTheFlyGame.h"

#include <algorithm>
#include <cmath>

#include "fun/FunKit.h"
#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SoundManager.h"
#include "shell/Utilities.h"

namespace {
constexpr int kTrack = 7;
using PellowinNameSpace::PellowinExtension;

pf::Vec3 pointerInWorld() { return pf::Input::screenToWorld(pf::Input::mousePosition()); }
}  // namespace

// ---- HitTheFlyController ----

void HitTheFlyController::awake() {
  // A second controller destroys its own object, so the first one stays the shared instance.
  if (instance && instance.get() != this) {
    object().world().destroy(&object());
    return;
  }
  instance = this;
}

void HitTheFlyController::start() {
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
  cowAnimation = cow ? cow->get<pf::Animator>() : nullptr;
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(kTrack);
  startRoutine(CreateBeeAndFly());
  // Taken before any lash moves the target, since DefaultPos returns it to this place.
  if (target) defaultpos = target->transform().position();
  isCanTap = true;
}

pf::Routine HitTheFlyController::CreateBeeAndFly() {
  while (true) {
    // At the limit the loop keeps polling every 3 to 5 s, so a new fly appears some seconds after
    // one is felled rather than at once.
    if (totalbeeCount <= kMaxFlies - 1 && !bee.empty()) {
      const auto& t = bee[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(bee.size())))];
      if (t) {
        pf::Object* fly = object().world().instantiate(*t);
        // Each fly gets its own band of sorting orders, +500 for the first and +1000 for the
        // second, so the parts of overlapping flies do not interleave.
        for (pf::SpriteRenderer* r : PellowinExtension::ReturnSpriteRenderOfAllChildren(fly->transform()))
          r->setSortingOrder(r->sortingOrder() + layer);
        layer += kLayerStep;
        totalbeeCount += 1;
      }
    }
    co_await pf::WaitForSeconds(pf::rnd::range(3.f, 5.f));
  }
}

void HitTheFlyController::setTailLayer(const std::string& name) {
  if (!tail) return;
  for (pf::SpriteRenderer* r : PellowinExtension::ReturnSpriteRenderOfAllChildren(tail->transform()))
    r->setSortingLayerName(name);
}

void HitTheFlyController::update() {
  // The lock drops taps during a lash; DefaultPos is what opens it again.
  if (!pf::Input::getMouseButtonDown(0) || IsPointerOverUI::IsPointerOverUIElement() || lockClick) return;
  lockClick = true;
  setTailLayer("fruit");
  if (cd) cd->solveFromDefaultPose = false;
  pf::Vec3 p = pointerInWorld();
  if (target) target->transform().setPosition({p.x, std::max(p.y, kLowestTarget), p.z});
  startRoutine(DefaultPos());
  if (tail && target) {
    // Measured to the clamped target, so the target has to be moved first. The tail grows when the
    // distance passes 1.7 / 0.3696, about 4.6 units: at 6 units the scale is about 2.22, while at
    // 4 it stays at rest.
    float d = (tail->transform().position().xy() - target->transform().position().xy()).length() * kStretch;
    if (d > kRestScale) tail->transform().setLocalScale({d, d, 0});
  }
  fun::sfx(tailMoveSound);
  // A ray without direction tests just the tapped point. The moo has its own 1.5 s lock, longer
  // than the lash, so quick taps on empty ground lash the tail without restarting it.
  pf::RaycastHit2D hit = pf::Physics2D::raycast(p.xy(), {0, 0});
  if (!hit && isCanTap) {
    isCanTap = false;
    startRoutine(CanTap());
    if (cowAnimation) cowAnimation->play("cow_moo", 0, true);
    invoke(&HitTheFlyController::PlaySound, kMooSound);
  }
}

pf::Routine HitTheFlyController::DefaultPos() {
  if (colider) fun::setCollider(*colider, true);
  co_await pf::WaitForSeconds(kLash);
  setTailLayer("default");
  if (cd) cd->solveFromDefaultPose = true;
  if (tail) tail->transform().setLocalScale({kRestScale, kRestScale, 0});
  if (target) target->transform().setPosition(defaultpos);
  // The tenth hit holds the lock 3 s longer, which outlasts the 1.6 s FillbarReset needs to clear
  // the flies and zero the count.
  if (flyHitCount > kFullBar - 1) co_await pf::WaitForSeconds(kFullBarLock);
  lockClick = false;
  if (colider) fun::setCollider(*colider, false);
}

pf::Routine HitTheFlyController::CanTap() {
  co_await pf::WaitForSeconds(kMooLock);
  isCanTap = true;
}

void HitTheFlyController::PlaySound() {
  // The sound comes 0.2 s after the animation starts; if a hit has switched the cow to another
  // state by then, the moo is dropped.
  if (cowAnimation && cowAnimation->isInState("cow_moo", 0)) fun::sfxAny(cowMooSound);
}

void HitTheFlyController::FlyHitAnimation() {
  // Hits within 2 s of a reaction still count for the bar, because the fly raises the count
  // itself; just the cow's animation and voice are skipped.
  if (isHittingFly) return;
  isHittingFly = true;
  if (pf::rnd::range(0, 2) == 1) {
    if (cowAnimation) cowAnimation->play("cow_hit", 0, true);
    fun::sfx(cowSmileSound);
  } else {
    if (cowAnimation) cowAnimation->play("cow_hit2", 0, true);
    fun::sfx(cowTeasingSound);
  }
  startRoutine(FlyHitDelay());
}

pf::Routine HitTheFlyController::FlyHitDelay() {
  co_await pf::WaitForSeconds(kHitLock);
  isHittingFly = false;
}

void HitTheFlyController::Fillbar() {
  // The cast avoids integer division, which would leave the bar at 0 until the tenth hit. The
  // caller must raise flyHitCount first.
  if (fillBar) fillBar->setFillAmount(static_cast<float>(flyHitCount) / kFullBar);
  if (flyHitCount > kFullBar - 1) startRoutine(FillbarReset());
}

pf::Routine HitTheFlyController::FillbarReset() {
  co_await pf::WaitForSeconds(kStrange);
  if (cowAnimation) cowAnimation->play("cow_strange", 0, true);
  fun::sfx(cowStrangeSound);
  co_await pf::WaitForSeconds(kClear);
  // Flies felled by this event do not lower totalbeeCount themselves, so it is set to 0 here to
  // let the spawner fill the scene again.
  AllFlyDestroy.raise();
  flyHitCount = 0;
  if (fillBar) fillBar->setFillAmount(0);
  layer = kLayerStep;
  totalbeeCount = 0;
}

// Gives the direction from the first point to the second in degrees, from -180 to 180: (0, 0) to
// (1, 1) is 45.
float HitTheFlyController::AngleBetweenPoints(pf::Vec2 position1, pf::Vec2 position2) {
  pf::Vec2 d = position2 - position1;
  return std::atan2(d.y, d.x) * pf::kRad2Deg;
}

float HitTheFlyController::GetAngel() const {
  if (!target) return 0;
  return AngleBetweenPoints(target->transform().position().xy(), pointerInWorld().xy());
}

pf::Vec3 HitTheFlyController::GetScale() const {
  if (!target) return {1, 1.2f, 1};
  float dist = (pointerInWorld().xy() - target->transform().position().xy()).length();
  float width = 0;
  // The bounds already include the current scale, so multiplying by sx gives the local scale that
  // spans the distance: 6 units with a width of 2 at scale 1 gives 3. A zero width or scale takes
  // the fixed fallback instead of dividing by zero.
  if (auto* r = target->get<pf::SpriteRenderer>()) width = r->bounds().extents.x * 2;
  float sx = target->transform().localScale().x;
  if (width <= 0 || sx == 0) return {1, 1.2f, 1};
  return {dist / width * sx, 1.2f, 1};
}

void HitTheFlyController::Update1() {
  if (!target || !pf::Input::getMouseButton(0)) return;
  float angle = AngleBetweenPoints(target->transform().position().xy(), pointerInWorld().xy());
  target->transform().setRotation(pf::Quat::euler(0, 0, angle));
  offset = angle;
}

// ---- HitTheFlyBee ----

void HitTheFlyBee::onEnable() {
  if (!subscription_) subscription_ = HitTheFlyController::AllFlyDestroy.subscribe([this] { FlyHit(); });
}

void HitTheFlyBee::onDisable() { unsubscribe(); }

// Clearing the id makes repeated calls harmless, as both a trigger contact and onDisable come
// here.
void HitTheFlyBee::unsubscribe() {
  if (subscription_) HitTheFlyController::AllFlyDestroy.unsubscribe(subscription_);
  subscription_ = 0;
}

void HitTheFlyBee::start() {
  pf::Transform* look = transform().childCount() > 0 ? transform().child(0) : nullptr;
  pf::Transform* body = look && look->childCount() > 0 ? look->child(0) : nullptr;
  if (!flyColor.empty()) {
    // The chosen colour is kept so that the dead fly spawned later matches the living one.
    deadFlyColor = flyColor[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(flyColor.size())))];
    if (auto* r = body ? body->object().get<pf::SpriteRenderer>() : nullptr) r->color = deadFlyColor;
  }
  coroutine = startRoutine(RandomMovmentAnimation());
}

pf::Routine HitTheFlyBee::RandomMovmentAnimation() {
  while (true) {
    float x = pf::rnd::range(-5.f, 5.f);
    float y = pf::rnd::range(-2.f, 4.f);
    pf::tween::move(transform(), {x, y, 0}, kLeg);
    // The collider comes on 2 s into the 5 s leg, and the remaining 3 s complete it before the
    // next point is drawn.
    co_await pf::WaitForSeconds(kUntouchable);
    // A felled fly stays untouchable: it has counted once.
    if (!felled_) fun::setCollider(object(), true);
    co_await pf::WaitForSeconds(kLeg - kUntouchable);
  }
}

void HitTheFlyBee::onTriggerEnter2D(pf::Collider2D& other) {
  unsubscribe();
  if (!other.object().compareTag("Player") || felled_) return;
  HitTheFlyController* game = HitTheFlyController::instance.get();
  // The wandering routine and its running move must both stop, or they would pull against the fall
  // that FlyHit starts.
  if (coroutine.valid()) stopRoutine(coroutine);
  if (game) {
    game->flyHitCount += 1;
    game->FlyHitAnimation();
    game->Fillbar();
    game->totalbeeCount -= 1;
  }
  fun::setCollider(object(), false);
  pf::tween::kill(transform());
  FlyHit();
  if (game) fun::sfx(game->hitSound);
}

void HitTheFlyBee::FlyHit() {
  // A fly falls once, whether a hit or a full bar (or both, or two bars) fell it.
  if (felled_) return;
  felled_ = true;
  fun::setCollider(object(), false);
  for (pf::SpriteRenderer* r : PellowinExtension::ReturnSpriteRenderOfAllChildren(transform()))
    if (r->isActiveAndEnabled()) r->setEnabled(false);
  if (!deadFly.empty()) {
    const auto& t = deadFly[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(deadFly.size())))];
    if (t) {
      pf::Object* dead = object().world().instantiate(*t, transform().position(), pf::Quat::identity());
      deadFlyObj = dead;
      // The dead copy waits 0.8 s and falls for 2 s, so its 3 s life ends just after it reaches
      // the bottom.
      object().world().destroy(dead, kDeadLife);
      for (pf::SpriteRenderer* r : PellowinExtension::ReturnSpriteRenderOfAllChildren(dead->transform())) {
        if (!r->isActiveAndEnabled()) continue;
        r->color = deadFlyColor;
        r->setSortingOrder(r->sortingOrder() + HitTheFlyController::kLayerStep);
      }
      pf::tween::moveY(dead->transform(), kBottom, kDeadFall).setDelay(kDeadDelay);
    }
  }
  // The fly itself, now hidden, falls as well and is destroyed after 1 + 1.5 = 2.5 s.
  pf::tween::moveY(transform(), kBottom, kFall).setDelay(kFallDelay).onComplete([this] {
    pf::tween::kill(transform());
    object().world().destroy(&object());
  });
}
