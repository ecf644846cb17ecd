/*
 * Builds the list of number game views, each a scene, a view name and a function that plays the
 * game into the state to show. Each function takes the current engine, makes its own finger and
 * mixes scripted input with stepped time, so both decide the state reached. Where a wait runs out
 * the function simply goes on, so the view may show less progress.
 */
#include "number/NumberTour.h"

#include "number/NumberScenes.h"
#include "number/NumberScript.h"
#include "platform/core/engine.h"
#include "shell/Constant.h"

namespace number {

namespace {

// Count the letters after `letters` letters posted or handed over, `settle` seconds on.
shell::TourView lettersView(const char* name, int letters, double seconds, double settle) {
  // The numbers are captured by value because the function runs after this call has returned.
  return {kCountTheLetters, name, [=](pf::World&) {
            pf::Engine& e = pf::Engine::current();
            pf::test::PointerDriver finger(e);
            script::moveLetters(e, finger, letters, seconds);
            e.stepSeconds(settle);
          }};
}

}  // namespace

const std::vector<shell::TourView>& tourViews() {
  static const std::vector<shell::TourView> views{
      {Constant::MATCHANDSTACK123, "PileUnderSlots",
       [](pf::World&) {
         pf::Engine& e = pf::Engine::current();
         pf::test::PointerDriver finger(e);
         e.stepSeconds(2.5);
         script::placeNumbers(e, finger, 4);
         e.stepSeconds(1);
       }},
      {Constant::NUMBERCOUNTING, "VegetablesBesideTruck",
       [](pf::World&) {
         pf::Engine& e = pf::Engine::current();
         pf::test::PointerDriver finger(e);
         script::loadTruck(e, finger, 2);
         e.stepSeconds(0.6);
       }},
      {Constant::LEARNCOUNTING, "CardWithNumeral",
       [](pf::World&) {
         pf::Engine& e = pf::Engine::current();
         pf::test::PointerDriver finger(e);
         script::openCard(e, finger, 7, false);
         e.stepSeconds(11);
       }},
      {Constant::LEARNINGGAME, "CaterpillarGrowing",
       [](pf::World&) {
         pf::Engine& e = pf::Engine::current();
         pf::test::PointerDriver finger(e);
         script::waitForCaterpillar(e);
         e.stepSeconds(4);
         // A failed tap also costs 0.6 s, so 100 tries end the loop after about 60 s even if four
         // fruits never come.
         for (int tries = 0, fed = 0; fed < 4 && tries < 100; ++tries) {
           if (script::tapFruit(e, finger)) ++fed;
           e.stepSeconds(0.6);
         }
         e.stepSeconds(1.6);
       }},
      lettersView("LetterAboveTruck", 3, 30, 1.2),
      lettersView("BirdsOnRopes", 13, 120, 1.5),
      lettersView("SantaCollects", 32, 300, 0.5),
      lettersView("UfoCollects", 51, 400, 0.5),
      {kNumberDotToDot, "DotPictureHalfJoined",
       [](pf::World&) {
         pf::Engine& e = pf::Engine::current();
         pf::test::PointerDriver finger(e);
         // The tap comes before the time check, so a success ends the loop without another step.
         for (double waited = 0; !script::openToy(e, finger) && waited < 15; waited += 0.2) e.stepSeconds(0.2);
         e.stepSeconds(3.4);
         for (int k = 0; k < 3; ++k) {
           // Each dot has its own 3 s; one that never comes uses up its turn.
           for (double waited = 0; !script::tapNextDot(e, finger) && waited < 3; waited += 0.1) e.stepSeconds(0.1);
         }
         e.stepSeconds(0.5);
       }},
  };
  return views;
}

}  // namespace number
