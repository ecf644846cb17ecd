/*
 * Builds the list of vehicle views, each pairing a scene and a view name with a function that
 * plays that scene into the wanted state. The functions ignore the world they are given and work
 * on the current engine, which they step themselves, so the state is reached by the time they
 * return. Most of the play goes through the script helpers, which take the engine and a finger
 * made for that one view. When a needed step fails or an object is missing, a function gives up
 * early and leaves the game as it then stands.
 */
#include "vehicle/VehicleTour.h"

#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"
#include "vehicle/CarPopIt.h"
#include "vehicle/MatchAndDrive.h"
#include "vehicle/ShadowMatch.h"
#include "vehicle/SkyRace.h"
#include "vehicle/SurpriseEgg.h"
#include "vehicle/TransportBubbles.h"
#include "vehicle/VehicleMemoryMatch.h"
#include "vehicle/VehicleScript.h"

namespace vehicle {

// The list is built on the first call and shared by later ones. The functions capture nothing, so
// no state passes from one view to the next through them.
const std::vector<shell::TourView>& tourViews() {
  static const std::vector<shell::TourView> views{
      {shell::kPurposeCarRace, "CarUnloading",
       [](pf::World&) {
         pf::Engine& e = pf::Engine::current();
         pf::test::PointerDriver finger(e);
         // One item handed over, the next one up over the vehicle.
         if (!script::driveToFinish(e, finger) || !script::deliverItem(e, finger)) return;
         // The condition never holds, so this plays the full 0.8 s and its false result means
         // nothing.
         script::waitFor(e, [] { return false; }, 0.8);
       }},
      {Constant::MATCHANDDRIVE, "ColumnByFront", [](pf::World&) { pf::Engine::current().stepSeconds(3.5); }},
      {Constant::MATCHANDDRIVE, "DashboardOnRoad",
       [](pf::World&) {
         pf::Engine& e = pf::Engine::current();
         pf::test::PointerDriver finger(e);
         // The match comes before the road, so six more seconds are played to let the car get
         // there. Without a match nothing more is played.
         if (script::matchCar(e, finger)) script::waitFor(e, [] { return false; }, 6);
       }},
      {shell::kSkyRace, "HelicopterAmongCandies",
       [](pf::World&) {
         pf::Engine& e = pf::Engine::current();
         pf::test::PointerDriver finger(e);
         e.stepSeconds(4.5);
         finger.click({640, 360});
         // The manager is looked up anew at each check and may be null. The result is dropped, so
         // after 60 s without two candies the view is simply left as it stands.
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
         // The wait above may have timed out, so the manager, the helicopter and the wall to copy
         // are all checked before use.
         if (!m || !m->helicopter || !m->helicopterStopWall) return;
         pf::Vec3 h = m->helicopter->transform().position();
         // The copy goes 1.5 units further along x than the helicopter: one at x 4 gets its wall
         // at 5.5.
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
      {Constant::SURPRISEEGG, "CrackedEggOverTheBar",
       [](pf::World&) {
         pf::Engine& e = pf::Engine::current();
         pf::test::PointerDriver finger(e);
         // Two vehicles parked, the third egg cracked twice.
         for (int i = 0; i < 2; ++i)
           if (!script::openEgg(e, finger)) return;
         // Each tap waits until the egg's collider is on. Four taps open an egg, so two leave it
         // cracked but whole.
         script::tapEgg(e, finger);
         script::tapEgg(e, finger);
       }},
      {shell::kVehicleMemoryMatch, "OpenPair",
       [](pf::World&) {
         pf::Engine& e = pf::Engine::current();
         pf::test::PointerDriver finger(e);
         // One pair found and open, a first pick of the next waiting.
         if (!script::findPair(e, finger)) return;
         script::waitFor(e, [] { return false; }, 1.1);
         VehicleMemoryMatchManager* m = VehicleMemoryMatchManager::instance.get();
         // Shutters of the found pair are skipped and the loop stops after one tap, so a single
         // pick stays open. With the pair at 0 and 3, shutter 1 is tapped.
         for (int i = 0; m && i < 6; ++i)
           if (!m->shutter[static_cast<size_t>(i)]->get<vehicleMemoryMatchClick>()->matchComplete) {
             script::openShutter(e, finger, i);
             break;
           }
       }},
      {shell::kCarPopIt, "HalfPoppedPopIt",
       [](pf::World&) {
         pf::Engine& e = pf::Engine::current();
         pf::test::PointerDriver finger(e);
         e.stepSeconds(1);
         CarPopItManager* m = CarPopItManager::instance.get();
         auto* count = m && m->go ? m->go->get<CarPopCount>() : nullptr;
         if (!count) return;
         // Every other bubble popped, the finger lifted off the toy.
         for (size_t i = 0; i < count->bubbleCollider.size(); i += 2) {
           // Each bubble gets a frame of its own, so that the game sees the finger there before it
           // moves on.
           finger.moveToWorld(count->bubbleCollider[i]->transform().position());
           e.stepFrames(1);
         }
         finger.moveToWorld({0, -4.6f, 0});
         e.stepFrames(1);
       }},
      {Constant::SHADOWMATCH, "CandidateOnSilhouette",
       [](pf::World&) {
         pf::Engine& e = pf::Engine::current();
         pf::test::PointerDriver finger(e);
         // The matching vehicle held over the silhouette, not yet let go.
         ShadowMatchControler* c = ShadowMatchControler::instence.get();
         // The size is tested first because the check reads the third entry. That candidate's
         // collider being on is taken as the sign that the candidates can be dragged.
         script::waitFor(e, [c] { return c && c->carList.size() == 3 && c->carList[2]->get<pf::Collider2D>()->enabled(); }, 8);
         // The wait may have run out, so its conditions on the manager and the list are tested
         // again before the list is indexed.
         if (!c || c->carList.size() != 3 || !c->silhouette()) return;
         pf::Object& right = *c->carList[static_cast<size_t>(c->checkindex)];
         const pf::Vec3 from = right.transform().position(), to = c->silhouette()->transform().position();
         finger.pressWorld(from);
         // Each pass plays a frame and then moves, so the press is seen at the start point first.
         // The finger covers a twentieth of the way at a time: halfway at f = 10, exactly on the
         // silhouette at f = 20.
         for (int f = 1; f <= 20; ++f) {
           e.stepFrames(1);
           finger.moveToWorld(from + (to - from) * (static_cast<float>(f) / 20.f));
         }
         // The last move came after the last step of the loop, so one more frame is needed for the
         // vehicle to follow it.
         e.stepFrames(1);
       }},
  };
  return views;
}

}  // namespace vehicle
