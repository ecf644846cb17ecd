/*
 * Draws one glyph with SDL_ttf and copies its alpha into a square item-sized picture whose rows
 * run upwards. Pixels are copied one to one without scaling, so the font has to come from
 * OpenTracingFont, which picks the size that matches the texel grid.
 */
#include "tracing/tools/GlyphRaster.h"

#include <cmath>

TTF_Font* OpenTracingFont(const char* path) {
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  return TTF_OpenFont(path, static_cast<int>(std::lround(kTracingUnitsPerEm * kTracingTexelsPerUnit)));
}

std::vector<pf::Color32> RenderTracingGlyph(TTF_Font* font, const TracingShape& shape) {
  constexpr int N = kTracingItemTexels;
  std::vector<pf::Color32> out(size_t(N) * N, pf::Color32{0, 0, 0, 0});
  SDL_Surface* s = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(shape.glyph), SDL_Color{0, 0, 0, 255});
  // A glyph that cannot be rendered or converted yields a fully transparent picture, not an error.
  if (!s) return out;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!c) return out;
  int minx = 0, maxx = 0;
  TTF_GlyphMetrics32(font, static_cast<Uint32>(shape.glyph), &minx, &maxx, nullptr, nullptr, nullptr);
  const float pxPerFontUnit = kTracingUnitsPerEm * kTracingTexelsPerUnit / 2048.f;
  // Surface column of the glyph origin: SDL_ttf puts the origin at column 0 unless minx < 0.
  const float originCol = minx < 0 ? float(-minx) : 0.f;
  // The middle of the advance, converted from font units to pixels, is what lands on column N / 2.
  const float centreCol = originCol + shape.advance / 2 * pxPerFontUnit;
  const int ascent = TTF_FontAscent(font);
  const float baselineRow = N / 2.f + kTracingBaselineY * kTracingTexelsPerUnit;  // from the bottom
  for (int sy = 0; sy < c->h; ++sy)
    for (int sx = 0; sx < c->w; ++sx) {
      const uint8_t* px = static_cast<const uint8_t*>(c->pixels) + sy * c->pitch + sx * 4;
      if (px[3] == 0) continue;
      int x = static_cast<int>(std::lround(sx - centreCol + N / 2.f));
      // Surface rows run down and picture rows run up: sy = ascent - 1, the last row above the
      // baseline, maps to baselineRow itself, and each further row down maps one lower.
      int y = static_cast<int>(std::lround(baselineRow + (ascent - sy) - 1));
      if (x >= 0 && x < N && y >= 0 && y < N) out[x + size_t(y) * N] = {0, 0, 0, px[3]};
    }
  SDL_FreeSurface(c);
  return out;
}
