/*
 * Runs the pop-it as a loop between a manager and the bubbles of the vehicle on show. A finger
 * entering a bubble switches off its collider, shows its dimple and starts CountBubble on the
 * manager. When the count reaches the vehicle's total, the first round turns it edge-on and raises
 * the bubbles again, while the second hands over to NextCar, which replaces it through CreateCar.
 * The manager's go, tapCount and roundCount carry this state, and isComing decides whether pops
 * are accepted.
 */
#include "vehicle/CarPopIt.h"

#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/renderer.h"
#include "shell/IsPointerOverUI.h"
#include "vehicle/VehicleCommon.h"

namespace {
constexpr float kComingSoundDelay = 0.3f, kArriveTime = 1;
constexpr float kTurnTime = 1, kFlipWait = 1;
constexpr int kHandOrder = 900;
// At 90 degrees about y a flat picture shows no width, so bubbles can be reset or vehicles
// exchanged there unseen.
const pf::Vec3 kEdgeOn{0, 90, 0}, kFaceOn{0, 0, 0};
}  // namespace

// ---- CarPopItManager -----------------------------------------------------------------------

void CarPopItManager::start() {
  instance = this;
  vehicle::playTrack(vehicle::kVehicleTrack);
  Shuffle();
  startRoutine(CreateCar());
  vehicle::logSceneView();
}

void CarPopItManager::onDestroy() {
  // Clears the pointer only if it still refers to this manager, so one that has since registered
  // itself is kept.
  if (instance.get() == this) instance = nullptr;
}

// Reorders the list in place once at the start. CreateCar then walks it in a circle, so with four
// vehicles each appears once before any returns.
void CarPopItManager::Shuffle() {
  const int n = static_cast<int>(car.size());
  for (int i = 0; i < n; ++i) std::swap(car[static_cast<size_t>(i)], car[static_cast<size_t>(pf::rnd::range(0, n))]);
}

pf::Routine CarPopItManager::CreateCar() {
  if (car.empty() || !pos) co_return;
  carIndex = carIndex % static_cast<int>(car.size());
  go = object().world().instantiate(*car[static_cast<size_t>(carIndex)], pos->position(), pf::Quat::identity());
  // The first vehicle appears facing the player. Later ones start edge-on, and NextCar turns them
  // into view.
  if (isCreate) go->transform().setLocalEulerAngles(kEdgeOn);
  vehicle::playSfx(carComingAudio, false, false, kComingSoundDelay);
  co_await pf::WaitForSeconds(kArriveTime);
  isCreate = true;
  // Pops are ignored until this point. The wait is as long as NextCar's turn, so a new vehicle has
  // come round by then; keep kArriveTime at least equal to kTurnTime.
  isComing = true;
  // Once a bubble has been popped, isClick stays set and later vehicles bring no hint hand.
  if (!isClick && tutorialHand && handPos) {
    storeHand = object().world().instantiate(*tutorialHand, handPos->position(), pf::Quat::identity());
    for (pf::SpriteRenderer* r : storeHand->getAllInChildren<pf::SpriteRenderer>(true)) {
      r->setSortingLayerName("Default");
      r->setSortingOrder(kHandOrder);
    }
  }
  carIndex = (carIndex + 1) % static_cast<int>(car.size());
}

pf::Routine CarPopItManager::CountBubble() {
  auto* count = go ? go->get<CarPopCount>() : nullptr;
  if (!count) co_return;
  // The bus has 21 bubbles, so its first 20 pops end here and the 21st goes on. The equality holds
  // only if each bubble counts once per round, which its disabled collider ensures.
  if (++tapCount != count->bubbleCount) co_return;
  tapCount = 0;
  if (++roundCount >= 2) {
    roundCount = 0;
    isComing = false;
    startRoutine(NextCar());
    co_return;
  }
  // The vehicle is held separately from go and checked after each delay, as it may be gone by
  // then.
  pf::Ref<pf::Object> vehicleNow = go;
  co_await pf::WaitForSeconds(kFlipWait);
  if (!vehicleNow) co_return;
  vehicle::playSfx(scaleDecreaseAudio);
  pf::tween::localRotate(vehicleNow->transform(), kEdgeOn, kTurnTime).onComplete([vehicleNow] {
    if (!vehicleNow) return;
    if (auto* c = vehicleNow->get<CarPopCount>()) {
      for (auto& col : c->bubbleCollider)
        if (col) col->setEnabled(true);
      for (auto& b : c->bubble)
        if (b) b->setActive(false);
    }
    pf::tween::localRotate(vehicleNow->transform(), kFaceOn, kTurnTime);
  });
}

pf::Routine CarPopItManager::NextCar() {
  pf::Ref<pf::Object> old = go;
  if (old) {
    pf::tween::localRotate(old->transform(), kEdgeOn, kTurnTime);
    co_await pf::WaitForSeconds(kTurnTime);
    if (old) object().world().destroy(old.get());
  }
  startRoutine(CreateCar());
  // CreateCar sets go before its first wait, so a go that differs from old is the new vehicle,
  // still edge-on.
  if (go && go != old) pf::tween::localRotate(go->transform(), kFaceOn, kTurnTime);
}

// ---- CarPopCount ---------------------------------------------------------------------------

void CarPopCount::awake() {
  // Both lists get one entry per child, null where a dimple or circle collider is lacking, which
  // is why CountBubble checks each entry. The children must exist before this runs.
  bubble.clear();
  bubbleCollider.clear();
  bubbleCount = static_cast<int>(transform().childCount());
  for (pf::Transform* c : transform().children()) {
    bubble.emplace_back(c->childCount() > 0 ? &c->child(0)->object() : nullptr);
    bubbleCollider.emplace_back(c->object().get<pf::CircleCollider2D>());
  }
}

// ---- CarPopItTap ---------------------------------------------------------------------------

void CarPopItTap::start() { coll = object().get<pf::Collider2D>(); }

void CarPopItTap::onMouseEnter() {
  CarPopItManager* m = CarPopItManager::instance.get();
  if (!m || !m->isComing || IsPointerOverUI::IsPointerOverUIElement()) return;
  // The collider goes off with the pop; an enter that still arrives in that frame is no second pop.
  if (coll && !coll->enabled()) return;
  m->isClick = true;
  if (m->storeHand) object().world().destroy(m->storeHand.get());
  if (coll) coll->setEnabled(false);
  // The routine is started on the manager because the bubble is destroyed along with its vehicle.
  m->startRoutine(m->CountBubble());
  vehicle::playSfx(m->balloonhit, false, true);
  if (transform().childCount() > 0) transform().child(0)->object().setActive(true);
}
