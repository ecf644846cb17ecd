#pragma once
// Dev side: the Andika glyph of a tracing shape as an item-sized alpha picture, placed the way the
// item's fill picture is (for the preview tool and the glyph test).
#include <SDL_ttf.h>

#include <vector>

#include "platform/core/math.h"
#include "tracing/TracingShapes.h"

inline constexpr const char* kTracingFontPath = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";

// Opens the font at the fill picture's size (nullptr on failure; initialises SDL_ttf).
TTF_Font* OpenTracingFont(const char* path = kTracingFontPath);

// kTracingItemTexels squared texels, row 0 at the bottom; only alpha carries the glyph.
std::vector<pf::Color32> RenderTracingGlyph(TTF_Font* font, const TracingShape& shape);
