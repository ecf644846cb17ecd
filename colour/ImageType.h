#pragma once
// Paint modes of the texture painters (colouring book and tracing game).
#include <cstdint>

enum ImageType : std::int32_t {
  colorImage = 0,    // paint the pen colour
  stickerImage = 1,  // paint a prepared colour per texel (glitter, pattern)
  Eraser = 2,
  Stencil = 3,
  GlowDraw = 4,
};
