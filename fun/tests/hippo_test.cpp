// Hippo feeding in its real scene: the intro and the stream of things, meals, taps on things, the hint hand
// and the food bar.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fun/HippoGame.h"
#include "fun_harness.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/world.h"
#include "shell/Constant.h"
#include "shell/SceneKit.h"

using namespace funtest;

namespace {

// Plays the hippo feeding scene step by step and checks it from outside: an enabled collider means
// the hippo takes taps, the animator's state name tells what it is doing, and the bar's fill shows
// progress. Tests that need a known set of things hold the stream back, set copies of templates at
// chosen points, click through a simulated pointer and let scene time run before they look. The
// helpers reach the manager through its static instance, so a scene must be started before they
// are called.
HippoGmaeManger& hippoGame() { return *HippoGmaeManger::instance; }
pf::Object& hippo() { return *hippoGame().Hippo; }
bool hippoOn() { return hippo().get<pf::Collider2D>()->enabled(); }
std::string hippoState() { return hippo().get<pf::Animator>()->currentState().name; }
float bar() { return hippoGame().progressBar->fillAmount(); }
bool hintShown() { return hippoGame().handtap->activeSelf(); }

// The stream held back: the scene with no item yet, the intro over.
std::unique_ptr<pf::test::Harness> startFed(uint64_t seed = 1) {
  auto h = start(Constant::HIPPOGAME, seed);
  // Stopping comes before the wait: the first item is due at 3.5 s but the hippo takes taps only
  // from 4.1 s, so the other order would leave an item in the scene.
  hippoGame().StopInstantiate();
  EXPECT_TRUE(h->stepUntil(hippoOn, 60 * 6));
  return h;
}

// A copy of the first template of that kind, held still at `at` (its crossing stopped).
HippoGameItemMove& place(pf::test::Harness& h, bool food, pf::Vec3 at) {
  for (auto& t : hippoGame().itemprefab) {
    if (t->compareTag("food") != food) continue;
    pf::Object* copy = h.world().instantiate(*t, at, pf::Quat::identity());
    // The copy needs one step to start its crossing, or there would be no tween to kill. That step
    // may also move it, so the position is set again afterwards.
    h.step();
    pf::tween::kill(copy->transform());
    copy->transform().setPosition(at);
    return *copy->get<HippoGameItemMove>();
  }
  throw std::runtime_error("no template of that kind");
}

void tapHippo(pf::test::Harness& h) {
  pf::test::PointerDriver finger(h.engine());
  pf::Vec2 o = hippo().get<pf::BoxCollider2D>()->offset();
  finger.clickWorld(hippo().transform().position() + pf::Vec3{o.x, o.y, 0});
}

// ---- The intro and the stream ----

TEST(HippoStream, IntroAnswersTapsFrom4Point1AndItemsComeFrom3Point5EveryTwoSeconds) {
  auto h = start(Constant::HIPPOGAME);
  auto& g = hippoGame();
  EXPECT_FALSE(hippoOn());
  EXPECT_FALSE(hintShown());
  // The first item fixes the scene's start: 3.5 s before it.
  pf::Object* first = nullptr;
  double hungryAt = -1, feedAt = -1, onAt = -1;
  ASSERT_TRUE(h->stepUntil(
      [&] {
        if (hungryAt < 0) hungryAt = startedAt(*h, g.hippoHungry);
        if (feedAt < 0) feedAt = startedAt(*h, g.taptofeedsound);
        if (g.itemobj) first = g.itemobj.get();
        return first != nullptr;
      },
      60 * 5));
  // The item gives the zero point: seen at 5.0 s, say, it puts the start at 1.5 s, and the two
  // sounds are then due at 3.0 s and 4.6 s. The tolerance of 0.025 s is one and a half frames.
  const double t0 = now(*h) - HippoGmaeManger::kFirstItem;
  EXPECT_NEAR(hungryAt - t0, 1.5, 0.025);
  EXPECT_NEAR(feedAt - t0, 3.1, 0.025);
  EXPECT_FALSE(hippoOn()) << "no taps before 4.1 s";
  pf::Vec3 p = first->transform().position();
  EXPECT_NEAR(p.x, 12, 0.1);
  EXPECT_FLOAT_EQ(p.y, -1.2f);

  ASSERT_TRUE(h->stepUntil([&] {
    if (onAt < 0 && hippoOn()) onAt = now(*h);
    return onAt >= 0;
  }));
  EXPECT_NEAR(onAt - t0, 4.1, 0.025);
  EXPECT_TRUE(hintShown());

  // One every 2 s; each crosses to x -12 in 6 s and goes.
  std::vector<double> times{t0 + 3.5};
  pf::Ref<pf::Object> last = first;
  pf::Ref<pf::Object> firstRef = first;
  while (times.size() < 4) {
    h->step();
    if (g.itemobj.get() != last.get()) {
      last = g.itemobj;
      times.push_back(now(*h));
    }
    // At 9.45 s the item has crossed for 5.95 s; at an even 24 units in 6 s it stands at 12 - 23.8
    // = -11.8, still short of the end.
    if (firstRef && now(*h) - t0 < 9.45) {
      EXPECT_GT(firstRef->transform().position().x, -12 + 0.1f);
    }
  }
  for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 2, 0.02);
  // The fourth item comes at about 9.5 s, just when the first ends its crossing (3.5 + 6), so 0.1
  // s more is enough to see it gone.
  h->seconds(t0 + 9.6 - now(*h));
  EXPECT_FALSE(firstRef) << "gone at x -12";
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

// A pass of N templates shows N - 1 of them: entries 0 to N - 2 of the first order, 1 to N - 1 of every later
// one.
class HippoPasses : public testing::TestWithParam<int> {};

TEST_P(HippoPasses, EachPassShowsNMinusOne) {
  const int n = GetParam();
  auto h = start(Constant::HIPPOGAME, 3);
  auto& g = hippoGame();
  // The list is swapped below, which must happen before the stream has taken anything from the
  // real one.
  ASSERT_LT(now(*h), 3.0) << "before the first item";
  std::vector<pf::Ref<pf::Object>> templates;
  for (int i = 0; i < n; ++i) {
    pf::Object* t = h->world().createTemplate("Thing" + std::to_string(i));
    kit::addSprite(*t, kit::spriteSpec("fruit_apple", {}, 0.5f, 0, kit::Collider::Circle));
    t->add<HippoGameItemMove>();
    templates.push_back(t);
  }
  g.itemprefab = templates;
  auto order = [&] {
    std::vector<std::string> names;
    for (auto& t : g.itemprefab) names.push_back(t->name);
    return names;
  };
  // With A, B, C the first pass shows A and B. If the reorder then gives C, A, B, the next pass
  // shows A and B again, as entry 0 is left out.
  std::vector<std::string> expected = order();
  expected.pop_back();  // 0 .. N - 2
  for (int pass = 0; pass < 3; ++pass) {
    std::vector<std::string> shown;
    pf::Object* last = g.itemobj.get();
    std::vector<std::string> orderAfter;
    while (static_cast<int>(shown.size()) < n - 1) {
      h->step();
      if (g.itemobj && g.itemobj.get() != last) {
        last = g.itemobj.get();
        shown.push_back(last->name);
        // The order is copied in the very step that shows the pass's last item, before the next
        // pass can start.
        if (g.itemcount == 0) orderAfter = order();  // the pass ended and the list was reordered
      }
    }
    EXPECT_EQ(shown, expected) << "pass " << pass;
    // ASSERT, not EXPECT: with no reorder seen, orderAfter is empty and begin() + 1 below would be
    // undefined.
    ASSERT_EQ(g.itemcount, 0);
    expected.assign(orderAfter.begin() + 1, orderAfter.end());  // 1 .. N - 1
  }
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

INSTANTIATE_TEST_SUITE_P(Lists, HippoPasses, testing::Values(3, 5));

// ---- Meals ----

TEST(HippoMeals, NothingAboveMakesItDisgustedAndTheStreamGoesOn) {
  auto h = start(Constant::HIPPOGAME);
  ASSERT_TRUE(h->stepUntil(hippoOn, 60 * 6));
  // The first item, out since 3.5 s, is still far to the right at 4.1 s: about 12 - 0.6 * 4 = 9.6.
  ASSERT_EQ(fun::script::itemAboveHippo(), nullptr);
  tapHippo(*h);
  EXPECT_EQ(hippoState(), "hippo_disgusted");
  EXPECT_TRUE(kit::test::sfxPlays(hippoGame().uhosound));
  EXPECT_FALSE(hippoOn()) << "off until the state ends";
  EXPECT_FALSE(hintShown());
  EXPECT_TRUE(hippoGame().spawner().running());
  EXPECT_EQ(bar(), 0);
  ASSERT_TRUE(h->stepUntil(hippoOn, 60 * 5)) << "the disgusted state switches the hippo back on";
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(HippoMeals, FoodFlicksEveryOtherItemStopsTheStreamAndFillsTheBar) {
  auto h = startFed();
  auto& g = hippoGame();
  HippoGameItemMove& meal = place(*h, true, {0, -1.2f, 0});
  HippoGameItemMove& other = place(*h, false, {6, -1.2f, 0});
  pf::Ref<pf::Object> mealRef = &meal.object(), otherRef = &other.object();
  // startFed stopped the stream, so it is started again here; otherwise the check that a meal
  // stops it would pass by itself.
  g.StartInstantiate();
  tapHippo(*h);
  EXPECT_FALSE(g.spawner().running()) << "the stream stops while it eats";
  EXPECT_TRUE(other.flicked());
  EXPECT_TRUE(kit::test::sfxPlays(g.allFoodSOund));
  h->seconds(0.25);
  // meal is a plain reference into the item, so the Ref must still hold before it is read.
  ASSERT_TRUE(mealRef);
  EXPECT_NEAR(meal.transform().localScale().x, 0, 1e-4) << "swallowed";
  EXPECT_NE(other.transform().eulerAngles().z, 0) << "spinning";
  EXPECT_GT(other.transform().position().y, -1.2f);
  EXPECT_EQ(hippoState(), meal.animationName);
  EXPECT_TRUE(kit::test::sfxPlays(g.hippoChewSound));
  h->seconds(1.5);
  EXPECT_FLOAT_EQ(bar(), 0.1f);
  EXPECT_TRUE(kit::test::sfxPlays(g.afterChewSound));
  h->seconds(1.0);
  EXPECT_TRUE(kit::test::sfxPlays(meal.FoodSound));
  EXPECT_FALSE(g.spawner().running());
  // The state ends: the hippo takes taps again and the stream resumes with an item at once.
  pf::Object* before = g.itemobj.get();
  ASSERT_TRUE(h->stepUntil(hippoOn, 60 * 2));
  h->step(2);
  EXPECT_TRUE(g.spawner().running());
  EXPECT_NE(g.itemobj.get(), before) << "a new item at once";
  EXPECT_FALSE(mealRef) << "the eaten item is gone";
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(HippoMeals, NonFoodLeavesTheBarAndSkipsTheAfterChew) {
  auto h = startFed();
  auto& g = hippoGame();
  HippoGameItemMove& meal = place(*h, false, {0, -1.2f, 0});
  tapHippo(*h);
  h->seconds(0.25);
  EXPECT_EQ(hippoState(), meal.animationName) << "eaten with its own state";
  bool afterChew = false;
  // sfxPlays is asked at every step of the 3 s, since a single check at the end would miss a sound
  // that had already finished.
  for (int i = 0; i < 60 * 3; ++i) {
    h->step();
    afterChew = afterChew || kit::test::sfxPlays(g.afterChewSound);
  }
  EXPECT_FALSE(afterChew);
  EXPECT_EQ(bar(), 0);
  EXPECT_EQ(g.foodCount, 0);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(HippoMeals, TheNearerOfTwoStackedItemsIsEatenAndASecondTapWaitsForTheState) {
  auto h = startFed();
  HippoGameItemMove& low = place(*h, true, {0, -1.2f, 0});
  HippoGameItemMove& high = place(*h, true, {0.3f, 2.5f, 0});
  tapHippo(*h);
  h->seconds(0.3);
  EXPECT_NEAR(low.transform().localScale().x, 0, 1e-4);
  EXPECT_NEAR(high.transform().localScale().x, 0.5f, 1e-4);
  EXPECT_TRUE(high.flicked());

  // A tap while it eats: nothing new until the state switches the hippo back on.
  HippoGameItemMove& next = place(*h, true, {0, -1.2f, 0});
  tapHippo(*h);
  h->seconds(0.5);
  EXPECT_NEAR(next.transform().localScale().x, 0.5f, 1e-4) << "no second meal";
  // The meal is counted only later in the state: not yet at about 0.8 s after the first tap, but
  // by 1.8 s.
  EXPECT_EQ(hippoGame().foodCount, 0);
  h->seconds(1.0);
  EXPECT_EQ(hippoGame().foodCount, 1);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(HippoMeals, AFullBarEmptiesOneAndAHalfSecondsLater) {
  auto h = startFed();
  auto& g = hippoGame();
  for (int i = 0; i < 9; ++i) g.ProgressBarFn();
  EXPECT_FLOAT_EQ(bar(), 0.9f);
  // Longer than the 1.5 s a full bar waits, so an emptying started too early would show.
  h->seconds(2);
  EXPECT_FLOAT_EQ(bar(), 0.9f) << "not full: it stays";
  g.ProgressBarFn();
  EXPECT_FLOAT_EQ(bar(), 1);
  h->seconds(1.45);
  EXPECT_FLOAT_EQ(bar(), 1);
  h->seconds(0.1);
  EXPECT_EQ(bar(), 0);
  EXPECT_EQ(g.foodCount, 0);
}

// ---- Taps on things ----

TEST(HippoTaps, AnItemFlicksOffSpinningThenSinksAndGoes) {
  // The side it flies to is left open: from x 4 it may be near 2 or 6, and abs accepts either, so
  // several seeds are run.
  for (uint64_t seed : {1, 2, 3, 4}) {
    auto h = startFed(seed);
    HippoGameItemMove& item = place(*h, true, {4, -1.2f, 0});
    pf::Ref<pf::Object> ref = &item.object();
    pf::test::PointerDriver finger(h->engine());
    finger.clickWorld({4, -1.2f, 0});
    EXPECT_FALSE(item.object().get<pf::Collider2D>()->enabled());
    EXPECT_TRUE(kit::test::sfxPlays(hippoGame().foodTapSound));
    h->seconds(0.49);
    pf::Vec3 p = item.transform().position();
    EXPECT_NEAR(std::abs(p.x - 4), 2, 0.05) << "seed " << seed;
    EXPECT_NEAR(p.y, 0.8f, 0.05);
    EXPECT_GT(std::abs(item.transform().eulerAngles().z), 1);
    // 2.49 s after the tap it is still there to be measured; 0.1 s later it must be gone.
    h->seconds(2.0);
    ASSERT_TRUE(ref);
    EXPECT_NEAR(item.transform().position().y, -12, 0.3f) << "sunk";
    h->seconds(0.1);
    EXPECT_FALSE(ref);
  }
}

TEST(HippoTaps, TwoItemTapsBringTheHintBackAndAHippoTapHidesItAndRestartsTheCount) {
  auto h = startFed();
  auto& g = hippoGame();
  pf::test::PointerDriver finger(h->engine());
  ASSERT_TRUE(hintShown());
  tapHippo(*h);  // nothing above
  EXPECT_FALSE(hintShown());
  ASSERT_TRUE(h->stepUntil(hippoOn, 60 * 5));
  auto tapItem = [&](float x) {
    // place runs a step, so the copy is in the scene before the click. The spots lie well to the
    // side, clear of the hippo.
    place(*h, false, {x, 1.5f, 0});
    finger.clickWorld({x, 1.5f, 0});
  };
  tapItem(-7);
  EXPECT_EQ(g.handCount, 1);
  EXPECT_FALSE(hintShown());
  tapItem(7);
  EXPECT_TRUE(hintShown()) << "every second item tap";
  EXPECT_EQ(g.handCount, 0);
  tapItem(-6);
  EXPECT_EQ(g.handCount, 1);
  tapHippo(*h);
  EXPECT_EQ(g.handCount, 0) << "the hippo tap restarts the count";
  EXPECT_FALSE(hintShown());
  ASSERT_TRUE(h->stepUntil(hippoOn, 60 * 5));
  // This is the first tap after the restart. Had the hippo tap not reset the count, it would go
  // from 1 to 2 here and the hint would show.
  tapItem(6);
  EXPECT_FALSE(hintShown());
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
