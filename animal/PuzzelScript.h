#pragma once
// Plays the rotation puzzle with a scripted finger: waits for the pieces to spin in and turns
// each upright by taps, as a child would.
#include "platform/core/engine.h"
#include "platform/input/testing/input_harness.h"

class AnimalPuzzelPicess;

namespace animal::script {

// Piece i (0 bottom left ... 3 top right) of the puzzle on screen; null when there is none.
AnimalPuzzelPicess* piece(int i);
// Taps needed to bring a piece at `degrees` upright (a tap turns it 90 clockwise).
int tapsToUpright(float degrees);
// Waits until the four pieces are on screen and have finished their starting spin.
bool waitForPieces(pf::Engine& e, double seconds = 10);
// Taps piece i until it stands upright (waiting out each turn and flash); false when it did not.
bool turnUpright(pf::Engine& e, pf::test::PointerDriver& f, int i);
// A whole round: the pieces come, each is turned upright, the animal comes back; true once the
// next animal's pieces are on screen.
bool solvePuzzle(pf::Engine& e, pf::test::PointerDriver& f);

}  // namespace animal::script
