// Match and drive in its scene: the column and its buttons, the match, the speed rule, the road,
// the dashboard's controls and two rounds played by a finger.
#include <gtest/gtest.h>

#include "shell/Constant.h"
#include "vehicle/MatchAndDrive.h"
#include "vehicle_harness.h"

using namespace vehicletest;
namespace script = vehicle::script;

namespace {

// Each test starts its own scene and borrows the controller from it. Setup ends only when the up
// button takes presses, so tests begin with the column in place.
class DriveTest : public testing::Test {
 protected:
  void SetUp() override {
    h = start(Constant::MATCHANDDRIVE);
    c = MatchDriveController::instance.get();
    ASSERT_NE(c, nullptr);
    finger = std::make_unique<pf::test::PointerDriver>(h->engine());
    ASSERT_TRUE(script::waitFor(h->engine(), [&] { return c->upBtn->interactable(); }, 5));
  }
  float holderY() { return c->carBackHolder->transform().position().y; }
  float roadX() { return c->bg->transform().position().x; }
  // Makes the back half at `i` the answer.
  void answer(int i) {
    // The index and the front half's picture must change together, or the car shown would not be
    // the one the match is judged by.
    c->index = i;
    c->frontSp->sprite = c->carList[static_cast<size_t>(i)];
  }
  void toTheRoad() {
    // The match is reported before the road starts, so isBg is awaited separately. A failed
    // assertion here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(script::matchCar(h->engine(), *finger));
    ASSERT_TRUE(script::waitFor(h->engine(), [&] { return c->isBg; }, 10));
  }

