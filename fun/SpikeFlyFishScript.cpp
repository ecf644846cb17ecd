// Scripted play of the hedgehog, hit the fly and fish bubble pop, by real pointer input.
#include <cmath>

#include "fun/FishBubbleGame.h"
#include "fun/FunScript.h"
#include "fun/HedgeHogGame.h"
#include "fun/HitTheFlyGame.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"

namespace fun::script {

namespace {
constexpr float kBand = -4.2f, kBarBottom = 3.6f, kSide = 8.2f;

// Null both when there is no manager and when the manager has no hedgehog yet, so callers need a
// single check.
HedgeHog* hedgehog() {
  HedgeHogGameManger* g = HedgeHogGameManger::instance.get();
  return g ? g->heggehogScript.get() : nullptr;
}

// A tap lands on whatever collider the point query finds, so a target covered by another object
// must not be chosen.
bool topmostAt(pf::Vec3 p, const pf::Object& o) {
  pf::Collider2D* top = pf::Physics2D::overlapPoint({p.x, p.y});
  return top && &top->object() == &o;
}
}  // namespace

// ---- Hedgehog ----

bool hedgehogReady() {
  HedgeHogGameManger* g = HedgeHogGameManger::instance.get();
  return g && g->hedgehogSetPos && hedgehog();
}

bool waitForHedgehog(pf::Engine& e, double seconds) { return waitFor(e, hedgehogReady, seconds); }

// One unit along the hedgehog's own up direction, so the point follows its tilt. With no hedgehog
// it is the zero vector.
pf::Vec3 hedgehogBody() {
  HedgeHog* h = hedgehog();
  if (!h) return {};
  return h->transform().position() + h->transform().up() * 1.0f;
}

// Presses on the body, drags along a circle round the hedgehog's position and lets go. Null means
// there was nothing to shoot or the spike count did not change.
HedgeHogSpike* shootSpike(pf::Engine& e, pf::test::PointerDriver& finger, float turn) {
  HedgeHog* h = hedgehog();
  if (!h || h->allSpike.empty()) return nullptr;
  // Frames run during the drag, so the hedgehog is held in a Ref that is tested again before its
  // spikes are counted.
  pf::Ref<HedgeHog> keep = h;
  const size_t before = h->allSpike.size();
  pf::Vec3 at = h->transform().position();
  pf::Vec3 from = hedgehogBody();
  float r = (from - at).xy().length();
  // turn is in degrees, counterclockwise from the body's direction. With the body straight above
  // (90 degrees) and turn 90, the angle is 180 and the finger ends at distance r to the left.
  float a = std::atan2(from.y - at.y, from.x - at.x) + turn * 3.14159265f / 180;
  finger.pressWorld(from);
  e.stepFrames(2);
  finger.moveToWorld({at.x + std::cos(a) * r, at.y + std::sin(a) * r, 0});
  e.stepFrames(3);
  finger.release();
  e.stepFrames(1);
  if (!keep || keep->allSpike.size() == before) return nullptr;
  HedgeHogSpike* shot = nullptr;
  // The shot spike is told from those still on the hedgehog by having no parent; spikes already
  // being destroyed are passed over.
  for (HedgeHogSpike* s : e.world().findObjectsOfType<HedgeHogSpike>())
    if (!s->transform().parent() && !s->object().isDestroying()) shot = s;
  return shot;
}

// Ends when the spikes run out or at the first shot that fails, so a hedgehog that stops
// responding cannot keep the loop going.
int shootAll(pf::Engine& e, pf::test::PointerDriver& finger, float turn) {
  int shots = 0;
  while (HedgeHog* h = hedgehog()) {
    if (h->allSpike.empty()) break;
    if (!shootSpike(e, finger, turn)) break;
    ++shots;
    e.stepSeconds(0.2);
  }
  return shots;
}

// Clicks the cream box once its collider is on, takes the blob that appears and drags it over each
// spike slot. Success is judged by hedgehogReady within 3 seconds of letting go, not by the drag
// itself.
bool regrowSpikes(pf::Engine& e, pf::test::PointerDriver& finger, double seconds) {
  HedgeHogGameManger* g = HedgeHogGameManger::instance.get();
  HedgeHog* h = hedgehog();
  if (!g || !h || !g->cream) return false;
  auto boxReady = [g] {
    auto* c = g->cream ? g->cream->get<pf::Collider2D>() : nullptr;
    return c && c->enabled();
  };
  if (!waitFor(e, boxReady, seconds)) return false;
  finger.clickWorld(g->cream->transform().position());
  e.stepFrames(2);
  auto blobs = e.world().findObjectsOfType<HedgeHogCreamDrag>();
  if (blobs.empty()) return false;
  pf::Ref<HedgeHogCreamDrag> blob = blobs.front();
  finger.pressWorld(blob->transform().position());
  e.stepFrames(1);
  pf::Transform& slots = h->spikeparent->transform();
  // The blob may vanish on the way, which ends the drag early; the finger is lifted in either
  // case.
  for (int i = 0; i < slots.childCount() && blob; ++i) {
    pf::Vec3 p = slots.child(i)->position();
    finger.moveToWorld(p);
    e.stepFrames(3);
  }
  finger.release();
  e.stepFrames(1);
  return waitFor(e, hedgehogReady, 3);
}

// ---- Hit the fly ----

HitTheFlyBee* flyInReach() {
  // While lockClick is set no fly counts as reachable, so callers wait instead of wasting a tap.
  HitTheFlyController* g = HitTheFlyController::instance.get();
  if (!g || g->lockClick) return nullptr;
  for (HitTheFlyBee* f : g->object().world().findObjectsOfType<HitTheFlyBee>()) {
    if (f->felled() || f->object().isDestroying()) continue;
    auto* c = f->object().get<pf::Collider2D>();
    pf::Vec3 p = f->transform().position();
    // The margins keep the tap off the edges: a fly at y 3.2 is refused because the limit is 3.6 -
    // 0.5 = 3.1, and x must lie within 7.2 of the centre.
    if (!c || !c->enabled() || p.y < HitTheFlyController::kLowestTarget || p.y > kBarBottom - 0.5f ||
        std::fabs(p.x) > kSide - 1)
      continue;
    return f;
  }
  return nullptr;
}

bool hitFly(pf::Engine& e, pf::test::PointerDriver& finger, double seconds) {
  HitTheFlyController* g = HitTheFlyController::instance.get();
  HitTheFlyBee* fly = nullptr;
  // The condition stores the fly it found, so the click goes to the fly of the last poll.
  if (!g || !waitFor(e, [&] { return (fly = flyInReach()) != nullptr; }, seconds)) return false;
  pf::Ref<HitTheFlyBee> target = fly;
  finger.clickWorld(fly->transform().position());
  e.stepFrames(3);
  // A fly destroyed within the three frames leaves the Ref empty and counts as a miss.
  return target && target->felled();
}

int fillTheBar(pf::Engine& e, pf::test::PointerDriver& finger, double seconds) {
  HitTheFlyController* g = HitTheFlyController::instance.get();
  if (!g) return 0;
  // One deadline on the engine's clock covers the whole bar; each hitFly gets only the time that
  // is left. Misses are not counted but do not end the loop.
  double end = e.clock().time() + seconds;
  int hits = 0;
  while (e.clock().time() < end && g->flyHitCount < HitTheFlyController::kFullBar) {
    if (hitFly(e, finger, end - e.clock().time())) ++hits;
  }
  // The hits are returned only once the count is back at 0; if that takes over 3 seconds the
  // result is 0.
  if (!waitFor(e, [g] { return g->flyHitCount == 0; }, 3)) return 0;
  return hits;
}

// ---- Fish bubble pop ----

FishPos* fishInReach(std::optional<bool> bubbled) {
  FishBubbleManager* g = FishBubbleManager::instence.get();
  if (!g) return nullptr;
  for (FishPos* f : g->object().world().findObjectsOfType<FishPos>()) {
    if (f->object().isDestroying()) continue;
    auto* c = f->object().get<pf::Collider2D>();
    pf::Vec3 p = f->transform().position();
    if (!c || !c->enabled() || p.y < kBand || std::fabs(p.x) > kSide) continue;
    // An empty optional accepts either state. A fish with no bubble child counts as not bubbled,
    // the same as one whose bubble is switched off.
    if (bubbled) {
      pf::Object* b = f->bubbleChild();
      if ((b && b->activeSelf()) != *bubbled) continue;
    }
    if (!topmostAt(p, f->object())) continue;
    return f;
  }
  return nullptr;
}

int bubbleAllFish(pf::Engine& e, pf::test::PointerDriver& finger, double seconds) {
  FishBubbleManager* g = FishBubbleManager::instence.get();
  if (!g) return 0;
  double end = e.clock().time() + seconds;
  int taps = 0;
  while (!g->isBubbleBlust && e.clock().time() < end) {
    FishPos* f = nullptr;
    // The wait also ends when isBubbleBlust turns on, and f may then still be null. The check
    // after it must therefore come before f is used.
    if (!waitFor(e, [&] { return g->isBubbleBlust || (f = fishInReach(false)) != nullptr; }, end - e.clock().time()))
      break;
    if (g->isBubbleBlust) break;
    finger.clickWorld(f->transform().position());
    e.stepFrames(2);
    ++taps;
  }
  return taps;
}

// The mirror of bubbleAllFish: it runs only while isBubbleBlust is on and stops when the game
// clears it. The result counts taps made, without checking that each one popped a bubble.
int popAllFish(pf::Engine& e, pf::test::PointerDriver& finger, double seconds) {
  FishBubbleManager* g = FishBubbleManager::instence.get();
  if (!g || !g->isBubbleBlust) return 0;
  double end = e.clock().time() + seconds;
  int pops = 0;
  while (g->isBubbleBlust && e.clock().time() < end) {
    FishPos* f = nullptr;
    if (!waitFor(e, [&] { return !g->isBubbleBlust || (f = fishInReach(true)) != nullptr; }, end - e.clock().time()))
      break;
    if (!g->isBubbleBlust) break;
    finger.clickWorld(f->transform().position());
    e.stepFrames(2);
    ++pops;
  }
  return pops;
}

}  // namespace fun::script
