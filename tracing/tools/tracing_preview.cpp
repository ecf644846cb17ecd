// Dev tool: draws every tracing shape over its Andika glyph and paints the glyph's mask with the
// item's brush at every point, so gaps and stray points show. Usage:
//   tracing_preview OUT_DIR [FONT_FILE]
// Writes OUT_DIR/<picture name>.png per shape and OUT_DIR/sheet_numbers.png,
// OUT_DIR/sheet_letters.png; prints the share of the glyph each shape leaves unpainted.
#include <SDL_ttf.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tracing/TracingPaint.h"
#include "tracing/TracingShapes.h"
#include "tracing/tools/GlyphRaster.h"

namespace {

constexpr int N = kTracingItemTexels;
using Image = std::vector<pf::Color32>;  // N x N, row 0 at the bottom

// Colours repeat after five strokes, so stroke 5 looks like stroke 0.
pf::Color32 strokeColour(size_t i) {
  static const pf::Color32 c[] = {{220, 30, 30, 255}, {30, 110, 230, 255}, {20, 160, 60, 255},
                                  {200, 120, 0, 255}, {150, 40, 200, 255}};
  return c[i % 5];
}

// Clips to the picture, which lets disc and line run over the edges without checks of their own.
void put(Image& img, int x, int y, pf::Color32 c) {
  if (x >= 0 && x < N && y >= 0 && y < N) img[x + size_t(y) * N] = c;
}

// Fills the texels whose distance from the centre lies between inner and r. The default of -1 is
// below every distance, so it gives a full disc.
void disc(Image& img, pf::Vec2 centre, float r, pf::Color32 c, float inner = -1) {
  for (int y = int(centre.y - r); y <= int(centre.y + r) + 1; ++y)
    for (int x = int(centre.x - r); x <= int(centre.x + r) + 1; ++x) {
      float d = std::hypot(x - centre.x, y - centre.y);
      if (d <= r && d >= inner) put(img, x, y, c);
    }
}

void line(Image& img, pf::Vec2 a, pf::Vec2 b, pf::Color32 c) {
  // Adding 1 keeps n above zero when both ends coincide, so the division below is valid, and keeps
  // each step under one texel: a length of 10.4 gives n = 11 and steps of about 0.95.
  int n = int((b - a).length()) + 1;
  for (int i = 0; i <= n; ++i) disc(img, pf::Vec2::lerp(a, b, float(i) / n), 2.f, c);
}

// Item coordinates have their origin in the middle and texels theirs at the bottom left, hence the
// shift by half an item before scaling.
pf::Vec2 toTexel(pf::Vec2 local) {
  return {(local.x + kTracingItemSize / 2) * kTracingTexelsPerUnit,
          (local.y + kTracingItemSize / 2) * kTracingTexelsPerUnit};
}

// Paints the mask at the stroke points alone, not along the lines between them, so points set too
// far apart leave red areas. The returned picture shows painted glyph texels grey and missed ones
// red, with the strokes drawn on top; unpainted receives the missed share from 0 to 1.
Image draw(const TracingShape& shape, const Image& glyph, double& unpainted) {
  // The mask's bounds are centred on the origin and measured in item units, so points go to
  // doColor as they are, without toTexel.
  TracingMask mask(N, N, glyph, pf::Bounds{{0, 0, 0}, {kTracingItemSize / 2, kTracingItemSize / 2, 0}});
  const pf::Color32 pen{255, 226, 150, 255};
  for (const TracingStroke& s : shape.strokes)
    for (pf::Vec2 p : s) mask.doColor(p, pen, {});
  Image img(size_t(N) * N, pf::Color32{255, 255, 255, 255});
  size_t inside = 0, missed = 0;
  for (size_t i = 0; i < img.size(); ++i) {
    if (glyph[i].a == 0) continue;
    ++inside;
    // Painted texels are recognised by an exact match with the pen colour, so the pen must differ
    // from whatever the mask holds before painting.
    bool painted = mask.colors()[i] == pen;
    missed += !painted;
    img[i] = painted ? pf::Color32{170, 170, 170, 255} : pf::Color32{255, 0, 0, 255};
  }
  // An empty glyph counts as wholly unpainted, so a failed render is reported as 100 % rather than
  // as a perfect result.
  unpainted = inside ? double(missed) / double(inside) : 1.0;
  // Dotted grid lines, one per item unit. They and the strokes are drawn after the counting, so
  // they do not affect the share.
  for (int g = 1; g < kTracingItemSize; ++g)
    for (int t = 0; t < N; t += 3) {
      put(img, g * kTracingTexelsPerUnit, t, {190, 200, 255, 255});
      put(img, t, g * kTracingTexelsPerUnit, {190, 200, 255, 255});
    }
  for (size_t si = 0; si < shape.strokes.size(); ++si) {
    const TracingStroke& s = shape.strokes[si];
    for (size_t k = 0; k + 1 < s.size(); ++k) line(img, toTexel(s[k]), toTexel(s[k + 1]), strokeColour(si));
    // Points go over the lines, and the first one is larger: radius 22 with a white disc of radius
    // 14 on it leaves a ring 8 texels wide that marks where the stroke starts.
    for (size_t k = 0; k < s.size(); ++k) disc(img, toTexel(s[k]), k == 0 ? 22.f : 12.f, strokeColour(si));
    if (!s.empty()) disc(img, toTexel(s[0]), 14.f, {255, 255, 255, 255});  // hollow start
    if (s.size() > 1) disc(img, toTexel(s.back()), 6.f, {0, 0, 0, 255});  // dark end
  }
  return img;
}

// The image must hold w * h texels with row 0 at the bottom. The row stride of w * 4 relies on a
// Color32 being four bytes.
bool writePng(const std::string& path, const Image& img, int w, int h) {
  std::vector<pf::Color32> flipped(img.size());  // PNG rows run from the top
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) flipped[x + size_t(h - 1 - y) * w] = img[x + size_t(y) * w];
  return stbi_write_png(path.c_str(), w, h, 4, flipped.data(), w * 4) != 0;
}

