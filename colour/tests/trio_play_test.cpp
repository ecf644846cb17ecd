// The three games played through by real input, two rounds each, as the tour scripts them.
#include <gtest/gtest.h>

#include "trio_harness.h"
#include "platform/ui/rect_transform.h"

using namespace colourgames;

namespace {

TEST(HalfColorPlay, TwoPicturesToTheEndThenAThirdFromATwoPictureList) {
  auto h = start(shell::kHalfColor);
  pf::test::PointerDriver f(h->engine());
  // Cut to two before the first box is opened, so the third round has to come back to a picture
  // already shown.
  half().lodeSprite.resize(2);
  std::vector<std::shared_ptr<pf::Sprite>> shown;
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(script::openGiftBox(h->engine(), f)) << round;
    shown.push_back(half().imagePart1->sprite);
    ASSERT_TRUE(script::scratchCard(h->engine(), f)) << round;
    EXPECT_GT(fill().numberOfColorblockToFill, 0);
    ASSERT_TRUE(script::colourPicture(h->engine(), f)) << round;
    h->step(3);
    // Expected levels after each round are 1, 2 and 1: the count starts over when the two-picture
    // list is used up.
    EXPECT_EQ(half().levelNo, round == 2 ? 1 : round + 1) << round;
    // Every counted region is back, opaque.
    for (const pf::Color32& c : fill().differentNumberOfColor) {
      // One matching pixel is enough. Color32 is compared whole, so the colour must be back with
      // its alpha too.
      bool back = false;
      for (const pf::Color32& p : fill().m_Colors) back = back || p == c;
      EXPECT_TRUE(back);
    }
    h->seconds(5.5);
    EXPECT_TRUE(h->logged("endGame"));
    EXPECT_FALSE(half().imagePart1->object().activeSelf()) << "the picture has left";
    EXPECT_EQ(half().drawingParent->transform().position(), (pf::Vec3{0, 0, 0}));
  }
  EXPECT_NE(shown[0], shown[1]);
  EXPECT_TRUE(shown[2] == shown[0] || shown[2] == shown[1]);
  EXPECT_EQ(errorLines(*h), "");
}

TEST(PopColorPlay, BallsToTheLimitPoppedAndTheCannonsGoneAndBackTwice) {
  auto h = start(Constant::POPCOLOR);
  pf::test::PointerDriver f(h->engine());
  // Reads the cannon's parent, which is what slides; the cannon's own position would not show it.
  auto holderY = [](const pf::Ref<pf::Object>& c) {
    return c->transform().parent()->object().get<pf::RectTransform>()->anchoredPosition().y;
  };
  for (int round = 0; round < 2; ++round) {
    // Passes 0 and then 3, so the two rounds do not fire alike.
    script::fireToLimit(h->engine(), f, round * 3);
    ASSERT_EQ(pop().totalBallCount, pop().maxBallInGame) << round;
    h->seconds(3);
    // Away is 150 above the resting place. The cannons stay there until the last ball is popped,
    // then have 0.6 seconds to return.
    EXPECT_FLOAT_EQ(holderY(pop().leftCanon), pop().canonPos + 150) << "gone";
    EXPECT_EQ(script::popAllBalls(h->engine(), f), pop().maxBallInGame) << round;
    EXPECT_EQ(pop().totalBallCount, 0);
    h->seconds(0.6);
    EXPECT_FLOAT_EQ(holderY(pop().leftCanon), pop().canonPos) << "back";
    EXPECT_FLOAT_EQ(holderY(pop().rightCanon), pop().canonPos);
  }
  EXPECT_EQ(errorLines(*h), "");
}

TEST(BeePlay, TwoFullJars) {
  auto h = start(Constant::COLORBEECATCHING, 4);
  pf::test::PointerDriver f(h->engine());
  for (int jar = 0; jar < 2; ++jar) {
    ASSERT_TRUE(script::fillJar(h->engine(), f)) << jar;
    // After a full jar both the count and the bees shown in it must be cleared, or the second jar
    // would start partly filled.
    EXPECT_EQ(bees().numberOfBeeCaught, 0);
    for (const auto& r : bees().beeInJar) EXPECT_FALSE(r->transform().parent()->object().activeSelf());
  }
  EXPECT_EQ(errorLines(*h), "");
}

}  // namespace
