// Whole visits by a scripted finger, as a child plays them: two rounds of rocket caps, two
// crates filled, two balls fed to the lion, and tap-tap rounds up to six objects.
#include "games_harness.h"

using namespace gamestest;

namespace {

// Plays whole visits through the colour::script helpers, which drive the engine with a pointer and
// return whether they got through. Each scripted step is asserted, so a visit stops at the first
// one that fails. The rounds of a visit share one harness, so what one round leaves behind meets
// the next, and each visit ends with the error log empty.
TEST(ColourGamesPlay, RocketCapsFourCapsAndFourBurstsTwice) {
  auto h = start(shell::kRocketCaps);
  pf::test::PointerDriver f(h->engine());
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(script::matchCaps(h->engine(), f)) << "round " << round;
    ASSERT_TRUE(script::burstRockets(h->engine(), f)) << "round " << round;
  }
  // Four caps from each of the two rounds, 4 + 4 = 8: the list keeps the first round's caps.
  EXPECT_EQ(ColorfulFireWorkManager::instance->storeCap.size(), 8u);
  EXPECT_EQ(errorLines(*h), "");
}

TEST(ColourGamesPlay, ColourSortingTwoCratesFilled) {
  auto h = start(shell::kColorSorting);
  pf::test::PointerDriver f(h->engine());
  ColorSortingManager& m = *ColorSortingManager::instance;
  ASSERT_TRUE(script::fillCrate(h->engine(), f));
  const int first = m.randomColorNo;
  // A changed colour number marks the new crate; without this wait the second fillCrate could
  // begin on the full one.
  ASSERT_TRUE(script::waitFor(h->engine(), [&] { return m.randomColorNo != first; }, 5)) << "the next crate";
  ASSERT_TRUE(script::fillCrate(h->engine(), f));
  EXPECT_EQ(errorLines(*h), "");
}

TEST(ColourGamesPlay, LearnColoursTwoBallsEaten) {
  auto h = start(Constant::LEARNCOLOR);
  pf::test::PointerDriver f(h->engine());
  LearnColorController& c = *LearnColorController::instance;
  for (int ball = 0; ball < 2; ++ball) {
    ASSERT_TRUE(script::getBall(h->engine(), f)) << "ball " << ball;
    // Copied before the feeding, so that the check compares with this ball's colour.
    const pf::Color next = c.nextColor;
    ASSERT_TRUE(script::feedLion(h->engine(), f)) << "ball " << ball;
    EXPECT_TRUE(sameColour(pf::Camera::main()->backgroundColor, next));
  }
  EXPECT_EQ(errorLines(*h), "");
}

TEST(ColourGamesPlay, TapTapRoundsUpToSixObjects) {
  auto h = start(shell::kTapTapColoring);
  pf::test::PointerDriver f(h->engine());
  for (int round = 1; round <= 6; ++round) {
    ASSERT_TRUE(script::waitFor(h->engine(), [] { return TapTapColoringManager::instance->isallCreate; }, 10));
    EXPECT_EQ(TapTapColoringManager::instance->spawnObjectCount, round);
    ASSERT_TRUE(script::tapRound(h->engine(), f)) << "round " << round;
  }
  EXPECT_EQ(errorLines(*h), "");
}

}  // namespace
