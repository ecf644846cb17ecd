#pragma once
// Starts a number scene as a child reaches it, on the generated assets.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "number/NumberScenes.h"
#include "number/NumberScript.h"
#include "platform/input/testing/input_harness.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"
#include "shell/testing/GameTest.h"

namespace numbertest {

inline std::unique_ptr<pf::test::Harness> start(const std::string& scene, uint64_t seed = 1,
                                                  double frameDelta = 1.0 / 60.0) {
  return kit::test::startGame(scene, number::registerScenes, {seed, frameDelta});
}

using kit::test::sound;

// A test with one number scene open and a finger on it.
template <const std::string& Scene>
struct SceneTest : ::testing::Test {
  std::unique_ptr<pf::test::Harness> h;
  std::unique_ptr<pf::test::PointerDriver> finger;
  void SetUp() override {
    h = start(Scene);
    finger = std::make_unique<pf::test::PointerDriver>(h->engine());
  }
};

}  // namespace numbertest
