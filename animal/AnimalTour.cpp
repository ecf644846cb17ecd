#include "animal/AnimalCare.h"
#include "animal/AnimalDecorate.h"
#include "animal/AnimalScenes.h"
#include "animal/AnimalScript.h"
#include "animal/AnimalBubblePop.h"
#include "animal/BubblePopScript.h"
#include "animal/HouseScript.h"
#include "animal/PuzzelScript.h"
#include "animal/AnimalSceneDesign.h"
#include "animal/AnimalSizeSorting.h"
#include "animal/ConnectTheDot.h"
#include "animal/FeedJoinBuildScript.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "shell/Constant.h"
#include "shell/TourScript.h"

namespace animal {

namespace {
using Type = AnimalCareAnimal::Type;
}  // namespace

const std::vector<shell::TourView>& tourViews() {
  static const std::vector<shell::TourView> views{
      {Constant::ANIMALCARE, "DoctorAndPatient",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver&) {
           e.stepFrames(1);
           script::callPatient(e, Type::Dog);
           // The tour looks 3 s later: the doctor is talking to the dog.
           e.stepSeconds(3.5);
         });
       }},
      {Constant::ANIMALCARE, "MouthCloseUp",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           e.stepFrames(1);
           script::callPatient(e, Type::Tiger);
           AnimalCareAnimal* a = script::waitForPatient(e);
           if (!a) return;
           script::tap(e, f, a->object());
           e.stepSeconds(1.5);
           // Two germs tapped away, four to go.
           auto germs = a->animalbody ? a->animalbody->getAllInChildren<AnimalCareRemoveMouthItem>()
                                      : std::vector<AnimalCareRemoveMouthItem*>{};
           for (size_t i = 0; i < 2 && i < germs.size(); ++i) script::tap(e, f, germs[i]->object());
           e.stepSeconds(0.6);
         });
       }},
      {Constant::ANIMALCARE, "FoamyBath",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           e.stepFrames(1);
           script::callPatient(e, Type::Lion);
           if (script::treat(e, f)) script::scrub(e, f);
           e.stepSeconds(0.5);
         });
       }},
      {kAnimalDecorate, "DressedUp",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           if (!script::waitForButtons(e)) return;
           for (int k = 0; k < 6; ++k) script::tapPart(e, f, k);
           script::tapPart(e, f, 2);
           e.stepSeconds(0.8);
         });
       }},
      {kAnimalBubblePop, "OutlinesHalfFilled",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           e.stepFrames(2);
           AnimalBubblePopManager* m = AnimalBubblePopManager::instance.get();
           if (!m) return;
           // Two animals finished, two half filled, bubbles rising.
           std::vector<int> ids;
           for (const auto& o : m->emptyShadow) ids.push_back(o->get<AnimalBubblePopShape>()->id);
           for (size_t k = 0; k < 2 && k < ids.size(); ++k) script::finishAnimal(e, f, ids[k]);
           for (size_t k = 2; k < 4 && k < ids.size(); ++k)
             for (int i = 0; i < 3; ++i) script::popHead(e, f, ids[k]);
           e.stepSeconds(1.2);
         });
       }},
      {Constant::ANIMALPUZZEL, "TurnedPuzzle",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           // One quarter turned upright, the others still at their angles, the preview at the left.
           if (script::waitForPieces(e)) script::turnUpright(e, f, 0);
           e.stepSeconds(0.5);
         });
       }},
      {Constant::ANIMALSHADOMATCHING, "OpenHouse",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           // The first house opened, and the camera back at its animal, out in front of it.
           e.stepFrames(2);
           if (script::openHouse(e, f)) script::tapBar(e, f, 0);
           e.stepSeconds(0.3);
         });
       }},
      {kAnimalSizeSorting, "AnimalsEating",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           // One fed, the next one in its animal's mouth.
           if (!script::waitForFeeding(e) || !script::feed(e, f, 1)) return;
           script::dropFood(e, f, 3, 3);
           e.stepSeconds(0.3);
           // The tour looks a few seconds later: time runs at a fiftieth until the next scene.
           e.clock().setTimeScale(0.02f);
         });
       }},
      {Constant::CONNECTTHEDOT, "HalfJoinedPicture",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           for (int k = 0; k < 6; ++k) script::joinStar(e, f);
           e.stepSeconds(0.3);
         });
       }},
      {kAnimalSceneDesign, "HalfBuiltScene",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           // Four of the scene's pieces in place, the tray refilled.
           script::buildLevel(e, f, 4);
           e.stepSeconds(0.6);
         });
       }},
  };
  return views;
}

}  // namespace animal
