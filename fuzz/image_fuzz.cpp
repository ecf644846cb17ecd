// The decoder of pictures from outside (web, bundles, cache) on any bytes: a picture it gives is
// within the size cap and holds all its pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto image = pf::decodeImage(std::string_view(reinterpret_cast<const char*>(data), size));
  if (image && (image->width <= 0 || image->height <= 0 || image->width > pf::kMaxPictureSide ||
                image->height > pf::kMaxPictureSide ||
                image->rgba.size() != static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4))
    std::abort();
  return 0;
}
