/*
 * Plays three colour games by stepping the engine and moving a scripted pointer. Most helpers wait
 * until the game's own state shows that it takes taps, act at a drawn position, then judge the
 * outcome by the game's counters and flags. The half-colour helpers build on each other: the box
 * brings the card, the wiped card opens the picture, and the picture is then filled region by
 * region. No state is kept here between calls; the games are reached through their static
 * instances.
 */
#include "colour/ColourGamesScript.h"

#include <algorithm>
#include <string>
#include <vector>

#include "colour/ColorBeeCatching.h"
#include "colour/GamesScript.h"
#include "colour/HalfColor.h"
#include "colour/PopColor.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/widgets.h"
#include "platform/ui/rect_transform.h"

namespace colour::script {

void tapUi(pf::test::PointerDriver& finger, pf::Object& element) {
  pf::Vec3 c[4];
  if (auto* rt = element.get<pf::RectTransform>()) rt->worldCorners(c);
  // Corners 0 and 2 lie opposite each other, so their mean is the centre.
  const pf::Vec3 at = (c[0] + c[2]) * 0.5f;
  finger.click({at.x, at.y});
}

// ---- Half-colour ----------------------------------------------------------------------------

namespace {

SceneManagerHalfColor* half() { return SceneManagerHalfColor::instance.get(); }

// Null while the scene has no manager or no first picture part, so callers can poll it at any
// time.
pf::Collider2D* pictureCollider() {
  return half() && half()->imagePart1 ? half()->imagePart1->object().get<pf::Collider2D>() : nullptr;
}
// The gate for all picture taps. An enabled collider is not enough: the fill must also have
// counted its regions, or there would be nothing to colour.
bool pictureOpen() {
  pf::Collider2D* c = pictureCollider();
  return c && c->enabled() && c->object().activeInHierarchy() && half()->colorFill &&
         half()->colorFill->numberOfColorblockToFill > 0;
}

}  // namespace

bool openGiftBox(pf::Engine& e, pf::test::PointerDriver& finger) {
  halfColoringGiftBox* box = nullptr;
  const bool ready = waitFor(
      e,
      [&] {
        // Looked up again on each poll, as the box may not exist yet; the capture by reference
        // leaves the found box in `box` for the tap below.
        auto boxes = e.world().findObjectsOfType<halfColoringGiftBox>();
        box = boxes.empty() ? nullptr : boxes.front();
        return box && box->boxCol && box->boxCol->enabled();
      },
      8);
  if (!ready) return false;
  finger.clickWorld(box->transform().position());
  // The card's enabled collider is the sign that it can be wiped.
  return waitFor(
      e,
      [&] {
        auto cards = e.world().findObjectsOfType<PaintManagerTest>();
        return !cards.empty() && cards.front()->object().get<pf::Collider2D>()->enabled();
      },
      6);
}

// True means that the zigzag was made, not that the card is now clear; scratchCard repeats it for
// that.
bool wipeCard(pf::Engine& e, pf::test::PointerDriver& finger, float share, bool leftToRight) {
  auto cards = e.world().findObjectsOfType<PaintManagerTest>();
  if (cards.empty() || cards.front()->cleared()) return false;
  const pf::Bounds b = cards.front()->object().get<pf::Collider2D>()->bounds();
  const pf::Vec3 mn = b.min(), mx = b.max();
  // Rows a brush apart over the top `share` of the card, along and back.
  const int rows = std::max(1, static_cast<int>(10 * share + 0.5f));
  const float left = mn.x + 0.2f, right = mx.x - 0.2f;
  finger.pressWorld({leftToRight ? left : right, mx.y - 0.3f, 0});
  e.stepFrames(1);
  for (int r = 0; r < rows; ++r) {
    // Ten rows would span the whole card, less 0.3 at the top and bottom. A share of 0.5 gives 5
    // rows, the last one 4/9 of the way down.
    const float y = mx.y - 0.3f - (mx.y - mn.y - 0.6f) * static_cast<float>(r) / 9.f;
    // Neighbouring rows run in opposite directions, so the held pointer starts each row on the
    // side where the last one ended.
    const bool forward = (r % 2 == 0) == leftToRight;
    for (int s = 0; s <= 12; ++s) {
      const float t = static_cast<float>(s) / 12.f;
      finger.moveToWorld({forward ? left + (right - left) * t : right - (right - left) * t, y, 0});
      // One frame per point, so the game sees a drag through 13 positions a row and not a single
      // jump.
      e.stepFrames(1);
    }
  }
  finger.release();
  e.stepFrames(1);
  return true;
}

// Passes alternate their starting side and stop early once the card is gone or cleared. With too
// few passes the card stays, and the wait for the picture runs out and gives false.
bool scratchCard(pf::Engine& e, pf::test::PointerDriver& finger, int passes) {
  for (int pass = 0; pass < passes; ++pass)
    if (!wipeCard(e, finger, 1, pass % 2 == 0)) break;
  return waitFor(e, pictureOpen, 8);
}

pf::Vec3 pictureTexel(int x, int y) {
  pf::Collider2D* c = pictureCollider();
  HalfColorColorFill* fill = half() ? half()->colorFill.get() : nullptr;
  if (!c || !fill || fill->w <= 0 || fill->h <= 0) return {};
  const pf::Bounds b = c->bounds();
  const pf::Vec3 mn = b.min(), size = b.size();
  // The half texel aims at the texel's centre: on a picture 100 texels and 5 units wide, x = 0
  // lies 0.025 from the left edge. Row 0 is at the bottom. Without a picture the result is the
  // default point.
  return {mn.x + (static_cast<float>(x) + 0.5f) * size.x / static_cast<float>(fill->w),
          mn.y + (static_cast<float>(y) + 0.5f) * size.y / static_cast<float>(fill->h), 0};
}

// Tries only the first texel that has a fitting button, and returns whether that one tap raised
// the fill counter.
bool colourOneRegion(pf::Engine& e, pf::test::PointerDriver& finger) {
  SceneManagerHalfColor* g = half();
  if (!g || !g->colorFill || !pictureOpen()) return false;
  HalfColorColorFill& fill = *g->colorFill;
  // A hidden texel well inside its region: its neighbours a few texels off share its colour.
  const int w = fill.w, h = fill.h, d = 4;
  auto at = [&](int x, int y) { return fill.m_Colors[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]; };
  // The margin of d keeps the neighbour reads inside the array; steps of 3 test about one texel in
  // nine.
  for (int y = d; y < h - d; y += 3)
    for (int x = d; x < w - d; x += 3) {
      const pf::Color32 c = at(x, y);
      if (c.a != fill.alfaCode || !(at(x - d, y) == c) || !(at(x + d, y) == c) || !(at(x, y - d) == c) ||
          !(at(x, y + d) == c))
        continue;
      // Alpha is left out of the comparison because in c it holds the hidden mark, alfaCode.
      const bool counted = std::any_of(fill.differentNumberOfColor.begin(), fill.differentNumberOfColor.end(),
                                       [&](pf::Color32 r) { return r.r == c.r && r.g == c.g && r.b == c.b; });
      if (!counted) continue;
      for (const auto& button : g->allColorButton) {
        auto* img = button ? button->get<pf::Image>() : nullptr;
        if (!img || !fill.inFamily(c, pf::Color32(img->color))) continue;
        // The button comes first, so that its colour is chosen before the picture is tapped; the
        // two frames let the choice take effect.
        tapUi(finger, *button);
        e.stepFrames(2);
        // Read before the tap, since the count may already rise during the click's own frames.
        const int before = fill.colorFillCounter;
        finger.clickWorld(pictureTexel(x, y));
        return waitFor(e, [&] { return fill.colorFillCounter > before; }, 1);
      }
    }
  return false;
}

bool colourPicture(pf::Engine& e, pf::test::PointerDriver& finger) {
  if (!waitFor(e, pictureOpen, 8)) return false;
  // Forty taps at most, so a picture that never completes cannot hang the run. A failed tap also
  // ends the loop, and complete() alone decides the result.
  for (int i = 0; i < 40 && half() && !half()->colorFill->complete(); ++i)
    if (!colourOneRegion(e, finger)) break;
  return half() && half()->colorFill->complete();
}

bool playHalfColorRound(pf::Engine& e, pf::test::PointerDriver& finger) {
  // The order matters: each step needs the state that the one before it leaves, and the first
  // failure ends the round.
  if (!openGiftBox(e, finger) || !scratchCard(e, finger) || !colourPicture(e, finger)) return false;
  // The picture celebrates, then leaves.
  e.stepSeconds(5.5);
  return true;
}

// ---- Pop colour ---------------------------------------------------------------------------

int fireToLimit(pf::Engine& e, pf::test::PointerDriver& finger, int first, int maxTaps) {
  PopColorController* pop = PopColorController::instence.get();
  if (!pop) return 0;
  int taps = 0;
  // The button number wraps at ten: from 8 the taps go to 8, 9, 0, 1. A missing button ends the
  // loop early.
  for (int i = first; taps < maxTaps && pop->totalBallCount < pop->maxBallInGame; ++i, ++taps) {
    const std::string name = "ColourButton" + std::to_string(i % 10);
    pf::Object* b = nullptr;
    for (pf::Object* o : e.world().objectsInOrder())
      if (o->name == name && o->activeInHierarchy()) b = o;
    if (!b) break;
    tapUi(finger, *b);
    // Lets the game run on before its ball count is compared with the limit again.
    e.stepSeconds(0.15);
  }
  return taps;
}

int popAllBalls(pf::Engine& e, pf::test::PointerDriver& finger) {
  int popped = 0;
  // The round limit makes this end even if some balls cannot be hit, so balls may remain when it
  // returns.
  for (int round = 0; round < 20; ++round) {
    auto balls = e.world().findObjectsOfType<DestroyPopColor>();
    if (balls.empty()) break;
    bool any = false;
    for (DestroyPopColor* ball : balls) {
      pf::Ref<pf::Object> o(&ball->object());
      e.stepFrames(1);
      if (!o) continue;
      const int before = PopColorController::instence->totalBallCount;
      finger.clickWorld(o->transform().position());
      // A tap counts as a pop only if the controller's count fell during the click.
      if (PopColorController::instence->totalBallCount < before) {
        ++popped;
        any = true;
      }
    }
    // After a round without a pop, half a second of play passes before the balls are looked up
    // again.
    if (!any) e.stepSeconds(0.5);
  }
  return popped;
}

// ---- Colour bee catching ------------------------------------------------------------------

namespace {
ColorBeeCatchingController* bees() { return ColorBeeCatchingController::instance.get(); }
}  // namespace

bool catchRightBee(pf::Engine& e, pf::test::PointerDriver& finger, double seconds) {
  ColorBeeCatchingBee* target = nullptr;
  const bool found = waitFor(
      e,
      [&] {
        if (!bees() || bees()->isLock) return false;
        pf::Camera* cam = pf::Camera::main();
        for (ColorBeeCatchingBee* b : e.world().findObjectsOfType<ColorBeeCatchingBee>()) {
          if (!b->object().activeInHierarchy() || b->colorId != bees()->beeForCaughtColorId) continue;
          const float vx = cam->worldToViewportPoint(b->transform().position()).x;
          // Viewport x runs from 0 to 1 across the screen, so this takes the middle three fifths
          // and leaves out bees near the sides.
          if (vx > 0.2f && vx < 0.8f) {
            target = b;
            return true;
          }
        }
        return false;
      },
      seconds);
  if (!found) return false;
  const int before = bees()->numberOfBeeCaught;
  finger.clickWorld(target->transform().position());
  // A tap that hits locks the game during the click, so an unlocked game here means a miss.
  if (!bees()->isLock) return false;
  // Tested with != because the count can also drop: fillJar expects it back at 0 after its fifth
  // catch.
  return waitFor(e, [&] { return bees() && !bees()->isLock; }, 15) && bees()->numberOfBeeCaught != before;
}

// Start with an empty jar: the test is that five catches bring the count back to 0.
bool fillJar(pf::Engine& e, pf::test::PointerDriver& finger) {
  for (int i = 0; i < 5; ++i)
    if (!catchRightBee(e, finger, 60)) return false;
  return bees() && bees()->numberOfBeeCaught == 0;
}

}  // namespace colour::script
