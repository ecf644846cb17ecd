#pragma once
// Scripted play of screen cleaning by real input, for the tests, the tour and the benchmark.
#include "platform/input/testing/input_harness.h"

namespace pf {
class Engine;
}

namespace fun::script {

// Waits until the scene takes a scrub: the sponge out with its collider on and no finger held from
// before (one left down is lifted). False when that never came.
bool waitForSponge(pf::Engine& e, pf::test::PointerDriver& f, double seconds = 10);
// Takes the sponge and scrubs the dirt in a zigzag for `frames` frames; lets go unless `hold`.
// Returns the bubbles made meanwhile.
int scrub(pf::Engine& e, pf::test::PointerDriver& f, int frames, bool hold = false);
// After a rinse: waits for the germs to take taps and taps each away (false when they never did).
bool tapGerms(pf::Engine& e, pf::test::PointerDriver& f, double seconds = 15);
// Waits until the dirt is back and the sponge home (false when it never was).
bool waitForDirt(pf::Engine& e, double seconds = 15);
// A whole round: a short scrub let go first, then scrubbing to a rinse, the germs tapped away, the dirt
// back. Returns the germs tapped (0 when the round went wrong).
int cleanScreen(pf::Engine& e, pf::test::PointerDriver& f);

}  // namespace fun::script
