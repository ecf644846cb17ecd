#pragma once
// The brush painters: a finger held on the painter's own collider paints into a writable copy of
// its sprite, one stroke segment a frame (BrushCanvas), uploaded once a painted frame.
#include <memory>
#include <vector>

#include "colour/BrushCanvas.h"
#include "platform/core/object.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

// What both painters share; each is a component of its own kind below.
class BrushPainter : public pf::Component, public BrushCanvas {
 public:
  std::shared_ptr<pf::Texture> m_Texture;
  std::vector<pf::RaycastHit2D> hit;
  pf::RaycastHit2D hit2;
  pf::Ref<pf::SpriteRenderer> spriteRend;
  pf::Vec2 startpos;

  void start() override;
  void update() override;

  // Paints one segment for hit2 and uploads what it touched.
  virtual void UpdateTexture();
  // The stroke sound while the finger keeps moving.
  virtual void PlayColorFillSound();
  // Every alpha 0, uploaded: a new picture.
  void ResetBoard();

  // Whether set-up has made the pixel copy.
  bool ready() const { return m_Texture != nullptr; }
  // Set-up now, when it has not run yet (a controller may reset the board before the
  // painter's first frame).
  void setUpNow();

 protected:
  BrushPainter() = default;
  BrushPainter(const BrushPainter&) = default;
  void uploadBox(const pf::RectInt& box);
  // Paints for every hit under the held finger on an object of the painter's name (a stroke
  // segment each, with its sound); whether there was one.
  bool paintUnderFinger();
};

class HalfColorPaintManager : public pf::Behaviour<HalfColorPaintManager, BrushPainter> {
 public:
  HalfColorPaintManager() { erSize = 12; }
};

class PaintManagerHalfColoring : public pf::Behaviour<PaintManagerHalfColoring, BrushPainter> {
 public:
  PaintManagerHalfColoring() { erSize = 15; }
  // Every alpha 0, without an upload.
  using BrushCanvas::ClearImage;
};
