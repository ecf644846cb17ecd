#pragma once
// The shared game-test start, then an alphabet scene loaded at once (so a test sees it from its
// first frame); helpers for the log and the sound service.
#include <memory>
#include <sstream>
#include <string>

#include "alphabet/AlphabetScenes.h"
#include "alphabet/AlphabetScript.h"
#include "platform/input/testing/input_harness.h"
#include "platform/testing/harness.h"
#include "shell/Constant.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"
#include "shell/testing/GameTest.h"

namespace alphabettest {

// The app up on the Alphabet menu by the road, then `scene` (when given) loaded directly.
inline std::unique_ptr<pf::test::Harness> start(const std::string& scene, uint64_t seed = 1,
                                                  double frameDelta = 1.0 / 60.0) {
  kit::test::GameStart options;
  options.seed = seed;
  options.frameDelta = frameDelta;
  options.dataDir = kit::test::freshDataDir("alphabet-" + (scene.empty() ? std::string("menu") : scene));
  auto h = kit::test::startGame(Constant::ALPHABETMENU, alphabet::registerScenes, options);
  if (!scene.empty()) {
    h->load(scene);
    h->step();
  }
  return h;
}

using kit::test::errorLines;

// Warning lines of the log (an animator parameter that does not exist, a missing picture, ...).
inline std::string warningLines(pf::test::Harness& h) {
  std::string out, line;
  std::istringstream in(h.logText());
  while (std::getline(in, line))
    if (line.find(" warning ") != std::string::npos) out += line + "\n";
  return out;
}

inline GameData& data() { return GameManager::instance->gameData; }
using kit::test::sound;

using kit::test::sfxPlays;

}  // namespace alphabettest
