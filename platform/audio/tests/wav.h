/*
 * Assembles WAV bytes for tests from header fields that are written as given, without checking
 * them against each other, so that a test can also build a file that lies about itself. The put
 * helpers write little-endian on any host.
 */
#pragma once
// Builds WAV files in memory for tests.
#include <cstdint>
#include <string>
#include <vector>

namespace pf::test {

inline void put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>((v >> 8) & 0xff);
}
inline void put32(std::string& s, uint32_t v) {
  put16(s, v & 0xffff);
  put16(s, v >> 16);
}

struct WavFormat {
  uint32_t tag = 1;  // 1 PCM, 3 float, 0xFFFE extensible
  uint32_t subTag = 1;
  uint32_t channels = 1;
  uint32_t rate = 8000;
  uint32_t bits = 16;
  int32_t blockAlign = -1;  // -1: the right one
};

// A RIFF file with the given sample bytes; `extra` chunks go between fmt and data.
inline std::string wavFile(const WavFormat& f, const std::string& sampleBytes, const std::string& extra = {},
                           int64_t claimedDataSize = -1) {
  std::string fmt;
  // With -1 the size is derived: 2 channels of 16 bits make 4 bytes a frame.
  uint32_t block = f.blockAlign >= 0 ? static_cast<uint32_t>(f.blockAlign) : f.channels * f.bits / 8;
  put16(fmt, f.tag);
  put16(fmt, f.channels);
  put32(fmt, f.rate);
  put32(fmt, f.rate * block);
  put16(fmt, block);
  put16(fmt, f.bits);
  if (f.tag == 0xFFFE) {
    // The extension that follows is 22 bytes: 2 + 4 + 2 + 14.
    put16(fmt, 22);
    put16(fmt, f.bits);
    put32(fmt, 0);
    put16(fmt, f.subTag);
    // The length is passed because the bytes contain zeros, where a plain C string would end.
    fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  }
  std::string body = "WAVE";
  body += "fmt ";
  put32(body, static_cast<uint32_t>(fmt.size()));
  body += fmt;
  body += extra;
  body += "data";
  put32(body, claimedDataSize >= 0 ? static_cast<uint32_t>(claimedDataSize)
                                   : static_cast<uint32_t>(sampleBytes.size()));
  body += sampleBytes;
  std::string out = "RIFF";
  // Counts everything after this field, "WAVE" included.
  put32(out, static_cast<uint32_t>(body.size()));
  return out + body;
}

inline std::string pcm16(const std::vector<int16_t>& v) {
  std::string s;
  for (int16_t x : v) put16(s, static_cast<uint16_t>(x));
  return s;
}

}  // namespace pf::test
