#pragma once
// Scripted play for the tours and the tests: a view of a game runs a script of moves on the
// running engine with a finger of its own; a script waits for what the game shows.
#include <functional>

#include "platform/core/engine.h"
#include "platform/input/testing/input_harness.h"

namespace shell {

using TourScript = std::function<void(pf::Engine&, pf::test::PointerDriver&)>;

// Steps frames until `done` holds or `seconds` of game time pass; true when it held.
inline bool waitFor(pf::Engine& e, const std::function<bool()>& done, double seconds) {
  const double end = e.clock().time() + seconds;
  while (!done()) {
    if (e.clock().time() >= end) return false;
    e.stepFrames(1);
  }
  return true;
}

// Runs `script` on the current engine with a fresh finger.
inline void playScript(const TourScript& script) {
  pf::Engine& e = pf::Engine::current();
  pf::test::PointerDriver finger(e);
  script(e, finger);
}

}  // namespace shell
