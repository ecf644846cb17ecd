// The sky race in its scene: the layout of a run, the flight per frame, lane taps, candies,
// obstacles, the pop-up freeze, the wall and two runs played by a finger.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/InGameNavigation.h"
#include "vehicle/SkyRace.h"
#include "vehicle_harness.h"

using namespace vehicletest;
namespace script = vehicle::script;

namespace {

// Flies the sky race with taps at one fixed point and reads the result from the manager `m`, the
// helicopter and the laid items. open() builds the scene for a given frame length, and takeOff()
// waits for the first hand before the tap that starts the flight. cameraNotMove is the flag to
// watch: it is true while an obstacle holds the helicopter and false in flight. Tests place items
// at the helicopter themselves, so they need not wait for the layout to bring one.
class SkyTest : public testing::Test {
 protected:
  // Kept apart from SetUp so that a derived fixture can open the same scene with another frame
  // length.
  void open(double frameDelta = 1.0 / 60.0) {
    h = start(shell::kSkyRace, 1, frameDelta);
    m = SkyRaceManager::instance.get();
    ASSERT_NE(m, nullptr);
    finger = std::make_unique<pf::test::PointerDriver>(h->engine());
  }
  void SetUp() override { open(); }
  void TearDown() override { h.reset(); }
  pf::Transform& heli() { return m->helicopter->transform(); }
  SkyRaceHelicopter& copter() { return *m->helicopter->get<SkyRaceHelicopter>(); }
  void tap() { finger->click({640, 360}); }
  // Waits for the layout and the first hand, then starts the flight.
  void takeOff() {
    // The first hand appears after the items are laid, so tests may read tempCandyList straight
    // after takeOff().
    ASSERT_TRUE(script::waitFor(h->engine(), [&] { return m->handMankeCount == 1; }, 6));
    tap();
  }
  std::vector<pf::Object*> laid(const std::string& name) {
    std::vector<pf::Object*> out;
    for (auto& o : m->tempCandyList)
      if (o && o->name.rfind(name, 0) == 0) out.push_back(o.get());
    return out;
  }

  std::unique_ptr<pf::test::Harness> h;
  SkyRaceManager* m = nullptr;
  std::unique_ptr<pf::test::PointerDriver> finger;
};

TEST_F(SkyTest, ARunHasObstaclesAtSevenFourteenTenAndTwentyAndTheWallBeyondLaneOnesNineteenth) {
  ASSERT_TRUE(script::waitFor(h->engine(), [&] { return !m->tempCandyList.empty(); }, 3));
  ASSERT_EQ(m->tempCandyList.size(), 36u) << "16 pairs of candies and 4 obstacles";
  // In order of making: position n gives two items, or one for an obstacle.
  std::vector<std::string> kinds;
  std::vector<float> ys, xs;
  for (auto& o : m->tempCandyList) {
    // An item counts as a candy when it carries the SkyRaceCandy component; whatever lacks it is
    // taken for an obstacle.
    kinds.push_back(o->get<SkyRaceCandy>() ? "candy" : "obstacle");
    ys.push_back(o->transform().position().y);
    xs.push_back(o->transform().position().x);
  }
  // `i` walks the items while `n` walks the positions, and they drift apart because an obstacle
  // takes one item and a candy position two. Positions 1 to 6 use items 0 to 11, position 7 uses
  // item 12, and position 8 uses items 13 and 14.
  size_t i = 0;
  float lane1Last = 0;
  for (int n = 1; n <= 20; ++n) {
    if (n == 7 || n == 14 || n == 10 || n == 20) {
      EXPECT_EQ(kinds[i], "obstacle") << n;
      EXPECT_FLOAT_EQ(ys[i], m->laneY(n == 7 || n == 14 ? 0 : 1)) << n;
      ++i;
    } else {
      EXPECT_EQ(kinds[i], "candy") << n;
      EXPECT_EQ(kinds[i + 1], "candy") << n;
      EXPECT_FLOAT_EQ(ys[i], m->laneY(0));
      EXPECT_FLOAT_EQ(ys[i + 1], m->laneY(1));
      // Position 20 is an obstacle, so position 19 holds the last candy pair: items 33 and 34, of
      // which 34 lies on lane 1. The wall is measured from that one.
      if (n == 19) lane1Last = xs[i + 1];
      i += 2;
    }
  }
  std::vector<pf::Object*> walls = h->world().findAllWithTag("Wall");
  ASSERT_EQ(walls.size(), 1u);
  EXPECT_FLOAT_EQ(walls[0]->transform().position().x, lane1Last + 3);
  EXPECT_FLOAT_EQ(walls[0]->transform().position().y, m->laneY(1));
}

// The flight is a fixed step a frame: 1.2 units a second at 60 frames, 0.6 at 30.
class SkyFrameRate : public SkyTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override { open(1.0 / GetParam()); }
};

