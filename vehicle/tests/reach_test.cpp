// Each vehicle game is reached by the scene road from its Vehicals menu button and from the
// in-game sub-menu.
#include <gtest/gtest.h>

#include "platform/testing/tap.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"
#include "vehicle_harness.h"

using namespace vehicletest;

namespace {

bool onScene(pf::test::Harness& h, const std::string& name) {
  return h.world().activeSceneName() == name && GameManager::instance && !GameManager::instance->disableClickOnScreen;
}

class VehicleReach : public testing::TestWithParam<const std::string*> {};

TEST_P(VehicleReach, ByTheMenuButtonAndBySubMenu) {
  const std::string& scene = *GetParam();
  auto h = kit::test::startGame(shell::kVehicalsMenu, vehicle::registerScenes);
  h->step(2);
  ASSERT_TRUE(pf::test::tap(*h, scene + "Button"));
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, scene); }, 600));

  // From another vehicle game's sub-menu.
  const std::string& other = scene == Constant::MATCHANDDRIVE ? shell::kSkyRace : Constant::MATCHANDDRIVE;
  GameManager::instance->LoadScene(other);
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, other); }, 600));
  h->step(2);
  ASSERT_TRUE(kit::test::tapInSubMenu(*h, scene));
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, scene); }, 600));
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

INSTANTIATE_TEST_SUITE_P(Games, VehicleReach,
                         testing::Values(&shell::kPurposeCarRace, &Constant::MATCHANDDRIVE, &shell::kSkyRace,
                                         &shell::kTransportBubbles, &Constant::SURPRISEEGG, &shell::kVehicleMemoryMatch, &shell::kCarPopIt,
                                         &Constant::SHADOWMATCH),
                         [](const testing::TestParamInfo<const std::string*>& i) { return *i.param; });

}  // namespace
