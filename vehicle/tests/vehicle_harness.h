#pragma once
// Starts a vehicle scene as a child reaches it, on the generated assets.
#include <memory>
#include <string>

#include "shell/GameManager.h"
#include "shell/SoundManager.h"
#include "shell/testing/GameTest.h"
#include "vehicle/VehicleScenes.h"
#include "vehicle/VehicleScript.h"

namespace vehicletest {

inline std::unique_ptr<pf::test::Harness> start(const std::string& scene, uint64_t seed = 1,
                                                  double frameDelta = 1.0 / 60.0) {
  return kit::test::startGame(scene, vehicle::registerScenes, {seed, frameDelta});
}

// Loads the running scene afresh, straight and not by the road, so a test can time its start.
inline void restartScene(pf::test::Harness& h) {
  h.world().loadSceneNow(h.world().activeSceneName());
  h.step(1);
}

using kit::test::sound;

inline void wait(pf::test::Harness& h, double seconds) { h.engine().stepSeconds(seconds); }

}  // namespace vehicletest
