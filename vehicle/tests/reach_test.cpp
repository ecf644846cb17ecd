// Each vehicle game is reached by the scene road from its Vehicals menu button and from the
// in-game sub-menu.
#include <gtest/gtest.h>

#include "platform/testing/tap.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"
#include "vehicle_harness.h"

using namespace vehicletest;

namespace {

class VehicleReach : public testing::TestWithParam<const std::string*> {};

TEST_P(VehicleReach, ByTheMenuButtonAndBySubMenu) {
  const std::string& scene = *GetParam();
  auto h = kit::test::startGame(shell::kVehicalsMenu, vehicle::registerScenes);
  // From another vehicle game's sub-menu too.
  const std::string& other = scene == Constant::MATCHANDDRIVE ? shell::kSkyRace : Constant::MATCHANDDRIVE;
  ASSERT_TRUE(kit::test::reachByMenuAndSubMenu(*h, scene, other));
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

INSTANTIATE_TEST_SUITE_P(Games, VehicleReach,
                         testing::Values(&shell::kPurposeCarRace, &Constant::MATCHANDDRIVE, &shell::kSkyRace,
                                         &shell::kTransportBubbles, &Constant::SURPRISEEGG, &shell::kVehicleMemoryMatch, &shell::kCarPopIt,
                                         &Constant::SHADOWMATCH),
                         [](const testing::TestParamInfo<const std::string*>& i) { return *i.param; });

}  // namespace
