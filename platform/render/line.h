#pragma once
// Polylines with a width and a colour gradient, drawn through a material shared between lines.
#include <memory>
#include <vector>

#include "platform/render/renderer.h"

namespace pf {

// Shared look: changing its colour recolours every renderer that uses it.
struct Material {
  Color color = Color::white();
  std::shared_ptr<Texture> mainTexture;  // null: plain white
  static std::shared_ptr<Material> create(Color c = Color::white()) {
    auto m = std::make_shared<Material>();
    m->color = c;
    return m;
  }
};

class LineRenderer : public Behaviour<LineRenderer, Renderer> {
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;  // false: positions are local to the transform
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  std::shared_ptr<Material> sharedMaterial;  // null: white

  int positionCount() const { return static_cast<int>(positions.size()); }
  // Grows with copies of the last point (or the origin), or drops points from the end.
  void setPositionCount(int n);
  void setPosition(int i, Vec3 p);
  Vec3 getPosition(int i) const;

  Bounds bounds() const override;
  void draw(Batch& batch, const Camera& cam) override;
  bool drawsSomething() const override { return positions.size() >= 2; }

 private:
  Vec3 worldPoint(size_t i) const;
};

}  // namespace pf