  std::unique_ptr<pf::test::Harness> h;
  MatchDriveController* c = nullptr;
  std::unique_ptr<pf::test::PointerDriver> finger;
};

TEST_F(DriveTest, TheColumnComesInWithDownOffAndTheUpHint) {
  EXPECT_FLOAT_EQ(holderY(), 0);
  EXPECT_NE(c->index, 0) << "the answer never starts lined up";
  // The column starts at its lowest position, count 0, so there is nothing to scroll down to.
  EXPECT_FALSE(c->downBtn->interactable());
  EXPECT_TRUE(c->tapUpButtonHand->activeSelf());
  EXPECT_NEAR(c->frontPartObj->transform().position().y, -0.03f, 1e-4f);
  EXPECT_EQ(c->carBackHolder->transform().childCount(), 10);
}

TEST_F(DriveTest, TheFirstUpLinesUpHalfOneAndAPressWhileMovingIsIgnored) {
  // Half five is out of reach of the single step made here, so no match can end the scrolling
  // early.
  answer(5);
  script::tapUi(h->engine(), *finger, c->upBtn->object());
  EXPECT_FALSE(c->tapUpButtonHand->activeSelf());
  // The flag reads false while the column moves and true once it rests, so waiting for it means
  // waiting for the scroll to end.
  EXPECT_FALSE(c->scroll);
  script::tapUi(h->engine(), *finger, c->upBtn->object());
  script::tapUi(h->engine(), *finger, c->downBtn->object());
  EXPECT_TRUE(c->upBtn->interactable());
  EXPECT_TRUE(c->downBtn->interactable()) << "a press while moving still opens both";
  ASSERT_TRUE(script::waitFor(h->engine(), [&] { return c->scroll; }, 2));
  // Three taps were made but only the first counted: one half is 10 in count and 1 in indexStep.
  EXPECT_EQ(c->count, 10);
  EXPECT_EQ(c->indexStep, 1);
  script::tapUi(h->engine(), *finger, c->downBtn->object());
  ASSERT_TRUE(script::waitFor(h->engine(), [&] { return c->scroll; }, 2));
  EXPECT_EQ(c->count, 0);
  EXPECT_FALSE(c->downBtn->interactable());
}

TEST_F(DriveTest, WithTheAnswerAtNineUpStopsAtNinetyJustWhereItIsNeeded) {
  answer(9);
  // Nine presses of 10 each bring the count to 90, the last of the ten halves. Each scroll is
  // waited out, since a press during it would be ignored and the column would fall short.
  for (int i = 0; i < 9; ++i) {
    ASSERT_TRUE(c->upBtn->interactable()) << i;
    script::tapUi(h->engine(), *finger, c->upBtn->object());
    ASSERT_TRUE(script::waitFor(h->engine(), [&] { return c->scroll; }, 2));
  }
  EXPECT_EQ(c->count, 90);
  EXPECT_FALSE(c->upBtn->object().activeSelf()) << "matched: the buttons go";
  EXPECT_FALSE(c->upBtn->interactable());
  EXPECT_EQ(c->frontSp->maskInteraction, pf::SpriteMaskInteraction::None) << "the whole car shows";
  EXPECT_TRUE(kit::test::sfxPlays(c->carmatchSound));
  ASSERT_TRUE(script::waitFor(h->engine(), [&] { return c->gamePanel->activeSelf(); }, 5));
  // By the time the dashboard shows, the column is already reset for the next round: count at 0
  // and the holder moved down to -15.
  EXPECT_EQ(c->count, 0);
  EXPECT_FLOAT_EQ(holderY(), -15);
  EXPECT_TRUE(c->tapSteeringWheel->activeSelf());
}

// One physics step of the speed rule from a given state.
struct SpeedCase {
  // One row sets the two controls and the speed before the step, and gives the speed expected
  // after it.
  const char* name;
  bool brake, wheel;
  float from;
  float to;
};
// Steps per control: creeping adds 0.01 up to the cruising speed of 2, and the wheel adds 0.1 up
// to 10. Letting go above cruise takes off 0.1. The brake takes off 0.1 at cruise and 0.2 above
// it. The rows at 9.95 and 0.05 show that a step is cut short at the limits instead of passing
// them.
const SpeedCase kSpeedCases[] = {
    {"creeps up", false, false, 1.0f, 1.01f},
    {"cruise holds", false, false, 2.0f, 2.0f},
    {"wheel speeds up", false, true, 2.0f, 2.1f},
    {"wheel tops at ten", false, true, 9.95f, 10.0f},
    {"lets go to cruise", false, false, 5.0f, 4.9f},
    {"brake from cruise", true, false, 2.0f, 1.9f},
    {"brake above cruise", true, false, 5.0f, 4.8f},
    {"brake to a halt", true, false, 0.05f, 0.0f},
};

TEST_F(DriveTest, TheSpeedRuleCountsPhysicsSteps) {
  toTheRoad();
  for (const SpeedCase& s : kSpeedCases) {
    c->isBreak = s.brake;
    c->isWheel = s.wheel;
    c->bgSpeed = s.from;
    // Called directly so that exactly one step is applied. Running the engine could add further
    // steps and blur the result.
    c->fixedUpdate();
    EXPECT_NEAR(c->bgSpeed, s.to, 1e-4f) << s.name;
  }
  // Two seconds of creep at 50 steps a second from a standstill reach cruising speed.
  c->isBreak = c->isWheel = false;
  // At 0.01 a step, reaching 2 takes 200 steps, which is 4 s at 50 steps a second. The wait below
  // allows a little more.
  c->bgSpeed = 0;
  wait(*h, 4.02);
  EXPECT_NEAR(c->bgSpeed, 2, 1e-4f);
}

TEST_F(DriveTest, HoldingTheBrakeStopsTheRoadAndReleasingCreepsBackUp) {
  toTheRoad();
  // Long enough to creep from a standstill to cruising speed, so the brake is tried at a known
  // speed of 2.
  wait(*h, 4.1);
  const pf::Vec2 brake = script::uiPoint(*h->find("Brake"));
  finger->press(brake);
  h->step();
  EXPECT_TRUE(c->isBreak);
  EXPECT_FALSE(kit::test::sfxPlays(c->carMoveSound));
  EXPECT_TRUE(kit::test::sfxPlays(c->breakSound));
  // From 2 the brake needs 20 steps of 0.1, or 0.4 s, so the road has stopped well before this
  // second is over.
  wait(*h, 1);
  EXPECT_FLOAT_EQ(c->bgSpeed, 0);
  EXPECT_NEAR(c->rotateSpeed, 0, 1e-4f);
  EXPECT_FALSE(c->carAnimator()->enabled()) << "the car's bounce stops with it";
  const float stopped = roadX();
  wait(*h, 1);
  EXPECT_FLOAT_EQ(roadX(), stopped);
  finger->release(brake);
  h->step();
  EXPECT_FALSE(c->isBreak);
  EXPECT_TRUE(kit::test::sfxPlays(c->carMoveSound));
  wait(*h, 1);
  // One second is 50 steps of 0.01. The tolerance allows for two steps more or fewer.
  EXPECT_NEAR(c->bgSpeed, 0.5f, 0.02f) << "0.01 a step";
  EXPECT_TRUE(c->carAnimator()->enabled());
  EXPECT_GT(roadX(), stopped);
}

TEST_F(DriveTest, HoldingTheWheelSpeedsUpToTenAndLettingGoBackToTwo) {
  toTheRoad();
  wait(*h, 4.1);
  const pf::Vec2 wheel = script::uiPoint(c->wheel->object());
  finger->press(wheel);
  h->step();
  EXPECT_TRUE(c->isWheel);
  // Going from 2 to 10 by 0.1 takes 80 steps, or 1.6 s. Slowing down again after the release takes
  // as long, so 2 s is enough both ways.
  wait(*h, 2);
  EXPECT_FLOAT_EQ(c->bgSpeed, 10);
  EXPECT_FLOAT_EQ(c->rotateSpeed, 10);
  finger->release(wheel);
  h->step();
  EXPECT_FALSE(c->tapSteeringWheel->activeSelf());
  wait(*h, 2);
  EXPECT_FLOAT_EQ(c->bgSpeed, 2);
}

TEST_F(DriveTest, TheRadioStopsTheTrackAndTheMenusTrackFollowsIt) {
  SoundManager& s = sound();
  EXPECT_EQ(s.asForBackground->clip(), s.bgClips[6]);
  toTheRoad();
  script::tapUi(h->engine(), *finger, *h->find("Radio"));
  EXPECT_TRUE(c->fmSource->isPlaying());
  EXPECT_FALSE(s.asForBackground->isPlaying());
  const float length = c->fmSource->clip()->length();
  // The two waits bracket the end of the clip: 0.2 s before it the background track must still be
  // silent, 0.2 s after it the track must be back.
  wait(*h, length - 0.2);
  EXPECT_FALSE(s.asForBackground->isPlaying());
  wait(*h, 0.4);
  EXPECT_FALSE(c->fmSource->isPlaying());
  EXPECT_TRUE(s.asForBackground->isPlaying());
  EXPECT_EQ(s.asForBackground->clip(), s.bgClips[4]) << "the menus' track, not the vehicle track";
}

TEST_F(DriveTest, TheHornAndTheSpeedometerAnswerATap) {
  toTheRoad();
  script::tapUi(h->engine(), *finger, *h->find("Horn"));
  EXPECT_TRUE(kit::test::sfxPlays(c->hornSound));
  script::tapUi(h->engine(), *finger, c->speed->object());
  EXPECT_TRUE(kit::test::sfxPlays(sound().network));
}

TEST_F(DriveTest, TheRoadStandsStillBetweenDrives) {
  ASSERT_TRUE(script::matchCar(h->engine(), *finger));
  // Returns only once the next column is in place, so the checks below see the road after its
  // reset: back at x 0, the bar empty and the gifts at their own places.
  ASSERT_TRUE(script::driveRoad(h->engine(), *finger));
  EXPECT_FLOAT_EQ(roadX(), 0);
  EXPECT_FLOAT_EQ(c->fillBar->fillAmount(), 0);
  for (auto& g : c->giftList) EXPECT_LT(pf::Vec3::distance(g->transform().position(), g->get<MatchDriveGiftHit>()->defaultPos), 1e-4f);
  // A child who takes a minute and a half to match: the road waits with the next car.
  wait(*h, 90);
  EXPECT_FLOAT_EQ(roadX(), 0);
  EXPECT_FALSE(c->islock);
  // A second full round shows that the long idle time left the game playable, not just still.
  ASSERT_TRUE(script::matchCar(h->engine(), *finger));
  ASSERT_TRUE(script::driveRoad(h->engine(), *finger));
}

TEST_F(DriveTest, TwoCarsMatchedAndDrivenToTheEndByFinger) {
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(script::matchCar(h->engine(), *finger)) << round;
    // Counted anew in each round, so gifts lost or added by the reset after the first drive would
    // show in the second.
    const int gifts = static_cast<int>(c->giftList.size());
    ASSERT_TRUE(script::waitFor(h->engine(), [&] { return c->isBg; }, 10));
    ASSERT_TRUE(script::driveRoad(h->engine(), *finger)) << round;
    EXPECT_EQ(gifts, 11);
  }
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
