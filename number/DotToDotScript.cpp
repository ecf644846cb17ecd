/*
 * Plays the dot-to-dot game through a simulated finger, stepping the engine after each click.
 * playToy is the whole round: it retries openToy until a toy opens, calls tapNextDot until the
 * picture is complete, then waits for the picture to go. The manager's tempDotPrefab separates the
 * phases: openToy needs it empty, nextDot needs it set.
 */
#include "number/DotToDot.h"
#include "number/NumberScript.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"

namespace number::script {

namespace {

ConnectTheDotDotTap* nextDot(ConnectTheDotNumberManager& game) {
  if (!game.tempDotPrefab) return nullptr;
  for (const auto& d : game.tempCircle) {
    if (!d) continue;
    auto* tap = d->get<ConnectTheDotDotTap>();
    auto* c = d->get<pf::Collider2D>();
    if (tap && tap->tapThis && c && c->enabled() && d->activeInHierarchy()) return tap;
  }
  return nullptr;
}

}  // namespace

bool openToy(pf::Engine& e, pf::test::PointerDriver& finger) {
  ConnectTheDotNumberManager* game = ConnectTheDotNumberManager::instance.get();
  if (!game || !game->onClickDisable || game->tempDotPrefab) return false;
  for (const auto& t : game->tempToyList) {
    if (!t) continue;
    auto* c = t->get<pf::CircleCollider2D>();
    const pf::Vec3 p = t->transform().position();
    // Toys above y 3 or more than 8.3 to either side of the centre are passed over, so one at x =
    // -9 is not clicked.
    if (!c || !c->enabled() || p.y > 3.f || p.x < -8.3f || p.x > 8.3f) continue;
    finger.clickWorld(p);
    e.stepFrames(1);
    return true;
  }
  return false;
}

bool tapNextDot(pf::Engine& e, pf::test::PointerDriver& finger) {
  ConnectTheDotNumberManager* game = ConnectTheDotNumberManager::instance.get();
  ConnectTheDotDotTap* dot = game ? nextDot(*game) : nullptr;
  if (!dot) return false;
  finger.clickWorld(dot->transform().position());
  e.stepFrames(1);
  return true;
}

bool playToy(pf::Engine& e, pf::test::PointerDriver& finger, double seconds) {
  double waited = 0;
  for (; !openToy(e, finger); waited += 0.2) {
    if (waited > seconds) return false;
    e.stepSeconds(0.2);
  }
  ConnectTheDotNumberManager* game = ConnectTheDotNumberManager::instance.get();
  // A pass adds 0.1 even after a tap, which steps only one frame, so 15 caps the loop at about 150
  // passes rather than 15 seconds.
  for (waited = 0; game && waited < 15; waited += 0.1) {
    if (!tapNextDot(e, finger)) {
      if (game->currentTempToy && game->currentTempToy->activeSelf()) break;  // completed
      e.stepSeconds(0.1);
    }
  }
  // Into the basket: the picture goes and the pile can be tapped again.
  for (waited = 0; game && game->tempDotPrefab && waited < 10; waited += 0.1) e.stepSeconds(0.1);
  return game && !game->tempDotPrefab;
}

}  // namespace number::script
