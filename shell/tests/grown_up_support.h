#pragma once
// Helpers for the shell's grown-up and content tests: a start with settings, taps on named UI
// objects, and a loopback HTTP server that can send a body slowly.

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "platform/input/testing/input_harness.h"
#include "platform/io/settings.h"
#include "platform/io/web.h"
#include "platform/ui/rect_transform.h"
#include "platform/testing/loopback_server.h"
#include "platform/testing/tap.h"
#include "shell_harness.h"

namespace shelltest {

// One process start with settings applied before the start scene is built.
inline std::unique_ptr<pf::test::Harness> startAppWith(const std::string& dataDir,
                                                       const std::function<void()>& configure) {
  GameManager::gameLoadTimes = 0;
  pf::EngineConfig cfg;
  cfg.persistentDataPath = dataDir;
  cfg.readOnlyDataPath = PLAYROOM_TEST_ASSETS;
  auto h = std::make_unique<pf::test::Harness>(1, cfg);
  pf::host::connect(h->engine());
  configure();
  shell::registerScenes(h->world());
  h->load(shell::kStartScene);
  return h;
}

// Screen point at the middle of a UI object.
inline pf::Vec2 centreOf(pf::Object& o) { return pf::test::screenCentre(o).value_or(pf::Vec2{-1, -1}); }

// A real tap at the object's centre (failing when something else takes it), then one more frame.
inline void tap(pf::test::Harness& h, const std::string& name) {
  ASSERT_TRUE(pf::test::tap(h, name));
  h.step();
}

using pf::test::pumpUntil;

using pf::test::LoopbackServer;

}  // namespace shelltest
