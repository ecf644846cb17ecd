// Five minutes of random fingers on each tracing scene: no crash, no error line.
#include <gtest/gtest.h>

#include "tracing_harness.h"

using namespace tracingtest;

namespace {

class TracingMonkey : public testing::TestWithParam<const char*> {};

TEST_P(TracingMonkey, FiveMinutesOfRandomInput) {
  auto h = start(GetParam(), 7, 1.0 / 30.0);
  pf::test::PointerDriver finger(h->engine());
  kit::test::Monkey m;
  m.eachRound = [&](double played) {
    if (!Game::instence) return false;
    // Stay in the scene: the back panel's yes would leave it.
    if (Game::instence->exitPanel && Game::instence->exitPanel->activeSelf()) Game::instence->CloseBackButton();
    // Now and then a whole item played properly, so the random fingers also meet finished toys.
    if (static_cast<int>(played) % 30 == 0 && Game::instence->latterInstantiated &&
        !Game::instence->overlay->activeSelf()) {
      h->seconds(1.5);
      if (Game::instence->latterInstantiated) {
        if (Game::instence->isNumberGame) traceAll(*h, finger);
        popRound(*h, finger);
        if (!Game::instence->isNumberGame) popRound(*h, finger);
      }
    }
    return true;
  };
  EXPECT_EQ(kit::test::monkey(*h, m), 300);
  ASSERT_TRUE(Game::instence);
  EXPECT_LE(h->world().findObjectsOfType<PaintManagerAlphabetAndNumber>().size(), 1u);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

INSTANTIATE_TEST_SUITE_P(Scenes, TracingMonkey, testing::Values(tracing::kNumberScene, tracing::kLetterScene));

}  // namespace
