// Five minutes of random fingers on each vehicle scene, with now and then a round played properly
// in between: no crash, no error line, the scene and its controller stay.
#include <gtest/gtest.h>

#include "shell/Constant.h"
#include "shell/InGameNavigation.h"
#include "vehicle/MatchAndDrive.h"
#include "vehicle/PurposeCarRace.h"
#include "vehicle/SkyRace.h"
#include "vehicle_harness.h"

using namespace vehicletest;

namespace {

struct Case {
  const std::string* scene;
  bool (*alive)();
};

const Case kCases[] = {
    {&shell::kPurposeCarRace, [] { return bool(PurposeCarRaceManager::instance); }},
    {&Constant::MATCHANDDRIVE, [] { return bool(MatchDriveController::instance); }},
    {&shell::kSkyRace, [] { return bool(SkyRaceManager::instance); }},
};

class VehicleMonkey : public testing::TestWithParam<Case> {};

TEST_P(VehicleMonkey, FiveMinutesOfRandomInput) {
  const Case& c = GetParam();
  auto h = start(*c.scene, 7, 1.0 / 30.0);
  kit::test::Monkey m;
  m.eachRound = [&](double) {
    if (pf::Object* nav = h->find("InGameNavigation")) nav->setActive(false);
    return c.alive();
  };
  EXPECT_GE(kit::test::monkey(*h, m), 300);
  EXPECT_EQ(h->world().activeSceneName(), *c.scene);
  EXPECT_TRUE(c.alive());
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

INSTANTIATE_TEST_SUITE_P(Scenes, VehicleMonkey, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) { return *i.param.scene; });

}  // namespace
