/*
 * Turns finger movement into painted strokes on one tracing item. At start the item's picture is
 * replaced by a texture fed from a mask in memory, and when a one-second tween ends the item opens
 * and hands its hint hand and outline to the scene manager. Each frame the finger's way is swept
 * for colliders; a dot that accepts it paints a disc and then unlocks the next dot, the next
 * stroke or the pop toy. Objects are found by their place in the hierarchy, so the child order of
 * an item must not change. A separate component cuts the white out of a picture.
 */
#include "tracing/PaintManagerAlphabetAndNumber.h"

#include <algorithm>
#include <functional>

#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "shell/Constant.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SoundManager.h"
#include "tracing/HintWorkAnim.h"
#include "tracing/PopsManager.h"
#include "tracing/SceneManagerAlphabetAndNumberTracing.h"

namespace {

// Gives null past the last child, so callers can probe for optional children; the index must not
// be negative.
pf::Object* childObject(pf::Object& o, int i) {
  return i < o.transform().childCount() ? &o.transform().child(i)->object() : nullptr;
}

// Offers each collider the finger met on its way from `from` to `to` to `offer`, once, in the
// order the finger reached it. After an offer that took the finger the way on is looked at again
// from there, so a collider that the offer switched on is met too.
void sweep(pf::Vec2 from, pf::Vec2 to, const std::function<bool(pf::Collider2D&)>& offer) {
  // Kept across the repeated casts, because a new cast from a hit point meets the same collider
  // again. Refused colliders are listed too, so each gets a single chance per call, and the loop
  // ends once a cast finds nobody new to take the finger.
  std::vector<const pf::Collider2D*> offered;
  pf::Vec2 at = from;
  for (bool took = true; took;) {
    took = false;
    pf::Vec2 way = to - at;
    for (const pf::RaycastHit2D& hit : pf::Physics2D::raycastAll(at, way, way.length())) {
      if (std::find(offered.begin(), offered.end(), hit.collider) != offered.end()) continue;
      offered.push_back(hit.collider);
      if (offer(*hit.collider)) {
        at = hit.point;
        took = true;
        break;
      }
    }
  }
}

}  // namespace

PaintManagerAlphabetAndNumber::PaintManagerAlphabetAndNumber(const PaintManagerAlphabetAndNumber& o)
    : Behaviour(o), hit2(o.hit2), spriteRend(o.spriteRend), erSize(o.erSize), imageType(o.imageType),
      trace_hand(o.trace_hand), thisSprite(o.thisSprite) {}  // a copy makes its own mask

void PaintManagerAlphabetAndNumber::start() {
  pf::Object& root = object();
  if (pf::Object* layer = childObject(root, 0))
    if (pf::Object* c = childObject(*layer, 0)) c->setActive(false);
  if (trace_hand) trace_hand->setActive(false);

  pf::Ref<PaintManagerAlphabetAndNumber> self = this;
  // The rotation serves as a one-second delay. It is set up before the early return below, so an
  // item without a picture still opens. The reference guards against the item being destroyed
  // meanwhile.
  pf::tween::rotate(root.transform(), {0, 0, 0}, 1).setEase(pf::Ease::Linear).onComplete([self] {
    if (self) self->TurnInEnd();
  });

  spriteRend = root.get<pf::SpriteRenderer>();
  if (!spriteRend || !spriteRend->sprite || !spriteRend->sprite->texture()) return;
  // Holds on to the first picture, since the renderer's sprite is replaced below and the mask, the
  // rect and the bounds are all taken from this one.
  thisSprite = spriteRend->sprite;
  const pf::Texture& picture = *thisSprite->texture();
  const int w = picture.width(), h = picture.height();
  mask.emplace(w, h, picture.copyPixels32(), thisSprite->bounds());  // the fill picture is not drawn itself
  mask->erSize = erSize;
  m_Texture = pf::Texture::create(w, h);
  m_Texture->name = "tracing mask";
  m_Texture->setFilterMode(pf::FilterMode::Bilinear);
  m_Texture->setWrapMode(pf::WrapMode::Clamp);
  m_Texture->setPixels32(mask->colors());
  m_Texture->apply();
  spriteRend->sprite = pf::Sprite::create(m_Texture, thisSprite->rect(), {0.5f, 0.5f}, 100.f);
}

void PaintManagerAlphabetAndNumber::TurnInEnd() {
  pf::Object& root = object();
  if (pf::Object* layer = childObject(root, 0))
    if (pf::Object* c = childObject(*layer, 0)) c->setActive(true);
  auto* game = SceneManagerAlphabetAndNumberTracing::instence.get();
  if (game) game->isALaterDrawComplete = false;
  // Looked up even without a scene manager; only showing and publishing the hand depend on one.
  trace_hand = childObject(root, 1);
  if (game && trace_hand && game->isHandTutorialActivated) trace_hand->setActive(true);
  if (game) {
    game->letterOutLine = childObject(root, 2);
    // The outline stays visible only while the scene manager's bgLine is active.
    if (game->letterOutLine && !(game->bgLine && game->bgLine->activeSelf())) game->letterOutLine->setActive(false);
    game->trace_hand = trace_hand;
  }
}

