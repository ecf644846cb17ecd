#pragma once
// The texel side of the half-colour pictures: a region is every pixel of one exact colour whose
// green and blue equal a palette entry's and whose red lies up to colorOffset - 1 below it.
// Hiding turns region pixels all but transparent; a right tap on a counted, hidden region brings
// its pixels back. Texels are W x H RGBA, row by row from the bottom row: index x + y * W.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

// The palette text: pieces between commas, no trimming, empty pieces kept. A piece that is not
// an HTML colour gives an empty entry, which matches no pixel.
std::vector<std::optional<pf::Color32>> parseHalfColorPalette(const std::string& text);

class HalfColorRegions {
 public:
  enum class Tap {
    Nothing,  // an opaque pixel, or one of no counted, hidden region
    Wrong,    // a hidden region of another family than the chosen colour's
    Right,    // a hidden region of the chosen colour's family
  };

  // The picture's texels, W x H; the count and the filled regions start again. Throws
  // std::invalid_argument on a size mismatch.
  void setPicture(int width, int height, std::vector<pf::Color32> pixels);

  // Hides every region pixel (alpha alfaCode) and counts the regions: each exact opaque colour
  // of a palette family once, however many entries match it. Opaque black, white and the pink
  // never belong to a region.
  void MakeHalfColor();

  // Judges a tap on `texel` (clamped into the picture) against selectedColor; sets lastPos and
  // tappedPixelColor.
  Tap judge(int x, int y);

  // Brings the last judged region back (every hidden pixel of its colour opaque) and counts
  // it; false when that region was not a counted, hidden one (nothing changes then).
  bool FillColor();

  // Whether a pixel colour takes part in no region whatever the palette holds.
  static bool alwaysShown(pf::Color32 c);
  // Whether `c` belongs to the family of the entry (red within colorOffset - 1 below its own).
  bool inFamily(pf::Color32 c, pf::Color32 entry) const;
  // All regions are back.
  bool complete() const { return numberOfColorblockToFill > 0 && colorFillCounter == numberOfColorblockToFill; }

  pf::Color32 selectedColor{0, 0, 0, 0};
  int numberOfColorblockToFill = 0;
  std::vector<std::optional<pf::Color32>> allColor;
  std::vector<pf::Color32> m_Colors;
  pf::Color32 tappedPixelColor{0, 0, 0, 0};
  struct Texel {
    int x = 0, y = 0;
  } lastPos;
  int w = 0, h = 0;
  int colorOffset = 10;
  std::uint8_t alfaCode = 5;
  std::vector<pf::Color32> differentNumberOfColor;
  int colorFillCounter = 0;

 private:
  // The counted region whose colour a hidden pixel has, or -1.
  int regionOf(pf::Color32 hidden) const;
  std::vector<bool> filled_;  // parallel to differentNumberOfColor
};
