/*
 * Turns placed sprites into quads for a Batch and supplies the boxes and sort keys that culling
 * and ordering work from. A renderer joins RenderSystem when enabled and leaves it when disabled.
 * `isVisibleFrom` tests its state, then its bounds, while `draw` passes sprite, matrix and flips
 * to `Batch::sprite`. `SpriteRenderer::bounds` and `Batch::sprite` must mirror about the pivot
 * alike, or culling would test a different box from the one drawn.
 */
#include "platform/render/renderer.h"

#include <atomic>

#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace pf {

namespace {
std::atomic<uint64_t> g_nextSerial{1};

// World AABB of a local box placed by a matrix.
Bounds transformBounds(const Bounds& local, const Mat4& m) {
  Vec3 c = m.transformPoint(local.center);
  Vec3 e;
  for (int row = 0; row < 3; ++row) {
    // Absolute values make every axis add to the reach, whatever its direction. Extents (10, 0.05)
    // turned 45 degrees give 0.707 * 10 + 0.707 * 0.05 = 7.106 on both x and y.
    float s = std::fabs(m.at(row, 0)) * local.extents.x + std::fabs(m.at(row, 1)) * local.extents.y +
              std::fabs(m.at(row, 2)) * local.extents.z;
    (row == 0 ? e.x : row == 1 ? e.y : e.z) = s;
  }
  return {c, e};
}
}  // namespace

// ---- Batch --------------------------------------------------------------------------------

void Batch::sprite(const Sprite& s, const Mat4& m, Color tint, bool flipX, bool flipY) {
  Bounds b = s.bounds();
  float x0 = b.center.x - b.extents.x, x1 = b.center.x + b.extents.x;
  float y0 = b.center.y - b.extents.y, y1 = b.center.y + b.extents.y;
  // Negating mirrors about the pivot, the local origin: edges 0 and 2 become 0 and -2. Each corner
  // keeps its texture coordinate, so the picture turns over with it.
  if (flipX) {
    x0 = -x0;
    x1 = -x1;
  }
  if (flipY) {
    y0 = -y0;
    y1 = -y1;
  }
  Vec2 uv0 = s.uvMin(), uv1 = s.uvMax();
  Color32 c(tint);
  DrawVertex v[4] = {
      {m.transformPoint({x0, y0, 0}), {uv0.x, uv0.y}, c},
      {m.transformPoint({x0, y1, 0}), {uv0.x, uv1.y}, c},
      {m.transformPoint({x1, y1, 0}), {uv1.x, uv1.y}, c},
      {m.transformPoint({x1, y0, 0}), {uv1.x, uv0.y}, c},
  };
  quad(s.texture().get(), v);
}

// ---- Renderer -----------------------------------------------------------------------------

Renderer::Renderer() : serial_(g_nextSerial++) {}

// A copy takes its own serial, so it ties with its source on layer and order but counts as created
// later. `visible_` is not copied and starts false.
Renderer::Renderer(const Renderer& o)
    : Component(o), Sorted(o), maskInteraction(o.maskInteraction), layer_(o.layer_), order_(o.order_),
      serial_(g_nextSerial++) {}

void Renderer::onEnable() { RenderSystem::get().add(this); }

void Renderer::onDisable() {
  // Cleared here so that a disabled renderer does not go on reporting the last frame's visibility.
  visible_ = false;
  if (auto* s = Engine::current().system<RenderSystem>()) s->remove(this);
}

const std::string& Renderer::sortingLayerName() const { return SortingLayers::names()[static_cast<size_t>(layer_)]; }
void Renderer::setSortingLayerName(const std::string& name) { layer_ = SortingLayers::indexOf(name); }

bool Renderer::isVisibleFrom(const Camera& cam) const {
  // Without a sprite the bounds shrink to a point that may still lie in view, so `drawsSomething`
  // has to be asked as well.
  if (!isActiveAndEnabled() || !drawsSomething()) return false;
  return cam.sees(bounds());
}

// ---- SpriteRenderer -----------------------------------------------------------------------

Bounds SpriteRenderer::bounds() const {
  if (!sprite) return {transform().position(), {}};
  Bounds local = sprite->bounds();
  if (flipX) local.center.x = -local.center.x;
  if (flipY) local.center.y = -local.center.y;
  return transformBounds(local, transform().localToWorld());
}

void SpriteRenderer::draw(Batch& batch, const Camera&) {
  if (!drawsSomething()) return;
  batch.sprite(*sprite, transform().localToWorld(), color, flipX, flipY);
}

// ---- SpriteMask ---------------------------------------------------------------------------

const std::string& SpriteMask::frontSortingLayerName() const {
  return SortingLayers::names()[static_cast<size_t>(frontLayer_)];
}
void SpriteMask::setFrontSortingLayerName(const std::string& n) { frontLayer_ = SortingLayers::indexOf(n); }
const std::string& SpriteMask::backSortingLayerName() const {
  return SortingLayers::names()[static_cast<size_t>(backLayer_)];
}
void SpriteMask::setBackSortingLayerName(const std::string& n) { backLayer_ = SortingLayers::indexOf(n); }

bool SpriteMask::affects(SortKey k) const {
  if (!isCustomRangeActive) return true;
  SortKey front{frontLayer_, frontSortingOrder}, back{backLayer_, backSortingOrder};
  // With back order 0 and front order 5 on one layer, orders 1 to 5 are affected and 0 is not.
  // Equal ends, as by default, select nothing.
  return back < k && k <= front;
}

Bounds SpriteMask::bounds() const {
  if (!sprite) return {transform().position(), {}};
  return transformBounds(sprite->bounds(), transform().localToWorld());
}

void SpriteMask::drawShape(Batch& batch) const {
  // The texture is checked here because `drawsSomething` is false for every mask and can't guard
  // this call.
  if (sprite && sprite->texture()) batch.sprite(*sprite, transform().localToWorld(), Color::white());
}

}  // namespace pf
