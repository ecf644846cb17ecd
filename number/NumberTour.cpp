#include "number/NumberTour.h"

#include "number/NumberScript.h"
#include "platform/core/engine.h"
#include "shell/Constant.h"

namespace number {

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
         for (int tries = 0, fed = 0; fed < 4 && tries < 100; ++tries) {
           if (script::tapFruit(e, finger)) ++fed;
           e.stepSeconds(0.6);
         }
         e.stepSeconds(1.6);
       }},
  };
  return views;
}

}  // namespace number
