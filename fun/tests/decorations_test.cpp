// The decorations: the plain balloon shower, the tied balloons, the falling stars and the
// running animals, in the scenes that place them.
#include <gtest/gtest.h>

#include <set>

#include "fun/Decorations.h"
#include "fun_harness.h"
#include "platform/core/world.h"
#include "shell/Constant.h"
#include "shell/TouchBehaviours.h"

using namespace funtest;

namespace {

// A shower of its own next to the celebration's, with the celebration's data.
BalloonGameDefault& shower(pf::test::Harness& h, float selfStopTimer) {
  // The prefabs and pictures are borrowed from the celebration's template, whose balloon component
  // is found even if inactive. No step is taken here, so selfStopTimer is in place before the new
  // shower first runs.
  auto* celebration = game().partical.get();
  auto* data = celebration->getInChildren<BalloonGameDefault>(true);
  auto* d = h.world().create("TestShower")->add<BalloonGameDefault>();
  d->balloonPrefab = data->balloonPrefab;
  d->balloonSprites = data->balloonSprites;
  d->blastPrefabs = data->blastPrefabs;
  d->balloonFaces = data->balloonFaces;
  d->birdPrefabs = data->birdPrefabs;
  d->selfStopTimer = selfStopTimer;
  return *d;
}

size_t balloonsOf(BalloonGameDefault& d) { return d.object().getAllInChildren<BalloonTouch>().size(); }

std::unique_ptr<pf::test::Harness> startQuiet() {
  auto h = start(Constant::BALLONPOPALPHABET);
  // Stops the game's own timed calls, so that its balloons do not disturb the tests. Showers made
  // by a test have their own timers and are not affected.
  game().cancelInvoke();
  return h;
}

TEST(Shower, RunsForAsLongAsTheSceneUnlessTimed) {
  auto h = startQuiet();
  BalloonGameDefault& endless = shower(*h, 0);
  BalloonGameDefault& timed = shower(*h, 30);
  // A balloon each 0.5 s, living 15 s, levels off at about 30 alive, well above the 20 asked for.
  // The check comes just before the 30 s stop.
  h->seconds(29.8);
  size_t timedBefore = balloonsOf(timed);
  EXPECT_GT(timedBefore, 20u) << "a balloon each half second, each living 15 s";
  h->seconds(1);
  EXPECT_GT(balloonsOf(endless), 20u);
  // Brings the clock to 46.8 s. The last timed balloon was made by 30 s and is gone by about 45 s,
  // while the endless shower is still full.
  h->seconds(16);
  EXPECT_EQ(balloonsOf(timed), 0u) << "stopped at 30 s, the last balloons gone";
  EXPECT_GT(balloonsOf(endless), 20u);
}

TEST(Shower, OnlyFacesAndPictureTenReleasesTheLastBird) {
  auto h = startQuiet();
  BalloonGameDefault& d = shower(*h, 0);
  h->step();
  // The step has started the shower's timer; cancelling it leaves only the balloons made by the
  // direct calls below, so `d.balloon` is the one just made.
  d.cancelInvoke();
  std::set<const pf::Object*> birds;
  int tens = 0;
  for (int i = 0; i < 600; ++i) {
    d.GenerateRandomBalloon();
    auto* touch = d.balloon->get<BalloonTouch>();
    EXPECT_EQ(touch->charName, "00");
    EXPECT_EQ(touch->balloonId, -1);
    EXPECT_NE(d.balloon->transform().child(0)->object().get<pf::SpriteRenderer>()->sprite, nullptr);
    if (d.balloon->get<pf::SpriteRenderer>()->sprite == d.balloonSprites[10]) {
      ++tens;
      // Picture ten is tied to the last bird prefab. Other pictures may carry a bird or none, and
      // the birds they do carry are gathered to show that the last is never among them.
      EXPECT_EQ(touch->otherPrefab.get(), d.birdPrefabs.back().get());
    } else if (touch->otherPrefab) {
      birds.insert(touch->otherPrefab.get());
    }
    // Switches off each balloon's holder after its check, so that 600 balloons are not left active
    // together.
    d.balloon->transform().parent()->object().setActive(false);
  }
  // Guards against a run in which picture ten hardly appeared and the check above proved little.
  EXPECT_GT(tens, 10);
  EXPECT_EQ(birds.count(d.birdPrefabs.back().get()), 0u);
}

TEST(Shower, TheCelebrationShowersFiveSecondsAndGoesAfter21) {
  auto h = startQuiet();
  pf::Ref<pf::Object> c(h->world().instantiate(*game().partical));
  h->step();
  auto* d = c->getInChildren<BalloonGameDefault>();
  auto* stars = c->getInChildren<FallingObjects>();
  ASSERT_TRUE(d && stars);
  EXPECT_FLOAT_EQ(d->selfStopTimer, 5);
  // Just past the 5 s stop, where one balloon each half second makes about ten. Three seconds
  // later the number must be the same: none added, and none yet 15 s old.
  h->seconds(5.2);
  size_t made = balloonsOf(*d);
  EXPECT_GE(made, 9u);
  h->seconds(3);
  EXPECT_EQ(balloonsOf(*d), made);
  // Lands at 20.7 s, still inside the celebration's life; the next half second passes its end at
  // 21 s.
  h->seconds(21 - 8.2 - 0.3);
  EXPECT_TRUE(c);
  h->seconds(0.5);
  EXPECT_FALSE(c);
}

TEST(TiedBalloon, OnlyTheFirstFingerInItsDownFrame) {
  auto h = startQuiet();
  pf::test::PointerDriver finger(h->engine());
  auto tied = h->world().findObjectsOfType<TouchBalloon>();
  ASSERT_EQ(tied.size(), 3u);
  TouchBalloon& a = *tied[0];
  TouchBalloon& b = *tied[1];
  TouchBalloon& c = *tied[2];
  const pf::Vec3 pa = a.transform().position(), pb = b.transform().position(), pc = c.transform().position();

  // A slide onto it does nothing.
  finger.touchBeginWorld(1, {0, -1, 0});
  h->step();
  finger.touchMoveWorld(1, pa);
  h->step(2);
  EXPECT_FALSE(a.blasted);
  // A second finger coming down on one does nothing either.
  finger.touchBeginWorld(2, pb);
  h->step(2);
  EXPECT_FALSE(b.blasted);
  finger.touchEndWorld(2, pb);
  // Both fingers are lifted before the last case, so that the next touch counts as a first finger
  // again.
  finger.touchEndWorld(1, pa);
  h->step(2);

  // The first finger coming down on it pops it, in its own colour, once.
  finger.touchBeginWorld(1, pc);
  h->step(2);
  EXPECT_TRUE(c.blasted);
  EXPECT_FALSE(c.object().get<pf::SpriteRenderer>()->enabled());
  // Only the picture is hidden, so the balloon can still be hit after it has popped.
  EXPECT_TRUE(c.object().get<pf::CapsuleCollider2D>()->enabled()) << "its collider stays on";
  EXPECT_EQ(c.blastColor.size(), 10u);
  finger.touchEndWorld(1, pc);
  h->step();
  EXPECT_NE(h->logText().find("on touch works"), std::string::npos);
}

TEST(FallingStars, TwoStartsMakeTwentyAtMost) {
  auto h = startQuiet();
  auto* stars = fun::fallingStars(h->world(), nullptr, 0, 5)->get<FallingObjects>();
  h->step();
  EXPECT_EQ(stars->fallingObectsNo, 0) << "untimed: nothing until told";
  stars->LetStart();
  h->seconds(1);
  // The second start comes only 1 s after the first, and the stars of both add up to the limit of
  // 20. The third start below finds the limit reached.
  stars->LetStart();
  h->seconds(10);
  EXPECT_EQ(stars->fallingObectsNo, 20);
  stars->LetStart();
  h->seconds(2);
  EXPECT_EQ(stars->fallingObectsNo, 20) << "a later start makes none";
  auto* turning = stars->object().getInChildren<RotateObject>();
  // A turning star may no longer be there at this point, so its speed is checked only if one is
  // found.
  if (turning) {
    EXPECT_GE(turning->speed, 0.7f);
    EXPECT_LE(turning->speed, 2.5f);
  }
}

TEST(RunningAnimals, OneEvery14Seconds) {
  // startQuiet cancels the timers of the game component, not those of RunningAnimals, so the
  // animals keep coming.
  auto h = startQuiet();
  auto* run = h->world().findObjectOfType<RunningAnimals>();
  ASSERT_NE(run, nullptr);
  auto animals = [&] { return run->transform().childCount(); };
  auto now = [&] { return h->engine().clock().time(); };
  // The first comes 14 s after the scene's start, a moment before the test took over.
  const double t0 = now();
  ASSERT_TRUE(h->stepUntil([&] { return animals() == 1; }, 60 * 15));
  const double first = now();
  // The 14 s began before t0 was read, so the wait seen here may be shorter than 14 s but not
  // longer, apart from a small margin for steps.
  EXPECT_LE(first - t0, 14.05);
  EXPECT_GT(first - t0, 10);
  // At 13.5 s after the first animal the place is empty; 0.6 s more makes 14.1 s and brings the
  // second.
  h->seconds(13.5);
  EXPECT_EQ(animals(), 0) << "the first has run off";
  h->seconds(0.6);
  EXPECT_EQ(animals(), 1) << "the second 14 s after the first";
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
