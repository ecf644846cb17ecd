// Five minutes of random fingers on each game, with a proper round now and then: no crash, no
// error line, the scene and its controller stay.
#include <gtest/gtest.h>

#include <functional>

#include "trio_harness.h"

using namespace colourgames;

namespace {

struct MonkeyCase {
  const std::string* scene;
  // A proper round in between the random fingers.
  std::function<void(pf::Engine&, pf::test::PointerDriver&)> round;
  std::function<bool()> alive;
};

class ColourGamesMonkey : public testing::TestWithParam<MonkeyCase> {};

TEST_P(ColourGamesMonkey, FiveMinutesOfRandomInput) {
  const MonkeyCase& c = GetParam();
  auto h = start(*c.scene, 11, 1.0 / 30.0);
  pf::test::PointerDriver finger(h->engine());
  kit::test::Monkey m;
  m.eachRound = [&](double played) {
    if (pf::Object* nav = h->find("InGameNavigation")) nav->setActive(false);
    if (!c.alive()) return false;
    if (static_cast<int>(played) / 10 % 6 == 3) c.round(h->engine(), finger);
    return true;
  };
  EXPECT_GE(kit::test::monkey(*h, m), 300);
  EXPECT_TRUE(c.alive());
  EXPECT_EQ(h->world().activeSceneName(), *c.scene);
  EXPECT_EQ(errorLines(*h), "");
}

INSTANTIATE_TEST_SUITE_P(
    Games, ColourGamesMonkey,
    testing::Values(
        MonkeyCase{&shell::kHalfColor,
                   [](pf::Engine& e, pf::test::PointerDriver& f) {
                     if (script::openGiftBox(e, f)) script::scratchCard(e, f);
                     script::colourPicture(e, f);
                   },
                   [] { return bool(SceneManagerHalfColor::instance); }},
        MonkeyCase{&Constant::POPCOLOR,
                   [](pf::Engine& e, pf::test::PointerDriver& f) {
                     script::fireToLimit(e, f, 0, 30);
                     script::popAllBalls(e, f);
                   },
                   [] { return bool(PopColorController::instence); }},
        MonkeyCase{&Constant::COLORBEECATCHING,
                   [](pf::Engine& e, pf::test::PointerDriver& f) { script::catchRightBee(e, f, 20); },
                   [] { return bool(ColorBeeCatchingController::instance); }}),
    [](const testing::TestParamInfo<MonkeyCase>& i) { return *i.param.scene; });

}  // namespace
