// The firework lines in their scene: a still tap, the drawing threshold, the materials in turn,
// a release over UI, a press that begins over UI, and two lines to two bursts by real input.
#include <gtest/gtest.h>

#include "music/FireworkLines.h"
#include "music/MusicScript.h"
#include "music_harness.h"
#include "platform/testing/tap.h"
#include "shell/InGameNavigation.h"

using namespace musictest;

namespace {

// Follows a firework line frame by frame from press to burst. A press makes a line, movement adds
// points to it, and a release over the sky sends a trail along it that uses the points up and ends
// in a burst. The tests count live objects by name and compare the controller's finger points with
// what the line renderer holds. Input is seen only when the world steps, so a step follows each
// press, move or release before anything is checked.
class FireworkLinesTest : public testing::Test {
 protected:
  void SetUp() override {
    h = start(shell::kFireworkLines);
    m = FireWorkSceneManager::instance.get();
    ASSERT_NE(m, nullptr);
    finger = std::make_unique<pf::test::PointerDriver>(h->engine());
  }

  int count(const std::string& name) {
    int n = 0;
    for (auto* o : h->world().findObjectsOfType<pf::Transform>())
      if (o->object().name == name) ++n;
    return n;
  }
  std::vector<LineScript*> lines() { return h->world().findObjectsOfType<LineScript>(); }
  pf::Vec2 homeButton() {
    // The button's centre serves as a spot that is surely over UI.
    return *pf::test::screenCentre(*pf::test::findIncludingInactive(h->world(), "InGameNavigation/BtnPanel/HomeButton"));
  }

  std::unique_ptr<pf::test::Harness> h;
  FireWorkSceneManager* m = nullptr;
  std::unique_ptr<pf::test::PointerDriver> finger;
};

TEST_F(FireworkLinesTest, AStillTapBurstsAfterTwoStepsWhereItWasAndLeavesNothing) {
  EXPECT_TRUE(m->isCreateHint);
  EXPECT_TRUE(m->tempHand);
  const pf::Vec3 at{1, 1, 0};
  finger->pressWorld(at);
  h->step();
  EXPECT_FALSE(m->isCreateHint) << "the hint goes at the first held frame";
  EXPECT_FALSE(m->tempHand);
  ASSERT_EQ(lines().size(), 1u);
  pf::LineRenderer* r = m->lineRenderer.get();
  ASSERT_EQ(r->positionCount(), 2);
  // A new line starts with two points on the same spot, so even a tap that never moves has
  // something to use up.
  EXPECT_EQ(r->getPosition(0), r->getPosition(1));
  finger->releaseWorld(at);
  h->step();
  EXPECT_EQ(count("ReleaseSpark"), 1);
  ASSERT_EQ(count("Trail"), 1);
  EXPECT_TRUE(sfxPlays(m->trailSound));
  // Each step waits about a frame and drops one point; the burst comes when none is left.
  std::vector<int> counts{r->positionCount()};
  int frames = 0;
  // The frame limit ends the loop when no burst comes, and the check after it then fails.
  while (count("Burst") == 0 && frames < 30) {
    h->step();
    ++frames;
    // Only changes are noted, so frames spent waiting at one count leave no entry and the list
    // reads 2, 1, 0.
    if (r->positionCount() != counts.back()) counts.push_back(r->positionCount());
  }
  ASSERT_EQ(count("Burst"), 1);
  EXPECT_EQ(counts, (std::vector<int>{2, 1, 0})) << "two steps, one point each";
  EXPECT_LE(frames, 6);
  pf::Object* burst = h->world().find("Burst");
  EXPECT_NEAR((burst->transform().position() - pf::Vec3{at.x, at.y, 0}).length(), 0, 0.02f);
  EXPECT_NEAR(burst->transform().localScale().x, 0.3f, 0.05f);
  EXPECT_FALSE(sfxPlays(m->trailSound));
  EXPECT_TRUE(burst->get<pf::AudioSource>()->isPlaying());
  h->engine().stepSeconds(1.1);
  EXPECT_EQ(count("Burst"), 0);
  EXPECT_EQ(count("Trail"), 0);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST_F(FireworkLinesTest, APointIsAddedOnlyMoreThanATenthOfAUnitFromTheLast) {
  struct Case {
    float dx;
    // Distance is measured from the last stored point, not the last finger position. From -3,
    // moves to -2.95 and -2.92 add nothing, -2.87 adds a point, and the jump of 0.6 to -2.27 adds
    // just one, with none filled in between.
    int added;
  } cases[] = {{0.05f, 0}, {0.08f, 0}, {0.13f, 1}, {0.6f, 1}};
  pf::Vec3 at{-3, 0, 0};
  finger->pressWorld(at);
  h->step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    const size_t before = m->fingerPoints.size();
    const pf::Vec2 last = m->fingerPoints.back();
    finger->moveToWorld({last.x + c.dx, last.y, 0});
    h->step();
    EXPECT_EQ(m->fingerPoints.size() - before, static_cast<size_t>(c.added));
    EXPECT_EQ(m->lineRenderer->positionCount(), static_cast<int>(m->fingerPoints.size()));
  }
  // Starts at 2 because points 0 and 1 coincide by design.
  for (size_t i = 2; i < m->fingerPoints.size(); ++i)
    EXPECT_GT((m->fingerPoints[i] - m->fingerPoints[i - 1]).length(), 0.1f);
  finger->release();
  h->step();
}

TEST_F(FireworkLinesTest, LinesTakeTheMaterialsInTurnAndABrightColour) {
  ASSERT_EQ(m->mat.size(), 4u);
  for (int i = 0; i < 6; ++i) {
    finger->clickWorld({static_cast<float>(i) - 3, 0, 0});
    ASSERT_TRUE(m->lineRenderer);
    EXPECT_EQ(m->lineRenderer->sharedMaterial, m->mat[static_cast<size_t>(i % 4)]) << i;
    const pf::Color c = m->lineRenderer->sharedMaterial->color;
    EXPECT_NE(std::find(m->lineColor.begin(), m->lineColor.end(), c), m->lineColor.end());
  }
  // Six lines over four materials use 0, 1, 2, 3, 0, 1, which leaves 2 as the next.
  EXPECT_EQ(m->materialCount, 2);
}

TEST_F(FireworkLinesTest, AReleaseOverUILeavesItsLineDrawnAndTheNextPressStartsAnother) {
  finger->pressWorld({-2, 0, 0});
  h->step();
  finger->moveToWorld({0, 1, 0});
  h->step();
  pf::Ref<LineScript> first = m->currentLine->get<LineScript>();
  // Counted before the finger reaches the button, so the later comparison also shows that moving
  // over UI adds no point.
  const int points = m->lineRenderer->positionCount();
  finger->moveTo(homeButton());
  h->step();
  finger->release(homeButton());
  // Thirty frames leave ample time for a launch to show: a still tap bursts within six.
  h->step(30);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->lineRenderer->positionCount(), points);
  EXPECT_EQ(count("Trail"), 0);
  EXPECT_EQ(count("ReleaseSpark"), 0);
  finger->clickWorld({3, -1, 0});
  EXPECT_EQ(lines().size(), 2u);
  EXPECT_NE(m->currentLine.get(), &first->object());
}

