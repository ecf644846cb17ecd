#pragma once
// Compares a drawn frame with a stored PNG. With PLAYROOM_UPDATE_GOLDEN set (or no stored picture
// yet) the frame is written as the new picture instead.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/core/files.h"
#include "platform/render/texture.h"

namespace pf::test {

struct GoldenResult {
  bool ok = false;
  std::string message;  // why it failed
};

// Texels whose largest channel difference exceeds `tolerance` count as off; at most
// `maxOffFraction` of them may be. A failing frame is written beside the folder as NAME.actual.png.
inline GoldenResult compareWithGolden(const Texture& frame, const std::string& dir, const std::string& name,
                                      int tolerance = 3, double maxOffFraction = 1.0 / 200) {
  std::string path = dir + "/" + name + ".png";
  auto stored = fs::readFile(path);
  bool update = std::getenv("PLAYROOM_UPDATE_GOLDEN") != nullptr;
  if (update || !stored) {
    if (!fs::writeFileAtomic(path, frame.encodeToPNG())) return {false, "cannot write " + path};
    if (update) return {true, ""};
    return {false, "golden written, check it by eye: " + path};
  }
  auto want = Texture::decode(*stored);
  if (!want) return {false, "cannot decode " + path};
  if (want->width() != frame.width() || want->height() != frame.height()) return {false, name + ": size differs"};
  const auto& a = frame.getPixels32();
  const auto& b = want->getPixels32();
  size_t off = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    int d = std::max({std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b),
                      std::abs(a[i].a - b[i].a)});
    if (d > tolerance) ++off;
  }
  if (static_cast<double>(off) <= maxOffFraction * static_cast<double>(a.size())) return {true, ""};
  fs::writeFileAtomic(dir + "/../" + name + ".actual.png", frame.encodeToPNG());
  return {false, name + ": " + std::to_string(off) + " texels differ"};
}

}  // namespace pf::test
