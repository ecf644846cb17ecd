#include "alphabet/AlphabetTour.h"

#include "alphabet/AlphabetScript.h"
#include "alphabet/FindAbc.h"
#include "platform/core/engine.h"
#include "shell/Constant.h"

namespace alphabet {

namespace {
void play(const std::function<void(pf::Engine&, pf::test::PointerDriver&)>& script) {
  pf::Engine& e = pf::Engine::current();
  pf::test::PointerDriver finger(e);
  script(e, finger);
}
}  // namespace

const std::vector<shell::TourView>& tourViews() {
  static const std::vector<shell::TourView> views{
      {Constant::ABCMATCHANDSTACK, "SlotsFilled",
       [](pf::World&) {
         play([](pf::Engine& e, pf::test::PointerDriver& f) {
           e.stepSeconds(2.5);
           script::placeLetters(e, f, 14);
           e.stepSeconds(1);
         });
       }},
      {Constant::AFORAPPLE, "HalfSpelt",
       [](pf::World&) { play([](pf::Engine& e, pf::test::PointerDriver& f) { script::openPage(e, f, 4, 1); }); }},
      {Constant::FINDABC, "LionAsking",
       [](pf::World&) { play([](pf::Engine& e, pf::test::PointerDriver&) { e.stepSeconds(4.5); }); }},
      {Constant::FINDABC, "CreatureAndGarbage",
       [](pf::World&) {
         play([](pf::Engine& e, pf::test::PointerDriver& f) {
           auto* game = FindAbcController::instance.get();
           // Rounds until one hides garbage, then the pile is cleared so the garbage shows.
           for (int round = 0; round < 8 && game; ++round) {
             if (!script::waitForQuestion(e) || !script::answer(e, f)) return;
             if (game->itemType == 1) {
               script::clearPile(e, f);
               e.stepSeconds(1.5);
               return;
             }
             script::finishPile(e, f);
           }
         });
       }},
  };
  return views;
}

}  // namespace alphabet