// A press that begins on a button, dragged out and released over the sky, must not touch the
// line launched before it: no points for it and no second launch.
TEST_F(FireworkLinesTest, APressThatBeginsOverUIMakesNoLineAndLeavesTheLastOneAlone) {
  finger->dragWorld({-4, -1, 0}, {2, 1, 0}, 10);
  ASSERT_EQ(count("Trail"), 1);
  // Held as a Ref because the flying line may be destroyed during the loop below, and the Ref then
  // tests false.
  pf::Ref<LineScript> launched = lines().front();
  finger->press(homeButton());
  h->step();
  int lastCount = launched->lineRenderer->positionCount();
  for (int i = 1; i <= 6; ++i) {
    finger->moveToWorld({-1.f + static_cast<float>(i), -1, 0});
    h->step();
    if (!launched) break;
    // A launched line can only lose points, so any growth would mean the finger had joined it.
    EXPECT_LE(launched->lineRenderer->positionCount(), lastCount) << "no point joins the flying line";
    lastCount = launched->lineRenderer->positionCount();
  }
  finger->releaseWorld({5, -1, 0});
  h->step();
  EXPECT_EQ(lines().size(), launched ? 1u : 0u) << "no new line";
  EXPECT_EQ(count("ReleaseSpark"), 1) << "only the first release sparked";
  // The trail may already have ended by now, so none is as good as one.
  EXPECT_LE(count("Trail"), 1) << "one trail, not a second launch";
  int bursts = 0;
  for (int f = 0; f < 120; ++f) {
    h->step();
    // A burst is gone about a second after it appears, so each frame is sampled and the highest
    // number alive at once is kept.
    bursts = std::max(bursts, count("Burst"));
  }
  EXPECT_EQ(bursts, 1);
  EXPECT_EQ(h->world().activeSceneName(), shell::kFireworkLines) << "the drag off the button did not press it";
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST_F(FireworkLinesTest, TwoLinesMakeTwoBurstsByRealInput) {
  // The second round shows that the first leaves nothing behind that stops new lines.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(music::script::fireworkLines(h->engine(), *finger), 2);
  }
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
