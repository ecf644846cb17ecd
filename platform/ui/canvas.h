#pragma once
// Canvases and the graphics drawn on them: render modes, scaling to a reference resolution,
// canvas groups, rectangular masks, and the Graphic base of images and texts.
#include <memory>
#include <vector>

#include "platform/core/drawing.h"
#include "platform/render/batch.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"

namespace pf {

class Canvas;

// Something drawn on a canvas: a coloured mesh inside its RectTransform.
class Graphic : public Component, public Tintable {
 public:
  Graphic() = default;
  Graphic(const Graphic& o) : Component(o), Tintable(o), color(o.color), raycastTarget(o.raycastTarget) {}
  bool wantsFrameCalls() const override { return false; }
  void awake() override;

  Color color = Color::white();
  bool raycastTarget = true;

  Color tint() const override { return color; }
  void setTint(const Color& c) override { color = c; }

  // Multiplied into the colour when drawn (buttons' pressed and highlighted looks).
  Color stateTint() const { return stateTint_; }
  void setStateTint(const Color& c) { stateTint_ = c; }

  RectTransform& rectTransform() const;
  Canvas* canvas() const;

  // The mesh in world space with the final colour (colour x state tint x canvas group alpha).
  struct Mesh {
    Texture* texture = nullptr;  // null: white
    std::vector<DrawVertex> vertices;
    std::vector<uint16_t> indices;
  };
  void buildMesh(Mesh& out) const;
  // Whether the local point lies in this graphic's hit area.
  virtual bool hitLocal(Vec2 local) const;

 protected:
  // Appends geometry in local rectangle units; colours are the final colour.
  virtual void populate(Mesh& out, const Color& c) const = 0;
  static void addQuad(Mesh& m, Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, Color32 c);

 private:
  Color stateTint_ = Color::white();
};

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. Overlay canvases draw over every camera in order of sortingOrder;
// camera and world canvases are sorted among sprites by sorting layer and order.
// A canvas below another canvas draws as part of it unless it overrides sorting.
class Canvas : public Behaviour<Canvas, Renderer>, public Overlay {
 public:
  Canvas() = default;
  Canvas(const Canvas& o);
  void awake() override;
  void onEnable() override;
  void onDisable() override;

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // Camera of ScreenSpaceCamera, and the event camera of WorldSpace (Camera::main() when empty).
  Ref<Camera> worldCamera;
  float planeDistance = 100;
  bool overrideSorting = false;

  bool isRootCanvas() const;
  Canvas& rootCanvas();
  float scaleFactor() const { return scale_; }
  // The camera that turns screen points into this canvas's world; null for overlays.
  Camera* eventCamera() const;
  // The overlay order, or the canvas's own order for the sort key.
  int overlayOrder() const override;

  // Places the root rectangle for the screen and updates every rectangle below.
  void layout();
  // Graphics drawn by this canvas, back to front (nested canvases that sort by themselves excluded).
  std::vector<Graphic*> graphicsInOrder() const;

  // Renderer / Overlay faces.
  Bounds bounds() const override;
  void draw(Batch& batch, const Camera& cam) override;
  bool drawsSomething() const override;
  void drawOverlay(Batch& batch) override;
  SortKey sortKey() const override;

 private:
  void drawGraphics(Batch& batch, const Camera* cam);
  bool overlayRegistered_ = false;
  float scale_ = 1;
};

// Scales the root canvas: constant pixel size, or to a reference resolution matched between
// width (0) and height (1).
class CanvasScaler : public Behaviour<CanvasScaler> {
 public:
  enum class Mode { ConstantPixelSize, ScaleWithScreenSize };
  bool wantsFrameCalls() const override { return false; }
  Mode mode = Mode::ConstantPixelSize;
  float scaleFactor = 1;
  Vec2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;
  float scaleFor(Vec2 screen) const;
};

// Fades and blocks a subtree: alpha multiplies graphics, interactable gates selectables,
// blocksRaycasts lets the pointer through when off.
class CanvasGroup : public Behaviour<CanvasGroup> {
 public:
  bool wantsFrameCalls() const override { return false; }
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// Clips the graphics below it (drawing and pointer hits) to its rectangle.
class RectMask2D : public Behaviour<RectMask2D> {
 public:
  bool wantsFrameCalls() const override { return false; }
  bool containsWorld(Vec3 world) const;
};

namespace ui {
// Product of the canvas-group alphas above `o`.
float groupAlpha(const Object& o);
bool groupInteractable(const Object& o);
bool groupBlocksRaycasts(const Object& o);
// The logical screen size in pixels.
Vec2 screenSize();
}  // namespace ui

}  // namespace pf
