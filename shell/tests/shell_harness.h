#pragma once
// Boots the app's shell scenes on the generated assets, with a data folder the test chooses.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/host/host.h"
#include "platform/testing/harness.h"
#include "shell/GameManager.h"
#include "shell/ShellScenes.h"

namespace shelltest {

// A data folder of this process's own: ctest runs the cases of one binary in parallel processes.
inline std::string freshDataDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("playroom-shell-" + name + "-" + std::to_string(static_cast<long>(::getpid())));
  std::filesystem::remove_all(dir);
  return dir.string();
}

// One process start of the app: the per-process counters start at zero.
inline std::unique_ptr<pf::test::Harness> startApp(const std::string& dataDir, uint64_t seed = 1) {
  GameManager::gameLoadTimes = 0;
  pf::EngineConfig cfg;
  cfg.persistentDataPath = dataDir;
  cfg.readOnlyDataPath = PLAYROOM_TEST_ASSETS;
  auto h = std::make_unique<pf::test::Harness>(seed, cfg);
  pf::host::connect(h->engine());
  shell::registerScenes(h->world());
  h->load(shell::kStartScene);
  return h;
}

}  // namespace shelltest
