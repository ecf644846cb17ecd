/*
 * Drives the four games from outside by stepping the engine and sending pointer events, then reads
 * the games' own managers and pieces to learn what happened. The steps share one pattern: waitFor
 * advances frames until the scene is ready, tapAt or dragTo acts on a piece's current position,
 * and the game's state is read again for the result. Pieces are looked up afresh as play goes on,
 * since play creates and removes them. A missing manager or a wait that runs out gives false or
 * null.
 */
#include "colour/GamesScript.h"

#include <cmath>

#include "colour/ColorSorting.h"
#include "colour/ColorfulFireWork.h"
#include "colour/LearnColor.h"
#include "colour/TapTapColoring.h"
#include "platform/anim/tween.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"

namespace colour::script {

namespace {

// Well inside the view, clear of the navigation buttons and the advert band.
bool inReach(pf::Vec3 p) { return std::fabs(p.x) < 7 && p.y > -3.8f && p.y < 2.9f; }

// An object without a collider counts as switched off.
bool colliderOn(const pf::Object& o) {
  auto* c = o.get<pf::Collider2D>();
  return c && c->enabled();
}

}  // namespace

bool waitFor(pf::Engine& e, const std::function<bool()>& done, double seconds) {
  // Time is counted as 60 frames a second plus one: 0.5 s gives 31 frames. A limit of a second
  // below zero steps no frame and leaves just the final check.
  const int frames = static_cast<int>(seconds * 60) + 1;
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    e.stepFrames(1);
  }
  return done();
}

void tapAt(pf::test::PointerDriver& f, pf::Object& o) {
  f.clickWorld(o.transform().position());
}

void dragTo(pf::test::PointerDriver& f, pf::Object& o, pf::Vec3 to, int frames) {
  f.dragWorld(o.transform().position(), to, frames);
}

// ---- rocket caps ---------------------------------------------------------------------------

ColorfulFireDrop* rocketFor(pf::Engine& e, const ColorfulFireDrag& cap) {
  // A rocket whose isActive is set is passed over; burstRockets counts that same flag as flying.
  for (auto* r : e.world().findObjectsOfType<ColorfulFireDrop>())
    if (r->id == cap.id && !r->isActive) return r;
  return nullptr;
}

bool matchCaps(pf::Engine& e, pf::test::PointerDriver& f) {
  ColorfulFireWorkManager* m = ColorfulFireWorkManager::instance.get();
  if (!m) return false;
  // Settled means four caps and four rockets, none still moving by tween, and the caps' colliders
  // on. A cap grabbed earlier could slide away from the drag or not take it at all.
  auto settled = [&] {
    auto caps = e.world().findObjectsOfType<ColorfulFireDrag>();
    if (caps.size() != 4 || m->storeRocket.size() != 4) return false;
    for (auto* c : caps)
      if (pf::tween::isTweening(c->transform()) || !colliderOn(c->object())) return false;
    for (const auto& r : m->storeRocket)
      if (!r || pf::tween::isTweening(r->transform())) return false;
    return true;
  };
  if (!waitFor(e, settled, 10)) return false;
  for (auto* cap : e.world().findObjectsOfType<ColorfulFireDrag>()) {
    ColorfulFireDrop* rocket = rocketFor(e, *cap);
    if (!rocket) return false;
    dragTo(f, cap->object(), rocket->transform().position());
  }
  // A rocket wears its cap when its first child is active. The round passes when all four do and
  // no loose cap is left in the world.
  int capped = 0;
  for (const auto& r : m->storeRocket)
    if (r && r->transform().childCount() > 0 && r->transform().child(0)->object().activeSelf()) ++capped;
  return capped == 4 && e.world().findObjectsOfType<ColorfulFireDrag>().empty();
}

bool burstRockets(pf::Engine& e, pf::test::PointerDriver& f) {
  auto flying = [&] {
    int n = 0;
    for (auto* r : e.world().findObjectsOfType<ColorfulFireDrop>()) n += r->isActive;
    return n;
  };
  if (!waitFor(e, [&] { return flying() > 0; }, 6)) return false;
  while (flying() > 0) {
    ColorfulFireDrop* target = nullptr;
    // The target is cleared at each check, so a rocket that has left reach or burst since the last
    // frame is not kept.
    auto ready = [&] {
      target = nullptr;
      for (auto* r : e.world().findObjectsOfType<ColorfulFireDrop>())
        if (r->isOn && r->isActive && inReach(r->transform().position())) target = r;
      return target != nullptr;
    };
    if (!waitFor(e, ready, 20)) return false;
    // The reference is taken before the tap and tests false once the rocket is destroyed, so one
    // that outlives its tap ends the run as a failure.
    pf::Ref<pf::Object> rocket = &target->object();
    tapAt(f, *rocket);
    if (rocket) return false;
  }
  return true;
}

