/*
 * Runs the half-colour game as a loop of routines and tween callbacks around one controller, which
 * the other classes reach through game(). The controller spawns a gift box; the tapped box makes a
 * scratch card and, once that covers the view, has the controller load the picture beneath it.
 * When the card's scratch count is reached, the card fades and hands over to AfterClearScrene,
 * which hides the regions and opens the picture to taps. Filling the last region starts
 * OnAllFillComplete, which clears the stage and asks for the next box. Follow-up routines run on
 * the controller because the box and the card destroy themselves.
 */
#include "colour/HalfColor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "colour/ColourPlay.h"
#include "platform/anim/tween.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/widgets.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SceneKit.h"
#include "shell/SoundManager.h"

namespace {

SceneManagerHalfColor* game() { return SceneManagerHalfColor::instance.get(); }

// The old sprite's rect is reused, so the texture must have the same dimensions as the one it
// replaces.
std::shared_ptr<pf::Sprite> spriteOf(const std::shared_ptr<pf::Texture>& t, const pf::Sprite& old) {
  return pf::Sprite::create(t, old.rect(), {0.5f, 0.5f}, 100.f);
}

}  // namespace

// ---- The region fill ----------------------------------------------------------------------

void HalfColorColorFill::awake() {
  // A second instance removes just its own component and leaves before reading the palette; the
  // first one stays registered.
  if (instance && instance.get() != this) {
    object().world().destroy(this);
    return;
  }
  instance = this;
  const std::string text = kit::textFile(kPalette).value_or("");
  allColor = parseHalfColorPalette(text);
  pf::log::debug(std::to_string(allColor.size()) + " Color count ");
}

void HalfColorColorFill::onDestroy() {
  // The check keeps a duplicate's removal from clearing the reference to the instance in use.
  if (instance.get() == this) instance = nullptr;
}

// Must run after the new sprite is set on the renderer. The working copy gets the same size but is
// not shown yet: the renderer keeps the original until FadeColler swaps it, so the picture stays
// in full colour under the card.
void HalfColorColorFill::StartColorReadWork() {
  spriteRend = object().get<pf::SpriteRenderer>();
  if (!spriteRend || !spriteRend->sprite || !spriteRend->sprite->texture()) return;
  tex = spriteRend->sprite->texture();
  m_Texture = pf::Texture::create(tex->width(), tex->height());
  m_Texture->name = object().name + " regions";
  m_Texture->setFilterMode(pf::FilterMode::Bilinear);
  m_Texture->setWrapMode(pf::WrapMode::Clamp);
  setPicture(tex->width(), tex->height(), tex->getPixels32());
}

void HalfColorColorFill::FadeColler() {
  if (!m_Texture || !spriteRend || !spriteRend->sprite) return;
  // The regions are hidden in the pixel array first and uploaded afterwards, so the swapped-in
  // sprite appears with them already faded.
  MakeHalfColor();
  m_Texture->setPixels32(m_Colors);
  m_Texture->apply();
  spriteRend->sprite = spriteOf(m_Texture, *spriteRend->sprite);
  w = m_Texture->width();
  h = m_Texture->height();
}

void HalfColorColorFill::onMouseDown() {
  pf::Vec3 p = kit::pointerWorld();
  // A ray of zero length reports the colliders lying under the point itself.
  hit = pf::Physics2D::raycastAll({p.x, p.y}, {0, 0}, 0);
  for (const pf::RaycastHit2D& one : hit) {
    // Texels are mapped through the collider's own box: only the picture's hit is judged.
    if (!one.collider || &one.collider->object() != &object()) continue;
    hit2 = one;
    UpdateTexture();
  }
}

