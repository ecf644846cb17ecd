// Five minutes of random fingers on each game, with a proper round now and then: no crash, no
// error line, the scene and its controller stay.
#include <gtest/gtest.h>

#include <functional>

#include "trio_harness.h"

using namespace colourgames;

namespace {

using MonkeyCase = kit::test::MonkeyScene;

class ColourGamesMonkey : public testing::TestWithParam<MonkeyCase> {};

TEST_P(ColourGamesMonkey, FiveMinutesOfRandomInput) {
  const MonkeyCase& c = GetParam();
  auto h = start(*c.scene, 11, 1.0 / 30.0);
  kit::test::monkeyPlays(*h, c);
}

INSTANTIATE_TEST_SUITE_P(
    Games, ColourGamesMonkey,
    testing::Values(
        MonkeyCase{&shell::kHalfColor, [] { return bool(SceneManagerHalfColor::instance); },
                   [](pf::Engine& e, pf::test::PointerDriver& f) {
                     if (script::openGiftBox(e, f)) script::scratchCard(e, f);
                     script::colourPicture(e, f);
                   }},
        MonkeyCase{&Constant::POPCOLOR, [] { return bool(PopColorController::instence); },
                   [](pf::Engine& e, pf::test::PointerDriver& f) {
                     script::fireToLimit(e, f, 0, 30);
                     script::popAllBalls(e, f);
                   }},
        MonkeyCase{&Constant::COLORBEECATCHING, [] { return bool(ColorBeeCatchingController::instance); },
                   [](pf::Engine& e, pf::test::PointerDriver& f) { script::catchRightBee(e, f, 20); }}),
    [](const testing::TestParamInfo<MonkeyCase>& i) { return *i.param.scene; });

}  // namespace
