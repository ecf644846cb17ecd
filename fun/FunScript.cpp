/*
 * Plays the balloon, hippo and cake games through a test pointer, as a finger would. Finders reach
 * the running game through its static instance or the world and pick a target that is in view or
 * ready to be hit. The action functions wait for such a target, click its world position and step
 * the engine, and several then read the game's own state to tell whether it worked. Nothing is
 * kept between calls, and the timed loops go by the engine clock.
 */
#include "fun/FunScript.h"

#include <cmath>

#include "fun/BalloonGame.h"
#include "fun/CakeAndInsects.h"
#include "fun/HippoGame.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"

namespace fun::script {

namespace {
// The item buttons cover the top of the screen; the finger stays below them.
constexpr float kTop = 3.0f, kBottom = -4.2f, kSide = 8.2f;
}  // namespace

BalloonTouch* balloonInReach(int id) {
  BalloonGame* game = BalloonGame::instance.get();
  if (!game) return nullptr;
  for (BalloonTouch* b : game->object().getAllInChildren<BalloonTouch>()) {
    if (b->blasted || b->object().isDestroying()) continue;
    // An id below -1 accepts any balloon; from -1 up it must match exactly, so -2 takes the first
    // one in reach and -1 only a balloon whose own id is -1.
    if (id >= -1 && b->balloonId != id) continue;
    pf::Vec3 p = b->transform().position();
    if (p.y > kTop || p.y < kBottom || p.x < -kSide || p.x > kSide) continue;
    // A balloon behind another collider is skipped, since a click at its centre would land on what
    // covers it.
    pf::Collider2D* top = pf::Physics2D::overlapPoint({p.x, p.y});
    if (!top || &top->object() != &b->object()) continue;
    return b;
  }
  return nullptr;
}

void pop(pf::Engine& e, pf::test::PointerDriver& finger, BalloonTouch& b) {
  finger.clickWorld(b.transform().position());
  e.stepFrames(2);
}

bool popCurrent(pf::Engine& e, pf::test::PointerDriver& finger, double seconds) {
  BalloonGame* game = BalloonGame::instance.get();
  if (!game) return false;
  BalloonTouch* found = nullptr;
  // currentId is read anew on each try, so the search follows the game if it moves on to another
  // item during the wait.
  if (!waitFor(e, [&] { return (found = balloonInReach(game->currentId())) != nullptr; }, seconds)) return false;
  pop(e, finger, *found);
  return true;
}

int playRound(pf::Engine& e, pf::test::PointerDriver& finger, int items) {
  BalloonGame* game = BalloonGame::instance.get();
  int popped = 0;
  while (game && popped < items) {
    int before = game->counter;
    if (!popCurrent(e, finger)) break;
    // Only a pop that changes the game's counter counts towards items. The round ends early when
    // no matching balloon comes into reach in time or the counter gets to currentObjectNumber.
    if (game->counter != before) ++popped;
    if (game->counter == game->currentObjectNumber) break;
  }
  return popped;
}

}  // namespace fun::script

