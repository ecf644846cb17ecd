#include "picture.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include <stb_image.h>

namespace pf {

namespace {
bool startsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.size() >= prefix.size() && std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

// The decoder library grows its buffer to a PNG chunk's declared length before reading the chunk,
// so a few bytes declaring a 2 GiB chunk allocate 2 GiB: every chunk must lie inside the bytes.
bool pngChunksFit(std::string_view bytes) {
  size_t at = 8;
  while (at < bytes.size()) {
    if (bytes.size() - at < 12) return false;  // a chunk cut short
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    const uint64_t length = (uint64_t{p[0]} << 24) | (uint64_t{p[1]} << 16) | (uint64_t{p[2]} << 8) | p[3];
    if (length > bytes.size() - at - 12) return false;
    if (std::memcmp(p + 4, "IEND", 4) == 0) break;
    at += 12 + length;
  }
  return true;
}

template <class T = DecodedImage> std::optional<T> refuse(std::string* error, const std::string& why) {
  if (error) *error = why;
  return std::nullopt;
}
}  // namespace

std::optional<PictureSize> probeImage(std::string_view bytes, std::string* error) {
  // The decoder library reads many more formats; only these two may reach it.
  static constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8);
  static constexpr std::string_view kJpeg("\xff\xd8\xff", 3);
  auto refuseSize = [error](const std::string& why) { return refuse<PictureSize>(error, why); };
  if (!startsWith(bytes, kPng) && !startsWith(bytes, kJpeg)) return refuseSize("not a PNG or JPEG picture");
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return refuseSize("picture too large");
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_memory(data, static_cast<int>(bytes.size()), &w, &h, &n))
    return refuseSize(std::string("not a PNG or JPEG picture (") + stbi_failure_reason() + ")");
  if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide)
    return refuseSize("picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is larger than " +
                      std::to_string(kMaxPictureSide) + " x " + std::to_string(kMaxPictureSide));
  if (startsWith(bytes, kPng) && !pngChunksFit(bytes)) return refuseSize("PNG chunk runs past the end of the picture");
  return PictureSize{w, h};
}

std::optional<DecodedImage> decodeImage(std::string_view bytes, std::string* error) {
  if (!probeImage(bytes, error)) return std::nullopt;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  int w = 0, h = 0, n = 0;
  stbi_uc* px = stbi_load_from_memory(data, size, &w, &h, &n, 4);
  if (!px) return refuse(error, std::string("not a PNG or JPEG picture (") + stbi_failure_reason() + ")");
  DecodedImage img;
  img.width = w;
  img.height = h;
  img.rgba.assign(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(px);
  return img;
}

}  // namespace pf
