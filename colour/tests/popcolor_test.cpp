// Pop colour in its scene: the ball limit and the screen's shape, the cannons sliding away and
// back, the spoken colour, taps on balls, and walls that keep every ball on the screen.
#include <gtest/gtest.h>

#include "trio_harness.h"
#include "platform/ui/rect_transform.h"

using namespace colourgames;

namespace {

// Runs the real scene under a harness and compares two separate counts: the ball objects alive in
// the world and the game's own totalBallCount. Shots come either from direct calls to the cannon
// methods or from taps on the colour buttons, and pops come from clicks at a ball's world
// position. Slides and falls need time, so each check on them follows a wait. The expected limits,
// colours and sounds are read from the game object where possible, indexed by the button's number.
size_t balls(pf::test::Harness& h) { return h.world().findObjectsOfType<DestroyPopColor>().size(); }

// The slide moves the cannon's parent, so the height is read there. It equals canonPos in place
// and canonPos + 150 when away.
float holderY(const pf::Ref<pf::Object>& canon) {
  return canon->transform().parent()->object().get<pf::RectTransform>()->anchoredPosition().y;
}

class PopColorScreen : public testing::Test {
 protected:
  // The resolution is static and outlives the harness, so it is put back before another test
  // starts.
  void TearDown() override { pf::Screen::setResolution(1280, 720); }
};

TEST(PopColorLimit, At49BallsAShotFromBothCannonsFiresOne) {
  auto h = start(Constant::POPCOLOR);
  ASSERT_EQ(pop().maxBallInGame, 50);
  // Only the counter is raised, no balls are made. The first shot takes it from 49 to 50 and the
  // second finds the limit reached, so just one object is added.
  pop().totalBallCount = 49;
  const size_t before = balls(*h);
  pop().CreateBallOnLeftCanon(0);
  pop().CreateBallOnRightCanon(0);
  h->step(1);
  EXPECT_EQ(pop().totalBallCount, 50);
  EXPECT_EQ(balls(*h), before + 1);
  // At the limit the cannons leave the screen.
  h->seconds(0.6);
  EXPECT_FLOAT_EQ(holderY(pop().leftCanon), pop().canonPos + 150);
  EXPECT_FLOAT_EQ(holderY(pop().rightCanon), pop().canonPos + 150);
  // A button now only speaks.
  pf::test::PointerDriver f(h->engine());
  script::tapUi(f, *h->find("ColourButton3"));
  EXPECT_EQ(pop().totalBallCount, 50);
  EXPECT_EQ(balls(*h), before + 1);
  ASSERT_TRUE(pop().audioSource);
  EXPECT_TRUE(pop().audioSource->isPlaying());
  EXPECT_EQ(pop().audioSource->clip(), pop().colorSound[3]);
  // A pop brings them back.
  ASSERT_EQ(script::popAllBalls(h->engine(), f), 1);
  EXPECT_EQ(pop().totalBallCount, 49);
  h->seconds(0.6);
  EXPECT_FLOAT_EQ(holderY(pop().leftCanon), pop().canonPos);
  EXPECT_FLOAT_EQ(holderY(pop().rightCanon), pop().canonPos);
}

struct AspectCase {
  int width, height, limit;
};
class PopColorAspect : public PopColorScreen, public testing::WithParamInterface<AspectCase> {};

TEST_P(PopColorAspect, TheLimitFollowsTheScreenAndWallsKeepEveryBallOnIt) {
  const AspectCase& c = GetParam();
  pf::Screen::setResolution(c.width, c.height);
  auto h = start(Constant::POPCOLOR, 3);
  EXPECT_EQ(pop().maxBallInGame, c.limit);
  pf::test::PointerDriver f(h->engine());
  script::fireToLimit(h->engine(), f);
  EXPECT_EQ(pop().totalBallCount, c.limit);
  // Gives the last balls time to fall and settle before their positions are measured.
  h->seconds(6);
  pf::Camera* cam = pf::Camera::main();
  // The orthographic size is half the view's height, so times the aspect it gives half the width.
  const float halfW = cam->orthographicSize * cam->aspect();
  EXPECT_EQ(balls(*h), static_cast<size_t>(c.limit));
  for (DestroyPopColor* b : h->world().findObjectsOfType<DestroyPopColor>()) {
    const pf::Vec3 p = b->transform().position();
    EXPECT_LT(std::abs(p.x), halfW) << "x " << p.x;
    EXPECT_LT(p.y, cam->orthographicSize);
    EXPECT_GT(p.y, -2.85f) << "resting on the shelf, above the buttons";
  }
}

// 1008/720 is 1.4 and still gets 30 balls, while 1024/720 is about 1.42 and gets 50, so the pair
// brackets the switch. Widths must differ, as they name the cases.
INSTANTIATE_TEST_SUITE_P(Screens, PopColorAspect,
                         testing::Values(AspectCase{1280, 720, 50}, AspectCase{960, 720, 30}, AspectCase{1008, 720, 30},
                                         AspectCase{1024, 720, 50}),
                         [](const testing::TestParamInfo<AspectCase>& i) { return std::to_string(i.param.width); });

TEST(PopColorCannons, APopWhileTheCannonsAreInPlaceLeavesThemThere) {
  auto h = start(Constant::POPCOLOR);
  pf::test::PointerDriver f(h->engine());
  script::tapUi(f, *h->find("ColourButton0"));
  script::tapUi(f, *h->find("ColourButton1"));
  h->seconds(2);
  ASSERT_GE(pop().totalBallCount, 2);
  const float y = holderY(pop().leftCanon);
  EXPECT_FLOAT_EQ(y, pop().canonPos);
  const int before = pop().totalBallCount;
  auto all = h->world().findObjectsOfType<DestroyPopColor>();
  f.clickWorld(all.front()->transform().position());
  EXPECT_EQ(pop().totalBallCount, before - 1);
  h->seconds(0.6);
  EXPECT_FLOAT_EQ(holderY(pop().leftCanon), pop().canonPos);
  EXPECT_FLOAT_EQ(holderY(pop().rightCanon), pop().canonPos);
}

TEST(PopColorBalls, AButtonFiresItsColourAndABurstOfItShowsWhereABallPops) {
  auto h = start(Constant::POPCOLOR);
  pf::test::PointerDriver f(h->engine());
  script::tapUi(f, *h->find("ColourButton4"));
  EXPECT_EQ(pop().audioSource->clip(), pop().colorSound[4]);
  h->seconds(1.5);
  auto all = h->world().findObjectsOfType<DestroyPopColor>();
  ASSERT_FALSE(all.empty());
  for (DestroyPopColor* b : all)
    EXPECT_EQ(pf::Color32(b->object().get<pf::SpriteRenderer>()->color), pop().ballColor[4]);
  // Copied before the click, because the pop removes the ball and the burst is compared with this
  // spot.
  const pf::Vec3 at = all.front()->transform().position();
  f.clickWorld(at);
  bool burst = false;
  for (pf::Object* o : h->world().objectsInOrder())
    if (o->name.rfind("Blast", 0) == 0 && o->activeInHierarchy()) {
      burst = true;
      EXPECT_EQ(pf::Color32(o->get<pf::SpriteRenderer>()->color), pop().ballColor[4]);
      EXPECT_NEAR(o->transform().position().x, at.x, 0.3f);
    }
  EXPECT_TRUE(burst);
}

TEST(PopColorBalls, ARandomShotSpeaksTheColourItDrew) {
  auto h = start(Constant::POPCOLOR, 5);
  pop().CreateBallOnLeftCanon(-1);
  h->step(1);
  auto all = h->world().findObjectsOfType<DestroyPopColor>();
  ASSERT_EQ(all.size(), 1u);
  const pf::Color32 c(all.front()->object().get<pf::SpriteRenderer>()->color);
  // The list's size stands for "not found", which the assertion after the loop rules out before
  // the value is used as an index.
  size_t drawn = pop().ballColor.size();
  for (size_t i = 0; i < pop().ballColor.size(); ++i)
    if (pop().ballColor[i] == c) drawn = i;
  ASSERT_LT(drawn, pop().ballColor.size());
  EXPECT_EQ(pop().audioSource->clip(), pop().colorSound[drawn]);
}

}  // namespace