void PaintManagerAlphabetAndNumber::update() {
  pf::Camera* cam = pf::Camera::main();
  if (!pf::Input::getMouseButton(0) || IsPointerOverUI::IsPointerOverUIElement() || !cam) {
    // Forgetting the position makes the next press begin at its own point. Otherwise a sweep would
    // run from where the last press ended and take dots the finger never touched.
    lastFinger_.reset();
    return;
  }
  pf::Vec2 m = pf::Input::mousePosition();
  pf::Vec3 wp = cam->screenToWorldPoint({m.x, m.y, 0});
  const pf::Vec2 to{wp.x, wp.y};
  // In the first frame of a press both ends are the same point, so the finger counts as not moved.
  const pf::Vec2 from = lastFinger_.value_or(to);
  lastFinger_ = to;
  // The whole way since the last frame, not only its end: a quick swipe takes every dot and
  // pops every bubble it crosses. A finger that moves on does not wait for the next bubble.
  const bool moved = !(from == to);
  pf::Object* toyObject = childObject(object(), 4);
  PopsManager* toy = toyObject ? toyObject->get<PopsManager>() : nullptr;
  // A popped bubble unlocks its successor only after a short timer. Ending that timer before the
  // cast lets the cast meet the successor's collider.
  if (moved && toy) toy->CompletePendingPops();
  sweep(from, to, [&](pf::Collider2D& hit) {
    pf::Object& o = hit.object();
    // Colliders of other items and of the scene are refused.
    if (!o.transform().isChildOf(&transform())) return false;
    if (auto* dot = o.get<CircleTap>()) {
      if (!dot->canDrow) return false;
      dot->DrawCircle();
      // Taking the finger makes the sweep cast again from this dot, which finds the dot just
      // unlocked further along the same swipe.
      return true;
    }
    bool popped = false;
    if (auto* pop = o.get<MyPop>()) popped = pop->Pop();
    // Pop stands first in the expression so that it runs even when the other component has already
    // popped.
    if (auto* pop = o.get<MyPop2>()) popped = pop->Pop() || popped;
    // Unlocks the next bubble at once, within this same sweep. A finger held still leaves it to
    // the timer, so bubbles then follow one another at the timer's pace.
    if (popped && moved && toy) toy->CompletePendingPops();
    return popped;
  });
}

void PaintManagerAlphabetAndNumber::DoColor(pf::Vec2 hitPos) {
  hit2 = hitPos;
  UpdateTexture();
}

void PaintManagerAlphabetAndNumber::UpdateTexture() {
  if (!mask || !m_Texture) return;
  auto* game = SceneManagerAlphabetAndNumberTracing::instence.get();
  // Stands in for the fill colours when there is no scene manager; static, so the reference below
  // stays valid.
  static const std::vector<pf::Color32> none;
  const std::vector<pf::Color32>& fill = game ? game->colorsData : none;
  // The brush fields are public and may have changed since the last disc, so they are handed to
  // the mask on every call.
  mask->hit2 = hit2;
  mask->erSize = erSize;
  mask->imageType = imageType;
  TexelRect box = mask->UpdateTexture(Constant::PENCOLOR, fill);
  if (box.empty()) return;
  // Only the disc's box changed: copy it and upload it once.
  const int w = mask->width();
  const auto& src = mask->colors();
  auto& dst = m_Texture->pixels();
  for (int y = box.yMin; y < box.yMax; ++y) {
    // Texels lie row by row, so a row of the box starts at y * w + xMin: with w 512, y 3 and xMin
    // 10 that is 1546. The same index serves both buffers because mask and texture were made with
    // the same size.
    auto from = src.begin() + static_cast<std::ptrdiff_t>(y) * w + box.xMin;
    std::copy(from, from + box.width(), dst.begin() + static_cast<std::ptrdiff_t>(y) * w + box.xMin);
  }
  m_Texture->applyRegion(box.xMin, box.yMin, box.width(), box.height());
}

// Changes the mask only. Nothing is uploaded here, and UpdateTexture copies no more than the box
// of its own disc.
void PaintManagerAlphabetAndNumber::DrawNormalColor(TexelPoint start, TexelPoint end, TexelPoint p, pf::Vec2 /*dir*/,
                                                    int /*w*/) {
  if (!mask) return;
  auto* game = SceneManagerAlphabetAndNumberTracing::instence.get();
  static const std::vector<pf::Color32> none;
  mask->imageType = imageType;
  mask->DrawNormalColor(start, end, p, Constant::PENCOLOR, game ? game->colorsData : none);
}