void HalfColorColorFill::UpdateTexture() {
  if (!hit2.collider || m_Colors.empty() || !game()) return;
  const pf::Bounds b = hit2.collider->bounds();
  const pf::Vec3 mn = b.min(), size = b.size();
  // Written as a negated comparison so that NaN is refused along with zero and negative sizes,
  // before the division below.
  if (!(size.x > 0) || !(size.y > 0)) return;
  // Maps a world coordinate to a texel: in a box 4 wide starting at -2, with 400 texels, x = 1
  // gives (1 + 2) * 400 / 4 = 300. The clamp keeps far-off values within what an int can hold, and
  // a point on or past the upper edge gives n, one beyond the last texel.
  auto texel = [](float v, float lo, float extent, int n) {
    double t = (static_cast<double>(v) - lo) * n / extent;
    return static_cast<int>(std::clamp(t, -1.0, static_cast<double>(n)));
  };
  switch (judge(texel(hit2.point.x, mn.x, size.x, w), texel(hit2.point.y, mn.y, size.y, h))) {
    case Tap::Nothing:
      return;
    case Tap::Wrong:
      colour::sfx(game()->wrongFillSound);
      return;
    case Tap::Right:
      pf::log::debug("2");
      startRoutine(ColorFillAnimation());
      colour::sfx(game()->rigtfilSound, false, true);
      return;
  }
}

bool HalfColorColorFill::FillColor() {
  // Nothing is uploaded when the base class filled no region.
  if (!HalfColorRegions::FillColor()) return false;
  pf::log::debug(std::to_string(colorFillCounter) + " fill color");
  if (m_Texture) {
    m_Texture->setPixels32(m_Colors);
    m_Texture->apply();
  }
  return true;
}

// Fills one frame after the tap and checks for completion a frame later. The effects appear where
// the pointer is at the time of the fill, which can differ slightly from the tapped point.
pf::Routine HalfColorColorFill::ColorFillAnimation() {
  co_await pf::NextFrame{};
  // A second right tap on the same region before this fill finds it filled already.
  const bool filled = FillColor();
  if (filled && game()) {
    const pf::Vec3 at = kit::pointerWorld();
    game()->effect(game()->particle, at);
    game()->effect(game()->particalEffect, at);
  }
  co_await pf::NextFrame{};
  pf::log::debug(std::to_string(colorFillCounter) + " " + std::to_string(numberOfColorblockToFill));
  // A repeated tap that filled nothing must not finish the picture a second time, hence the test
  // of filled as well as the count.
  if (filled && colorFillCounter == numberOfColorblockToFill && game()) {
    game()->startRoutine(game()->OnAllFillComplete());
    // The next ColorStartGame reads this. After the last of 10 pictures it becomes 10, which is
    // past the end and triggers the reshuffle there.
    game()->levelNo += 1;
  }
}

// ---- The scratch card ---------------------------------------------------------------------

void PaintManagerTest::start() {
  SceneManagerHalfColor* g = game();
  if (g && !g->scrachCard.empty()) {
    // The choice is limited to the first five faces, or to the list's length when it is shorter,
    // so the index stays inside the list.
    const int faces = std::min<int>(5, static_cast<int>(g->scrachCard.size()));
    spriteRend = object().get<pf::SpriteRenderer>();
    if (spriteRend) spriteRend->sprite = g->scrachCard[static_cast<size_t>(pf::rnd::range(0, faces))];
  }
  if (imageType == colorImage) erSize = 15;
  setUpNow();
}

void PaintManagerTest::update() {
  if (!down) return;
  const bool pressed = pf::Input::getMouseButtonDown(0), held = pf::Input::getMouseButton(0),
             released = pf::Input::getMouseButtonUp(0);
  // Input over the interface is left alone, so pressing a button does not scratch the card behind
  // it.
  if ((pressed || held || released) && IsPointerOverUI::IsPointerOverUIElement()) return;
  if (pressed) {
    startpos = pf::Input::mousePosition();
    if (SceneManagerHalfColor* g = game()) {
      // From this press on HandTutorial finds isHandOn set and leaves the hint hidden, on later
      // cards too.
      g->isHandOn = true;
      if (g->hand) g->hand->setActive(false);
    }
  }
  // The stroke goes on only while the finger is held and painting succeeds. Lifting it, missing
  // the card or having cleared it ends the stroke below.
  if (held && !cleared_ && paintUnderFinger()) return;
  Drawing = false;
}

