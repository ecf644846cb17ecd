#pragma once
// The drawing entry point: textured, tinted triangles collected into as few GL draws as
// possible. Renderers (and the UI) submit geometry here during a camera pass or an overlay.
#include <cstdint>
#include <span>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace pf {

class Sprite;

struct DrawVertex {
  Vec3 pos;      // world space (or screen pixels in an overlay)
  Vec2 uv;
  Color32 color; // multiplied with the texture
};

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class Batch {
 public:
  virtual ~Batch() = default;
  // Corners in order lower-left, upper-left, upper-right, lower-right; null texture = white.
  virtual void quad(Texture* texture, const DrawVertex (&v)[4]) = 0;
  // Indexed triangles; indices refer to `vertices` (at most 65535 of them).
  virtual void triangles(Texture* texture, std::span<const DrawVertex> vertices,
                         std::span<const uint16_t> indices) = 0;
  // Clip later draws to a rectangle in target pixels (lower-left origin); null clears it.
  virtual void setClipRect(const RectInt* r) = 0;
  // Sends what is collected to GL (done by the renderer at the end of a pass).
  virtual void flush() = 0;

  // A sprite placed by `localToWorld`, tinted, optionally mirrored about its pivot.
  void sprite(const Sprite& s, const Mat4& localToWorld, Color tint, bool flipX = false, bool flipY = false);
};

}  // namespace pf
