/*
 * Lets a held finger paint on a private, writable copy of the object's sprite. Set-up copies the
 * sprite's pixels into the canvas and swaps in a texture of the same size. While the finger is
 * down, a frame finds the colliders under it, paints into m_Colors and uploads just the box that
 * was touched. m_Colors is the master copy that the texture follows, so a change to it shows only
 * after an upload.
 */
#include "colour/HalfColorPaintManager.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "shell/Constant.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SoundManager.h"

void BrushPainter::start() { setUpNow(); }

void BrushPainter::setUpNow() {
  if (ready()) return;
  spriteRend = object().get<pf::SpriteRenderer>();
  // Without a sprite to copy, m_Texture stays null and ready() false, so painting is skipped and
  // ResetBoard can try set-up again.
  if (!spriteRend || !spriteRend->sprite || !spriteRend->sprite->texture()) return;
  std::shared_ptr<pf::Sprite> old = spriteRend->sprite;
  const pf::Texture& source = *old->texture();
  const int w = source.width(), h = source.height();
  setUp(w, h, source.getPixels32(), imageType);
  m_Texture = pf::Texture::create(w, h);
  m_Texture->name = object().name + " paint";
  m_Texture->setFilterMode(pf::FilterMode::Bilinear);
  m_Texture->setWrapMode(pf::WrapMode::Clamp);
  m_Texture->setPixels32(m_Colors);
  m_Texture->apply();
  spriteRend->sprite = pf::Sprite::create(m_Texture, old->rect(), {0.5f, 0.5f}, 100.f);
}

void BrushPainter::update() {
  if (pf::Input::getMouseButtonDown(0)) startpos = pf::Input::mousePosition();
  // A panel drawn over the canvas (a consent form, the sub-menu) takes the finger itself.
  if (pf::Input::getMouseButton(0) && !IsPointerOverUI::IsPointerOverUIElement() && paintUnderFinger()) return;
  Drawing = false;
}

bool BrushPainter::paintUnderFinger() {
  pf::Camera* cam = pf::Camera::main();
  if (!cam || !ready()) return false;
  pf::Vec2 m = pf::Input::mousePosition();
  pf::Vec3 wp = cam->screenToWorldPoint({m.x, m.y, 0});
  // A ray of no direction and no length tests the single point under the finger.
  hit = pf::Physics2D::raycastAll({wp.x, wp.y}, {0, 0}, 0);
  bool painted = false;
  for (const pf::RaycastHit2D& h : hit) {
    if (!h.collider || h.collider->object().name != object().name) continue;
    hit2 = h;
    UpdateTexture();
    Drawing = true;
    PlayColorFillSound();
    painted = true;
  }
  return painted;
}

void BrushPainter::UpdateTexture() {
  if (!ready() || !hit2.collider) return;
  BrushTexel texel = texelAt(hit2.point, hit2.collider->bounds());
  uploadBox(paintTo(texel, Constant::PENCOLOR));
}

void BrushPainter::uploadBox(const pf::RectInt& box) {
  if (box.width <= 0 || box.height <= 0) return;
  // Only the segment's box can have changed: copy it over and upload it, once.
  const int w = width();
  std::vector<pf::Color32>& dst = m_Texture->pixels();
  for (int y = box.y; y < box.y + box.height; ++y) {
    // Rows lie end to end: with w = 200, a box at x = 10, y = 3 starts at index 610.
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y) * w + box.x;
    std::copy_n(m_Colors.begin() + at, box.width, dst.begin() + at);
  }
  m_Texture->applyRegion(box.x, box.y, box.width, box.height);
}

void BrushPainter::PlayColorFillSound() {
  pf::Vec2 m = pf::Input::mousePosition();
  // startpos moves only once this test is passed, so slow drags add up: steps of 0.15 along x are
  // silent at 0.15 and sound at 0.30.
  if (std::abs(m.x - startpos.x) <= 0.2f && std::abs(m.y - startpos.y) <= 0.2f) return;
  if (SoundManager::instance) {
    SoundManager& s = *SoundManager::instance;
    s.PlaySfxSound(imageType == Eraser ? s.eraser : s.colorFill, false, false, 0);
  }
  startpos = m;
}

void BrushPainter::ResetBoard() {
  setUpNow();
  if (!ready()) return;
  ClearImage();
  Drawing = false;
  m_Texture->setPixels32(m_Colors);
  m_Texture->apply();
}
