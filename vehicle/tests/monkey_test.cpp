// Five minutes of random fingers on each vehicle scene, with now and then a round played properly
// in between: no crash, no error line, the scene and its controller stay.
#include <gtest/gtest.h>

#include "shell/Constant.h"
#include "shell/InGameNavigation.h"
#include "vehicle/MatchAndDrive.h"
#include "vehicle/PurposeCarRace.h"
#include "vehicle/SkyRace.h"
#include "vehicle/SurpriseEgg.h"
#include "vehicle/TransportBubbles.h"
#include "vehicle/CarPopIt.h"
#include "vehicle/ShadowMatch.h"
#include "vehicle/VehicleMemoryMatch.h"
#include "vehicle_harness.h"

using namespace vehicletest;

namespace {

namespace script = vehicle::script;

using Case = kit::test::MonkeyScene;

// Lets random input loose on each vehicle scene, with one table row per scene: the scene's name, a
// check that its controller still exists, and a round played properly. The test takes a row,
// starts that scene and hands both to the shared monkey player. The rows hold the addresses of the
// names, so building the table does not depend on those strings being initialised first. The
// rounds drop the results of their scripts, as random taps may have left a scene where a step
// cannot succeed.
const Case kCases[] = {
    {&shell::kPurposeCarRace, [] { return bool(PurposeCarRaceManager::instance); },
     [](pf::Engine& e, pf::test::PointerDriver& f) { script::raceRound(e, f); }},
    {&Constant::MATCHANDDRIVE, [] { return bool(MatchDriveController::instance); },
     [](pf::Engine& e, pf::test::PointerDriver& f) {
       if (script::matchCar(e, f)) script::driveRoad(e, f);
     }},
    {&shell::kSkyRace, [] { return bool(SkyRaceManager::instance); },
     [](pf::Engine& e, pf::test::PointerDriver& f) {
       f.click({640, 360});
       // A condition that is never true makes this a plain wait of 5 s.
       script::waitFor(e, [] { return false; }, 5);
     }},
    {&shell::kTransportBubbles, [] { return bool(TransportGame::instance); },
     [](pf::Engine& e, pf::test::PointerDriver& f) {
       for (int i = 0; i < 3; ++i) script::popBubble(e, f, -1, 5);
       script::driveVehicle(e, f, 0, 3);
     }},
    {&Constant::SURPRISEEGG, [] { return bool(SurpriseEggController::instance); },
     [](pf::Engine& e, pf::test::PointerDriver& f) {
       if (script::openEgg(e, f)) script::pressBarButton(e, f, 0);
     }},
    {&shell::kVehicleMemoryMatch, [] { return bool(VehicleMemoryMatchManager::instance); },
     [](pf::Engine& e, pf::test::PointerDriver& f) { script::findPair(e, f); }},
    {&shell::kCarPopIt, [] { return bool(CarPopItManager::instance); },
     [](pf::Engine& e, pf::test::PointerDriver& f) { script::popAllBubbles(e, f, 5); }},
    {&Constant::SHADOWMATCH, [] { return bool(ShadowMatchControler::instence); },
     [](pf::Engine& e, pf::test::PointerDriver& f) { script::dragToSilhouette(e, f, 5); }},
};

class VehicleMonkey : public testing::TestWithParam<Case> {};

TEST_P(VehicleMonkey, FiveMinutesOfRandomInput) {
  const Case& c = GetParam();
  auto h = start(*c.scene, 7, 1.0 / 30.0);
  kit::test::monkeyPlays(*h, c);
}

// The scene's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, VehicleMonkey, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) { return *i.param.scene; });

}  // namespace
