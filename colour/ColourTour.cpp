#include "colour/ColoringActivityController.h"
#include "colour/ColourScenes.h"
#include "colour/ColourScript.h"
#include "shell/Constant.h"

namespace colour {

namespace {
// Plays once the book has taken its first sheet.
void play(void (*script)(pf::Engine&, pf::test::PointerDriver&)) {
  pf::Engine& e = pf::Engine::current();
  e.stepSeconds(0.6);
  if (!ColoringActivityController::instence) return;
  pf::test::PointerDriver finger(e);
  script(e, finger);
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
           e.stepSeconds(1.1);
           script::paintGlowPicture(e, f);
           script::placeStickers(e, f, 3);
           if (script::takeSnapshot(e, f)) script::save(e, f);
           e.stepSeconds(1.1);
           script::openGallery(e, f);
         });
       }},
  };
  static const std::vector<shell::TourView> views = [] {
    std::vector<shell::TourView> all = book;
    all.insert(all.end(), gamesTourViews().begin(), gamesTourViews().end());
    return all;
  }();
  return views;
}

}  // namespace colour
