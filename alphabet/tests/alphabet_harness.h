#pragma once
// Starts the app's persistent services, then an alphabet scene, on the generated assets; reads
// the log and finds what the tests look at.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "alphabet/AlphabetScenes.h"
#include "alphabet/AlphabetScript.h"
#include "platform/host/host.h"
#include "platform/input/testing/input_harness.h"
#include "platform/testing/harness.h"
#include "shell/GameManager.h"
#include "shell/ShellScenes.h"
#include "shell/SoundManager.h"

namespace alphabettest {

inline std::unique_ptr<pf::test::Harness> start(const std::string& scene, uint64_t seed = 1,
                                                double frameDelta = 1.0 / 60.0) {
  GameManager::gameLoadTimes = 0;
  pf::EngineConfig cfg;
  // Per process: ctest runs the cases of one binary in parallel processes.
  auto dir = std::filesystem::temp_directory_path() /
             ("playroom-alphabet-" + scene + "-" + std::to_string(static_cast<long>(::getpid())));
  std::filesystem::remove_all(dir);
  cfg.persistentDataPath = dir.string();
  cfg.readOnlyDataPath = PLAYROOM_TEST_ASSETS;
  cfg.fixedFrameDelta = frameDelta;
  auto h = std::make_unique<pf::test::Harness>(seed, cfg);
  pf::host::connect(h->engine());
  shell::registerScenes(h->world());
  alphabet::registerScenes(h->world());
  h->load(shell::kStartScene);
  h->step();
  if (!scene.empty()) {
    h->load(scene);
    h->step();
  }
  return h;
}

// Error lines of the log, but for the shell's advert stand-ins (they log impressions as errors).
inline std::string errorLines(pf::test::Harness& h) {
  std::string out, line;
  std::istringstream in(h.logText());
  while (std::getline(in, line))
    if (line.find(" error ") != std::string::npos && line.find("loading ads") == std::string::npos &&
        line.find("USD") == std::string::npos)
      out += line + "\n";
  return out;
}

// Warning lines of the log (an animator parameter that does not exist, a missing picture, ...).
inline std::string warningLines(pf::test::Harness& h) {
  std::string out, line;
  std::istringstream in(h.logText());
  while (std::getline(in, line))
    if (line.find(" warning ") != std::string::npos) out += line + "\n";
  return out;
}

inline GameData& data() { return GameManager::instance->gameData; }
inline SoundManager& sound() { return *SoundManager::instance; }

// Whether any effect source of the sound service plays `clip`.
inline bool sfxPlays(const pf::AudioClipPtr& clip) {
  SoundManager& s = sound();
  for (auto* src : {s.asForAnySFX1.get(), s.asForAnySFX2.get(), s.asForAnySFX3.get(), s.asForAnySFX4.get(),
                    s.asForAnySFX5.get(), s.asForAnySFX6.get(), s.asForAnySFX7.get()})
    if (src && src->isPlaying() && src->clip() == clip) return true;
  return false;
}

}  // namespace alphabettest
