#include "fun/BalloonGame.h"
#include "fun/FunScenes.h"
#include "fun/FunScript.h"
#include "platform/core/engine.h"
#include "shell/Constant.h"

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
  };
  return views;
}

}  // namespace fun
