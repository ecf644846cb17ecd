/*
 * Runs the matching rounds as one endless loop of tweens and routines. MoveTruck draws three
 * different pictures and drives the truck in, CarCreate deals them out to three candidates, and a
 * candidate let go on the silhouette calls ExitTruck, whose last tween calls MoveTruck again. The
 * drag class finds the running controller through the static instence, while truckObj, carList and
 * the index fields carry the current round from one step to the next.
 */
#include "vehicle/ShadowMatch.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "shell/AdManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/Movers.h"
#include "shell/SoundManager.h"
#include "vehicle/VehicleCommon.h"

namespace {
constexpr float kTruckInTime = 2, kTruckOutTime = 2, kTruckOutDelay = 2, kOffRight = 20;
constexpr float kSlideTime = 1;
// The template starts at x = 14, so the first candidate stops nearest to it at 6 and the later
// ones slide past it to 0 and -6.
const float kStandX[] = {6, 0, -6};
// Seconds to wait after each launch. Launches fall at 0, 0.7 and 1.4 s, and the final wait of 1
// equals kSlideTime, so the colliders come on at about 2.4 s, when the last slide ends.
const float kNextAfter[] = {0.7f, 0.7f, 1};
// The third candidate leaves after 2 * 0.5 = 1 s and needs 2 s more, which just fits the 3 s life;
// a longer stagger or slide needs a longer life.
constexpr float kLeaveStagger = 0.5f, kLeaveTime = 2, kLeaveLife = 3;
constexpr int kLift = 10;
constexpr float kSettle = 0.8f;

void truckAnimator(pf::Object& truck, bool on) {
  if (truck.transform().childCount() == 0) return;
  if (auto* a = truck.transform().child(0)->object().get<pf::Animator>()) a->setEnabled(on);
}

pf::SpriteRenderer* pictureOf(pf::Object& o) { return o.get<pf::SpriteRenderer>(); }

void setCollider(pf::Object& o, bool on) {
  if (auto* c = o.get<pf::Collider2D>()) c->setEnabled(on);
}

// A draw in [0, count) that differs from every entry of `not`.
int drawOther(int count, std::initializer_list<int> others) {
  // With no value left to draw, the loop below would spin forever, so 0 comes back instead. For
  // count 3 and others {0, 2} it redraws until it gets 1.
  if (count <= static_cast<int>(others.size())) return 0;
  int v = 0;
  do v = pf::rnd::range(0, count);
  while (std::find(others.begin(), others.end(), v) != others.end());
  return v;
}
}  // namespace

// ---- ShadowMatchControler ------------------------------------------------------------------

void ShadowMatchControler::awake() {
  if (!instence) instence = this;
}

void ShadowMatchControler::onDestroy() {
  // A second controller, which awake did not register, must not clear the reference to the first.
  if (instence.get() == this) instence = nullptr;
}

void ShadowMatchControler::start() {
  vehicle::logSceneView();
  if (AdManager* ads = AdManager::instance.get()) ads->ShowBanner();
  vehicle::playTrack(vehicle::kVehicleTrack);
  MoveTruck();
}

pf::Object* ShadowMatchControler::silhouette() const {
  if (!truckObj || truckObj->transform().childCount() < 2) return nullptr;
  return &truckObj->transform().child(1)->object();
}

void ShadowMatchControler::MoveTruck() {
  // Three distinct indexes are drawn below, so a shorter picture list starts no round.
  if (!truck || carshape.size() < 3) return;
  truckObj = object().world().instantiate(*truck);
  const int n = static_cast<int>(carshape.size());
  indexcarShape = pf::rnd::range(0, n);
  if (pf::Object* s = silhouette())
    if (auto* r = pictureOf(*s)) r->sprite = carshape[static_cast<size_t>(indexcarShape)];
  indexcarShape1 = drawOther(n, {indexcarShape});
  indexcarShape2 = drawOther(n, {indexcarShape, indexcarShape1});
  if (SoundManager::instance) vehicle::playSfx(SoundManager::instance->carRunning);
  pf::Ref<pf::Object> t = truckObj;
  pf::tween::moveX(t->transform(), 0, kTruckInTime).setEase(pf::Ease::Linear).onComplete([this, t] {
    if (!t) return;
    truckAnimator(*t, false);
    startRoutine(CarCreate());
  });
}

pf::Routine ShadowMatchControler::CarCreate() {
  if (!carImage) co_return;
  pf::World& w = object().world();
  std::vector<pf::Ref<pf::Object>> made;
  for (int i = 0; i < 3; ++i) {
    made.emplace_back(w.instantiate(*carImage));
    carList.push_back(made.back());
  }
  // checkindex is the candidate that shows the truck's picture; the other two take the decoys. If
  // it is 2 and checkindex1 is 0, checkindex2 can only be 1, and the right answer stands at
  // kStandX[2] = -6.
  checkindex = pf::rnd::range(0, 3);
  checkindex1 = drawOther(3, {checkindex});
  checkindex2 = drawOther(3, {checkindex, checkindex1});
  const auto show = [&](int candidate, int picture) {
    if (auto* r = pictureOf(*made[static_cast<size_t>(candidate)])) r->sprite = carshape[static_cast<size_t>(picture)];
  };
  show(checkindex, indexcarShape);
  show(checkindex1, indexcarShape1);
  show(checkindex2, indexcarShape2);

  for (int i = 0; i < 3; ++i) {
    pf::Ref<pf::Object> c = made[static_cast<size_t>(i)];
    if (!c) co_return;
    const bool last = i == 2;
    pf::tween::moveX(c->transform(), kStandX[i], kSlideTime).onComplete([this, c, last] {
      if (!c) return;
      if (SoundManager::instance) SoundManager::instance->PlayButtonSound(ButtonSoundType::Normal);
      // Stored once the slide is over, so that home is the resting place and not a point on the
      // way in.
      if (auto* d = c->get<DragShadowMatch>()) d->defaultPosition = c->transform().position();
      if (last) TutorialHandDrag();
    });
    co_await pf::WaitForSeconds(kNextAfter[i]);
  }
  for (auto& c : made)
    if (c) setCollider(*c, true);
}