void PaintManagerTest::UpdateTexture() {
  if (!ready() || !hit2.collider || !spriteRend) return;
  const BrushTexel texel = texelAt(hit2.point, hit2.collider->bounds());
  if (imageType == GlowDraw) {
    // Only the normal pass: glow paints nothing here.
    lastPos = texel;
    return;
  }
  const pf::RectInt box = paintTo(texel, {0, 0, 0, 255});
  // Only the rectangle touched by this segment is uploaded, not the whole card.
  uploadBox(box);
  spriteRend->sprite = spriteOf(m_Texture, *spriteRend->sprite);
  if (imageType != Eraser || cleared_) return;
  const long long before = checkCount;
  // The sum is made in 64 bits and capped before it goes back into an int, so it cannot wrap. With
  // maxCount 40000, a count of 39800 and a segment of 700 gives 40500, and the card clears.
  const long long after = before + insideTexels;
  checkCount = static_cast<int>(std::min<long long>(after, std::numeric_limits<int>::max()));
  // The count passes maxCount once: the segment that reaches it clears the card.
  if (before < maxCount && checkCount >= maxCount) clear();
}

void PaintManagerTest::clear() {
  // Set before the fade starts, so update stops painting during that second and the card cannot be
  // cleared twice.
  cleared_ = true;
  pf::Ref<PaintManagerTest> self(this);
  pf::tween::fade(*spriteRend, 0, 1).onComplete([self] {
    if (!self) return;
    if (SceneManagerHalfColor* g = game()) {
      colour::sfx(g->wow);
      // Started on the controller, since this object is destroyed just below and the routine has
      // to outlive it.
      g->startRoutine(g->AfterClearScrene());
    }
    self->object().world().destroy(&self->object());
  });
}

void PaintManagerTest::PlayColorFillSound() {
  pf::Vec2 m = pf::Input::mousePosition();
  // Both axes must be within 0.2 of the last mark to stay silent: a move of (0.1, 3) plays the
  // sound. The mark is not updated on a silent call, so slow movement adds up until it passes the
  // limit.
  if (std::abs(m.x - startpos.x) <= 0.2f && std::abs(m.y - startpos.y) <= 0.2f) return;
  if (imageType == Eraser && SoundManager::instance)
    SoundManager::instance->PlaySfxSound(SoundManager::instance->eraser, false, false, 0);
  startpos = m;
}

// ---- The controller -----------------------------------------------------------------------

void SceneManagerHalfColor::awake() {
  if (instance && instance.get() != this) {
    object().world().destroy(this);
    return;
  }
  instance = this;
}

void SceneManagerHalfColor::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void SceneManagerHalfColor::start() {
  // A duplicate rejected in awake must not shuffle or send a second gift box.
  if (instance.get() != this) return;
  shufflePictures();
  startRoutine(InstanceGiftbox());
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(3);
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
}

void SceneManagerHalfColor::effect(const pf::Ref<pf::Object>& templ, pf::Vec3 at) {
  if (!templ) return;
  // The copy is scheduled for removal 2 s after it is made, so callers keep no reference to it.
  object().world().destroy(object().world().instantiate(*templ, at, pf::Quat::identity()), 2);
}

void SceneManagerHalfColor::shufflePictures() { kit::shuffleByKeys(lodeSprite); }

pf::Routine SceneManagerHalfColor::InstanceGiftbox() {
  co_await pf::WaitForSeconds(1.f);
  // Created at height -10; the box's own start slides it up to height 0.
  if (giftBox) object().world().instantiate(*giftBox, {-1, -10, 0}, pf::Quat::identity());
}

void SceneManagerHalfColor::SelectColor(int i) {
  if (i < 0) return;
  const auto at = static_cast<size_t>(i);
  if (at < colorSoundList.size()) colour::sfx(colorSoundList[at]);
  if (at >= allColorButton.size() || !allColorButton[at] || !colorFill) return;
  // The selected colour is read from the button's image, so changing that tint in the scene
  // changes what the child paints with.
  if (auto* img = allColorButton[at]->get<pf::Image>()) colorFill->selectedColor = pf::Color32(img->color);
}

void SceneManagerHalfColor::HandTutorial() {
  if (hand && !isHandOn) hand->setActive(true);
}

