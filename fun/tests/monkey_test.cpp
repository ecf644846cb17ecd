// Five minutes of random fingers on each balloon scene, with now and then a proper pop of the
// current item: no crash, no error line, the scene and its controller stay.
#include <gtest/gtest.h>

#include "fun_harness.h"
#include "fun/FireworksGame.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"

using namespace funtest;

namespace {

class FunMonkey : public testing::TestWithParam<const std::string*> {};

TEST_P(FunMonkey, FiveMinutesOfRandomInput) {
  auto h = start(*GetParam(), 7, 1.0 / 30.0);
  pf::test::PointerDriver finger(h->engine());
  kit::test::Monkey m;
  m.eachRound = [&](double played) {
    if (*GetParam() == shell::kFireworks) return bool(FireworksGame::instance);
    if (!BalloonGame::instance) return false;
    if (static_cast<int>(played) % 30 == 0) fun::script::popCurrent(h->engine(), finger, 5);
    return true;
  };
  EXPECT_EQ(kit::test::monkey(*h, m), 300);
  // Balloons live 15 s and rockets 10 s: no more than the spawners make in that time stay.
  EXPECT_LE(h->world().findObjectsOfType<BalloonTouch>().size(), 17u);
  EXPECT_LE(h->world().findObjectsOfType<RocketController>().size(), 8u);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

INSTANTIATE_TEST_SUITE_P(Scenes, FunMonkey,
                         testing::Values(&Constant::BALLONPOPALPHABET, &Constant::BALLONPOPNUMBER,
                                         &Constant::VEHICALSBALLONPOP, &shell::kFireworks),
                         [](const testing::TestParamInfo<const std::string*>& i) { return *i.param; });

}  // namespace
