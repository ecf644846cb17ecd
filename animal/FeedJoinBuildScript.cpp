/*
 * Plays three animal games through simulated taps and drags. The helpers follow one pattern: find
 * the target through its manager or the world, wait until its collider is on and its tweens have
 * ended, act, then check what changed in the scene. Larger steps such as feedRound, finishPicture
 * and buildLevel are chained from the smaller ones and stop at the first failure. Objects that an
 * action may destroy are held in Refs, whose emptiness then tells the result.
 */
#include "animal/FeedJoinBuildScript.h"

#include <vector>

#include "animal/AnimalSceneDesign.h"
#include "animal/AnimalScript.h"
#include "animal/AnimalSizeSorting.h"
#include "animal/ConnectTheDot.h"
#include "platform/anim/tween.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"

namespace animal::script {

namespace {

// An object without a collider counts as off, so callers need no check of their own.
bool colliderOn(const pf::Object& o) {
  auto* c = o.get<pf::Collider2D>();
  return c && c->enabled();
}

pf::Vec3 at(const pf::Object& o) { return o.transform().position(); }

// A point on the way from a to b, so the drag is a move and not a jump.
std::vector<pf::Vec3> path(pf::Vec3 a, pf::Vec3 b, int steps = 8) {
  // The start point is left out and the end point is hit exactly: with 8 steps from x 0 to x 4 the
  // points are 0.5, 1.0 and so on up to 4.0.
  std::vector<pf::Vec3> out;
  for (int i = 1; i <= steps; ++i) out.push_back(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
  return out;
}

// The middle of an animal's face, where its collider is.
pf::Vec3 faceOf(AnimalSizeSortingAnimal& a) {
  if (auto* c = a.object().get<pf::Collider2D>()) return c->bounds().center;
  return at(a.object());
}

}  // namespace

// ---- size sorting ----

AnimalSizeSortingAnimal* animalOfSize(int id) {
  AnimalSizeSortingManager* m = AnimalSizeSortingManager::instance.get();
  if (!m) return nullptr;
  // Entries can be empty, so each one is tested before its component is asked for.
  for (const auto& a : m->tempAnimalList)
    if (auto* s = a ? a->get<AnimalSizeSortingAnimal>() : nullptr; s && s->id == id) return s;
  return nullptr;
}

AnimalSizeSortingDrag* foodOfSize(int id) {
  AnimalSizeSortingManager* m = AnimalSizeSortingManager::instance.get();
  if (!m) return nullptr;
  for (const auto& f : m->tempFoodList)
    if (auto* d = f ? f->get<AnimalSizeSortingDrag>() : nullptr; d && static_cast<int>(d->id) == id) return d;
  return nullptr;
}

bool waitForFeeding(pf::Engine& e, double seconds) {
  return waitFor(
      e,
      [] {
        AnimalSizeSortingManager* m = AnimalSizeSortingManager::instance.get();
        // A count other than 0 means feeding has already begun, so this waits for an untouched
        // round: three foods, all present, at rest and with their colliders on.
        if (!m || m->tempFoodList.empty() || m->destroyFoodCount != 0) return false;
        for (const auto& f : m->tempFoodList)
          if (!f || !colliderOn(*f) || pf::tween::isTweening(f->transform())) return false;
        return m->tempFoodList.size() == 3;
      },
      seconds);
}

// True means that the drag was carried out, not that the animal accepted the food; feed and
// feedWrong check the outcome themselves.
bool dropFood(pf::Engine& e, pf::test::PointerDriver& f, int food, int animal) {
  AnimalSizeSortingDrag* d = foodOfSize(food);
  AnimalSizeSortingAnimal* a = animalOfSize(animal);
  if (!d || !a || !colliderOn(d->object())) return false;
  drag(e, f, d->object(), path(at(d->object()), faceOf(*a)), 2);
  return true;
}

bool feed(pf::Engine& e, pf::test::PointerDriver& f, int id) {
  AnimalSizeSortingDrag* d = foodOfSize(id);
  if (!d) return false;
  pf::Ref<pf::Object> food = &d->object();
  if (!waitFor(e, [&] { return food && colliderOn(*food); }, 5)) return false;
  if (!dropFood(e, f, id, id)) return false;
  // Eaten food is destroyed, which empties the Ref; food that is still there after 3 seconds
  // counts as a failure.
  return waitFor(e, [&] { return !food; }, 3);
}

bool feedWrong(pf::Engine& e, pf::test::PointerDriver& f, int id) {
  AnimalSizeSortingDrag* d = foodOfSize(id);
  if (!d) return false;
  pf::Ref<pf::Object> food = &d->object();
  if (!waitFor(e, [&] { return food && colliderOn(*food); }, 5)) return false;
  // Picks another animal for any id from 1 to 3: 1 goes to 2, 2 goes to 3 and 3 goes to 1.
  if (!dropFood(e, f, id, id % 3 + 1)) return false;
  // The food must have survived the wrong drop, ended its way back and be ready to pick up, so
  // that a feed can follow at once.
  return waitFor(e, [&] { return food && colliderOn(*food) && !pf::tween::isTweening(food->transform()); }, 4);
}

bool feedRound(pf::Engine& e, pf::test::PointerDriver& f) {
  if (!waitForFeeding(e)) return false;
  if (!feedWrong(e, f, 2)) return false;
  for (int id : {3, 1, 2})
    if (!feed(e, f, id)) return false;
  return waitForFeeding(e, 20);
}

// ---- star connect-the-dot ----

StarConnectTheDot* waitForStar(pf::Engine& e, double seconds) {
  StarConnectTheDot* star = nullptr;
  waitFor(
      e,
      [&] {
        // Cleared on each poll, so a star found earlier is not kept and a timeout returns null.
        // Tapped stars are passed over, which leaves out the last star while the ending plays.
        star = nullptr;
        for (auto* s : e.world().findObjectsOfType<StarConnectTheDot>())
          if (!s->tap && colliderOn(s->object()) && s->connectTheDotAnimal && s->connectTheDotAnimal->arrived())
            star = s;
        return star != nullptr;
      },
      seconds);
  return star;
}

bool joinStar(pf::Engine& e, pf::test::PointerDriver& f) {
  StarConnectTheDot* s = waitForStar(e);
  if (!s) return false;
  pf::Ref<StarConnectTheDot> star = s;
  pf::Ref<pf::Object> pencil = s->connectTheDotAnimal->pencil;
  tap(e, f, s->object());
  // The star sets its tap flag in the press handler itself, so a flag still false here means that
  // the tap did not reach it.
  if (!star || !star->tap) return false;
  // The pencil needs 0.7 seconds, well within the limit. A pencil that has been destroyed also
  // counts as arrived.
  return waitFor(e, [&] { return !pencil || !pf::tween::isTweening(pencil->transform()); }, 2);
}

bool finishPicture(pf::Engine& e, pf::test::PointerDriver& f) {
  ConnectTheDotManager* m = ConnectTheDotManager::instence.get();
  if (!m || !waitForStar(e)) return false;
  pf::Ref<pf::Object> picture = m->current();
  auto* pic = picture ? picture->get<connectTheDotAnimal>() : nullptr;
  if (!pic) return false;
  const size_t stars = pic->stars.size();
  // One tap for each star, including the closing one that lies on the first point: ten outline
  // points make eleven taps.
  for (size_t k = 0; k < stars; ++k)
    if (!joinStar(e, f)) return false;
  // After the last star come waits of 1.1, 1 and 1 seconds, a 2 second delay and a 3 second walk,
  // about 8.1 in all, so 12 leaves room. The next picture then slides for 2 of the 5 seconds
  // allowed below.
  if (!waitFor(e, [&] { return !picture; }, 12)) return false;
  return waitForStar(e, 5) != nullptr;
}

// ---- scene design ----

AnimalSceneDesignDrop* spotFor(const AnimalSceneDesignDrag& piece) {
  // A spot with is_animate set has already received its piece, so when several spots share an id
  // this returns one that is still open.
  for (auto* d : pf::Engine::current().world().findObjectsOfType<AnimalSceneDesignDrop>())
    if (d->id == piece.id && !d->is_animate) return d;
  return nullptr;
}

std::vector<AnimalSceneDesignDrag*> trayPieces() {
  std::vector<AnimalSceneDesignDrag*> out;
  for (auto* p : pf::Engine::current().world().findObjectsOfType<AnimalSceneDesignDrag>())
    if (colliderOn(p->object()) && !pf::tween::isTweening(p->transform())) out.push_back(p);
  return out;
}

bool placePiece(pf::Engine& e, pf::test::PointerDriver& f, AnimalSceneDesignDrag& piece) {
  AnimalSceneDesignDrop* spot = spotFor(piece);
  if (!spot) return false;
  pf::Ref<pf::Object> p = &piece.object();
  pf::Ref<AnimalSceneDesignDrop> s = spot;
  drag(e, f, piece.object(), path(at(piece.object()), at(spot->object())), 2);
  // A correct drop destroys the piece and sets the spot's flag, and both must have happened when
  // the drag returns. After a success the caller must not use piece again.
  return !p && s && s->is_animate;
}

AnimalSceneDesignLodingScene* designButton(bool replay) {
  for (auto* b : pf::Engine::current().world().findObjectsOfType<AnimalSceneDesignLodingScene>())
    if (b->replay == replay && b->col && b->col->enabled() && !pf::tween::isTweening(b->transform())) return b;
  return nullptr;
}

bool buildLevel(pf::Engine& e, pf::test::PointerDriver& f, int pieces) {
  // pieces is an upper limit: a smaller number stops after that many placements and returns true
  // even if the level is unfinished. Otherwise the loop ends when the replay button is ready.
  for (int placed = 0; placed < pieces;) {
    if (designButton(true)) return true;
    std::vector<AnimalSceneDesignDrag*> tray;
    if (!waitFor(e, [&] { return !(tray = trayPieces()).empty() || designButton(true); }, 3)) return false;
    // An empty tray here means that the wait ended because of the button, so the next pass returns
    // true.
    if (tray.empty()) continue;
    if (!placePiece(e, f, *tray.front())) return false;
    ++placed;
    // The buttons grow in for a second.
    if (waitFor(e, [] { return designButton(true) != nullptr; }, 1.5)) return true;
  }
  return true;
}

bool pressDesignButton(pf::Engine& e, pf::test::PointerDriver& f, bool replay) {
  AnimalSceneDesignLodingScene* b = designButton(replay);
  AnimalSceneDesignSceneManager* m = AnimalSceneDesignSceneManager::instance.get();
  if (!b || !m) return false;
  // The old level is remembered, so that the wait can tell the new one from it. The tap alone
  // proves nothing, as the switch happens behind the loading screen, which must also have shrunk
  // to scale 0.
  pf::Ref<pf::Object> before = m->level_obj;
  tap(e, f, b->object());
  return waitFor(
      e,
      [&] {
        AnimalSceneDesignSceneManager* mg = AnimalSceneDesignSceneManager::instance.get();
        return mg && mg->level_obj && mg->level_obj != before && mg->loading_Screen &&
               mg->loading_Screen->transform().localScale().x == 0 && !trayPieces().empty();
      },
      4);
}

}  // namespace animal::script
