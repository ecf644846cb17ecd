#include "vehicle/VehicleTour.h"

#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "shell/InGameNavigation.h"
#include "shell/Constant.h"
#include "vehicle/MatchAndDrive.h"
#include "vehicle/SkyRace.h"
#include "vehicle/TransportBubbles.h"
#include "vehicle/VehicleScript.h"

namespace vehicle {

const std::vector<shell::TourView>& tourViews() {
  static const std::vector<shell::TourView> views{
      {shell::kPurposeCarRace, "CarUnloading",
       [](pf::World&) {
         pf::Engine& e = pf::Engine::current();
         pf::test::PointerDriver finger(e);
         // One item handed over, the next one up over the vehicle.
         if (!script::driveToFinish(e, finger) || !script::deliverItem(e, finger)) return;
         script::waitFor(e, [] { return false; }, 0.8);
       }},
      {Constant::MATCHANDDRIVE, "ColumnByFront", [](pf::World&) { pf::Engine::current().stepSeconds(3.5); }},
      {Constant::MATCHANDDRIVE, "DashboardOnRoad",
       [](pf::World&) {
         pf::Engine& e = pf::Engine::current();
         pf::test::PointerDriver finger(e);
         if (script::matchCar(e, finger)) script::waitFor(e, [] { return false; }, 6);
       }},
      {shell::kSkyRace, "HelicopterAmongCandies",
       [](pf::World&) {
         pf::Engine& e = pf::Engine::current();
         pf::test::PointerDriver finger(e);
         e.stepSeconds(4.5);
         finger.click({640, 360});
         script::waitFor(e, [] { return SkyRaceManager::instance && SkyRaceManager::instance->candyPointCount >= 2; },
                         60);
       }},
      {shell::kSkyRace, "Board",
       [](pf::World&) {
         pf::Engine& e = pf::Engine::current();
         pf::test::PointerDriver finger(e);
         e.stepSeconds(4.5);
         finger.click({640, 360});
         script::waitFor(e, [] { return SkyRaceManager::instance && SkyRaceManager::instance->candyPointCount >= 1; },
                         60);
         // A wall straight ahead ends this run early, so the board comes up for the picture.
         SkyRaceManager* m = SkyRaceManager::instance.get();
         if (!m || !m->helicopter || !m->helicopterStopWall) return;
         pf::Vec3 h = m->helicopter->transform().position();
         e.world().instantiate(*m->helicopterStopWall, {h.x + 1.5f, -2.1f, 0}, pf::Quat::identity());
         // The tour shoots a view 3 s after it opens: the board is down by then and stays 3 s.
         script::waitFor(e, [m] {
           auto* heli = m->helicopter ? m->helicopter->get<SkyRaceHelicopter>() : nullptr;
           return heli && heli->scoreBoard && heli->scoreBoard->activeSelf();
         }, 15);
       }},
      {shell::kTransportBubbles, "HalfSolidVehicles",
       [](pf::World&) {
         pf::Engine& e = pf::Engine::current();
         pf::test::PointerDriver finger(e);
         // A dozen pops leave some vehicles faint, some half solid, one or two unlocked.
         for (int i = 0; i < 12; ++i) script::popBubble(e, finger, -1, 10);
       }},
  };
  return views;
}

}  // namespace vehicle
