// Learn shapes: shape changes and their timing, the buttons during changes and activities, the
// hint hand, and how each kind of activity ends.
#include <gtest/gtest.h>

#include "platform/physics/physics2d.h"
#include "shape/LearnShape.h"
#include "shape_harness.h"
#include "shell/Constant.h"

using namespace shapetest;
namespace script = shape::script;

namespace {

LearnShapeController& game() { return *LearnShapeController::instence; }

struct Learn {
  std::unique_ptr<pf::test::Harness> h = start(Constant::LEARNSHAPE);
  pf::test::PointerDriver finger{h->engine()};

  pf::Engine& e() { return h->engine(); }
  double now() { return e().clock().time(); }
  // The shape `id` on screen, ready for a tap.
  void show(int id) {
    ASSERT_TRUE(script::waitShapeReady(e()));
    if (script::shapeOnScreen() != id) {
      script::pressShapeButton(e(), finger, id);
      ASSERT_TRUE(script::waitShapeReady(e()));
    }
    ASSERT_EQ(script::shapeOnScreen(), id);
  }
  void tapShape() { script::tap(e(), finger, *game().shapeRef); }
  // The activity's tappable items of `type`, once they have settled.
  std::vector<LearnShapeTapOnItem*> items(int type) {
    std::vector<LearnShapeTapOnItem*> out;
    for (LearnShapeTapOnItem* i : game().referenceHolder->getAllInChildren<LearnShapeTapOnItem>())
      if (i->itemType == type && i->object().get<pf::Collider2D>()->enabled() && !i->object().isDestroying())
        out.push_back(i);
    return out;
  }
  void tapItem(LearnShapeTapOnItem& i) {
    script::tap(e(), finger, i.object());
    e().stepFrames(1);
  }
  // Seconds until the next accepted shape change starts, at most `limit`.
  double untilChange(double limit) {
    const double t0 = now();
    script::waitFor(e(), [] { return game().isLock; }, limit);
    return now() - t0;
  }
};

TEST(LearnShapeChange, TakesTwoAndAHalfSecondsFirstAndThreeAndAHalfWithAShapeOnScreen) {
  Learn l;
  ASSERT_TRUE(script::waitFor(l.e(), [] { return game().isLock; }, 5));
  double t0 = l.now();
  ASSERT_TRUE(script::waitFor(l.e(), [] { return !game().isLock; }, 5));
  EXPECT_NEAR(l.now() - t0, 2.5, 0.05);
  ASSERT_TRUE(game().shapeRef);

  script::pressShapeButton(l.e(), l.finger, (script::shapeOnScreen() + 1) % 10);
  t0 = l.now();
  ASSERT_TRUE(script::waitFor(l.e(), [] { return !game().isLock; }, 5));
  EXPECT_NEAR(l.now() - t0, 3.5, 0.05);
}

TEST(LearnShapeChange, TheNewShapeRisesWithItsColliderOffAndIsNamedOnArrival) {
  Learn l;
  ASSERT_TRUE(script::waitFor(l.e(), [] { return bool(game().shapeRef); }, 5));
  EXPECT_FALSE(game().shapeRef->get<pf::Collider2D>()->enabled()) << "not tappable while it rises";
  ASSERT_TRUE(script::waitShapeReady(l.e()));
  EXPECT_TRUE(sfxPlays(game().shapeSound[static_cast<size_t>(script::shapeOnScreen())]));
}

TEST(LearnShapeChange, AButtonPressedDuringAChangeIsIgnored) {
  Learn l;
  l.show(2);
  script::pressShapeButton(l.e(), l.finger, 5);
  l.h->seconds(0.5);
  ASSERT_TRUE(game().isLock);
  script::pressShapeButton(l.e(), l.finger, 8);
  ASSERT_TRUE(script::waitShapeReady(l.e()));
  EXPECT_EQ(script::shapeOnScreen(), 5);
  EXPECT_EQ(kit::test::errorLines(*l.h), "");
}

TEST(LearnShapeChange, AButtonEndsARunningActivityAndItsObjectsShrinkAway) {
  Learn l;
  l.show(1);
  l.tapShape();
  l.h->seconds(7);
  auto kites = l.items(11);
  ASSERT_EQ(kites.size(), 3u);
  script::pressShapeButton(l.e(), l.finger, 7);
  ASSERT_TRUE(game().isLock);
  l.h->seconds(0.6);
  for (auto* k : kites) EXPECT_LT(k->transform().localScale().x, 0.05f);
  l.h->seconds(0.6);
  EXPECT_EQ(game().referenceHolder->transform().childCount(), 0);
  ASSERT_TRUE(script::waitShapeReady(l.e()));
  EXPECT_EQ(script::shapeOnScreen(), 7);
}

TEST(LearnShapeChange, AnActivityEndingDuringAChangeIsIgnored) {
  Learn l;
  l.show(1);
  l.tapShape();
  l.h->seconds(7);
  auto kites = l.items(11);
  ASSERT_EQ(kites.size(), 3u);
  for (auto* k : kites) l.tapItem(*k);
  // The last kite ends the activity 3 s after its tap; a button pressed just before wins.
  l.h->seconds(2.5);
  script::pressShapeButton(l.e(), l.finger, 6);
  ASSERT_TRUE(game().isLock);
  ASSERT_TRUE(script::waitShapeReady(l.e()));
  EXPECT_EQ(script::shapeOnScreen(), 6);
  l.h->seconds(5);
  EXPECT_EQ(script::shapeOnScreen(), 6);
  EXPECT_FALSE(game().isLock);
}

TEST(LearnShapeHand, ShowsOnceWhenTheFirstShapeHasArrivedAndHidesAtTheFirstPress) {
  Learn l;
  ASSERT_TRUE(script::waitFor(l.e(), [] { return bool(game().shapeRef); }, 5));
  EXPECT_FALSE(game().handDrag->activeSelf()) << "not while the shape rises";
  ASSERT_TRUE(script::waitShapeReady(l.e()));
  EXPECT_TRUE(game().handDrag->activeSelf());
  EXPECT_TRUE(game().hasDragShown);
  const int id = script::shapeOnScreen();
  l.tapShape();
  EXPECT_FALSE(game().handDrag->activeSelf());
  script::pressShapeButton(l.e(), l.finger, (id + 1) % 10);
  ASSERT_TRUE(script::waitShapeReady(l.e()));
  l.h->seconds(1);
  EXPECT_FALSE(game().handDrag->activeSelf()) << "once per visit";
}

// Activities that end by time, tapped or not: seconds from the tap on the shape to its end.
struct TimedCase {
  int id;
  double from, to;
};

class LearnTimedActivity : public testing::TestWithParam<TimedCase> {};

TEST_P(LearnTimedActivity, EndsOnTime) {
  const TimedCase& c = GetParam();
  Learn l;
  l.show(c.id);
  l.tapShape();
  const double took = l.untilChange(c.to + 2);
  EXPECT_GE(took, c.from - 0.05);
  EXPECT_LE(took, c.to + 0.05);
  ASSERT_TRUE(script::waitShapeReady(l.e()));
  EXPECT_EQ(script::shapeOnScreen(), c.id) << "the same shape comes back";
  EXPECT_EQ(kit::test::errorLines(*l.h), "");
}

INSTANTIATE_TEST_SUITE_P(Activities, LearnTimedActivity,
                         testing::Values(TimedCase{0, 32, 32}, TimedCase{2, 32, 32}, TimedCase{8, 25.5 + 5, 51 + 5},
                                         TimedCase{9, 48, 48}),
                         [](const testing::TestParamInfo<TimedCase>& i) { return "Shape" + std::to_string(i.param.id); });

// Activities that wait for the child: `count` finished items end them, one fewer never does.
struct CountedCase {
  int id;
  int count;
  double settle;  // seconds until every item is laid out
  double finish;  // seconds from an item's tap until it has finished
};

class LearnCountedActivity : public testing::TestWithParam<CountedCase> {};

TEST_P(LearnCountedActivity, EndsOnlyAfterItsLastItem) {
  const CountedCase& c = GetParam();
  Learn l;
  l.show(c.id);
  l.tapShape();
  l.h->seconds(1 + c.settle);
  const int type = 10 + c.id;
  auto all = l.items(type);
  ASSERT_GE(static_cast<int>(all.size()), c.count);
  for (int i = 0; i < c.count - 1; ++i) l.tapItem(*all[static_cast<size_t>(i)]);
  EXPECT_GT(l.untilChange(c.finish + 30), c.finish + 29) << "the activity waits for its last item";
  EXPECT_EQ(game().eggTapCounter, c.count - 1);

  l.tapItem(*l.items(type).front());
  EXPECT_NEAR(l.untilChange(c.finish + 6), c.finish, 0.2);
  EXPECT_EQ(game().eggTapCounter, 0);
  ASSERT_TRUE(script::waitShapeReady(l.e()));
  EXPECT_EQ(script::shapeOnScreen(), c.id);
  EXPECT_EQ(kit::test::errorLines(*l.h), "");
}

INSTANTIATE_TEST_SUITE_P(Activities, LearnCountedActivity,
                         testing::Values(CountedCase{1, 3, 6, 3}, CountedCase{4, 9, 4, 4}, CountedCase{5, 3, 6, 10},
                                         CountedCase{6, 10, 0, 5}, CountedCase{7, 8, 3.5, 7}),
                         [](const testing::TestParamInfo<CountedCase>& i) { return "Shape" + std::to_string(i.param.id); });

// An item that finishes while a shape change clears its activity counts for nothing, so the
// next activity still needs all of its items.
class LearnClearedItem : public testing::TestWithParam<CountedCase> {};

TEST_P(LearnClearedItem, AddsNothingToTheNextActivity) {
  const CountedCase& c = GetParam();
  Learn l;
  l.show(c.id);
  l.tapShape();
  l.h->seconds(1 + c.settle);
  auto all = l.items(10 + c.id);
  ASSERT_FALSE(all.empty());
  l.tapItem(*all.front());
  // The item finishes half a second into the change that clears it.
  l.h->seconds(c.finish - 0.5);
  script::pressShapeButton(l.e(), l.finger, 4);
  ASSERT_TRUE(game().isLock);
  ASSERT_TRUE(script::waitShapeReady(l.e()));
  EXPECT_EQ(game().eggTapCounter, 0);

  // The eggs then need all nine.
  l.tapShape();
  l.h->seconds(5);
  auto eggs = l.items(14);
  ASSERT_EQ(eggs.size(), 9u);
  for (size_t i = 0; i < 8; ++i) l.tapItem(*eggs[i]);
  EXPECT_GT(l.untilChange(10), 9.9);
}

INSTANTIATE_TEST_SUITE_P(Items, LearnClearedItem,
                         testing::Values(CountedCase{1, 3, 6, 3}, CountedCase{5, 3, 6, 10}, CountedCase{7, 8, 3.5, 7}),
                         [](const testing::TestParamInfo<CountedCase>& i) { return "Shape" + std::to_string(i.param.id); });

TEST(LearnHoneyComb, EachTapFillsACellAndSendsABeeAndTheLastTapEndsIt) {
  Learn l;
  l.show(3);
  l.tapShape();
  l.h->seconds(2.2);
  auto combs = l.items(13);
  ASSERT_EQ(combs.size(), 1u);
  LearnShapeTapOnItem& comb = *combs.front();
  const int cells = comb.transform().childCount() - 1;
  for (int i = 0; i < cells; ++i) {
    l.tapItem(comb);
    EXPECT_TRUE(comb.transform().child(i)->object().activeSelf());
  }
  EXPECT_EQ(comb.counter, cells);
  EXPECT_EQ(static_cast<int>(l.h->world().findObjectsOfType<BeeController>().size()), cells);
  EXPECT_FALSE(game().isLock);
  l.tapItem(comb);
  EXPECT_LE(l.untilChange(1.5), 1.1);
  // Bees are not the activity's: they fly off on their own, 4.4 s each.
  EXPECT_EQ(static_cast<int>(l.h->world().findObjectsOfType<BeeController>().size()), cells);
  l.h->seconds(4.5);
  EXPECT_TRUE(l.h->world().findObjectsOfType<BeeController>().empty());
}

}  // namespace
