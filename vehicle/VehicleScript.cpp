#include "vehicle/VehicleScript.h"

#include <cmath>

#include "vehicle/MatchAndDrive.h"
#include "vehicle/PurposeCarRace.h"
#include "vehicle/SkyRace.h"
#include "vehicle/TransportBubbles.h"
#include "platform/physics/physics2d.h"
#include "platform/core/world.h"

namespace vehicle::script {

bool waitFor(pf::Engine& e, const std::function<bool()>& done, double seconds) {
  const double end = e.clock().time() + seconds;
  while (!done()) {
    if (e.clock().time() >= end) return false;
    e.stepFrames(1);
  }
  return true;
}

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
PurposeCarRaceManager* race() { return PurposeCarRaceManager::instance.get(); }

bool atFinish() {
  PurposeCarRaceManager* m = race();
  return m && m->accelerateBtn && !m->accelerateBtn->activeSelf();
}

// The popped item that is not in a finger and has risen.
PurposeCarRacecollectibles* risenItem(pf::Engine& e) {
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
  const double end = e.clock().time() + seconds;
  while (!atFinish() && e.clock().time() < end) {
    finger.press(uiPoint(*race()->accelerateBtn));
    e.stepFrames(1);
    // Held while the ramp runs, until the car brakes by itself (the braking trigger) or stops at
    // the finish.
    waitFor(e, [] { return false; }, 0.3);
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
  if (!waitFor(e, [&] { return (item = risenItem(e)) != nullptr; }, 10)) return false;
  PurposeCarRaceManager* m = race();
  if (!m || !m->tempDropItem) return false;
  pf::Ref<pf::Object> taken(&item->object());
  const pf::Vec3 from = item->transform().position();
  pf::Vec3 to = m->tempDropItem->transform().position() + pf::Vec3{0, 1.2f, 0};
  finger.dragWorld(from, to, 20);
  // A delivered item is gone; one that missed flies home.
  return !taken;
}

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

bool columnReady() {
  MatchDriveController* c = drive();
  return c && c->upBtn && c->upBtn->object().activeInHierarchy() && c->upBtn->interactable() && c->scroll &&
         c->carBackHolder && std::fabs(c->carBackHolder->transform().position().y - static_cast<float>(c->count)) < 0.01f;
}
}  // namespace

bool matchCar(pf::Engine& e, pf::test::PointerDriver& finger) {
  if (!waitFor(e, columnReady, 20)) return false;
  MatchDriveController* c = drive();
  while (c && c->indexStep < c->index) {
    tapUi(e, finger, c->upBtn->object());
    if (!waitFor(e, [] { return drive() && drive()->scroll; }, 5)) return false;
    e.stepFrames(1);
    c = drive();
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
  bool walled = false, board = false;
  double nextTap = e.clock().time();
  while (e.clock().time() < end) {
    m = SkyRaceManager::instance.get();
    if (!m || !m->helicopter) return false;
    auto* heli = m->helicopter->get<SkyRaceHelicopter>();
    if (!walled && m->endGameTapOff && m->cameraNotMove) {
      auto* c = m->helicopter->get<pf::Collider2D>();
      walled = c && !c->enabled();
    }
    board = board || (heli && heli->scoreBoard && heli->scoreBoard->activeSelf());
    // Laid out afresh after the wall and the board: the run is over.
    if (walled && !m->endGameTapOff && !m->onlyCameraMove) return board;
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
  if (!waitFor(e, [&] { return !(found = reachableBubbles(e, vehicle)).empty(); }, seconds)) return false;
  auto* c = found.front()->object().get<pf::CircleCollider2D>();
  finger.clickWorld(found.front()->transform().position());
  e.stepFrames(1);
  return c && !c->enabled();
}

bool unlockAll(pf::Engine& e, pf::test::PointerDriver& finger, double seconds) {
  const double end = e.clock().time() + seconds;
  while (TransportGame::instance && !TransportGame::instance->alreadyFinished) {
    if (e.clock().time() >= end) return false;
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

}  // namespace vehicle::script
