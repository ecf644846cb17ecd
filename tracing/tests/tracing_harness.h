#pragma once
// Starts a tracing scene as a child reaches it; helpers that reach into the current item and
// drive a finger over its dots and bubbles.
#include <memory>
#include <string>
#include <vector>

#include "platform/input/testing/input_harness.h"
#include "shell/testing/GameTest.h"
#include "tracing/PaintManagerAlphabetAndNumber.h"
#include "tracing/PopsManager.h"
#include "tracing/SceneManagerAlphabetAndNumberTracing.h"
#include "tracing/TracingScenes.h"
#include "tracing/TracingScript.h"

namespace tracingtest {

using Game = SceneManagerAlphabetAndNumberTracing;

inline std::unique_ptr<pf::test::Harness> start(const std::string& scene, uint64_t seed = 1,
                                                  double frameDelta = 1.0 / 60.0) {
  return kit::test::startGame(scene, tracing::registerScenes, {seed, frameDelta});
}

inline Game& game() { return *Game::instence; }
inline pf::Object& item() { return *game().latterInstantiated; }

using tracing::script::childrenOf;
using tracing::script::dots;
using tracing::script::parts;
using tracing::script::strokes;
inline PopsManager& toy() { return *item().transform().child(4)->object().get<PopsManager>(); }
using kit::test::at;

// Index of the ready dot of a stroke, -1 when none.
inline int readyDot(int stroke) {
  auto d = dots(stroke);
  for (size_t i = 0; i < d.size(); ++i)
    if (d[i]->canDrow) return static_cast<int>(i);
  return -1;
}

inline void traceAll(pf::test::Harness& h, pf::test::PointerDriver& finger) {
  tracing::script::traceDots(h.engine(), finger);
}
inline void popPart(pf::test::Harness& h, pf::test::PointerDriver& finger, pf::Object& part) {
  tracing::script::popPart(h.engine(), finger, part);
}
inline void popRound(pf::test::Harness& h, pf::test::PointerDriver& finger) {
  tracing::script::popRound(h.engine(), finger);
}

}  // namespace tracingtest
