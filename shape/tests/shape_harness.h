#pragma once
// Starts a shape scene as a child reaches it, and small helpers the shape tests share.
#include <memory>
#include <string>

#include "platform/input/testing/input_harness.h"
#include "shape/ShapeScenes.h"
#include "shape/ShapeScript.h"
#include "shell/Constant.h"
#include "shell/GameManager.h"
#include "shell/InGameNavigation.h"
#include "shell/SoundManager.h"
#include "shell/testing/GameTest.h"

namespace shapetest {

inline std::unique_ptr<pf::test::Harness> start(const std::string& scene, uint64_t seed = 1,
                                                  double frameDelta = 1.0 / 60.0) {
  return kit::test::startGame(scene, shape::registerScenes, {seed, frameDelta});
}

using kit::test::sfxPlays;

using kit::test::cheering;

}  // namespace shapetest
