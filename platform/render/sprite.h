#pragma once
// Sprites: a rectangle of a texture with a pivot and a pixels-per-unit scale, and the cache of
// pictures loaded by name from the read-only data folder.
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace pf {

class Sprite {
 public:
  // `rect` in texels; `pivot` as a fraction of the rectangle (0.5, 0.5 is the centre). A
  // pixelsPerUnit of 0 (or less) takes the texture's own (Texture::pixelsPerUnit).
  static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect rect,
                                        Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 0);
  // The whole texture, pivot in the centre.
  static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 0);

  std::string name;
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Vec2 pivot() const { return pivot_; }
  // Pivot in texels from the rectangle's lower-left corner.
  Vec2 pivotPixels() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
  float pixelsPerUnit() const { return ppu_; }
  // Local-space box in world units at scale 1 (z extent 0).
  Bounds bounds() const;
  // Texture coordinates of the rectangle's lower-left and upper-right corners.
  Vec2 uvMin() const;
  Vec2 uvMax() const;

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vec2 pivot_;
  float ppu_ = 100;
};

// Pictures from "<read-only data>/pictures/<name>.png", cached by name while anything holds them.
// A picture is read at once but decoded when it is first drawn or its texels are read.
// "<read-only data>/pictures/pictures.json" may give pictures stored at another scale than
// 100 texels a world unit their pixels per unit: {"name": {"pixelsPerUnit": 50}}, so a picture
// stored at half its size keeps its size in the world.
namespace sprites {
std::shared_ptr<Texture> loadTexture(const std::string& name);
// Whole picture, pivot in the centre, at the picture's pixels per unit. Null (and an error line)
// when missing.
std::shared_ptr<Sprite> load(const std::string& name);
}  // namespace sprites

}  // namespace pf
