/*
 * Plays the number games from a script by moving a simulated pointer and stepping the engine. The
 * helpers look up the live controller, pick something that can be used at that moment, act on it
 * with the finger and step time so the game can react. A missing controller or target gives false,
 * 0 or no action rather than an error. Time passes only through these steps, so the waits between
 * actions are part of how each helper works.
 */
#include "number/NumberScript.h"

#include "alphabet/AlphabetScript.h"
#include "number/LearnCounting.h"
#include "number/LearningGame.h"
#include "number/NumberCounting.h"
#include "number/OneTwoThreeMatchAndStack.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"

namespace number::script {

bool placeNumber(pf::Engine& e, pf::test::PointerDriver& finger, int index) {
  auto* game = OneTwoThreeMatchAndStackController::instence.get();
  return game && alphabet::script::placePiece(e, finger, game->allDragObject, game->allDropObject, index);
}

// Sweeps over all pieces again and again, since one that is covered now may be free later. A
// negative count means no limit. The return value is the number placed, which can be less than
// count when the tries run out.
int placeNumbers(pf::Engine& e, pf::test::PointerDriver& finger, int count) {
  using Game = OneTwoThreeMatchAndStackController;
  int placed = 0;
  for (int tries = 0; tries < 400 && (count < 0 || placed < count); ++tries) {
    auto* game = Game::instence.get();
    if (!game || game->counter >= Game::kNumbers) break;
    bool any = false;
    for (int i = 0; i < Game::kNumbers && (count < 0 || placed < count); ++i)
      if (placeNumber(e, finger, i)) ++placed, any = true;
    // Only a sweep without success waits, so 400 tries add at most 120 s of this waiting.
    if (!any) e.stepSeconds(0.3);  // pieces still falling, or covered: let the pile move
  }
  return placed;
}

// ---- counting truck ----

namespace {

// Returns the box of a vegetable that can be picked up now, or null. Loaded vegetables keep their
// place in the list as dead references, so an index means the same vegetable for the whole round.
pf::BoxCollider2D* takeable(int index) {
  auto* game = NumberCountingController::instance.get();
  if (!game || index < 0 || index >= static_cast<int>(game->spwanVegetable.size())) return nullptr;
  pf::Object* v = game->spwanVegetable[static_cast<size_t>(index)].get();
  if (!v || v->isDestroying()) return nullptr;
  auto* box = v->get<pf::BoxCollider2D>();
  return box && box->enabled() ? box : nullptr;
}

pf::Vec3 centre(const pf::Collider2D& c) { return c.bounds().center; }

}  // namespace

// True means that the drag was carried out, not that the vegetable landed in the truck.
bool dragVegetable(pf::Engine& e, pf::test::PointerDriver& finger, int index, pf::Vec3 to) {
  pf::BoxCollider2D* box = takeable(index);
  if (!box) return false;
  finger.dragWorld(centre(*box), to, 10);
  e.stepFrames(1);
  return true;
}

bool loadVegetable(pf::Engine& e, pf::test::PointerDriver& finger, int index) {
  auto* game = NumberCountingController::instance.get();
  pf::Object* truck = game ? game->currentTruck() : nullptr;
  pf::BoxCollider2D* box = takeable(index);
  auto* target = truck ? truck->get<pf::BoxCollider2D>() : nullptr;
  if (!box || !target) return false;
  // The vegetable's pivot is what must end over the box: the finger holds it above that.
  pf::Vec3 grip = centre(*box) - box->transform().position();
  // onMouseUp tests the pivot, so the finger must end higher by the grip. With a box centre 0.45
  // above the pivot, the finger stops 0.45 above the truck's box centre and the pivot lands on
  // that centre.
  return dragVegetable(e, finger, index, centre(*target) + grip);
}

bool waitForVegetables(pf::Engine& e, double seconds) {
  return alphabet::script::waitFor(
      e,
      [] {
        auto* game = NumberCountingController::instance.get();
        auto* truck = game ? game->currentTruck() : nullptr;
        auto* drop = truck ? truck->get<NumberCountingDrop>() : nullptr;
        // A full truck is on its way out, so the wait goes on until the next one has come.
        if (!drop || drop->counter >= drop->objectCount) return false;
        for (int i = 0; i < static_cast<int>(game->spwanVegetable.size()); ++i)
          if (takeable(i)) return true;
        return false;
      },
      seconds);
}

// Goes through the list once and passes over what can't be taken. A negative count loads
// everything; the wait for the first vegetable may end in 0.
int loadTruck(pf::Engine& e, pf::test::PointerDriver& finger, int count) {
  if (!waitForVegetables(e)) return 0;
  auto* game = NumberCountingController::instance.get();
  int loaded = 0;
  for (int i = 0; game && i < static_cast<int>(game->spwanVegetable.size()) && (count < 0 || loaded < count); ++i)
    if (loadVegetable(e, finger, i)) {
      ++loaded;
      e.stepSeconds(0.1);
    }
  return loaded;
}

// ---- learn counting ----

void openCard(pf::Engine& e, pf::test::PointerDriver& finger, int number, bool toTheEnd) {
  pf::Object* key = e.world().find("Keys/Key" + std::to_string(number));
  if (!key) return;
  alphabet::script::tapUi(e, finger, *key);
  e.stepFrames(2);
  // The reading time grows with the number: card 7 takes seven times kSecondsPerPicture, and 0.1 s
  // is added as a margin.
  if (toTheEnd) e.stepSeconds(ReadNumber::kSecondsPerPicture * number + 0.1);
}

// ---- caterpillar ----

bool tapFruit(pf::Engine& e, pf::test::PointerDriver& finger) {
  auto* game = LearningGameController::instence.get();
  if (!game) return false;
  pf::Object* best = nullptr;
  for (const auto& item : game->allItem) {
    if (!item || item->isDestroying()) continue;
    auto* tap = item->get<LearningGameTapOnObject>();
    auto* box = item->get<pf::BoxCollider2D>();
    pf::Vec3 p = item->transform().position();
    if (!tap || tap->itemType != LearningGameTapOnObject::ItemType::fruits || !box || !box->enabled()) continue;
    if (p.x > 7.5f || p.x < -7.5f) continue;  // only fully on screen
    // A click goes to a point, so a fruit whose centre is covered by another object's collider is
    // left out.
    pf::Collider2D* top = pf::Physics2D::overlapPoint({p.x, p.y});
    if (!top || &top->object() != item.get()) continue;
    // Keeps the leftmost candidate: of fruits at x = 2, -3 and 5, the one at -3 is clicked.
    if (!best || p.x < best->transform().position().x) best = item.get();
  }
  if (!best) return false;
  finger.clickWorld(best->transform().position());
  e.stepFrames(1);
  return true;
}

bool waitForCaterpillar(pf::Engine& e, double seconds) {
  return alphabet::script::waitFor(
      e,
      [] {
        auto* game = LearningGameController::instence.get();
        return game && game->learningGameWorm && !game->isLock && game->learningGameWorm->partCount == 0;
      },
      seconds);
}

int feedCaterpillar(pf::Engine& e, pf::test::PointerDriver& finger, double seconds) {
  int tapped = 0;
  double end = e.clock().time() + seconds;
  // The limit is measured on the engine's clock. Both branches below step it, so the loop ends
  // even when no fruit turns up; 10 s allow at most 17 taps.
  while (e.clock().time() < end) {
    auto* game = LearningGameController::instence.get();
    if (!game || game->isLock) break;
    // Each fruit reaches the mouth (0.5 s) before the next tap, so none is wasted.
    if (tapFruit(e, finger)) {
      ++tapped;
      e.stepSeconds(0.6);
    } else {
      e.stepSeconds(0.2);
    }
  }
  return tapped;
}

}  // namespace number::script