bool PaintManagerAlphabetAndNumber::IsOverUI() {
  for (const auto& r : IsPointerOverUI::GetEventSystemRaycastResults())
    if (r.object && r.object->get<pf::Graphic>()) return true;
  return false;
}

// ---- dots --------------------------------------------------------------------------------

void CircleTap::Init() {
  if (auto* c = object().get<pf::CircleCollider2D>()) c->setRadius(1);
  // A dot sits in a stroke, the stroke in a holder and the holder in the item's root; the painter
  // is on the root and the toy is its fifth child.
  pf::Transform* stroke = object().transform().parent();
  pf::Transform* holder = stroke ? stroke->parent() : nullptr;
  pf::Transform* root = holder ? holder->parent() : nullptr;
  if (!root) return;
  paintManagerAlphabetAndNumber = root->object().get<PaintManagerAlphabetAndNumber>();
  if (root->childCount() > 4) myPopsManager = root->child(4)->object().get<PopsManager>();
  if (object().transform().childCount() > 0) currentCircleHighlight = &object().transform().child(0)->object();
  int n = stroke->childCount(), k = object().transform().siblingIndex();
  int s = holder->childCount(), j = stroke->siblingIndex();
  // The first dot of every stroke is open from the start; what holds back a later stroke is that
  // its object is switched on only by the stroke before.
  if (k == 0) {
    canDrow = true;
    if (currentCircleHighlight) currentCircleHighlight->setActive(true);
  } else if (currentCircleHighlight) {
    currentCircleHighlight->setActive(false);
  }
  // With two strokes of three dots, dots 0 and 1 point to their neighbour, dot 2 of the first
  // stroke points to the second stroke, and dot 2 of the second stroke ends the item.
  if (k < n - 1) {
    nextCircle = stroke->child(k + 1)->object().get<CircleTap>();
  } else if (j < s - 1) {
    nextHint = &holder->child(j + 1)->object();
  } else {
    drowCompleted = true;
  }
}

void CircleTap::DrawCircle() {
  if (!canDrow) return;
  auto* game = SceneManagerAlphabetAndNumberTracing::instence.get();
  if (game && SoundManager::instance && game->sndPopit1) SoundManager::instance->PlaySfxSound(game->sndPopit1, false, true, 0);
  // Closed before painting and unlocking, so each dot paints once however often the finger crosses
  // it.
  canDrow = false;
  if (currentCircleHighlight) currentCircleHighlight->setActive(false);
  if (paintManagerAlphabetAndNumber) {
    // This position is relative to the stroke, so shifting a stroke or its holder would move the
    // dot but not its disc.
    pf::Vec3 p = object().transform().localPosition();
    paintManagerAlphabetAndNumber->hit2 = {p.x, p.y};
    paintManagerAlphabetAndNumber->UpdateTexture();
  }
  if (drowCompleted)
    AppearNextLatter();
  else
    EnableNext();
}

void CircleTap::EnableNext() {
  if (nextHint) {
    nextHint->setActive(true);
    return;
  }
  if (nextCircle) {
    nextCircle->canDrow = true;
    if (nextCircle->currentCircleHighlight) nextCircle->currentCircleHighlight->setActive(true);
  }
}

void CircleTap::AppearNextLatter() {
  pf::log::debug("end of first line draw on number");
  if (auto* path = object().transform().parent()->object().get<SetHintAnimPath>())
    if (path->hintWorkAnim) path->hintWorkAnim->object().setActive(false);
  // A letter's toy may already be running from its own timer; its Init then returns without doing
  // anything.
  if (myPopsManager) myPopsManager->Init();
}

void CreateOutline::start() {
  spriteRend = object().get<pf::SpriteRenderer>();
  if (!spriteRend || !spriteRend->sprite || !spriteRend->sprite->texture()) return;
  thisSprite = spriteRend->sprite;
  const pf::Texture& src = *thisSprite->texture();
  m_Texture = pf::Texture::create(src.width(), src.height());
  m_Texture->setFilterMode(pf::FilterMode::Bilinear);
  m_Texture->setWrapMode(pf::WrapMode::Clamp);
  // Only drawn from here on: the texels go to the GPU, and neither picture keeps a CPU copy.
  m_Texture->setKeepCpuCopy(false);
  std::vector<pf::Color32> colors = src.copyPixels32();
  // Only exact white goes; a texel of 254 or one that is partly transparent keeps its alpha.
  for (auto& c : colors)
    if (c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255) c.a = 0;
  m_Texture->setPixels32(colors);
  m_Texture->apply();
  // Keeps the picture's own texels per unit, so the sprite stays the same size on screen.
  spriteRend->sprite = pf::Sprite::create(m_Texture, thisSprite->rect(), {0.5f, 0.5f}, thisSprite->pixelsPerUnit());
}
