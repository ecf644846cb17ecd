#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "options.h"
#include "runner.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Blocks of pictures, frames and sounds (256 KiB and up) get their own mappings, so each goes
  // back to the system when freed. Left to itself glibc raises this bound after the first such
  // free and then keeps the next pictures in the heap, which a scene rarely gives back whole.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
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
