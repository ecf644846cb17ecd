#pragma once
// Starts a music scene through the shared game start; finds what the tests look at.
#include <memory>
#include <string>

#include "music/MusicScenes.h"
#include "platform/audio/source.h"
#include "platform/core/world.h"
#include "platform/testing/harness.h"
#include "shell/SoundManager.h"
#include "shell/testing/GameTest.h"

namespace musictest {

inline std::unique_ptr<pf::test::Harness> start(const std::string& scene, uint64_t seed = 1,
                                                  double frameDelta = 1.0 / 60.0) {
  return kit::test::startGame(scene, music::registerScenes, {seed, frameDelta});
}

using kit::test::sound;

using kit::test::sfxPlays;

}  // namespace musictest
