/*
 * Runs each round as a chain of routines on one manager: CreateRocket sets out the pairs,
 * RocketMove launches once matchCount reaches four, and Replay opens the next round once
 * rocketCount reaches four. Caps and rockets find the manager through its static instance, raise
 * those counters and start its routines. An id pairs a cap with its rocket and leads to the burst
 * colour, while posId, the launch place, picks the target and path. A rocket answers taps only
 * after its first steering step has set isOn.
 */
#include "colour/ColorfulFireWork.h"

#include <cmath>

#include "colour/ColourPlay.h"
#include "platform/anim/tween.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SceneKit.h"

namespace {

constexpr int kColourTrack = 3;
constexpr int kPairs = 4;
// Rockets are created at lowerPosition and travel 6 up, caps at upPosition and travel 3.5 down; a
// rocket created at y -8 would stop at -2.
constexpr float kRise = 6, kDrop = 3.5f;
constexpr float kTargetPass = 10;

// Gives null instead of reading past the last child, so a rocket without a flame object still
// takes off.
pf::Object* child(pf::Object& o, int i) {
  return i < o.transform().childCount() ? &o.transform().child(i)->object() : nullptr;
}

}  // namespace

// ---- the controller ------------------------------------------------------------------------

void ColorfulFireWorkManager::awake() {
  // The first manager keeps the slot. onDestroy empties it only for the manager that holds it, so
  // a second one going away leaves the first in place.
  if (!instance) instance = this;
}

void ColorfulFireWorkManager::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void ColorfulFireWorkManager::start() {
  pf::Input::setMultiTouchEnabled(false);
  colour::playTrack(kColourTrack);
  startRoutine(CreateRocket());
  colour::logSceneView();
}

void ColorfulFireWorkManager::Shuffle() {
  emptyRocket.clear();
  emptyList.clear();
  storeRocket.clear();
  colour::swapShuffle(rocket, rocketCap, colorList);
  // Both lists take the same leading indices, so a rocket and the cap at its index enter the round
  // together.
  for (size_t i = 0; i < kPairs && i < rocket.size() && i < rocketCap.size(); ++i) {
    emptyList.push_back(rocketCap[i]);
    emptyRocket.push_back(rocket[i]);
  }
}

pf::Routine ColorfulFireWorkManager::CreateRocket() {
  pf::World& w = object().world();
  co_await pf::WaitForSeconds(1);
  Shuffle();
  // Only the caps are mixed again. onMouseUp compares ids and not places, so this order can change
  // freely without breaking a match.
  kit::shuffleByKeys(emptyList);
  for (size_t i = 0; i < emptyRocket.size() && i < lowerPosition.size(); ++i) {
    pf::Object* r = emptyRocket[i] ? w.instantiate(*emptyRocket[i], lowerPosition[i], pf::Quat::identity()) : nullptr;
    colour::sfx(appear, false, true, 0.2f);
    if (r) {
      pf::tween::moveY(r->transform(), lowerPosition[i].y + kRise, 1);
      storeRocket.push_back(r);
      // The launch place, not the colour, decides what the rocket chases later: TargetMove and
      // fixedUpdate both index target by posId.
      if (auto* d = r->get<ColorfulFireDrop>()) d->posId = static_cast<int>(i);
    }
    co_await pf::WaitForSeconds(0.5f);
  }
  for (size_t i = 0; i < emptyList.size() && i < upPosition.size(); ++i) {
    pf::Object* c = emptyList[i] ? w.instantiate(*emptyList[i], upPosition[i], pf::Quat::identity()) : nullptr;
    colour::sfx(capSound, false, true, 0.2f);
    if (c) {
      pf::tween::moveY(c->transform(), upPosition[i].y - kDrop, 1);
      storeCap.push_back(c);
    }
    co_await pf::WaitForSeconds(0.5f);
  }
  co_await pf::WaitForSeconds(0.5f);
  // The hint hand comes out only while no cap has been touched. Nothing here sets the manager's
  // isClick back, so later rounds go without the hand too.
  if (isClick || !tutoriaHand || storeCap.empty()) co_return;
  const pf::Ref<pf::Object>& cap = storeCap[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(storeCap.size())))];
  auto* drag = cap ? cap->get<ColorfulFireDrag>() : nullptr;
  if (!drag) co_return;
  storeHand = w.instantiate(*tutoriaHand, cap->transform().position(), pf::Quat::identity());
  for (const auto& r : storeRocket) {
    auto* d = r ? r->get<ColorfulFireDrop>() : nullptr;
    if (!d || d->id != drag->id) continue;
    colour::loopHand(*storeHand, r->transform().position(), 1);
    break;
  }
}

