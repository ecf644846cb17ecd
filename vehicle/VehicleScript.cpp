#include "vehicle/VehicleScript.h"

#include <cmath>

#include "vehicle/MatchAndDrive.h"
#include "vehicle/PurposeCarRace.h"
#include "vehicle/SkyRace.h"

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

}  // namespace vehicle::script