void SceneManagerHalfColor::ColorStartGame() {
  if (lodeSprite.empty()) return;
  // After the last picture the list starts again in a new order.
  if (levelNo < 0 || static_cast<size_t>(levelNo) >= lodeSprite.size()) {
    const std::shared_ptr<pf::Sprite> last = lodeSprite.back();
    shufflePictures();
    // A reshuffle could put the picture just finished first again; swapping it with the last entry
    // avoids showing it twice running. A list of one can only repeat.
    if (lodeSprite.size() > 1 && lodeSprite.front() == last) std::swap(lodeSprite.front(), lodeSprite.back());
    levelNo = 0;
  }
  const std::shared_ptr<pf::Sprite>& picture = lodeSprite[static_cast<size_t>(levelNo)];
  for (auto* part : {imagePart1.get(), imagePart2.get()}) {
    if (!part) continue;
    part->sprite = picture;
    part->object().setActive(true);
  }
  // Under the card the picture takes no taps; it opens once its colours have faded.
  if (imagePart1)
    if (auto* c = imagePart1->object().get<pf::Collider2D>()) c->setEnabled(false);
  // Comes after the sprites are set, because it reads the pixels of the picture now on its
  // renderer.
  if (colorFill) colorFill->StartColorReadWork();
}

// Counted from the end of the card's fade: the shake starts at 1.75 s, the regions fade at 2.25 s,
// and taps are accepted from 3.25 s, shortly before the shake ends at 3.5 s.
pf::Routine SceneManagerHalfColor::AfterClearScrene() {
  pf::Collider2D* col = imagePart1 ? imagePart1->object().get<pf::Collider2D>() : nullptr;
  // Held as a reference because the collider is used again after the waits, when it may have been
  // destroyed.
  pf::Ref<pf::Collider2D> collider(col);
  if (collider) collider->setEnabled(false);
  co_await pf::WaitForSeconds(1.75f);
  if (drawingParent) {
    SceneManagerHalfColor* self = this;
    pf::tween::shakePosition(drawingParent->transform(), 1.75f, pf::Vec3{1, 0, 0}, 10, 90, true)
        .setEase(pf::Ease::Linear)
        .onComplete([self] {
          // The raw pointer is only compared with the registered instance before use; a controller
          // that is gone no longer matches, so it is not touched.
          if (instance.get() == self) colour::sfx(self->ohOn);
        });
  }
  colour::sfx(shake);
  co_await pf::WaitForSeconds(0.5f);
  if (colorFill) colorFill->FadeColler();
  co_await pf::WaitForSeconds(1.f);
  if (collider) collider->setEnabled(true);
}

// The picture starts to leave at 3.75 s, is gone at 5.25 s (0.5 s to the left, then 1 s to the
// right), and the next box appears at 5.75 s, being asked for at 4.75 s and adding its own 1 s
// wait. Changing one delay can make the box overlap the picture.
pf::Routine SceneManagerHalfColor::OnAllFillComplete() {
  co_await pf::WaitForSeconds(0.25f);
  pf::log::debug("endGame");
  colour::sfx(colorComplete);
  for (pf::Vec3 at : {pf::Vec3{3, 2.5f, 0}, {-3, 2.5f, 0}, {3, -2.5f, 0}, {-3, -2.5f, 0}}) effect(endParticalEffect, at);
  co_await pf::WaitForSeconds(3.5f);
  colour::sfx(picMove);
  if (drawingParent) {
    SceneManagerHalfColor* self = this;
    pf::Transform& t = drawingParent->transform();
    pf::tween::move(t, {-1.5f, 0, 0}, 0.5f).setEase(pf::Ease::Linear).onComplete([self] {
      if (instance.get() != self || !self->drawingParent) return;
      pf::tween::move(self->drawingParent->transform(), {15, 0, 0}, 1.f).onComplete([self] {
        if (instance.get() != self) return;
        // Both halves are hidden before the parent returns to the centre, so the jump back is not
        // seen. ColorStartGame shows them again with the next picture.
        for (auto* part : {self->imagePart1.get(), self->imagePart2.get()})
          if (part) part->object().setActive(false);
        if (self->drawingParent) self->drawingParent->transform().setPosition({0, 0, 0});
      });
    });
  }
  co_await pf::WaitForSeconds(1.f);
  startRoutine(InstanceGiftbox());
}

// ---- The gift box -------------------------------------------------------------------------