void sheet(const std::string& path, const std::vector<Image>& tiles) {
  // Tiles are shrunk by taking every fourth texel, without averaging. The row count rounds up: 10
  // tiles in 6 columns give 15 / 6 = 2 rows, and 26 give 31 / 6 = 5.
  const int f = 4, t = N / f, cols = 6, rows = (int(tiles.size()) + cols - 1) / cols;
  Image out(size_t(t * cols) * t * rows, pf::Color32{255, 255, 255, 255});
  for (size_t i = 0; i < tiles.size(); ++i) {
    // Row 0 is at the bottom, so the first tiles get the highest offset: with two rows, tile 0
    // starts at oy = t and tile 6 at oy = 0.
    int ox = int(i % cols) * t, oy = (rows - 1 - int(i / cols)) * t;
    for (int y = 0; y < t; ++y)
      for (int x = 0; x < t; ++x) {
        pf::Color32 c = tiles[i][x * f + size_t(y * f) * N];
        if (x == 0 || y == 0) c = {0, 0, 0, 255};
        out[ox + x + size_t(oy + y) * t * cols] = c;
      }
  }
  writePng(path, out, t * cols, t * rows);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tracing_preview OUT_DIR [FONT_FILE]\n");
    return 2;
  }
  const std::string outDir = argv[1];
  const char* fontFile = argc > 2 ? argv[2] : "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
  std::filesystem::create_directories(outDir);
  TTF_Font* font = OpenTracingFont(fontFile);
  if (!font) {
    std::fprintf(stderr, "cannot open %s: %s\n", fontFile, TTF_GetError());
    return 1;
  }
  for (auto [list, name] : {std::pair{TracingNumberShapes(), "numbers"}, std::pair{TracingLetterShapes(), "letters"}}) {
    std::vector<Image> tiles;
    for (const TracingShape& s : list) {
      double unpainted = 0;
      // draw sets unpainted through its reference parameter, so the value is ready for the
      // printout below. The finished tile is kept for the sheet as well.
      tiles.push_back(draw(s, RenderTracingGlyph(font, s), unpainted));
      writePng(outDir + "/" + s.picture + ".png", tiles.back(), N, N);
      size_t dots = 0;
      for (const auto& st : s.strokes) dots += st.size();
      std::printf("%c: %zu strokes, %zu points, %.2f %% of the glyph unpainted\n", s.glyph, s.strokes.size(),
                  dots, unpainted * 100);
    }
    if (!tiles.empty()) sheet(outDir + "/sheet_" + name + ".png", tiles);
  }
  // The font has to be closed while SDL_ttf is still initialised, so this comes before TTF_Quit.
  TTF_CloseFont(font);
  TTF_Quit();
  return 0;
}
