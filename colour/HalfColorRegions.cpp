/*
 * Hides the palette-coloured parts of a picture and brings them back tap by tap. The order
 * matters: fill allColor, call setPicture, then MakeHalfColor, and for a tap judge followed by
 * FillColor, which works on the pixel judge remembered. Alpha carries the state of a region pixel,
 * alfaCode for hidden and 255 for shown, while the colour list and filled_ say which regions count
 * and which are done.
 */
#include "colour/HalfColorRegions.h"

#include <algorithm>
#include <stdexcept>

// Entries keep the place of their piece in the text: "#ff0000,,x" gives one colour and two empty
// entries, and an empty text still gives one entry.
std::vector<std::optional<pf::Color32>> parseHalfColorPalette(const std::string& text) {
  std::vector<std::optional<pf::Color32>> out;
  size_t from = 0;
  for (;;) {
    const size_t comma = text.find(',', from);
    const std::string piece = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    pf::Color c;
    if (pf::parseHtmlColor(piece.c_str(), c))
      out.emplace_back(pf::Color32(c));
    else
      out.emplace_back(std::nullopt);
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return out;
}

void HalfColorRegions::setPicture(int width, int height, std::vector<pf::Color32> pixels) {
  // Both checks come before any member changes, so a throw leaves the previous picture whole.
  if (width <= 0 || height <= 0) throw std::invalid_argument("half-colour picture: size must be positive");
  if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    throw std::invalid_argument("half-colour picture: texel count does not match the size");
  w = width;
  h = height;
  m_Colors = std::move(pixels);
  colorFillCounter = 0;
  numberOfColorblockToFill = 0;
  differentNumberOfColor.clear();
  filled_.clear();
}

bool HalfColorRegions::alwaysShown(pf::Color32 c) {
  return c == pf::Color32{0, 0, 0, 255} || c == pf::Color32{255, 255, 255, 255} || c == pf::Color32{252, 146, 190, 255};
}

// With an entry red of 232 and colorOffset 10, reds 223 to 232 belong; 222 is 10 below and does
// not.
bool HalfColorRegions::inFamily(pf::Color32 c, pf::Color32 entry) const {
  if (c.g != entry.g || c.b != entry.b) return false;
  const int below = static_cast<int>(entry.r) - static_cast<int>(c.r);
  return below >= 0 && below < colorOffset;
}

void HalfColorRegions::MakeHalfColor() {
  // Pictures hold long runs of one colour: the last pixel's verdict serves the next alike.
  bool haveLast = false, lastMatched = false;
  pf::Color32 last{};
  for (pf::Color32& c : m_Colors) {
    if (!haveLast || !(c == last)) {
      // Taken before the alpha below changes, so the next pixel is compared with the original
      // colour.
      last = c;
      haveLast = true;
      lastMatched = false;
      if (!alwaysShown(c))
        for (const auto& entry : allColor)
          if (entry && inFamily(c, *entry)) {
            lastMatched = true;
            break;
          }
      // A partly transparent pixel of a family is hidden too, but starts no region of its own.
      if (lastMatched && c.a == 255 &&
          std::find(differentNumberOfColor.begin(), differentNumberOfColor.end(), c) == differentNumberOfColor.end()) {
        differentNumberOfColor.push_back(c);
        filled_.push_back(false);
        ++numberOfColorblockToFill;
      }
    }
    if (lastMatched) c.a = alfaCode;
  }
}

int HalfColorRegions::regionOf(pf::Color32 hidden) const {
  if (hidden.a != alfaCode) return -1;
  // Alpha is left out of the comparison because the list holds the opaque colours while the pixel
  // now carries alfaCode.
  for (size_t i = 0; i < differentNumberOfColor.size(); ++i) {
    const pf::Color32 r = differentNumberOfColor[i];
    if (r.r == hidden.r && r.g == hidden.g && r.b == hidden.b) return filled_[i] ? -1 : static_cast<int>(i);
  }
  return -1;
}

HalfColorRegions::Tap HalfColorRegions::judge(int x, int y) {
  if (m_Colors.empty()) return Tap::Nothing;
  lastPos = {std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)};
  tappedPixelColor = m_Colors[static_cast<size_t>(lastPos.y) * static_cast<size_t>(w) + static_cast<size_t>(lastPos.x)];
  if (tappedPixelColor.a == 255) return Tap::Nothing;
  // Only a region counted when the picture was hidden can be filled: a transparent pixel, or a
  // hidden colour that was never counted, would fill pixels that end no region.
  if (regionOf(tappedPixelColor) < 0) return Tap::Nothing;
  const int sr = selectedColor.r, tr = tappedPixelColor.r;
  const bool right = tappedPixelColor.g == selectedColor.g && tappedPixelColor.b == selectedColor.b &&
                     sr - colorOffset < tr && tr <= sr;
  return right ? Tap::Right : Tap::Wrong;
}

// Once filled, a region gives -1 from regionOf, so a repeated call changes nothing and
// colorFillCounter counts each region once.
bool HalfColorRegions::FillColor() {
  const int region = regionOf(tappedPixelColor);
  if (region < 0) return false;
  filled_[static_cast<size_t>(region)] = true;
  ++colorFillCounter;
  for (pf::Color32& c : m_Colors)
    if (c == tappedPixelColor) c.a = 255;
  return true;
}
