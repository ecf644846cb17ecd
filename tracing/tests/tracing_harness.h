#pragma once
// Starts the app's persistent services, then a tracing scene, on the generated assets; helpers
// that reach into the current item and drive a finger over its dots and bubbles.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/input/testing/input_harness.h"
#include "platform/testing/harness.h"
#include "shell/GameManager.h"
#include "shell/ShellScenes.h"
#include "tracing/PaintManagerAlphabetAndNumber.h"
#include "tracing/PopsManager.h"
#include "tracing/SceneManagerAlphabetAndNumberTracing.h"
#include "tracing/TracingScenes.h"
#include "tracing/TracingScript.h"

namespace tracingtest {

using Game = SceneManagerAlphabetAndNumberTracing;

inline std::unique_ptr<pf::test::Harness> start(const std::string& scene, uint64_t seed = 1,
                                                  double frameDelta = 1.0 / 60.0) {
  GameManager::gameLoadTimes = 0;
  pf::EngineConfig cfg;
  // Per process: ctest runs the cases of one binary in parallel processes.
  auto dir = std::filesystem::temp_directory_path() /
             ("playroom-tracing-" + scene + "-" + std::to_string(static_cast<long>(::getpid())));
  std::filesystem::remove_all(dir);
  cfg.persistentDataPath = dir.string();
  cfg.readOnlyDataPath = PLAYROOM_TEST_ASSETS;
  cfg.fixedFrameDelta = frameDelta;
  auto h = std::make_unique<pf::test::Harness>(seed, cfg);
  pf::host::connect(h->engine());
  shell::registerScenes(h->world());
  tracing::registerScenes(h->world());
  h->load(shell::kStartScene);
  h->step();
  h->load(scene);
  h->step();
  return h;
}

inline Game& game() { return *Game::instence; }
inline pf::Object& item() { return *game().latterInstantiated; }

using tracing::script::childrenOf;
using tracing::script::dots;
using tracing::script::parts;
using tracing::script::strokes;
inline PopsManager& toy() { return *item().transform().child(4)->object().get<PopsManager>(); }
inline pf::Vec3 at(const pf::Object& o) { return o.transform().position(); }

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
