/*
 * Supplies the tour with views of the colour games: each entry ties a scene and a picture name to
 * a callback that plays a scripted finger until the wanted state is on screen. The colouring
 * book's callbacks go through a helper that first waits for its controller, while the other games
 * hand their scripts straight to the shell. Scripts for fleeting moments end by slowing the clock,
 * so that the state lasts until the picture is taken.
 */
#include "colour/ColorBeeCatching.h"
#include "colour/ColoringActivityController.h"
#include "colour/ColourGamesScript.h"
#include "colour/ColourScenes.h"
#include "colour/ColourScript.h"
#include "colour/GamesScript.h"
#include "colour/HalfColor.h"
#include "colour/PopColor.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"
#include "shell/TourScript.h"

namespace colour {

namespace {
// Plays once the book has taken its first sheet.
void play(const shell::TourScript& script) {
  pf::Engine::current().stepSeconds(0.6);
  // The book's script functions use the controller without checking it, so nothing is played when
  // the scene has none.
  if (!ColoringActivityController::instence) return;
  shell::playScript(script);
}

// Holds the moment for the tour's picture, taken a few seconds of frames after the view: time runs
// at a fiftieth until the tour loads the next scene.
void hold(pf::Engine& e) { e.clock().setTimeScale(0.02f); }

void halfScratched(pf::Engine& e, pf::test::PointerDriver& f) {
  // Each stage builds on the one before, so a gift box that does not open ends the script with the
  // scene as it stands.
  if (!script::openGiftBox(e, f)) return;
  script::wipeCard(e, f, 0.4f);
}

void halfColoured(pf::Engine& e, pf::test::PointerDriver& f) {
  if (!script::openGiftBox(e, f) || !script::scratchCard(e, f)) return;
  // Whole-number division rounds down: of 5 regions 2 are coloured, of 1 none.
  const int half = SceneManagerHalfColor::instance->colorFill->numberOfColorblockToFill / 2;
  for (int i = 0; i < half; ++i) script::colourOneRegion(e, f);
  e.stepSeconds(0.5);
}

void ballsAndBurst(pf::Engine& e, pf::test::PointerDriver& f) {
  e.stepSeconds(0.5);
  for (int i = 0; i < 12; ++i) {
    script::fireToLimit(e, f, i, 1);
    e.stepSeconds(0.25);
  }
  // The twelve rounds already spread over 3 s; these two more seconds pass before a ball is
  // picked.
  e.stepSeconds(2);
  auto balls = e.world().findObjectsOfType<DestroyPopColor>();
  if (!balls.empty()) f.clickWorld(balls.back()->transform().position());
  // The burst is caught 0.08 s after the tap. Slowing the clock must come last, since from then on
  // a second of frames moves the game on by just 0.02 s.
  e.stepSeconds(0.08);
  hold(e);
}

void lionLeap(pf::Engine& e, pf::test::PointerDriver& f) {
  ColorBeeCatchingController* g = ColorBeeCatchingController::instance.get();
  if (!g) return;
  // A bee of the wanted colour well inside the screen, once the game takes taps.
  script::waitFor(
      e,
      [&] {
        // The lock is looked at on each call, so no bee is tapped before the game accepts it.
        if (g->isLock) return false;
        for (ColorBeeCatchingBee* b : e.world().findObjectsOfType<ColorBeeCatchingBee>()) {
          const float vx = pf::Camera::main()->worldToViewportPoint(b->transform().position()).x;
          // Viewport x runs from 0 to 1 across the screen, so a bee at 0.5 qualifies and one at
          // 0.1 near the edge does not.
          if (vx > 0.3f && vx < 0.7f && b->colorId == g->beeForCaughtColorId) {
            // The condition itself does the tapping: a bee moves on, so it is tapped at the
            // position just measured, without a frame in between.
            f.clickWorld(b->transform().position());
            return true;
          }
        }
        return false;
      },
      40);
  e.stepSeconds(0.6);
  hold(e);
}

}  // namespace

const std::vector<shell::TourView>& tourViews() {
  static const std::vector<shell::TourView> book{
      {Constant::COLORINGACTIVITY, "ColourPicture",
       [](pf::World&) { play([](pf::Engine& e, pf::test::PointerDriver& f) { script::paintColourPicture(e, f); }); }},
      {Constant::COLORINGACTIVITY, "GlowStickers",
       [](pf::World&) {
         play([](pf::Engine& e, pf::test::PointerDriver& f) {
           script::paintGlowPicture(e, f);
           script::placeStickers(e, f, 4);
         });
       }},
      {Constant::COLORINGACTIVITY, "SavePanel",
       [](pf::World&) {
         play([](pf::Engine& e, pf::test::PointerDriver& f) {
           script::paintColourPicture(e, f);
           script::takeSnapshot(e, f);
         });
       }},
      {Constant::COLORINGACTIVITY, "Gallery",
       [](pf::World&) {
         play([](pf::Engine& e, pf::test::PointerDriver& f) {
           script::paintColourPicture(e, f);
           if (script::takeSnapshot(e, f)) script::save(e, f);
           // The canvas takes the finger again about a second after saving; strokes of the second
           // picture made earlier could be lost.
           e.stepSeconds(1.1);
           script::paintGlowPicture(e, f);
           script::placeStickers(e, f, 3);
           if (script::takeSnapshot(e, f)) script::save(e, f);
           e.stepSeconds(1.1);
           script::openGallery(e, f);
         });
       }},
      {shell::kHalfColor, "HalfColorScratched", [](pf::World&) { shell::playScript(halfScratched); }},
      {shell::kHalfColor, "HalfColorColoured", [](pf::World&) { shell::playScript(halfColoured); }},
      {Constant::POPCOLOR, "PopColorBurst", [](pf::World&) { shell::playScript(ballsAndBurst); }},
      {Constant::COLORBEECATCHING, "BeeLionLeap", [](pf::World&) { shell::playScript(lionLeap); }},
  };
  static const std::vector<shell::TourView> views = [] {
    std::vector<shell::TourView> all = book;
    // The list is fetched twice, once for each end of the range, which works because both calls
    // return a reference to the same vector.
    all.insert(all.end(), gamesTourViews().begin(), gamesTourViews().end());
    return all;
  }();
  // Built on the first call and kept for the whole run, so callers may hold on to the reference.
  return views;
}

}  // namespace colour