pf::Routine ColorfulFireWorkManager::RocketMove() {
  // Started after each right match, but only the one that brings matchCount to four gets past this
  // line; at 1, 2 or 3 the routine ends at once.
  if (matchCount != kPairs) co_return;
  co_await pf::WaitForSeconds(2);
  colour::sfx(rocketMoveAudio, true);
  for (const auto& r : storeRocket) {
    if (!r) continue;
    if (pf::Object* flame = child(*r, 1)) flame->setActive(true);
    pf::tween::scale(r->transform(), {0.5f, 0.5f, 1}, 2);
    if (auto* d = r->get<ColorfulFireDrop>()) {
      d->TargetMove();
      d->isActive = true;
    }
  }
  matchCount = 0;
}

pf::Routine ColorfulFireWorkManager::Replay(pf::Object* tempObj) {
  // The id and position are copied before any wait, because onMouseDown destroys the rocket right
  // after starting this routine.
  const int id = tempObj && tempObj->get<ColorfulFireDrop>() ? tempObj->get<ColorfulFireDrop>()->id : -1;
  const pf::Vec3 at = tempObj ? tempObj->transform().position() : pf::Vec3{};
  size_t index = 0;
  // Finds where this rocket's prefab stands now, as colorList is read at the same index: a rocket
  // found at index 2 bursts in colorList[2]. That holds only while the two lists are shuffled in
  // step.
  for (size_t i = 0; i < rocket.size(); ++i) {
    auto* d = rocket[i] ? rocket[i]->get<ColorfulFireDrop>() : nullptr;
    if (d && d->id == id) {
      index = i;
      break;
    }
  }
  if (!music.empty()) colour::sfx(music[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(music.size())))], false, true);
  if (!particle.empty()) {
    const auto& burst = particle[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(particle.size())))];
    if (burst) {
      pf::Object* p = object().world().instantiate(*burst, at, pf::Quat::identity());
      if (auto* ps = p->get<pf::ParticleSystem>(); ps && index < colorList.size()) ps->startColor = colorList[index];
      object().world().destroy(p, 1.5f);
    }
  }
  // Each burst comes this far, but only the fourth stops the flight sound and leads to a new
  // round.
  if (rocketCount != kPairs) co_return;
  colour::stopSfx(rocketMoveAudio);
  co_await pf::WaitForSeconds(1.5f);
  startRoutine(CreateRocket());
  rocketCount = 0;
}

std::array<pf::Vec3, 6> ColorfulFireWorkManager::ReturnPath(int id) const {
  std::array<pf::Vec3, 6> path{};
  const std::vector<pf::Ref<pf::Object>>* lists[] = {&movePosition, &movePosition1, &movePosition2, &movePosition3};
  if (id < 0 || id > 3) return path;
  const auto& points = *lists[id];
  // Copies only as far as both sides reach; entries without a point stay at the zero vector.
  for (size_t i = 0; i < path.size() && i < points.size(); ++i)
    if (points[i]) path[i] = points[i]->transform().position();
  return path;
}

// ---- a cap ---------------------------------------------------------------------------------

void ColorfulFireDrag::awake() { coll = getComponent<pf::Collider2D>(); }

void ColorfulFireDrag::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  ColorfulFireWorkManager* m = ColorfulFireWorkManager::instance.get();
  if (m) {
    m->isClick = true;
    if (m->storeHand) object().world().destroy(m->storeHand.get(), 0.5f);
  }
  isClick = true;
  // With its own collider off, the cap cannot be what colliderAt finds beneath it on release.
  if (coll) coll->setEnabled(false);
  if (m) colour::sfx(m->tapSound);
  if (auto* r = getComponent<pf::SpriteRenderer>()) {
    r->setSortingLayerName("UI");
    r->setSortingOrder(r->sortingOrder() + 10);
  }
  mousePos = kit::pointerWorld();
  offset = transform().position() - mousePos;
  defPosition = transform().position();
}

void ColorfulFireDrag::onMouseDrag() {
  if (!isClick) return;
  transform().setPosition(colour::dragPoint(mousePos, offset));
}

