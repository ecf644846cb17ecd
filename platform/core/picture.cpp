#include "picture.h"

#include <climits>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>
#include <stb_image.h>

namespace pf {

namespace {
// The decoder libraries read many more formats; only these two may reach them.
constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8);
constexpr std::string_view kJpeg("\xff\xd8\xff", 3);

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

// JPEG goes through libjpeg: the other decoder library reads tables a picture never
// defined from uninitialised memory. Its errors jump back here; nothing with a destructor lives
// in the frames between.
struct JpegErrors {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Scans a progressive picture may have: real ones have about ten; each scan walks every block
// again, so thousands of tiny ones make a few kilobytes take minutes.
constexpr int kMaxJpegScans = 500;

[[noreturn]] void jpegFails(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  info->err->format_message(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Warnings are data damaged or cut short, decoded on as grey blocks: refused like errors, but
// for stray bytes between segments, which real cameras write.
void jpegWarns(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code != JWRN_EXTRANEOUS_DATA) jpegFails(info);
}

void jpegCountsScans(j_common_ptr info) {
  auto* d = reinterpret_cast<j_decompress_ptr>(info);
  if (d->is_decompressor && d->input_scan_number > kMaxJpegScans) {
    std::snprintf(reinterpret_cast<JpegErrors*>(info->err)->message, JMSG_LENGTH_MAX, "more than %d scans",
                  kMaxJpegScans);
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
  }
}

// Reads the header, and the pixels into out when it is given; false with the library's reason.
bool readJpeg(std::string_view bytes, int* width, int* height, std::vector<uint8_t>* out, char* why) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  jpeg_progress_mgr progress{};
  info.err = jpeg_std_error(&errors.mgr);
  errors.mgr.error_exit = jpegFails;
  errors.mgr.emit_message = jpegWarns;
  if (setjmp(errors.jump)) {
    std::memcpy(why, errors.message, JMSG_LENGTH_MAX);
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  progress.progress_monitor = jpegCountsScans;
  info.progress = &progress;
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  *width = static_cast<int>(info.image_width);
  *height = static_cast<int>(info.image_height);
  if (out && *width > 0 && *height > 0 && *width <= kMaxPictureSide && *height <= kMaxPictureSide) {
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const size_t stride = static_cast<size_t>(*width) * 4;
    out->resize(stride * static_cast<size_t>(*height));
    while (info.output_scanline < info.output_height) {
      JSAMPROW row = out->data() + stride * info.output_scanline;
      jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
  }
  jpeg_destroy_decompress(&info);
  return true;
}
}  // namespace

std::optional<PictureSize> probeImage(std::string_view bytes, std::string* error) {
  auto refuseSize = [error](const std::string& why) { return refuse<PictureSize>(error, why); };
  if (!startsWith(bytes, kPng) && !startsWith(bytes, kJpeg)) return refuseSize("not a PNG or JPEG picture");
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return refuseSize("picture too large");
  int w = 0, h = 0, n = 0;
  if (startsWith(bytes, kJpeg)) {
    char why[JMSG_LENGTH_MAX];
    if (!readJpeg(bytes, &w, &h, nullptr, why)) return refuseSize(std::string("not a PNG or JPEG picture (") + why + ")");
  } else if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &w,
                                    &h, &n)) {
    return refuseSize(std::string("not a PNG or JPEG picture (") + stbi_failure_reason() + ")");
  }
  if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide)
    return refuseSize("picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is larger than " +
                      std::to_string(kMaxPictureSide) + " x " + std::to_string(kMaxPictureSide));
  if (startsWith(bytes, kPng) && !pngChunksFit(bytes)) return refuseSize("PNG chunk runs past the end of the picture");
  return PictureSize{w, h};
}

std::optional<DecodedImage> decodeImage(std::string_view bytes, std::string* error) {
  if (!probeImage(bytes, error)) return std::nullopt;
  if (startsWith(bytes, kJpeg)) {
    DecodedImage img;
    char why[JMSG_LENGTH_MAX];
    if (!readJpeg(bytes, &img.width, &img.height, &img.rgba, why))
      return refuse(error, std::string("damaged JPEG picture (") + why + ")");
    return img;
  }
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
