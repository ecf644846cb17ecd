#pragma once
// Plays the fun games with a scripted finger: balloons of the current item popped as they rise
// into reach, whole rounds played through. The tour shows the games' states with it; the tests
// play whole games.
#include <functional>

#include "platform/core/engine.h"
#include "platform/input/testing/input_harness.h"

class BalloonTouch;

namespace fun::script {

// Steps until `done` holds or `seconds` of game time pass; true when it held.
bool waitFor(pf::Engine& e, const std::function<bool()>& done, double seconds);

// A balloon in reach of a finger (on screen, below the item buttons, the topmost collider at its
// centre) whose id is `id` (any id when `id` is below -1; -1 for a balloon without item).
BalloonTouch* balloonInReach(int id);
// Taps `b` at its centre and steps a frame.
void pop(pf::Engine& e, pf::test::PointerDriver& finger, BalloonTouch& b);
// Waits (up to `seconds`) for a balloon of the current item and pops it; false when none came.
bool popCurrent(pf::Engine& e, pf::test::PointerDriver& finger, double seconds = 20);
// Pops current items until the round ends (the spawner stops), at most `items` of them; returns
// how many were popped.
int playRound(pf::Engine& e, pf::test::PointerDriver& finger, int items = 100);

}  // namespace fun::script
