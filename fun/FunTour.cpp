#include "fun/BalloonGame.h"
#include "fun/FireworksGame.h"
#include "fun/FunScenes.h"
#include "fun/FunScript.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"

namespace fun {

namespace {
void play(const std::function<void(pf::Engine&, pf::test::PointerDriver&)>& s) {
  pf::Engine& e = pf::Engine::current();
  pf::test::PointerDriver finger(e);
  s(e, finger);
}
}  // namespace

const std::vector<shell::TourView>& tourViews() {
  static const std::vector<shell::TourView> views{
      {Constant::BALLONPOPALPHABET, "LettersLit",
       [](pf::World&) {
         play([](pf::Engine& e, pf::test::PointerDriver& f) {
           e.stepSeconds(3);
           script::playRound(e, f, 6);
           e.stepSeconds(0.5);
         });
       }},
      {Constant::BALLONPOPNUMBER, "TwoDigits",
       [](pf::World&) {
         play([](pf::Engine& e, pf::test::PointerDriver& f) {
           e.stepSeconds(3);
           script::playRound(e, f, 11);
           e.stepSeconds(2.5);
         });
       }},
      {Constant::VEHICALSBALLONPOP, "VehicleBalloons",
       [](pf::World&) { play([](pf::Engine& e, pf::test::PointerDriver&) { e.stepSeconds(6); }); }},
      {shell::kFireworks, "SpecialFirework",
       [](pf::World&) {
         play([](pf::Engine& e, pf::test::PointerDriver& f) {
           e.stepSeconds(2);
           // Rockets until the special one rises into reach, then a tap bursts it.
           for (int i = 0; i < 120; ++i) {
             e.stepSeconds(0.5);
             for (auto* r : e.world().findObjectsOfType<RocketController>()) {
               pf::Vec3 p = r->transform().position();
               if (r->isSpecial && p.y > -2 && p.y < 2.5f) {
                 f.clickWorld(p);
                 e.stepSeconds(0.6);
                 return;
               }
             }
           }
         });
       }},
  };
  return views;
}

}  // namespace fun
