#pragma once
// Text turned into textures with SDL_ttf: white glyphs on transparent texels, tinted when drawn.
// Textures are cached per font, pixel size, wrap width, alignment and string.
#include <memory>
#include <string>

#include "platform/render/texture.h"

namespace pf::ui {

enum class HAlign { Left, Center, Right };

// A font name ("Andika", "Andika-Bold", "DejaVuSans", ...) or a path to a font file, as a
// file path; empty (and an error line, once per name) when no such font is installed.
std::string fontPath(const std::string& font);

// The text drawn at `pixelSize`, wrapped at `wrapWidth` pixels (0: only at line breaks).
// Null for an empty string or a missing font.
std::shared_ptr<Texture> textTexture(const std::string& font, int pixelSize, const std::string& text,
                                     int wrapWidth = 0, HAlign align = HAlign::Left);

// Cached text textures (for tests and diagnostics).
size_t textCacheSize();
// Drops every cached texture (the UI system does at engine shutdown, while GL is still open).
void clearTextCache();

}  // namespace pf::ui