TEST_P(SkyFrameRate, ItFliesAFixedStepEachFrame) {
  const double fps = GetParam();
  takeOff();
  // Clear of the lane's items, so nothing stops it.
  for (auto& o : m->tempCandyList)
    if (o) h->world().destroy(o.get());
  // Lets the destroyed items leave the world before the starting positions are read.
  h->step();
  const float x0 = heli().position().x, c0 = m->mainCamera->transform().position().x;
  wait(*h, 2);
  // At 60 frames, 2 s are 120 steps of 0.02, or 2.4 units, and half of that is 1.2. At 30 frames
  // the same sum gives 0.6, so speed depends on the frame rate.
  EXPECT_NEAR((heli().position().x - x0) / 2, fps * 0.02, 0.02);
  EXPECT_NEAR(m->mainCamera->transform().position().x - c0, heli().position().x - x0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Fps, SkyFrameRate, testing::Values(60, 30));

TEST_F(SkyTest, ATapInTheFirstTwoSecondsAlreadyStartsTheFlight) {
  // Ten frames are about 0.17 s, well before the hint that takeOff() would wait for.
  h->step(10);
  tap();
  EXPECT_FALSE(m->cameraNotMove);
  const float x0 = heli().position().x;
  wait(*h, 1);
  EXPECT_GT(heli().position().x, x0);
}

TEST_F(SkyTest, EachTapSwitchesLaneAndACandyIsEaten) {
  takeOff();
  EXPECT_FALSE(m->tempHand) << "the first tap takes the hint away";
  // Gives the lane change time to finish, since the height is then compared with the lane's exact
  // one.
  wait(*h, 1.1);
  EXPECT_FLOAT_EQ(heli().position().y, m->laneY(1)) << "bgTap starts false: lane 1";
  tap();
  wait(*h, 1.1);
  EXPECT_FLOAT_EQ(heli().position().y, m->laneY(0));
  // The first candy on lane 0 comes to the helicopter.
  pf::Object* candy = m->tempCandyList[0].get();
  candy->transform().setPosition(heli().position() + pf::Vec3{0.3f, 0, 0});
  h->step(2);
  EXPECT_EQ(m->candyPointCount, 1);
  EXPECT_EQ(copter().pointTxt->text, "1");
  EXPECT_TRUE(candy->transform().isChildOf(&heli()));
  EXPECT_TRUE(copter().helicopterAnime->isInState("helicopter eating"));
  EXPECT_FALSE(m->cameraNotMove) << "a candy does not stop the flight";
  // Made while the candy still exists: after the wait the raw pointer would dangle, whereas the
  // Ref reports that it is gone.
  pf::Ref<pf::Object> eaten(candy);
  wait(*h, 0.6);
  EXPECT_FALSE(eaten);
}

TEST_F(SkyTest, AThunderBubbleHoldsItASecondAndABirdShakesItForAMoment) {
  takeOff();
  wait(*h, 1.1);
  // Entries 4 and 3 of candyList are the bubble and the bird, so reordering that list breaks this
  // test. The bubble is put right on the helicopter to touch it at once.
  pf::Object* bubble = h->world().instantiate(*m->candyList[4], heli().position(), pf::Quat::identity());
  h->step(2);
  EXPECT_TRUE(m->cameraNotMove);
  EXPECT_TRUE(copter().helicopterAnime->isInState("helicopter current"));
  wait(*h, 1.05);
  EXPECT_FALSE(m->cameraNotMove);
  (void)bubble;
  pf::Object* bird = h->world().instantiate(*m->candyList[3], heli().position() + pf::Vec3{1.8f, 0, 0}, pf::Quat::identity());
  ASSERT_TRUE(script::waitFor(h->engine(), [&] { return m->cameraNotMove; }, 1));
  EXPECT_TRUE(m->cameraNotMove);
  EXPECT_TRUE(bird->get<SkyRaceBird>()->starSpin->activeSelf());
  // Brackets the bird's hold: still stopped after 0.6 s, flying again by 0.75 s.
  wait(*h, 0.6);
  EXPECT_TRUE(m->cameraNotMove);
  wait(*h, 0.15);
  EXPECT_FALSE(m->cameraNotMove);
}

TEST_F(SkyTest, TheSubMenuFreezesTheFlightAndClosingItResumes) {
  takeOff();
  wait(*h, 1);
  m->allgamepop->setActive(true);
  const float x = heli().position().x;
  wait(*h, 2);
  EXPECT_FLOAT_EQ(heli().position().x, x);
  // bgTap flips with a lane tap, so an unchanged value shows that the tap was dropped.
  const bool lane = m->bgTap;
  tap();
  EXPECT_EQ(m->bgTap, lane) << "taps are ignored while it shows";
  m->allgamepop->setActive(false);
  wait(*h, 1);
  EXPECT_GT(heli().position().x, x);
}

TEST_F(SkyTest, AtTheWallLeftoversGoAtOnceAndARunWithNoCandyDropsNone) {
  takeOff();
  wait(*h, 0.5);
  // Refs are copied before the wall is met, so each item can be checked even if the manager clears
  // its own list.
  std::vector<pf::Ref<pf::Object>> left(m->tempCandyList.begin(), m->tempCandyList.end());
  // Three frames of flight cover just 0.06 units, so the wall has to be put almost in contact, 1.2
  // ahead.
  h->world().instantiate(*m->helicopterStopWall, heli().position() + pf::Vec3{1.2f, 0, 0}, pf::Quat::identity());
  h->step(3);
  EXPECT_TRUE(m->endGameTapOff);
  for (auto& o : left) EXPECT_FALSE(o) << "destroyed at once";
  // Counted after the leftovers are gone, so that any candy dropped later would raise the number.
  const size_t before = h->world().findObjectsOfType<SkyRaceCandy>().size();
  wait(*h, 4);
  EXPECT_EQ(h->world().findObjectsOfType<SkyRaceCandy>().size(), before) << "none eaten, none dropped";
  wait(*h, 2.7);
  EXPECT_TRUE(copter().scoreBoard->activeSelf());
  EXPECT_NEAR(copter().scoreBoard->transform().localPosition().y, -1.2f, 0.05f);
}

TEST_F(SkyTest, TwoRunsToTheBoardByFinger) {
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(script::skyRun(h->engine(), *finger)) << "run " << run;
    // skyRun() returns with the next run already laid out, so these values belong to the new run
    // and not to the one just played.
    EXPECT_EQ(m->candyPointCount, 0) << "counted afresh";
    EXPECT_EQ(m->tempCandyList.size(), 36u);
  }
  EXPECT_EQ(m->handMankeCount, 2) << "a hand at the start and one at the first restart";
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