// ---- colour sorting ------------------------------------------------------------------------

ColorSortingDrag* chickForCrate(pf::Engine& e) {
  ColorSortingManager* m = ColorSortingManager::instance.get();
  // The cast turns a negative colour number into a huge index, so this one test refuses both ends
  // of the range.
  if (!m || static_cast<size_t>(m->randomColorNo) >= m->crackEgg.size()) return nullptr;
  for (auto* c : e.world().findObjectsOfType<ColorSortingDrag>()) {
    // Colour is matched by sprite identity against the crate's entry in crackEgg, not by a colour
    // value.
    if (c->isTapEgg || !c->eggSprite || c->eggSprite->sprite != m->crackEgg[static_cast<size_t>(m->randomColorNo)])
      continue;
    if (colliderOn(c->object()) && c->leftLeg && c->leftLeg->object().activeSelf() &&
        inReach(c->transform().position()))
      return c;
  }
  return nullptr;
}

bool fillCrate(pf::Engine& e, pf::test::PointerDriver& f, double seconds) {
  ColorSortingManager* m = ColorSortingManager::instance.get();
  if (!m || !m->crate) return false;
  pf::Object& crate = m->crate->object();
  // The crate has arrived when its height is 1 within a tiny tolerance and its count is back to
  // zero. This wait has its own 20 s, apart from the seconds argument.
  if (!waitFor(e, [&] { return std::fabs(crate.transform().position().y - 1) < 1e-4f && m->matchEggCount == 0; }, 20))
    return false;
  // One deadline covers all three chicks: with 90 s from time 30 it is 120, so a search begun at
  // time 100 gets 20 s.
  const double until = e.clock().time() + seconds;
  // The game's count decides, so a drop that was not counted just leads to another chick.
  while (m->matchEggCount < 3) {
    ColorSortingDrag* chick = nullptr;
    if (!waitFor(e, [&] { return (chick = chickForCrate(e)) != nullptr; }, until - e.clock().time())) return false;
    dragTo(f, chick->object(), crate.transform().position() + pf::Vec3{0, 0.5f, 0}, 15);
    e.stepFrames(1);
  }
  return true;
}

// ---- learn colours -------------------------------------------------------------------------

bool getBall(pf::Engine& e, pf::test::PointerDriver& f) {
  LearnColorController* c = LearnColorController::instance.get();
  pf::Object* machine = nullptr;
  for (auto* t : e.world().findObjectsOfType<LearnColorTapOnObject>())
    if (t->id == 1) machine = &t->object();
  if (!c || !machine) return false;
  // A tap counts only while the controller is unlocked and the machine's collider is on.
  if (!waitFor(e, [&] { return !c->isLock && colliderOn(*machine); }, 10)) return false;
  tapAt(f, *machine);
  LearnColorTapOnObject* ball = nullptr;
  return waitFor(e,
                 [&] {
                   // The ball is ready at full scale with no tween running.
                   for (auto* t : e.world().findObjectsOfType<LearnColorTapOnObject>())
                     if (t->id == 2 && t->transform().localScale().x >= 1 && !pf::tween::isTweening(t->transform()))
                       ball = t;
                   return ball != nullptr;
                 },
                 5);
}

bool feedLion(pf::Engine& e, pf::test::PointerDriver& f) {
  LearnColorController* c = LearnColorController::instance.get();
  if (!c) return false;
  for (auto* t : e.world().findObjectsOfType<LearnColorTapOnObject>())
    if (t->id == 2) {
      tapAt(f, t->object());
      break;
    }
  // waitFor checks before it steps, so this relies on the lock being set by the time the tap
  // returns.
  return waitFor(e, [&] { return !c->isLock; }, 8);
}

// ---- tap-tap colouring ---------------------------------------------------------------------

bool tapRound(pf::Engine& e, pf::test::PointerDriver& f) {
  TapTapColoringManager* m = TapTapColoringManager::instance.get();
  if (!m || !waitFor(e, [&] { return m->isallCreate; }, 10)) return false;
  const int size = m->spawnObjectCount;
  // The cap of four taps per object, 20 for a round of 5, ends the loop when taps have no effect.
  // The list is fetched again before each tap because a tap can remove its object.
  for (int taps = 0; taps < 4 * size && m->isallCreate; ++taps) {
    auto objects = e.world().findObjectsOfType<TapTapColoringMoveObject>();
    if (objects.empty()) break;
    tapAt(f, objects.front()->object());
  }
  return !m->isallCreate && m->destroyObjectCount == 0;
}

}  // namespace colour::script
