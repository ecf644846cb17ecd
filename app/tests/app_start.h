#pragma once
// The whole app in a test harness: started fresh and walked to the main menu, moved on by taps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/scenes.h"
#include "platform/host/host.h"
#include "platform/testing/harness.h"
#include "platform/testing/tap.h"
#include "shell/GameManager.h"
#include "shell/tests/grown_up_support.h"

namespace apptest {

using namespace pf;

inline bool onScene(test::Harness& h, const std::string& name) {
  return h.world().activeSceneName() == name && GameManager::instance && !GameManager::instance->disableClickOnScreen;
}

// A fresh process of the whole app, at the main menu.
inline std::unique_ptr<test::Harness> startAtMainMenu(const std::string& name, const std::function<void()>& configure = [] {}) {
  GameManager::gameLoadTimes = 0;
  EngineConfig cfg;
  cfg.persistentDataPath = shelltest::freshDataDir("reach-" + name);
  cfg.readOnlyDataPath = PLAYROOM_TEST_ASSETS;
  auto h = std::make_unique<test::Harness>(1, cfg);
  host::connect(h->engine());
  configure();
  playroom::registerScenes(h->world());
  h->load(playroom::kStartScene);
  EXPECT_TRUE(h->stepUntil([&] { return onScene(*h, "MainMenu"); }, 1000));
  h->step(2);
  return h;
}

// Taps `button` and waits for `scene` to be on with input back.
inline ::testing::AssertionResult tapTo(test::Harness& h, const std::string& button, const std::string& scene) {
  if (auto r = test::tap(h, button); !r) return r;
  if (!h.stepUntil([&] { return onScene(h, scene); }, 600))
    return ::testing::AssertionFailure() << "a tap on " << button << " left the child in "
                                         << h.world().activeSceneName() << ", not " << scene;
  h.step(2);
  return ::testing::AssertionSuccess();
}

}  // namespace apptest