void ShadowMatchControler::TutorialHandDrag() {
  if (isHandDrag || !handDrag) return;
  if (checkindex < 0 || checkindex >= static_cast<int>(carList.size()) || !carList[static_cast<size_t>(checkindex)])
    return;
  // Set here and not reset by a new round, so the hint is given once per controller.
  isHandDrag = true;
  const pf::Vec3 at = carList[static_cast<size_t>(checkindex)]->transform().position();
  handDrag->transform().setPosition(at);
  if (auto* hd = handDrag->get<HandDrag>()) hd->startPos = handDrag->transform().localPosition();
  handDrag->setActive(true);
}

void ShadowMatchControler::ExitTruck() {
  pf::World& w = object().world();
  for (size_t i = 0; i < carList.size(); ++i) {
    pf::Object* c = carList[i].get();
    if (!c) continue;
    setCollider(*c, false);
    pf::tween::moveX(c->transform(), kOffRight, kLeaveTime).setDelay(static_cast<float>(i) * kLeaveStagger);
    w.destroy(c, kLeaveLife);
  }
  carList.clear();
  pf::Ref<pf::Object> t = truckObj;
  if (!t) return;
  pf::tween::moveX(t->transform(), kOffRight, kTruckOutTime)
      .setDelay(kTruckOutDelay)
      .setEase(pf::Ease::Linear)
      .onStart([t] {
        if (!t) return;
        truckAnimator(*t, true);
        if (SoundManager::instance) vehicle::playSfx(SoundManager::instance->carRunning);
      })
      .onComplete([this, t] {
        if (SoundManager::instance) vehicle::stopSfx(SoundManager::instance->carRunning);
        if (t) object().world().destroy(t.get());
        // The truck is gone 2 + 2 = 4 s after the match, later than the candidates' 3 s, so the
        // next round starts on an empty road.
        MoveTruck();
      });
}

// ---- DragShadowMatch -----------------------------------------------------------------------

void DragShadowMatch::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  Drag::onMouseDown();
  // Raises the scene's order of 30 to 40, above the other candidates and below the hint hand at
  // 60.
  if (auto* r = object().get<pf::SpriteRenderer>()) r->setSortingOrder(r->sortingOrder() + kLift);
}

void DragShadowMatch::onMouseDrag() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  Drag::onMouseDrag();
}

void DragShadowMatch::onMouseUp() {
  // Let go over a button: back home like any refused drop, so it can be taken again.
  if (IsPointerOverUI::IsPointerOverUIElement()) {
    if (isDragged) releaseAndSettle();
    return;
  }
  ShadowMatchControler* g = ShadowMatchControler::instence.get();
  if (g && g->handDrag) g->handDrag->setActive(false);
  const pf::Vec3 at = transform().position();
  pf::Collider2D* hit = pf::Physics2D::overlapPoint({at.x, at.y});
  auto* mine = object().get<pf::SpriteRenderer>();
  auto* theirs = hit ? hit->object().get<pf::SpriteRenderer>() : nullptr;
  // Names decide, so both sides need not share one sprite object; a missing collider, renderer or
  // sprite counts as a wrong drop.
  const bool match = mine && theirs && mine->sprite && theirs->sprite && theirs->sprite->name == mine->sprite->name;
  if (match) {
    if (g) vehicle::playSfx(g->matchSound);
    if (SoundManager::instance) SoundManager::instance->PlayExpressionSound(true);
    isDropped = true;
    object().world().destroy(&object());
    theirs->color = {1, 1, 1, 1};
    pf::tween::punchScale(hit->transform(), {0.1f, 0.1f, 0}, 0.3f, 10, 1);
    if (g) g->ExitTruck();
  } else {
    if (g) vehicle::playSfx(g->notmatchSound);
    isDropped = false;
    if (SoundManager::instance) SoundManager::instance->PlayExpressionSound(false);
  }
  releaseAndSettle();
}

void DragShadowMatch::releaseAndSettle() {
  Drag::onMouseUp();
  startRoutine(Delay());
}

pf::Routine DragShadowMatch::Delay() {
  co_await pf::WaitForSeconds(kSettle);
  // Takes off the same amount instead of setting a fixed order, so a second grab within the wait
  // keeps its own lift: 40, 50, then back to 40.
  if (auto* r = object().get<pf::SpriteRenderer>()) r->setSortingOrder(r->sortingOrder() - kLift);
}
