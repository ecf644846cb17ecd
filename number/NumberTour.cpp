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
  };
  return views;
}

}  // namespace number
