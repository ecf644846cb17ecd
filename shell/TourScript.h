#pragma once
// The tours' scripted play: a view of a game runs a script of moves on the running engine with
// a finger of its own.
#include <functional>

#include "platform/core/engine.h"
#include "platform/input/testing/input_harness.h"

namespace shell {

using TourScript = std::function<void(pf::Engine&, pf::test::PointerDriver&)>;

// Runs `script` on the current engine with a fresh finger.
inline void playScript(const TourScript& script) {
  pf::Engine& e = pf::Engine::current();
  pf::test::PointerDriver finger(e);
  script(e, finger);
}

}  // namespace shell
