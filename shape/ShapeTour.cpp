// Views of the shape games for the tour: a shape under its buttons, eggs hatching, a half in the
// machine, a fish on the hook, the monster eating.
#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "shape/Fishing.h"
#include "shape/HalfShape.h"
#include "shape/LearnShape.h"
#include "shape/MonsterShape.h"
#include "shape/ShapeScenes.h"
#include "shape/ShapeScript.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"

namespace shape {

namespace {
void play(const std::function<void(pf::Engine&, pf::test::PointerDriver&)>& s) {
  pf::Engine& e = pf::Engine::current();
  pf::test::PointerDriver finger(e);
  s(e, finger);
}
}  // namespace

const std::vector<shell::TourView>& tourViews() {
  static const std::vector<shell::TourView> views{
      {Constant::LEARNSHAPE, "ShapeAndButtons",
       [](pf::World&) { play([](pf::Engine& e, pf::test::PointerDriver&) { script::waitShapeReady(e); }); }},
      {Constant::LEARNSHAPE, "EggsHatching",
       [](pf::World&) {
         play([](pf::Engine& e, pf::test::PointerDriver& f) {
           script::waitShapeReady(e);
           script::pressShapeButton(e, f, 4);
           script::waitShapeReady(e);
           // The eggs are laid out; the first three are tapped and hatch.
           if (LearnShapeController* c = LearnShapeController::instence.get()) script::tap(e, f, *c->shapeRef);
           e.stepSeconds(5.5);
           if (LearnShapeController* c = LearnShapeController::instence.get(); c && c->referenceHolder) {
             int tapped = 0;
             for (LearnShapeTapOnItem* egg : c->referenceHolder->getAllInChildren<LearnShapeTapOnItem>())
               if (egg->itemType == 14 && tapped < 3) {
                 script::tap(e, f, egg->object());
                 ++tapped;
               }
           }
           e.stepSeconds(0.8);
         });
       }},
      {shell::kHalfShapeMatching, "HalfInTheMachine",
       [](pf::World&) {
         play([](pf::Engine& e, pf::test::PointerDriver& f) {
           script::waitMachineOpen(e);
           if (HalfShapeMatchingDrag* h = script::takeableHalf(true, true)) script::dropInMachine(e, f, *h);
           e.stepSeconds(1.2);
         });
       }},
      {Constant::CLOUDEFISHSHAPE, "FishHooked",
       [](pf::World&) {
         play([](pf::Engine& e, pf::test::PointerDriver& f) {
           script::tapFish(e, f, true);
           e.stepSeconds(0.7);
         });
       }},
      {Constant::MONSTERSHAPE, "MonsterEating",
       [](pf::World&) {
         play([](pf::Engine& e, pf::test::PointerDriver& f) {
           e.stepSeconds(3.5);
           script::feedMeal(e, f);
           e.stepSeconds(0.15);
         });
       }},
  };
  return views;
}

}  // namespace shape
