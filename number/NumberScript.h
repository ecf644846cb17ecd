#pragma once
// Plays the number games with a scripted finger. The tour shows the games' states with it; the
// tests play whole games.
#include "platform/core/engine.h"
#include "platform/input/testing/input_harness.h"

namespace number::script {

// Match-and-stack: drags the piece of number `index + 1` onto its slot. False when that piece is
// gone or another piece covers it.
bool placeNumber(pf::Engine& e, pf::test::PointerDriver& finger, int index);
// Places up to `count` numbers (all when negative), each as soon as its piece can be taken.
int placeNumbers(pf::Engine& e, pf::test::PointerDriver& finger, int count = -1);

}  // namespace number::script
