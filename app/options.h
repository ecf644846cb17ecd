#pragma once
// Command-line options of the playroom runner.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace playroom {

struct Options {
  bool headless = false;
  std::string dataDir;
  std::string assetsDir;
  uint64_t seed = 1;
  std::string scene;
  std::optional<double> seconds;
  std::optional<long long> frames;
  double dt = 1.0 / 60.0;
  std::string screenshot;
  std::vector<std::pair<std::string, std::string>> settings;
  bool tour = false;
  double tourSeconds = 3.0;
  std::string screenshotDir;
  bool help = false;
  bool verbose = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was good
};

ParseResult parseOptions(const std::vector<std::string>& args);
const char* usage();

}  // namespace playroom
