/*
 * Solves the four-piece puzzle by taps. Pieces come from the controller's imagePart list, a
 * piece's z angle gives the number of taps, and the lock must clear before the next tap.
 * solvePuzzle runs this over a whole round and takes a changed animalCount as the sign that the
 * next one has begun.
 */
#include "animal/PuzzelScript.h"

#include <cmath>

#include "animal/AnimalPuzzel.h"
#include "animal/AnimalScript.h"
#include "platform/core/world.h"
#include "platform/render/renderer.h"

namespace animal::script {

AnimalPuzzelPicess* piece(int i) {
  AnimalPuzzelController* c = AnimalPuzzelController::instence.get();
  if (!c || i < 0 || static_cast<size_t>(i) >= c->imagePart.size() || !c->imagePart[static_cast<size_t>(i)])
    return nullptr;
  return c->imagePart[static_cast<size_t>(i)]->object().get<AnimalPuzzelPicess>();
}

// Rounds to the nearest quarter turn first, so 269.9 gives 3 taps, and 359.9 gives 4 % 4 = 0
// instead of a full circle.
int tapsToUpright(float degrees) { return static_cast<int>(std::lround(degrees / 90)) % 4; }

bool waitForPieces(pf::Engine& e, double seconds) {
  return waitFor(e,
                 [] {
                   for (int i = 0; i < 4; ++i) {
                     AnimalPuzzelPicess* p = piece(i);
                     if (!p || !p->object().activeInHierarchy() || p->isLock) return false;
                   }
                   return true;
                 },
                 seconds);
}

bool turnUpright(pf::Engine& e, pf::test::PointerDriver& f, int i) {
  AnimalPuzzelPicess* p = piece(i);
  if (!p) return false;
  for (int taps = tapsToUpright(p->transform().eulerAngles().z); taps > 0; --taps) {
    tap(e, f, p->object());
    if (!waitFor(e, [p] { return !p->isLock; }, 2)) return false;
  }
  return AnimalPuzzelController::isUpright(p->transform().eulerAngles().z);
}

bool solvePuzzle(pf::Engine& e, pf::test::PointerDriver& f) {
  AnimalPuzzelController* c = AnimalPuzzelController::instence.get();
  if (!c || !waitForPieces(e)) return false;
  // Kept from before the first turn, so that the wait at the end can tell the next round from this
  // one.
  const int round = c->animalCount;
  for (int i = 0; i < 4; ++i)
    if (!turnUpright(e, f, i)) return false;
  if (!waitFor(e, [c] { return c->roundOver(); }, 2)) return false;
  return waitFor(e, [c, round] { return c->animalCount != round; }, 10) && waitForPieces(e);
}

}  // namespace animal::script
