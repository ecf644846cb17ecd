// The in-house advert list line on any text: a line it accepts names a picture file that stays
// inside the cache folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/io/files.h"
#include "shell/InHouseList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto line = parseInHouseList(std::string(reinterpret_cast<const char*>(data), size), ".png");
  if (line && !pf::io::isSafeFileName(line->appId + ".png")) std::abort();
  return 0;
}