void ColorfulFireDrag::onMouseUp() {
  if (!isClick) return;
  ColorfulFireWorkManager* m = ColorfulFireWorkManager::instance.get();
  pf::Collider2D* hit = colour::colliderAt(transform().position());
  auto* rocket = hit ? hit->object().get<ColorfulFireDrop>() : nullptr;
  if (m && rocket && rocket->id == id) {
    colour::sfx(m->rightMatch);
    ++m->matchCount;
    rocket->GetRocketParts();
    // Runs on the manager and not on the cap, since the cap is destroyed next while the launch
    // still has two seconds to wait.
    m->startRoutine(m->RocketMove());
    object().world().destroy(&object());
    return;
  }
  if (colour::samePlace(transform().position(), defPosition)) {
    if (coll) coll->setEnabled(true);
    return;
  }
  if (m) colour::sfx(m->wrongMatch);
  // Clearing isClick keeps a drag from fighting the shake and the way back. The collider stays off
  // until the cap is home, so it cannot be picked up halfway and take a wrong defPosition.
  isClick = false;
  pf::Ref<ColorfulFireDrag> self = this;
  pf::tween::shakePosition(transform(), 0.5f, pf::Vec3{1, 0, 0}, 10, 90, true).onComplete([self] {
    if (!self) return;
    pf::tween::move(self->transform(), self->defPosition, 1).onComplete([self] {
      if (!self) return;
      if (auto* r = self->getComponent<pf::SpriteRenderer>()) r->setSortingOrder(r->sortingOrder() - 10);
      if (self->coll) self->coll->setEnabled(true);
    });
  });
}

// ---- a rocket ------------------------------------------------------------------------------

void ColorfulFireDrop::start() { rb = getComponent<pf::Rigidbody2D>(); }

void ColorfulFireDrop::GetRocketParts() {
  if (transform().childCount() > 0) transform().child(0)->object().setActive(true);
  pf::Ref<ColorfulFireDrop> self = this;
  pf::tween::scale(transform(), {1.3f, 1.3f, 1}, 0.5f).onComplete([self] {
    if (self) pf::tween::scale(self->transform(), {1, 1, 1}, 0.5f);
  });
}

void ColorfulFireDrop::TargetMove() {
  ColorfulFireWorkManager* m = ColorfulFireWorkManager::instance.get();
  if (!m || posId < 0 || static_cast<size_t>(posId) >= m->target.size() || !m->target[static_cast<size_t>(posId)]) return;
  const auto path = m->ReturnPath(posId);
  // Only the target follows the path, back and forth without end; the rocket steers after it in
  // fixedUpdate.
  pf::tween::path(m->target[static_cast<size_t>(posId)]->transform(), {path.begin(), path.end()}, kTargetPass)
      .setEase(pf::Ease::Linear)
      .setLoops(-1, pf::LoopType::Yoyo);
}

void ColorfulFireDrop::fixedUpdate() {
  ColorfulFireWorkManager* m = ColorfulFireWorkManager::instance.get();
  if (!isActive || !rb || !m || posId < 0 || static_cast<size_t>(posId) >= m->target.size()) return;
  const auto& t = m->target[static_cast<size_t>(posId)];
  if (!t) return;
  const pf::Vec2 body = rb->position();
  pf::Vec3 d = t->transform().position() - pf::Vec3{body.x, body.y, 0};
  d.z = 0;
  const float len = d.length();
  direction = len > 0.00001f ? d * (1 / len) : pf::Vec3{};
  const pf::Vec3 up = transform().up();
  // This is the cross product of heading and direction with its sign turned, so it is the sine of
  // the angle between them. Heading (0, 1) with the target to the right at (1, 0) gives 1, and the
  // angular velocity becomes -angleChangingSpeed, a clockwise turn. A target straight ahead gives
  // 0 and the rocket flies on.
  rotateAmount = up.y * direction.x - up.x * direction.y;
  rb->setAngularVelocity(-rotateAmount * m->angleChangingSpeed);
  rb->setVelocity(pf::Vec2{up.x, up.y} * m->movementSpeed);
  isOn = true;
}

void ColorfulFireDrop::onMouseDown() {
  ColorfulFireWorkManager* m = ColorfulFireWorkManager::instance.get();
  if (!isOn || !m) return;
  ++m->rocketCount;
  m->startRoutine(m->Replay(&object()));
  isActive = false;
  object().world().destroy(&object());
}
