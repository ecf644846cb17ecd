// The settings file's JSON on any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/io/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pf::Settings settings;
  settings.loadText(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
