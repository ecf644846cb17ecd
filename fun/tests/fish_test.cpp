// Fish bubble pop in its real scene: a round's arrivals, bubbling taps and scatters, the shark leaving,
// pops and the next round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "fun/FishBubbleGame.h"
#include "fun_harness.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "shell/Constant.h"

using namespace funtest;
namespace script = fun::script;

namespace {

FishBubbleManager& game() { return *FishBubbleManager::instence; }
std::vector<FishPos*> fish(pf::test::Harness& h) {
  std::vector<FishPos*> out;
  for (FishPos* f : h.world().findObjectsOfType<FishPos>())
    if (!f->object().isDestroying()) out.push_back(f);
  return out;
}
bool colliderOn(const FishPos& f) { return f.object().get<pf::Collider2D>()->enabled(); }
bool inBubble(const FishPos& f) { return f.bubbleChild()->activeSelf(); }
float sharkX() { return game().sharkObj->transform().position().x; }

// Waits for the shark to come (4 s into the round); returns when it did.
double sharkComes(pf::test::Harness& h) {
  EXPECT_TRUE(h.stepUntil([] { return bool(game().sharkObj); }, 60 * 6));
  return now(h);
}

// Waits until every fish of the round takes taps.
std::unique_ptr<pf::test::Harness> tappable(uint64_t seed = 1) {
  auto h = start(Constant::FISHBUBBLEPOP, seed);
  EXPECT_TRUE(h->stepUntil([&] { return game().fishCount == 8 && fish(*h).size() == 8 && colliderOn(*fish(*h)[0]); },
                           60 * 10));
  return h;
}

void tap(pf::test::Harness& h, const FishPos& f) {
  pf::test::PointerDriver finger(h.engine());
  finger.clickWorld(f.transform().position());
  h.step();
}

// ---- A round's start ----

TEST(FishRound, EightFishHalfASecondApartSwimToShuffledPlacesTheRightOnesMirroredAndTakeTapsFromSixSeconds) {
  std::set<std::vector<int>> orders;
  for (uint64_t seed : {1, 2, 3}) {
    auto h = start(Constant::FISHBUBBLEPOP, seed);
    auto& g = game();
    // The road lets go of input a moment into the round: the fish seen from then on come 0.5 s apart.
    std::vector<pf::Ref<FishPos>> seen;
    for (FishPos* f : fish(*h)) seen.push_back(f);
    const size_t early = seen.size();
    ASSERT_LT(early, 6u);
    std::vector<double> born;
    double sharkAt = -1;
    while (sharkAt < 0 || now(*h) < sharkAt + 1.95) {
      h->step();
      for (FishPos* f : fish(*h))
        if (std::none_of(seen.begin(), seen.end(), [f](auto& r) { return r.get() == f; })) {
          seen.push_back(f);
          born.push_back(now(*h));
        }
      if (sharkAt < 0 && g.sharkObj) sharkAt = now(*h);
      for (auto& f : seen) EXPECT_FALSE(colliderOn(*f)) << "no taps before 6 s";
    }
    ASSERT_EQ(seen.size(), 8u);
    for (size_t i = 1; i < born.size(); ++i) EXPECT_NEAR(born[i] - born[i - 1], 0.5, 0.02);
    // The eighth came at 3.5 s, the shark at 4 s.
    EXPECT_NEAR(sharkAt - born.back(), 0.5, 0.02);
    h->seconds(sharkAt + 2.05 - now(*h));
    std::set<std::pair<int, int>> places;
    std::vector<int> order;
    for (auto& f : seen) {
      EXPECT_TRUE(colliderOn(*f));
      pf::Vec3 p = f->root().position();
      EXPECT_LT((p - f->defaultPos).length(), 1e-3f) << "arrived";
      places.insert({static_cast<int>(std::lround(p.x * 10)), static_cast<int>(std::lround(p.y * 10))});
      order.push_back(static_cast<int>(std::lround(p.x * 10)));
      // Those that came from the right face the other way.
      EXPECT_EQ(f->root().localScale().x < 0, f->startPos.x > 0);
      EXPECT_TRUE(f->object().get<pf::Animator>()->enabled()) << "awake once arrived";
    }
    EXPECT_EQ(places.size(), 8u);
    orders.insert(order);
    // The shark glides in to 7 and grins; the hint is on the first fish.
    EXPECT_NEAR(sharkX(), FishBubbleManager::kSharkIn, 1e-3);
    EXPECT_TRUE(g.tapHand->activeSelf());
    EXPECT_LT((g.tapHand->transform().position() - g.allFishOnScreen.front()->transform().position()).length(), 1.2f);
    EXPECT_EQ(kit::test::errorLines(*h), "");
  }
  EXPECT_GT(orders.size(), 1u) << "places are shuffled";
}

// ---- Bubbles ----

TEST(FishBubbles, AFirstTapBubblesTheFishWithinAFifthOfASecondAndItTakesNoSecondTapWhileTheSharkStays) {
  auto h = tappable();
  auto& g = game();
  FishPos& f = *fish(*h)[3];
  tap(*h, f);
  EXPECT_TRUE(f.firstTap);
  EXPECT_FALSE(colliderOn(f));
  EXPECT_FALSE(g.tapHand->activeSelf());
  EXPECT_EQ(f.object().get<pf::Animator>()->getInteger("tap"), 2);
  EXPECT_EQ(std::count_if(g.allFishOnScreen.begin(), g.allFishOnScreen.end(),
                          [&](auto& r) { return r.get() == &f.root().object(); }),
            0);
  EXPECT_FALSE(inBubble(f));
  h->seconds(0.4);
  EXPECT_TRUE(inBubble(f));
  EXPECT_EQ(g.bubbleCount, 1);
  EXPECT_TRUE(h->world().findObjectsOfType<FishPos>().size() == 8);
  // A second tap reaches nothing: the bubble count stays and no bubble flies.
  tap(*h, f);
  h->seconds(0.5);
  EXPECT_EQ(g.bubbleCount, 1);
  EXPECT_NEAR(sharkX(), FishBubbleManager::kSharkIn, 1e-3);
}

TEST(FishBubbles, AScatterMovesOnlyTheUntappedFishOutAndBackAndNoScatterMovesNone) {
  bool sawScatter = false, sawNone = false;
  for (uint64_t seed = 1; seed < 8 && !(sawScatter && sawNone); ++seed) {
    auto h = tappable(seed);
    auto& g = game();
    std::vector<FishPos*> all = fish(*h);
    std::vector<pf::Vec3> before;
    for (FishPos* f : all) before.push_back(f->root().position());
    // The tap draws: scatter or not.
    tap(*h, *all[0]);
    h->step();
    std::vector<FishPos*> untapped(all.begin() + 1, all.end());
    const bool scatter = !colliderOn(*untapped[0]);
    for (FishPos* f : untapped) EXPECT_EQ(colliderOn(*f), !scatter);
    h->seconds(0.5);
    for (size_t i = 0; i < all.size(); ++i) {
      bool moved = (all[i]->root().position() - before[i]).length() > 0.05f;
      EXPECT_EQ(moved, scatter && i >= 1) << "fish " << i << (scatter ? " in a scatter" : " without");
    }
    if (scatter) {
      sawScatter = true;
      // Each gets out to its start by 1 s, then comes back.
      std::vector<float> closest(untapped.size(), 100);
      for (int frame = 0; frame < 40; ++frame) {
        h->step();
        for (size_t i = 0; i < untapped.size(); ++i)
          closest[i] = std::min(closest[i], std::fabs(untapped[i]->root().position().x - untapped[i]->startPos.x));
      }
      for (float c : closest) EXPECT_LT(c, 0.1f) << "out to its start";
      h->seconds(2.0);
      for (FishPos* f : untapped) {
        EXPECT_LT((f->root().position() - f->defaultPos).length(), 1e-3f) << "back at its place";
        EXPECT_TRUE(colliderOn(*f));
        EXPECT_EQ(f->root().localScale().x < 0, f->startPos.x > 0) << "facing as before";
      }
    } else {
      sawNone = true;
    }
    EXPECT_EQ(g.bubbleCount, 1);
  }
  EXPECT_TRUE(sawScatter);
  EXPECT_TRUE(sawNone);
}

// ---- The shark leaves; pops ----

TEST(FishBubbles, TheEighthBubbleSendsTheSharkAwayAndPopsSendTheFishOffUntilTheNextRoundComes) {
  auto h = tappable(5);
  pf::test::PointerDriver finger(h->engine());
  auto& g = game();
  EXPECT_GE(script::bubbleAllFish(h->engine(), finger), 8);
  EXPECT_TRUE(g.isBubbleBlust);
  EXPECT_EQ(g.bubbleCount, 8);
  EXPECT_TRUE(kit::test::sfxPlays(g.saveFishSound));
  EXPECT_TRUE(g.allFishOnScreen.empty());
  for (FishPos* f : fish(*h)) {
    EXPECT_TRUE(colliderOn(*f));
    EXPECT_TRUE(inBubble(*f));
  }
  h->seconds(1.05);
  EXPECT_NEAR(sharkX(), FishBubbleManager::kSharkOut, 1e-3);

  // A pop: the bubble goes, the fish turns, shakes and swims back off to where it came from.
  FishPos* f = fish(*h)[0];
  pf::Ref<FishPos> popped = f;
  const float faced = f->transform().localScale().x;
  const float home = f->startPos.x;
  std::vector<std::pair<pf::Ref<FishPos>, pf::Vec3>> others;
  for (FishPos* o : fish(*h))
    if (o != f) others.push_back({o, o->root().position()});
  tap(*h, *f);
  EXPECT_FALSE(inBubble(*f));
  EXPECT_FALSE(colliderOn(*f));
  EXPECT_EQ(g.bubbleCount, 7);
  EXPECT_EQ(f->transform().localScale().x, -faced);
  h->seconds(0.6);
  ASSERT_TRUE(popped);
  EXPECT_NE(f->root().position().x, home);
  h->seconds(0.5);
  EXPECT_FALSE(popped) << "gone at its start";
  EXPECT_EQ(g.fishCount, 7);
  for (auto& [o, p] : others) EXPECT_LT((o->root().position() - p).length(), 0.05f) << "no scatter";

  // The rest; then the next round, its hint on its first fish.
  EXPECT_EQ(script::popAllFish(h->engine(), finger), 7);
  EXPECT_FALSE(g.isBubbleBlust);
  EXPECT_EQ(g.bubbleCount, 0);
  EXPECT_EQ(g.fishCount, 8);
  ASSERT_TRUE(g.tapHand->activeSelf());
  EXPECT_LT((g.tapHand->transform().position() - g.allFishOnScreen.front()->transform().position()).length(), 1.2f);
  h->seconds(1.05);
  EXPECT_NEAR(sharkX(), FishBubbleManager::kSharkIn, 1e-3) << "a new shark";
  EXPECT_EQ(h->world().findObjectsOfType<FishBubbleManager>().size(), 1u);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

// ---- The mend ----

TEST(FishRound, AFishTappedBeforeTheEighthArrivesLeavesEveryArrivingFishToWakeItself) {
  auto h = start(Constant::FISHBUBBLEPOP, 3);
  auto& g = game();
  // 3 s into the round: seven fish out, the first at its place.
  ASSERT_TRUE(h->stepUntil([&] { return g.fishCount >= 7; }, 60 * 4));
  // The first fish is at its place; a tap reaches it early (as after a scatter's return).
  FishPos& early = *fish(*h)[0];
  early.FishCollider();
  tap(*h, early);
  ASSERT_TRUE(early.firstTap);
  const double sharkAt = sharkComes(*h);
  h->seconds(sharkAt + 2.1 - now(*h));
  ASSERT_EQ(fish(*h).size(), 8u);
  for (FishPos* f : fish(*h)) EXPECT_TRUE(f->object().get<pf::Animator>()->enabled());
  EXPECT_EQ(g.allFishOnScreen.size(), 7u);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
