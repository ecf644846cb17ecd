/*
 * Plays the vehicle games through a simulated finger and reports whether each step worked. A
 * typical function takes the game's manager from its static instance, waits until the target can
 * be touched, presses or drags it, steps the engine and then reads the game's state for the
 * result. Larger steps chain smaller ones, as raceRound does with driveToFinish and deliverItem,
 * and give up at the first failure. Time limits count on the engine's clock. The finger is shared,
 * so a function that holds it down releases it before returning.
 */
#include "vehicle/VehicleScript.h"

#include <cmath>

#include "vehicle/MatchAndDrive.h"
#include "vehicle/PurposeCarRace.h"
#include "vehicle/SkyRace.h"
#include "vehicle/SurpriseEgg.h"
#include "vehicle/TransportBubbles.h"
#include "vehicle/CarPopIt.h"
#include "vehicle/ShadowMatch.h"
#include "vehicle/VehicleMemoryMatch.h"
#include "platform/physics/physics2d.h"
#include "platform/core/world.h"

namespace vehicle::script {

// Uses the element's position directly as pointer coordinates, with no camera conversion. That
// suits interface elements; objects in the world go through clickWorld or dragWorld instead.
pf::Vec2 uiPoint(const pf::Object& element) {
  pf::Vec3 p = element.transform().position();
  return {p.x, p.y};
}

void tapUi(pf::Engine& e, pf::test::PointerDriver& finger, const pf::Object& element) {
  finger.click(uiPoint(element));
  (void)e;
}

// ---- car race ------------------------------------------------------------------------------

namespace {
// Null outside the race scene. Callers ask again inside their wait conditions, since the manager
// can change while frames run.
PurposeCarRaceManager* race() { return PurposeCarRaceManager::instance.get(); }

// The finish is recognised by the accelerate button being switched off; without a manager or
// button the answer is false.
bool atFinish() {
  PurposeCarRaceManager* m = race();
  return m && m->accelerateBtn && !m->accelerateBtn->activeSelf();
}

// The popped item that is not in a finger and has risen.
PurposeCarRacecollectibles* risenItem(pf::Engine& e) {
  // An item counts as risen within 0.01 of y = 3: 2.995 passes, 2.98 does not. The collider must
  // also be on for a finger to take it.
  for (auto* item : e.world().findObjectsOfType<PurposeCarRacecollectibles>()) {
    const pf::Vec3 p = item->transform().position();
    if (std::fabs(p.y - 3) < 0.01f && item->itemCollider && item->itemCollider->enabled()) return item;
  }
  return nullptr;
}
}  // namespace

bool driveToFinish(pf::Engine& e, pf::test::PointerDriver& finger, double seconds) {
  PurposeCarRaceManager* m = race();
  if (!m || !m->accelerateBtn) return false;
  if (!waitFor(e, [&] { return race() && race()->accelerateBtn && race()->accelerateBtn->activeInHierarchy(); }, 20))
    return false;
  // The limit starts once the button is showing, so the wait of up to 20 s above is not part of
  // it. It is tested between presses, so a press already begun can run past it.
  const double end = e.clock().time() + seconds;
  while (!atFinish() && e.clock().time() < end) {
    finger.press(uiPoint(*race()->accelerateBtn));
    e.stepFrames(1);
    // Held while the ramp runs, until the car brakes by itself (the braking trigger) or stops at
    // the finish.
    waitFor(e, [] { return false; }, 0.3);
    // Ends the hold once the speed is above -1. A standing car at 0 would meet that at once, which
    // is why the button is first held for 0.3 s regardless.
    waitFor(
        e, [] {
          CarControllerHillClimbing* c = race() ? race()->car() : nullptr;
          return atFinish() || !c || c->currentSpeed > -1;
        },
        30);
    finger.release();
    e.stepFrames(2);
  }
  return atFinish();
}

bool deliverItem(pf::Engine& e, pf::test::PointerDriver& finger) {
  PurposeCarRacecollectibles* item = nullptr;
  // The condition stores the item it finds, so item is set whenever the wait succeeds.
  if (!waitFor(e, [&] { return (item = risenItem(e)) != nullptr; }, 10)) return false;
  PurposeCarRaceManager* m = race();
  if (!m || !m->tempDropItem) return false;
  // Taken before the drag, because a delivered item is destroyed and the Ref then turns null,
  // which is the sign of success.
  pf::Ref<pf::Object> taken(&item->object());
  const pf::Vec3 from = item->transform().position();
  pf::Vec3 to = m->tempDropItem->transform().position() + pf::Vec3{0, 1.2f, 0};
  finger.dragWorld(from, to, 20);
  // A delivered item is gone; one that missed flies home.
  return !taken;
}

// One full round: drive, deliver three items, then wait for the camera to settle and the button to
// return. The pan takes 7.5 s, so the last limit of 15 s leaves as much again to spare.
bool raceRound(pf::Engine& e, pf::test::PointerDriver& finger) {
  if (!driveToFinish(e, finger)) return false;
  for (int i = 0; i < 3; ++i)
    if (!deliverItem(e, finger)) return false;
  // The pan to the next vehicle: 3 s held, 4.5 s of travel.
  return waitFor(e, [] { return race() && !race()->iscameraFollow && race()->accelerateBtn->activeSelf(); }, 15);
}

// ---- match and drive -----------------------------------------------------------------------

namespace {
MatchDriveController* drive() { return MatchDriveController::instance.get(); }

// Ready means the button can be pressed, scroll is set and the column has come to rest: with count
// at 2, the holder's y must lie within 0.01 of 2. Tapping earlier could meet a column still
// moving.
bool columnReady() {
  MatchDriveController* c = drive();
  return c && c->upBtn && c->upBtn->object().activeInHierarchy() && c->upBtn->interactable() && c->scroll &&
         c->carBackHolder && std::fabs(c->carBackHolder->transform().position().y - static_cast<float>(c->count)) < 0.01f;
}
}  // namespace

bool matchCar(pf::Engine& e, pf::test::PointerDriver& finger) {
  if (!waitFor(e, columnReady, 20)) return false;
  MatchDriveController* c = drive();
  // Taps up until indexStep reaches index, waiting after each tap for scroll to be set again. The
  // controller is fetched anew each time, and a null one ends the loop.
  while (c && c->indexStep < c->index) {
    tapUi(e, finger, c->upBtn->object());
    if (!waitFor(e, [] { return drive() && drive()->scroll; }, 5)) return false;
    e.stepFrames(1);
    c = drive();
    // The button has gone, so no more taps are possible; the wait below decides whether the game
    // panel came up.
    if (c && c->gamePanel && !c->upBtn->object().activeSelf()) break;
  }
  return waitFor(e, [] { return drive() && drive()->gamePanel && drive()->gamePanel->activeSelf(); }, 10);
}

bool driveRoad(pf::Engine& e, pf::test::PointerDriver& finger, double seconds) {
  MatchDriveController* c = drive();
  if (!c || !waitFor(e, [] { return drive() && drive()->isBg; }, 10)) return false;
  finger.press(uiPoint(c->wheel->object()));
  e.stepFrames(1);
  bool ended = waitFor(e, [] { return drive() && drive()->islock; }, seconds);
  // Released before the result is looked at, so a timed-out drive doesn't leave the finger on the
  // wheel for the next step.
  finger.release();
  e.stepFrames(1);
  if (!ended) return false;
  return waitFor(e, [] { return drive() && !drive()->islock && columnReady(); }, 20);
}

// ---- sky race ------------------------------------------------------------------------------

bool skyRun(pf::Engine& e, pf::test::PointerDriver& finger, double tapEvery, double seconds) {
  SkyRaceManager* m = SkyRaceManager::instance.get();
  if (!m) return false;
  const pf::Vec2 centre{640, 360};
  const double end = e.clock().time() + seconds;
  // Both flags latch, because the wall and the score board are passing states that have to be
  // remembered until the course is laid out again.
  bool walled = false, board = false;
  double nextTap = e.clock().time();
  while (e.clock().time() < end) {
    m = SkyRaceManager::instance.get();
    if (!m || !m->helicopter) return false;
    auto* heli = m->helicopter->get<SkyRaceHelicopter>();
    // The wall is counted once taps are off, the camera has stopped and the helicopter's collider
    // is off, all in the same frame.
    if (!walled && m->endGameTapOff && m->cameraNotMove) {
      auto* c = m->helicopter->get<pf::Collider2D>();
      walled = c && !c->enabled();
    }
    board = board || (heli && heli->scoreBoard && heli->scoreBoard->activeSelf());
    // Laid out afresh after the wall and the board: the run is over.
    if (walled && !m->endGameTapOff && !m->onlyCameraMove) return board;
    // Taps go out at most once per tapEvery seconds and not while the game has them off; otherwise
    // the engine moves on one frame.
    if (!m->endGameTapOff && e.clock().time() >= nextTap) {
      finger.click(centre);
      nextTap = e.clock().time() + tapEvery;
    } else {
      e.stepFrames(1);
    }
  }
  return false;
}

// ---- transport bubbles ---------------------------------------------------------------------

namespace {
// Live bubbles in the part of the screen a finger reaches (above the advert band, below the top
// buttons).
std::vector<BubbleTouch*> reachableBubbles(pf::Engine& e, int vehicle) {
  // A negative vehicle accepts a bubble of any kind. A popped bubble has its collider off and is
  // passed over, even while its object still exists.
  std::vector<BubbleTouch*> out;
  for (BubbleTouch* b : e.world().findObjectsOfType<BubbleTouch>()) {
    pf::Object* o = &b->object();
    auto* c = o->get<pf::CircleCollider2D>();
    if (!c || !c->enabled()) continue;
    if (vehicle >= 0 && b->vehicleIndex != vehicle) continue;
    const pf::Vec3 p = o->transform().position();
    if (p.y > -3.4f && p.y < 3 && std::abs(p.x) < 7.5f) out.push_back(b);
  }
  return out;
}
}  // namespace

bool popBubble(pf::Engine& e, pf::test::PointerDriver& finger, int vehicle, double seconds) {
  std::vector<BubbleTouch*> found;
  // The list is gathered anew at each check, so the bubble clicked is one that was within reach at
  // that moment.
  if (!waitFor(e, [&] { return !(found = reachableBubbles(e, vehicle)).empty(); }, seconds)) return false;
  auto* c = found.front()->object().get<pf::CircleCollider2D>();
  finger.clickWorld(found.front()->transform().position());
  e.stepFrames(1);
  // The pop shows as the collider switched off one frame after the click; a click that missed
  // leaves it on and returns false.
  return c && !c->enabled();
}

bool unlockAll(pf::Engine& e, pf::test::PointerDriver& finger, double seconds) {
  const double end = e.clock().time() + seconds;
  while (TransportGame::instance && !TransportGame::instance->alreadyFinished) {
    if (e.clock().time() >= end) return false;
    // The result is ignored on purpose: a miss just leads to another try. Passing the time left
    // keeps the whole within seconds. Nine vehicles at three pops each need at least 27 hits.
    popBubble(e, finger, -1, end - e.clock().time());
  }
  return TransportGame::instance && TransportGame::instance->alreadyFinished;
}

bool driveVehicle(pf::Engine& e, pf::test::PointerDriver& finger, int index, double seconds) {
  TransportGame* g = TransportGame::instance.get();
  if (!g || index < 0 || index >= static_cast<int>(g->vehicles.size()) || !g->vehicles[static_cast<size_t>(index)])
    return false;
  pf::Object& v = *g->vehicles[static_cast<size_t>(index)];
  auto* mv = v.get<MoveVehicles>();
  auto* box = v.get<pf::BoxCollider2D>();
  // Free to tap: the vehicle's collider is on and no bubble is near enough to catch the click. A
  // bubble 2 to the left and 1 above blocks it, while one 2.5 to the side does not, whatever its
  // height.
  const auto clear = [&] {
    if (!box || !box->enabled()) return false;
    const pf::Vec3 at = v.transform().position();
    for (BubbleTouch* b : reachableBubbles(e, -1)) {
      const pf::Vec3 p = b->transform().position();
      if (std::abs(p.x - at.x) < 2.2f && std::abs(p.y - at.y) < 2.2f) return false;
    }
    return true;
  };
  if (!mv || !waitFor(e, clear, seconds)) return false;
  finger.clickWorld(v.transform().position());
  e.stepFrames(1);
  return mv->driving();
}

// ---- surprise egg --------------------------------------------------------------------------

namespace {
SurpisedEggTapEgg* landedEgg() {
  // The egg can be tapped once its collider is on; until then, or with no egg, this returns null
  // and the callers keep waiting.
  SurpriseEggController* c = SurpriseEggController::instance.get();
  if (!c || !c->surpriseEggObj) return nullptr;
  auto* tap = c->surpriseEggObj->get<SurpisedEggTapEgg>();
  auto* box = c->surpriseEggObj->get<pf::Collider2D>();
  return tap && box && box->enabled() ? tap : nullptr;
}
}  // namespace

bool tapEgg(pf::Engine& e, pf::test::PointerDriver& finger, double seconds) {
  SurpisedEggTapEgg* egg = nullptr;
  if (!waitFor(e, [&] { return (egg = landedEgg()) != nullptr; }, seconds)) return false;
  // Read before the click, so success means exactly one tap was counted.
  const int before = egg->count;
  finger.clickWorld(egg->transform().position());
  e.stepFrames(1);
  return egg->count == before + 1;
}

bool openEgg(pf::Engine& e, pf::test::PointerDriver& finger, double seconds) {
  SurpriseEggController* c = SurpriseEggController::instance.get();
  if (!c) return false;
  // Taken before the taps, since the controller's count goes up once the egg has been dealt with.
  // Four counted taps open an egg, and the last wait looks for that rise.
  const int parked = c->count;
  for (int i = 0; i < 4; ++i)
    if (!tapEgg(e, finger, seconds)) return false;
  return waitFor(e, [&] { return SurpriseEggController::instance && SurpriseEggController::instance->count > parked; },
                 seconds);
}

void pressBarButton(pf::Engine& e, pf::test::PointerDriver& finger, int index) {
  SurpriseEggController* c = SurpriseEggController::instance.get();
  // An index outside the bar is ignored, and nothing is returned, so a caller has to check the
  // effect itself.
  if (!c || index < 0 || index >= static_cast<int>(c->btnList.size())) return;
  finger.clickWorld(c->btnList[static_cast<size_t>(index)]->transform().position());
  e.stepFrames(1);
}

// ---- memory match --------------------------------------------------------------------------

namespace {
VehicleMemoryMatchManager* memory() { return VehicleMemoryMatchManager::instance.get(); }

// The index counts from 0, one less than the shutter's myid. Null stands for no game, a bad index
// or an empty slot.
vehicleMemoryMatchClick* shutterAt(int index) {
  VehicleMemoryMatchManager* m = memory();
  if (!m || index < 0 || index >= static_cast<int>(m->shutter.size()) || !m->shutter[static_cast<size_t>(index)])
    return nullptr;
  return m->shutter[static_cast<size_t>(index)]->get<vehicleMemoryMatchClick>();
}

int idBehind(const vehicleMemoryMatchClick& s) {
  pf::Object* v = s.vehicleBehind();
  auto* id = v ? v->get<VehicleMemoryMatchCarId>() : nullptr;
  // Vehicle ids start at 1, so -1 can't be mistaken for one. findPair relies on this, or two empty
  // shutters would look like a pair.
  return id ? id->carId : -1;
}
}  // namespace

bool openShutter(pf::Engine& e, pf::test::PointerDriver& finger, int index, double seconds) {
  vehicleMemoryMatchClick* s = shutterAt(index);
  if (!s) return false;
  // Matches what onMouseDown asks for: no click block, a collider that is on and a vehicle behind.
  // A tap sent earlier would be lost.
  const auto ready = [&] {
    return memory() && !memory()->clickBlock && s->coll && s->coll->enabled() && s->vehicleBehind();
  };
  if (!waitFor(e, ready, seconds)) return false;
  // The door's height before the tap; any rise one frame later counts as opened, without waiting
  // the full second.
  const float closed = s->shutter->transform().localPosition().y;
  finger.clickWorld(s->transform().position());
  e.stepFrames(1);
  // The door has started up (the collider may be on again: the all-on call after a judgement).
  return s->shutter->transform().localPosition().y > closed;
}

bool findPair(pf::Engine& e, pf::test::PointerDriver& finger) {
  // Two closed shutters with the same vehicle behind, once the arrangement is laid.
  int a = -1, b = -1;
  // Captures a and b by reference, so when it returns true they hold the pair it stopped at.
  const auto pair = [&] {
    for (a = 0; a < 6; ++a)
      for (b = a + 1; b < 6; ++b) {
        vehicleMemoryMatchClick *sa = shutterAt(a), *sb = shutterAt(b);
        if (sa && sb && !sa->matchComplete && !sb->matchComplete && idBehind(*sa) >= 0 &&
            idBehind(*sa) == idBehind(*sb))
          return true;
      }
    return false;
  };
  if (!waitFor(e, pair, 10)) return false;
  vehicleMemoryMatchClick *sa = shutterAt(a), *sb = shutterAt(b);
  // The second call first sits out the one-second click block that the first tap started.
  if (!openShutter(e, finger, a) || !openShutter(e, finger, b)) return false;
  // The judgement comes 1 s after the second tap, well inside the 3 s allowed.
  return waitFor(e, [&] { return sa->matchComplete && sb->matchComplete; }, 3);
}

bool playArrangement(pf::Engine& e, pf::test::PointerDriver& finger) {
  VehicleMemoryMatchManager* m = memory();
  if (!m) return false;
  if (!waitFor(e, [&] { return memory() && memory()->storeCar.size() == 6 && shutterAt(0)->vehicleBehind(); }, 10))
    return false;
  // A copy, because Shuffle clears and refills storeCar. A different first entry later shows that
  // a new arrangement was laid, about 3 s after the third match.
  const std::vector<pf::Ref<pf::Object>> before = m->storeCar;
  for (int pair = 0; pair < 3; ++pair)
    if (!findPair(e, finger)) return false;
  return waitFor(e, [&] {
    return memory() && memory()->storeCar.size() == 6 && memory()->storeCar.front() != before.front() &&
           shutterAt(0)->vehicleBehind();
  }, 10);
}

// ---- car pop-it ----------------------------------------------------------------------------

namespace {
CarPopItManager* popIt() { return CarPopItManager::instance.get(); }

// Lists the bubbles of the present vehicle whose colliders are on, which means not yet popped.
// With no vehicle it is empty, so callers must not take an empty list alone as success.
std::vector<pf::CircleCollider2D*> bubblesUp() {
  std::vector<pf::CircleCollider2D*> out;
  CarPopItManager* m = popIt();
  auto* count = m && m->go ? m->go->get<CarPopCount>() : nullptr;
  if (!count) return out;
  for (auto& c : count->bubbleCollider)
    if (c && c->enabled()) out.push_back(c.get());
  return out;
}
}  // namespace

bool popAllBubbles(pf::Engine& e, pf::test::PointerDriver& finger, double seconds) {
  const auto ready = [] {
    CarPopItManager* m = popIt();
    auto* count = m && m->go ? m->go->get<CarPopCount>() : nullptr;
    // The colliders must agree with the game's own count: 12 bubbles with 5 tapped need 7 still
    // up. The vehicle must also face the front, its y angle near 0.
    return m && m->isComing && count && static_cast<int>(bubblesUp().size()) == count->bubbleCount - m->tapCount &&
           !bubblesUp().empty() && std::fabs(m->go->transform().localEulerAngles().y) < 0.01f;
  };
  if (!waitFor(e, ready, seconds)) return false;
  // The game may bring in another vehicle once the last bubble is popped, so this tells the old
  // one from the new.
  const pf::Ref<pf::Object> vehicleNow = popIt()->go;
  finger.pressWorld(bubblesUp().front()->transform().position());
  e.stepFrames(1);
  // The finger stays down and slides to the first bubble still up, one per frame. The guard ends
  // the loop after 100 moves if a bubble won't pop.
  for (int guard = 0; guard < 100; ++guard) {
    const auto up = bubblesUp();
    if (up.empty() || popIt()->go != vehicleNow) break;
    finger.moveToWorld(up.front()->transform().position());
    e.stepFrames(1);
  }
  finger.release();
  e.stepFrames(1);
  return bubblesUp().empty() || popIt()->go != vehicleNow;
}

bool popItRound(pf::Engine& e, pf::test::PointerDriver& finger) {
  CarPopItManager* m = popIt();
  if (!m) return false;
  if (!waitFor(e, [] { return popIt() && popIt()->go; }, 5)) return false;
  const pf::Ref<pf::Object> vehicleNow = m->go;
  // A vehicle is popped in two passes; the second call waits until its bubbles are up again.
  if (!popAllBubbles(e, finger) || !popAllBubbles(e, finger)) return false;
  return waitFor(e, [&] {
    return popIt() && popIt()->go && popIt()->go != vehicleNow && popIt()->isComing &&
           std::fabs(popIt()->go->transform().localEulerAngles().y) < 0.01f;
  }, 10);
}

// ---- shadow match --------------------------------------------------------------------------

namespace {
ShadowMatchControler* shadow() { return ShadowMatchControler::instence.get(); }

// True once there are exactly three candidates and each has its collider on, so a drag can pick
// them up.
bool candidatesStand() {
  ShadowMatchControler* c = shadow();
  if (!c || c->carList.size() != 3) return false;
  for (auto& o : c->carList) {
    auto* col = o ? o->get<pf::Collider2D>() : nullptr;
    if (!col || !col->enabled()) return false;
  }
  return true;
}
}  // namespace

bool dragToSilhouette(pf::Engine& e, pf::test::PointerDriver& finger, double seconds) {
  if (!waitFor(e, candidatesStand, seconds)) return false;
  ShadowMatchControler* c = shadow();
  // The entry at checkindex is the candidate that fits the silhouette. It is held as a Ref because
  // it may be destroyed on a match.
  pf::Ref<pf::Object> right = c->carList[static_cast<size_t>(c->checkindex)];
  pf::Object* target = c->silhouette();
  if (!right || !target) return false;
  finger.dragWorld(right->transform().position(), target->transform().position(), 20);
  e.stepFrames(1);
  // A vanished candidate counts as placed, as does one marked isDropped.
  return !right || right->get<DragShadowMatch>()->isDropped;
}

bool matchTruck(pf::Engine& e, pf::test::PointerDriver& finger) {
  if (!waitFor(e, candidatesStand, 10)) return false;
  // Remembered before the drag; the round is over when another truck stands there with three new
  // candidates ready.
  const pf::Ref<pf::Object> truckNow = shadow()->truckObj;
  if (!dragToSilhouette(e, finger)) return false;
  return waitFor(e, [&] { return shadow() && shadow()->truckObj != truckNow && candidatesStand(); }, 12);
}

}  // namespace vehicle::script
