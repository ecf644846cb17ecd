/*
 * Brings the tracing scenes into states worth showing by playing scripted fingers on them. Each
 * view joins a scene and a view name to a callback, which hands its script to play; play lets the
 * item turn in, then runs the script on the current engine.
 */
#include "tracing/TracingTour.h"

#include "platform/core/engine.h"
#include "tracing/TracingScenes.h"
#include "tracing/TracingScript.h"
#include "shell/TourScript.h"

namespace tracing {

namespace {
// Plays from the item's start: it turns in for about a second before it takes a finger.
void play(const shell::TourScript& script) {
  pf::Engine::current().stepSeconds(1.5);
  // With no scene manager or no item on screen, the script is skipped.
  if (!SceneManagerAlphabetAndNumberTracing::instence || !SceneManagerAlphabetAndNumberTracing::instence->latterInstantiated)
    return;
  shell::playScript(script);
}
}  // namespace

const std::vector<shell::TourView>& tourViews() {
  static const std::vector<shell::TourView> views{
      {kNumberScene, "HalfTraced",
       [](pf::World&) {
         play([](pf::Engine& e, pf::test::PointerDriver& f) {
           int total = 0;
           for (size_t i = 0; i < script::strokes().size(); ++i) total += static_cast<int>(script::dots(static_cast<int>(i)).size());
           // Halved over all strokes together, rounded down: 25 dots give 12.
           script::traceDots(e, f, total / 2);
         });
       }},
      {kNumberScene, "PopItFinished",
       [](pf::World&) {
         play([](pf::Engine& e, pf::test::PointerDriver& f) {
           script::traceDots(e, f);
           e.stepSeconds(1);
           script::popRound(e, f);
         });
       }},
      {kLetterScene, "Stickers",
       [](pf::World&) {
         play([](pf::Engine& e, pf::test::PointerDriver& f) {
           script::popRound(e, f);
           // A letter takes two rounds; the second brings out the stickers.
           e.stepSeconds(2);
           script::popRound(e, f);
         });
       }},
  };
  return views;
}

}  // namespace tracing
