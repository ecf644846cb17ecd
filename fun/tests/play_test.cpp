// Whole games by a scripted finger, as a child plays them: two letter rounds and two number
// rounds (US English, then UK), vehicle balloons for two minutes.
#include <gtest/gtest.h>

#include "fun_harness.h"
#include "fun/FireworksGame.h"
#include "platform/physics/physics2d.h"
#include "platform/render/particles.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"

using namespace funtest;

namespace {

struct PlayCase {
  const std::string* scene;
  int items;
};

class FunPlay : public testing::TestWithParam<PlayCase> {};

TEST_P(FunPlay, TwoRoundsUsThenUk) {
  const PlayCase& c = GetParam();
  auto h = start(*c.scene);
  pf::test::PointerDriver finger(h->engine());
  for (bool us : {true, false}) {
    data().isUsaEnglish = us;
    const int first = game().counter;
    ASSERT_EQ(fun::script::playRound(h->engine(), finger), c.items) << (us ? "US" : "UK");
    for (const auto& b : game().topAlphabetImage) EXPECT_TRUE(b->interactable());
    h->seconds(8.5);
    EXPECT_EQ(game().counter, first) << "the next round starts over";
  }
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

INSTANTIATE_TEST_SUITE_P(Games, FunPlay,
                         testing::Values(PlayCase{&Constant::BALLONPOPALPHABET, 26},
                                         PlayCase{&Constant::BALLONPOPNUMBER, 20}),
                         [](const testing::TestParamInfo<PlayCase>& i) { return *i.param.scene; });

TEST(FunPlay, VehicleBalloonsForTwoMinutes) {
  auto h = start(Constant::VEHICALSBALLONPOP);
  pf::test::PointerDriver finger(h->engine());
  int pops = 0;
  while (h->engine().clock().time() < 120) {
    if (BalloonTouch* b = fun::script::balloonInReach(-2)) {
      fun::script::pop(h->engine(), finger, *b);
      EXPECT_TRUE(b->blasted);
      ++pops;
    }
    h->seconds(0.5);
  }
  EXPECT_GT(pops, 60);
  EXPECT_EQ(game().counter, 0);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(FunPlay, FireworksForTwoMinutes) {
  auto h = start(shell::kFireworks);
  pf::test::PointerDriver finger(h->engine());
  int taps = 0;
  while (h->engine().clock().time() < 120) {
    h->seconds(0.5);
    // The lowest rocket in reach, tapped where it is.
    for (auto* r : h->world().findObjectsOfType<RocketController>()) {
      pf::Vec3 p = r->transform().position();
      if (p.y < -4 || p.y > 3.5f || p.x < -8 || p.x > 8 || !r->object().get<pf::BoxCollider2D>()->enabled()) continue;
      finger.clickWorld(p);
      h->step(2);
      ++taps;
      break;
    }
  }
  EXPECT_GT(taps, 40);
  EXPECT_GT(h->world().findObjectsOfType<pf::ParticleSystem>().size(), 0u);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