namespace fun::script {

namespace {
constexpr float kBand = -4.2f;  // above the advert band
// The game's own look upwards from the hippo.
constexpr float kHippoBox = HippoGameHippoaanimation::kBox;

pf::Object* hippo() {
  HippoGmaeManger* game = HippoGmaeManger::instance.get();
  return game && game->Hippo ? game->Hippo.get() : nullptr;
}

bool onScreen(pf::Vec3 p, float top) { return p.y > kBand && p.y < top && p.x > -kSide && p.x < kSide; }
}  // namespace

HippoGameItemMove* itemAboveHippo(std::optional<bool> food) {
  pf::Object* h = hippo();
  if (!h) return nullptr;
  pf::Vec3 p = h->transform().position();
  for (const pf::RaycastHit2D& hit : pf::Physics2D::boxCastAll({p.x, p.y}, {kHippoBox, kHippoBox}, 0, {0, 1})) {
    if (!hit.collider || &hit.collider->object() == h) continue;
    auto* item = hit.collider->object().get<HippoGameItemMove>();
    // The first hit besides the hippo decides: a non-item, a flicked item or the wrong tag ends
    // the search instead of passing on to the next hit. Without a food value either kind will do;
    // true wants the food tag, false anything else.
    if (!item) return nullptr;
    if (item->flicked() || item->object().isDestroying()) return nullptr;
    if (food && item->object().compareTag("food") != *food) return nullptr;
    return item;
  }
  return nullptr;
}

// An enabled collider is what stands for hungry here; the meal functions wait on it before the tap
// and again after it.
bool hippoHungry() {
  pf::Object* h = hippo();
  auto* c = h ? h->get<pf::Collider2D>() : nullptr;
  return c && c->enabled();
}

namespace {
void tapHippo(pf::test::PointerDriver& finger) {
  pf::Object* h = hippo();
  auto* box = h->get<pf::BoxCollider2D>();
  pf::Vec2 o = box ? box->offset() : pf::Vec2{};
  finger.clickWorld(h->transform().position() + pf::Vec3{o.x, o.y, 0});
}
// Well inside the hippo's look, so the tap meets it where the script saw it.
bool wellAbove(HippoGameItemMove* item) {
  return item && std::abs(item->transform().position().x - hippo()->transform().position().x) < 0.8f;
}
}  // namespace

bool startMeal(pf::Engine& e, pf::test::PointerDriver& finger, std::optional<bool> food, double seconds) {
  if (!waitFor(e, [&] { return hippoHungry() && wellAbove(itemAboveHippo(food)); }, seconds)) return false;
  tapHippo(finger);
  return true;
}

bool feedHippo(pf::Engine& e, pf::test::PointerDriver& finger, std::optional<bool> food, double seconds) {
  return startMeal(e, finger, food, seconds) && waitFor(e, hippoHungry, 10);
}

bool tapEmptyHippo(pf::Engine& e, pf::test::PointerDriver& finger, double seconds) {
  auto clear = [] {
    pf::Object* h = hippo();
    pf::Vec3 p = h->transform().position();
    // The box is one unit wider than in itemAboveHippo, half a unit on each side, so something
    // about to drift in also counts as not clear.
    for (const pf::RaycastHit2D& hit : pf::Physics2D::boxCastAll({p.x, p.y}, {kHippoBox + 1, kHippoBox}, 0, {0, 1}))
      if (hit.collider && &hit.collider->object() != h) return false;
    return true;
  };
  if (!waitFor(e, [&] { return hippo() && hippoHungry() && clear(); }, seconds)) return false;
  tapHippo(finger);
  return waitFor(e, hippoHungry, 10);
}

int feedUntilFull(pf::Engine& e, pf::test::PointerDriver& finger, double seconds) {
  HippoGmaeManger* game = HippoGmaeManger::instance.get();
  if (!game) return 0;
  const double end = e.clock().time() + seconds;
  int meals = 0;
  // The bar empties 1.5 s after the last meal fills it, before the hippo is hungry again.
  const int needed = HippoGmaeManger::kFullBar - static_cast<int>(game->foodCount);
  while (meals < needed) {
    // All meals share one deadline, so each gets the time that is left. A missed meal makes the
    // result 0, not the number eaten so far.
    if (!feedHippo(e, finger, true, end - e.clock().time())) return 0;
    ++meals;
  }
  // foodCount falling back to 0 is taken as the sign that the bar was filled.
  return waitFor(e, [&] { return game->foodCount == 0; }, 2) ? meals : 0;
}

Insect* insectInReach() {
  CakeInsectController* game = CakeInsectController::instense.get();
  if (!game || !game->cake) return nullptr;
  pf::Vec3 cake = game->cake->transform().position();
  Insect* best = nullptr;
  float bestDistance = 0;
  for (Insect* i : pf::Engine::current().world().findObjectsOfType<Insect>()) {
    if (i->object().isDestroying()) continue;
    pf::Vec3 p = i->transform().position();
    if (!onScreen(p, 3.8f)) continue;
    pf::Collider2D* top = pf::Physics2D::overlapPoint({p.x, p.y});
    // Any insect on top will do, not just this one, since the click then still lands on an insect.
    if (!top || !top->object().get<Insect>()) continue;
    float d = (p - cake).length();
    // Keeps the one farthest from the cake: of insects 2 and 5 units away it returns the one at 5.
    if (!best || d > bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

Spider* hangingSpider() {
  for (Spider* s : pf::Engine::current().world().findObjectsOfType<Spider>()) {
    auto* c = s->object().get<pf::Collider2D>();
    if (c && c->enabled() && !s->object().isDestroying()) return s;
  }
  return nullptr;
}

int tapInsects(pf::Engine& e, pf::test::PointerDriver& finger, double seconds, double every) {
  const double end = e.clock().time() + seconds;
  double next = e.clock().time();
  int taps = 0;
  while (e.clock().time() < end) {
    Insect* i = e.clock().time() >= next ? insectInReach() : nullptr;
    if (!i) {
      e.stepFrames(1);
      continue;
    }
    finger.clickWorld(i->transform().position());
    e.stepFrames(2);
    ++taps;
    // Set after the two frames have run, so the pause is counted from there. The result is the
    // number of clicks, whether or not they hit.
    next = e.clock().time() + every;
  }
  return taps;
}

int eatCakes(pf::Engine& e, pf::test::PointerDriver& finger, int cakes, double seconds, double every,
             const std::function<void()>& eachFrame) {
  CakeInsectController* game = CakeInsectController::instense.get();
  if (!game) return 0;
  const double end = e.clock().time() + seconds;
  double next = e.clock().time();
  int eaten = 0;
  auto cakeThere = [&] { return game->cakeObj && !game->cakeObj->isDestroying(); };
  bool was = cakeThere();
  while (eaten < cakes && e.clock().time() < end) {
    Insect* i = e.clock().time() >= next ? insectInReach() : nullptr;
    if (i) {
      finger.clickWorld(i->transform().position());
      next = e.clock().time() + every;
    } else {
      e.stepFrames(1);
    }
    if (eachFrame) eachFrame();
    bool is = cakeThere();
    // A cake counts as eaten when it was there on the last pass and is gone on this one; a new
    // cake sets was again, so its loss counts too.
    if (was && !is) ++eaten;
    was = is;
  }
  return eaten;
}

bool tapSpider(pf::Engine& e, pf::test::PointerDriver& finger, double seconds) {
  Spider* s = nullptr;
  if (!waitFor(e, [&] { return (s = hangingSpider()) != nullptr; }, seconds)) return false;
  finger.clickWorld(s->transform().position());
  e.stepFrames(2);
  return true;
}

}  // namespace fun::script
