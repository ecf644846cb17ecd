#include "number/NumberScript.h"

#include "alphabet/AlphabetScript.h"
#include "number/OneTwoThreeMatchAndStack.h"

namespace number::script {

bool placeNumber(pf::Engine& e, pf::test::PointerDriver& finger, int index) {
  auto* game = OneTwoThreeMatchAndStackController::instence.get();
  return game && alphabet::script::placePiece(e, finger, game->allDragObject, game->allDropObject, index);
}

int placeNumbers(pf::Engine& e, pf::test::PointerDriver& finger, int count) {
  using Game = OneTwoThreeMatchAndStackController;
  int placed = 0;
  for (int tries = 0; tries < 400 && (count < 0 || placed < count); ++tries) {
    auto* game = Game::instence.get();
    if (!game || game->counter >= Game::kNumbers) break;
    bool any = false;
    for (int i = 0; i < Game::kNumbers && (count < 0 || placed < count); ++i)
      if (placeNumber(e, finger, i)) ++placed, any = true;
    if (!any) e.stepSeconds(0.3);  // pieces still falling, or covered: let the pile move
  }
  return placed;
}

}  // namespace number::script
