#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "options.h"
#include "runner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = playroom::parseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "playroom: %s\n%s", parsed.error.c_str(), playroom::usage());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(playroom::usage(), stdout);
    return 0;
  }
  try {
    return playroom::run(parsed.options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "playroom: fatal error: %s\n", e.what());
    return 1;
  }
}
