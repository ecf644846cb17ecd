#pragma once
// Starts a number scene as a child reaches it, on the generated assets.
#include <memory>
#include <string>

#include "number/NumberScenes.h"
#include "number/NumberScript.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"
#include "shell/testing/GameTest.h"

namespace numbertest {

inline std::unique_ptr<pf::test::Harness> start(const std::string& scene, uint64_t seed = 1,
                                                  double frameDelta = 1.0 / 60.0) {
  kit::test::GameStart options;
  options.seed = seed;
  options.frameDelta = frameDelta;
  return kit::test::startGame(scene, number::registerScenes, options);
}

inline SoundManager& sound() { return *SoundManager::instance; }

}  // namespace numbertest
