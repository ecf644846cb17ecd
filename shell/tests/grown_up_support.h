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
inline pf::Vec2 centreOf(pf::Object& o) {
  pf::Vec3 c[4];
  pf::ui::rect(o).worldCorners(c);
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

inline void tap(pf::test::Harness& h, const std::string& name) {
  pf::Object* o = h.find(name);
  ASSERT_NE(o, nullptr) << name;
  pf::test::PointerDriver pointer(h.engine());
  pointer.click(centreOf(*o));
  h.step();
}

using pf::test::pumpUntil;

using pf::test::LoopbackServer;

}  // namespace shelltest
