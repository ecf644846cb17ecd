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

// Steps frames with a short real pause between them until `done` holds or `seconds` pass.
inline bool pumpUntil(pf::test::Harness& h, const std::function<bool()>& done, double seconds = 10) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    h.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

using pf::test::LoopbackServer;

}  // namespace shelltest
