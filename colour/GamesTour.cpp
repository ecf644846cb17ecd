// Tour views of rocket caps, colour sorting, learn colours and tap-tap colouring, played to the
// moment each shows best.
#include "colour/ColorSorting.h"
#include "colour/ColorfulFireWork.h"
#include "colour/ColourScenes.h"
#include "colour/GamesScript.h"
#include "colour/LearnColor.h"
#include "colour/TapTapColoring.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/render/renderer.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"
#include "shell/TourScript.h"

namespace colour {

namespace {

// Bursts one flying rocket every 0.7 s while the tour waits for its shot, so a burst is in the
// picture however long the tour waits.
class TourBurster : public pf::Behaviour<TourBurster> {
 public:
  void update() override {
    if ((wait_ -= pf::Engine::current().clock().deltaTime()) > 0) return;
    wait_ = 0.7f;
    for (auto* r : object().world().findObjectsOfType<ColorfulFireDrop>())
      if (r->isOn && r->isActive) {
        r->onMouseDown();
        return;
      }
  }

 private:
  float wait_ = 0.7f;
};

template <class Controller>
void play(const shell::TourScript& script) {
  if (Controller::instance) shell::playScript(script);
}

}  // namespace

const std::vector<shell::TourView>& gamesTourViews() {
  static const std::vector<shell::TourView> views{
      {shell::kRocketCaps, "RocketCapsBurst",
       [](pf::World&) {
         play<ColorfulFireWorkManager>([](pf::Engine& e, pf::test::PointerDriver& f) {
           if (!script::matchCaps(e, f)) return;
           e.stepSeconds(4.5);
           e.world().create("TourBurster")->add<TourBurster>();
         });
       }},
      {shell::kRocketCaps, "RocketCapsMatching",
       [](pf::World&) {
         play<ColorfulFireWorkManager>([](pf::Engine& e, pf::test::PointerDriver&) { e.stepSeconds(6); });
       }},
      {shell::kColorSorting, "ColorSortingCrate",
       [](pf::World&) {
         play<ColorSortingManager>([](pf::Engine& e, pf::test::PointerDriver& f) {
           e.stepSeconds(16);
           if (ColorSortingDrag* chick = script::chickForCrate(e)) {
             ColorSortingManager& m = *ColorSortingManager::instance;
             script::dragTo(f, chick->object(), m.crate->transform().position() + pf::Vec3{0, 0.5f, 0}, 15);
           }
           e.stepSeconds(1.2);
         });
       }},
      {Constant::LEARNCOLOR, "LearnColorBubble",
       [](pf::World&) {
         play<LearnColorController>([](pf::Engine& e, pf::test::PointerDriver& f) {
           if (!script::getBall(e, f) || !script::feedLion(e, f)) return;
           if (!script::getBall(e, f)) return;
           for (auto* t : e.world().findObjectsOfType<LearnColorTapOnObject>())
             if (t->id == 2) {
               script::tapAt(f, t->object());
               break;
             }
           // The bubble is at its biggest some 4.8 s after the tap; the tour waits 3 s more.
           e.stepSeconds(1.6);
         });
       }},
      {shell::kTapTapColoring, "TapTapColoring",
       [](pf::World&) {
         play<TapTapColoringManager>([](pf::Engine& e, pf::test::PointerDriver& f) {
           for (int round = 0; round < 4; ++round)
             if (!script::tapRound(e, f)) return;
           script::waitFor(e, [] { return TapTapColoringManager::instance->isallCreate; }, 10);
           e.stepSeconds(1);
         });
       }},
  };
  return views;
}

}  // namespace colour
