#pragma once
// Picture decoding for bytes from anywhere (the data folder, bundles, the cache, the web):
// PNG or JPEG only, told apart by their signature, and refused above a size before any pixel
// is allocated.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

// Decoded pixels: RGBA, 8 bits a channel, rows from the top.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  bool empty() const { return width <= 0 || height <= 0; }
};

// Widest and tallest picture that decodes.
constexpr int kMaxPictureSide = 4096;

// The size of a PNG or JPEG picture from its header, with the same checks as decodeImage makes
// before decoding; nothing (and a reason) when decodeImage would refuse it on them.
struct PictureSize {
  int width = 0;
  int height = 0;
};
std::optional<PictureSize> probeImage(std::string_view bytes, std::string* error = nullptr);

// PNG or JPEG bytes to pixels; nothing (and a reason) when the bytes are not such a picture or
// it is larger than kMaxPictureSide either way.
std::optional<DecodedImage> decodeImage(std::string_view bytes, std::string* error = nullptr);

}  // namespace pf
