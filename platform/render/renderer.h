#pragma once
// Drawable components: the Renderer base, sprite renderers and sprite masks.
#include <memory>
#include <string>

#include "platform/core/drawing.h"
#include "platform/core/object.h"
#include "platform/render/batch.h"
#include "platform/render/sprite.h"

namespace pf {

class Camera;

// Base of everything drawn in the world, sorted by sorting layer, order in layer, distance from
// the camera (farther first) and creation order.
class Renderer : public Component, public Sorted {
 public:
  Renderer();
  Renderer(const Renderer& o);
  bool wantsFrameCalls() const override { return false; }
  void onEnable() override;
  void onDisable() override;

  const std::string& sortingLayerName() const;
  // Unknown names fall back to "Default".
  void setSortingLayerName(const std::string& name);
  int sortingLayerIndex() const { return layer_; }
  int sortingOrder() const { return order_; }
  void setSortingOrder(int order) { order_ = order; }
  SortKey sortKey() const override { return {layer_, order_}; }

  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  // World-space box of what is drawn; zero size when nothing is.
  virtual Bounds bounds() const = 0;
  // Seen by some enabled camera when the last frame was drawn (or `sees` asked since).
  bool isVisible() const { return visible_; }
  bool isVisibleFrom(const Camera& cam) const;

  // Called during a camera pass for renderers that pass culling.
  virtual void draw(Batch& batch, const Camera& cam) = 0;
  // Whether it draws at all (e.g. a sprite renderer without a sprite does not).
  virtual bool drawsSomething() const { return true; }

  uint64_t serial() const { return serial_; }
  void setVisibleFlag(bool v) { visible_ = v; }

 private:
  int layer_ = SortingLayers::indexOf("Default");
  int order_ = 0;
  bool visible_ = false;
  uint64_t serial_;
};

// Draws one sprite with a tint.
class SpriteRenderer : public Behaviour<SpriteRenderer, Renderer>, public Tintable, public SpriteDisplay {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  Color tint() const override { return color; }
  void setTint(const Color& c) override { color = c; }
  std::shared_ptr<Sprite> displayedSprite() const override { return sprite; }
  void setDisplayedSprite(std::shared_ptr<Sprite> s) override { sprite = std::move(s); }

  Bounds bounds() const override;
  void draw(Batch& batch, const Camera& cam) override;
  bool drawsSomething() const override { return sprite != nullptr && sprite->texture() != nullptr; }
};

// Cuts renderers whose maskInteraction is not None: texels of its sprite with alpha above
// alphaCutoff form the mask. Without a custom range it acts on every renderer; with one, on
// renderers whose sort key k has back < k <= front. Several masks add up.
class SpriteMask : public Behaviour<SpriteMask, Renderer> {
 public:
  std::shared_ptr<Sprite> sprite;
  float alphaCutoff = 0.2f;
  bool isCustomRangeActive = false;

  const std::string& frontSortingLayerName() const;
  void setFrontSortingLayerName(const std::string& n);
  int frontSortingOrder = 0;
  const std::string& backSortingLayerName() const;
  void setBackSortingLayerName(const std::string& n);
  int backSortingOrder = 0;

  // Whether it acts on a renderer with that key.
  bool affects(SortKey k) const;

  Bounds bounds() const override;
  void draw(Batch&, const Camera&) override {}
  // Writes its shape (used by the renderer when it builds the stencil).
  void drawShape(Batch& batch) const;
  bool drawsSomething() const override { return false; }

 private:
  int frontLayer_ = SortingLayers::indexOf("Default");
  int backLayer_ = SortingLayers::indexOf("Default");
};

}  // namespace pf
