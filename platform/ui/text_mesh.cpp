/*
 * Turns a string into a texture and draws it as one quad in the world. Bounds and drawing take
 * their corners from the same layout step, so they agree. When that step gets no texture, the
 * bounds shrink to a point at the position and nothing is drawn.
 */
#include "platform/ui/text_mesh.h"

#include "platform/ui/fonts.h"

namespace pf {

bool TextMesh::layout(Vec2& lo, Vec2& hi, std::shared_ptr<Texture>& tex) const {
  tex = ui::textTexture(font, fontSize, text, 0, alignment);
  if (!tex) return false;
  float unit = characterSize / 10.f;
  float w = tex->width() * unit, h = tex->height() * unit;
  // Anchors count row by row from the top left. Anchor 5 gives column 2 and row 1, so the box
  // starts at (-w, -h / 2) and its right edge's middle sits on the position.
  int col = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  float x = col == 0 ? 0 : col == 1 ? -w / 2 : -w;
  float y = row == 0 ? -h : row == 1 ? -h / 2 : 0;
  lo = {x, y};
  hi = {x + w, y + h};
  return true;
}

Bounds TextMesh::bounds() const {
  Vec2 lo, hi;
  std::shared_ptr<Texture> tex;
  if (!layout(lo, hi, tex)) return {transform().position(), {}};
  const Mat4& m = transform().localToWorld();
  Bounds b{m.transformPoint({lo.x, lo.y, 0}), {}};
  b.encapsulate(m.transformPoint({lo.x, hi.y, 0}));
  b.encapsulate(m.transformPoint({hi.x, hi.y, 0}));
  b.encapsulate(m.transformPoint({hi.x, lo.y, 0}));
  return b;
}

void TextMesh::draw(Batch& batch, const Camera&) {
  Vec2 lo, hi;
  std::shared_ptr<Texture> tex;
  if (!layout(lo, hi, tex)) return;
  const Mat4& m = transform().localToWorld();
  Color32 c(color);
  DrawVertex v[4] = {{m.transformPoint({lo.x, lo.y, 0}), {0, 0}, c},
                     {m.transformPoint({lo.x, hi.y, 0}), {0, 1}, c},
                     {m.transformPoint({hi.x, hi.y, 0}), {1, 1}, c},
                     {m.transformPoint({hi.x, lo.y, 0}), {1, 0}, c}};
  batch.quad(tex.get(), v);
}

}  // namespace pf
