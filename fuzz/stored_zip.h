/*
 * Each entry's local header, name and bytes go into one buffer while a second collects the
 * matching directory entries; the directory and an end record are then appended, so a reader can
 * find every file from the end. Sizes and checksums are worked out before each header, so nothing
 * is patched afterwards.
 */
#pragma once
// A zip archive of uncompressed entries, built in memory.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <zlib.h>

namespace fuzzing {

inline std::string storedZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string out, central;
  // Appends the low bytes of v, lowest first, as zip fields need: put(s, 0x1234, 2) adds 0x34,
  // then 0x12.
  auto put = [](std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  for (const auto& [name, bytes] : entries) {
    // Taken before the header is written, because the directory entry must point at the header's
    // first byte; the first entry gets 0.
    const uint32_t offset = static_cast<uint32_t>(out.size());
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    const uint32_t size = static_cast<uint32_t>(bytes.size());
    put(out, 0x04034b50, 4);  // local header
    put(out, 20, 2), put(out, 0, 2), put(out, 0, 2), put(out, 0, 2), put(out, 0, 2);
    put(out, crc, 4), put(out, size, 4), put(out, size, 4);
    put(out, static_cast<uint32_t>(name.size()), 2), put(out, 0, 2);
    out += name;
    out += bytes;
    put(central, 0x02014b50, 4);  // central directory entry
    put(central, 20, 2), put(central, 20, 2), put(central, 0, 2), put(central, 0, 2), put(central, 0, 2);
    put(central, 0, 2), put(central, crc, 4), put(central, size, 4), put(central, size, 4);
    put(central, static_cast<uint32_t>(name.size()), 2), put(central, 0, 2), put(central, 0, 2);
    put(central, 0, 2), put(central, 0, 2), put(central, 0, 4), put(central, offset, 4);
    central += name;
  }
  const uint32_t centralAt = static_cast<uint32_t>(out.size());
  out += central;
  put(out, 0x06054b50, 4);  // end of central directory
  put(out, 0, 2), put(out, 0, 2);
  put(out, static_cast<uint32_t>(entries.size()), 2), put(out, static_cast<uint32_t>(entries.size()), 2);
  put(out, static_cast<uint32_t>(central.size()), 4), put(out, centralAt, 4), put(out, 0, 2);
  return out;
}

}  // namespace fuzzing
