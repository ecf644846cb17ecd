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

inline std::vector<pf::Object*> childrenOf(pf::Object& o) {
  std::vector<pf::Object*> out;
  for (pf::Transform* t : o.transform().children()) out.push_back(&t->object());
  return out;
}
inline std::vector<pf::Object*> strokes() { return childrenOf(item().transform().child(3)->object()); }
inline std::vector<pf::Object*> parts() { return childrenOf(item().transform().child(4)->object()); }
inline std::vector<CircleTap*> dots(int stroke) {
  std::vector<CircleTap*> out;
  for (pf::Object* d : childrenOf(*strokes()[static_cast<size_t>(stroke)])) out.push_back(d->get<CircleTap>());
  return out;
}
inline PopsManager& toy() { return *item().transform().child(4)->object().get<PopsManager>(); }
inline pf::Vec3 at(const pf::Object& o) { return o.transform().position(); }

// Index of the ready dot of a stroke, -1 when none.
inline int readyDot(int stroke) {
  auto d = dots(stroke);
  for (size_t i = 0; i < d.size(); ++i)
    if (d[i]->canDrow) return static_cast<int>(i);
  return -1;
}

// A held finger along every dot of the current item, stroke after stroke.
inline void traceAll(pf::test::Harness& h, pf::test::PointerDriver& finger) {
  auto s = strokes();
  for (size_t i = 0; i < s.size(); ++i) {
    h.step(2);  // the stroke's dots start
    for (CircleTap* d : dots(static_cast<int>(i))) {
      if (!finger.held()) finger.pressWorld(at(d->object()));
      else finger.moveToWorld(at(d->object()));
      h.step(2);
    }
  }
  finger.release();
  h.step(2);
}

// Pops one part: press on its first bubble, slide to each next one once it is poppable.
inline void popPart(pf::test::Harness& h, pf::test::PointerDriver& finger, pf::Object& part) {
  auto bubbles = childrenOf(part);
  finger.pressWorld(at(*bubbles[0]));
  h.step(1);
  for (size_t k = 1; k < bubbles.size(); ++k) {
    h.step(4);  // 0.05 s until the next bubble takes the finger
    finger.moveToWorld(at(*bubbles[k]));
    h.step(1);
  }
  h.step(4);
  finger.release();
  h.step(1);
}

inline void popRound(pf::test::Harness& h, pf::test::PointerDriver& finger) {
  for (pf::Object* p : parts()) popPart(h, finger, *p);
}

}  // namespace tracingtest