void halfColoringGiftBox::start() {
  boxCol = object().get<pf::BoxCollider2D>();
  if (transform().childCount() > 0) boxAnimation = transform().child(0)->object().get<pf::Animator>();
  // The box takes no taps while it slides in; the collider comes on when the 1.5 s move completes.
  if (boxCol) boxCol->setEnabled(false);
  if (SceneManagerHalfColor* g = game()) colour::sfx(g->giftBoxCame);
  pf::Ref<halfColoringGiftBox> self(this);
  pf::tween::move(transform(), {-1, 0, 0}, 1.5f).setEase(pf::Ease::Linear).onComplete([self] {
    if (!self) return;
    if (self->boxCol) self->boxCol->setEnabled(true);
    self->GiftBoxMove();
  });
}

// Pulses between 0.8 and full size, half a second each way, by calling itself from the last
// callback. It goes on until onMouseDown kills the transform's tweens or the box is gone.
void halfColoringGiftBox::GiftBoxMove() {
  pf::Ref<halfColoringGiftBox> self(this);
  pf::tween::scale(transform(), 0.8f, 0.5f).setEase(pf::Ease::Linear).onComplete([self] {
    if (!self) return;
    pf::tween::scale(self->transform(), 1.f, 0.5f).setEase(pf::Ease::Linear).onComplete([self] {
      if (self) self->GiftBoxMove();
    });
  });
}

void halfColoringGiftBox::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  // Switched off at once so that a second tap cannot start AfterTap again and produce two cards.
  if (boxCol) boxCol->setEnabled(false);
  pf::tween::kill(transform());
  if (boxAnimation) boxAnimation->play("gift_box_stretch_open");
  if (SceneManagerHalfColor* g = game()) colour::sfx(g->giftBoxTap);
  startRoutine(AfterTap());
}

// The card can be scratched 3.5 s after the tap: 1 s for the opening animation, 1 s to rise and
// 1.5 s to grow and settle. The callbacks hold references to card and box, so either may vanish on
// the way.
pf::Routine halfColoringGiftBox::AfterTap() {
  co_await pf::WaitForSeconds(1.f);
  SceneManagerHalfColor* g = game();
  if (!g || !scrachCard) co_return;
  g->effect(g->giftBoxPartical, {0, 2, 0});
  pf::Object* card = object().world().instantiate(*scrachCard, transform().position(), pf::Quat::identity());
  colour::sfx(g->giftBoxOpen);
  auto* r = card->get<pf::SpriteRenderer>();
  if (r && !g->scrachCard.empty()) {
    const int faces = std::min<int>(6, static_cast<int>(g->scrachCard.size()));
    r->sprite = g->scrachCard[static_cast<size_t>(pf::rnd::range(0, faces))];
  }
  // Scratching is blocked until the card has settled over the picture.
  if (auto* c = card->get<pf::Collider2D>()) c->setEnabled(false);
  pf::Ref<pf::Object> cardRef(card);
  pf::Ref<halfColoringGiftBox> self(this);
  pf::tween::moveY(card->transform(), 4, 1.f).setEase(pf::Ease::Linear).onComplete([cardRef, self] {
    if (!cardRef) return;
    // Raised in the drawing order only after leaving the box, so that the growing card covers the
    // rest.
    if (auto* cr = cardRef->get<pf::SpriteRenderer>()) cr->setSortingOrder(100);
    pf::tween::scale(cardRef->transform(), pf::Vec3{3.5f, 3, 1}, 1.5f);
    pf::tween::move(cardRef->transform(), {-1, 0, 0}, 1.5f).setEase(pf::Ease::Linear).onComplete([cardRef, self] {
      if (!cardRef) return;
      if (auto* c = cardRef->get<pf::Collider2D>()) c->setEnabled(true);
      if (SceneManagerHalfColor* gm = game()) {
        gm->HandTutorial();
        // The picture is loaded only now that the card lies in place, so the child does not see it
        // beforehand.
        gm->ColorStartGame();
      }
      if (self) self->object().world().destroy(&self->object());
    });
  });
}

// ---- Colour buttons -----------------------------------------------------------------------

void HalfColorColorButtonSpawn::ColorBtnOnClick() {
  SceneManagerHalfColor* g = game();
  if (!g) return;
  // SelectColor checks the index for itself; the test below is still needed because the clip list
  // is indexed directly there.
  g->SelectColor(index);
  // The name once: the clip SelectColor started is not started again.
  if (index >= 0 && static_cast<size_t>(index) < g->colorSoundList.size())
    colour::sfx(g->colorSoundList[static_cast<size_t>(index)]);
}
