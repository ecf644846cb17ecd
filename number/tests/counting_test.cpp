// The counting truck in its real scene: rounds of 3 to 10 vegetables, the count the truck says
// and shows, the hint, misses (over empty ground or over the UI), the full truck and the sorting
// of a vegetable as it is taken.
#include <gtest/gtest.h>

#include <algorithm>

#include "number/NumberCounting.h"
#include "number_harness.h"
#include "platform/anim/animator.h"
#include "platform/audio/source.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "shell/Constant.h"

using namespace numbertest;
using Game = NumberCountingController;
namespace script = number::script;

namespace {

struct CountingTruck : SceneTest<Constant::NUMBERCOUNTING> {
  Game& game() { return *Game::instance; }
  NumberCountingDrop* truck() {
    pf::Object* t = game().currentTruck();
    return t ? t->get<NumberCountingDrop>() : nullptr;
  }
  pf::Object& vegetable(int i) { return *game().spwanVegetable[static_cast<size_t>(i)]; }
  pf::SpriteRenderer& body(int i) { return *vegetable(i).transform().child(0)->object().get<pf::SpriteRenderer>(); }
  // Starts a round afresh; returns once its truck has come (1 s), with its vegetable count.
  int newRound() {
    game().stopAllRoutines();
    for (auto* t : h->world().findObjectsOfType<NumberCountingDrop>()) h->world().destroy(&t->object());
    h->step();
    game().CreateObjectOnScreen();
    h->seconds(1.02);
    return truck() ? truck()->objectCount : -1;
  }
  int roundOf(int wanted) {
    for (int i = 0; i < 200; ++i)
      if (newRound() == wanted) return wanted;
    return -1;
  }
  pf::AudioSource& voice() { return *game().getComponent<pf::AudioSource>(); }
  pf::Vec2 screenOf(const std::string& path) {
    pf::Vec3 p = h->find(path)->transform().position();
    return {p.x, p.y};
  }
};

TEST_F(CountingTruck, EveryRoundHasThreeToTenVegetablesEachOnItsOwnSpawnPoint) {
  int low = 99, high = 0;
  for (int round = 0; round < 60; ++round) {
    int n = newRound();
    ASSERT_GE(n, 3);
    ASSERT_LE(n, 10);
    low = std::min(low, n), high = std::max(high, n);
  }
  EXPECT_EQ(low, 3);
  EXPECT_EQ(high, 10);

  ASSERT_EQ(roundOf(10), 10);
  h->seconds(0.6 * 9 + 0.05);
  ASSERT_EQ(game().spwanVegetable.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    pf::Vec3 at = vegetable(i).transform().position(), point = game().allVegetableSpwanPoint[static_cast<size_t>(i)]->transform().position();
    EXPECT_NEAR(at.x, point.x, 1e-4f) << i;
    EXPECT_NEAR(at.y, point.y, 1e-4f) << i;
    EXPECT_FALSE(vegetable(i).get<pf::BoxCollider2D>()->enabled()) << "not yet touchable";
  }
  // Touchable at 2 + 0.6 n s from the round's start: 8 s for ten.
  h->seconds(8.0 - 1.02 - 5.45 - 0.05);
  EXPECT_FALSE(vegetable(9).get<pf::BoxCollider2D>()->enabled());
  h->seconds(0.1);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(vegetable(i).get<pf::BoxCollider2D>()->enabled()) << i;
}

// The numeral and the voice follow the truck's own count, whichever vegetable comes.
TEST_F(CountingTruck, EachLoadShowsAndSaysTheTrucksCount) {
  int n = newRound();
  while (n < 4) n = newRound();
  ASSERT_TRUE(script::waitForVegetables(h->engine()));
  const int order[] = {2, 0, 3};
  for (int k = 1; k <= 3; ++k) {
    ASSERT_TRUE(script::loadVegetable(h->engine(), *finger, order[k - 1])) << k;
    EXPECT_EQ(truck()->counter, k);
    EXPECT_TRUE(truck()->sp->object().activeSelf());
    EXPECT_EQ(truck()->sp->sprite, game().allNumber[static_cast<size_t>(k - 1)]) << k;
    EXPECT_EQ(voice().clip(), game().numberAudio[static_cast<size_t>(k - 1)]) << k;
    EXPECT_TRUE(voice().isPlaying());
  }
  h->seconds(0.5);
  for (int i : order) EXPECT_FALSE(game().spwanVegetable[static_cast<size_t>(i)]) << "gone into the truck";
}

TEST_F(CountingTruck, TheHintShowsOnlyUntilTheFirstLoad) {
  ASSERT_TRUE(script::waitForVegetables(h->engine()));
  EXPECT_TRUE(game().handDrag->activeSelf());
  EXPECT_FALSE(game().hasDragShown);
  int n = truck()->objectCount;
  ASSERT_EQ(script::loadTruck(h->engine(), *finger, 1), 1);
  EXPECT_FALSE(game().handDrag->activeSelf());
  EXPECT_TRUE(game().hasDragShown);
  ASSERT_EQ(script::loadTruck(h->engine(), *finger), n - 1);
  h->seconds(5);
  ASSERT_TRUE(script::waitForVegetables(h->engine())) << "the next round";
  EXPECT_EQ(truck()->counter, 0);
  EXPECT_FALSE(game().handDrag->activeSelf()) << "never again in this scene";
}

TEST_F(CountingTruck, AVegetableDroppedWhileTheTruckDrivesInCounts) {
  ASSERT_EQ(roundOf(3), 3);
  ASSERT_TRUE(script::waitForVegetables(h->engine()));
  ASSERT_TRUE(truck()->anim->isInState("drive in"));
  float x = truck()->transform().position().x;
  h->step();
  EXPECT_LT(truck()->transform().position().x, x) << "still moving";
  ASSERT_TRUE(script::loadVegetable(h->engine(), *finger, 0));
  EXPECT_EQ(truck()->counter, 1);
}

TEST_F(CountingTruck, AMissBoingsGlidesHomeAndCanBeTakenAgain) {
  ASSERT_TRUE(script::waitForVegetables(h->engine()));
  pf::Object& v = vegetable(0);
  pf::Vec3 home = v.transform().position();
  ASSERT_TRUE(script::dragVegetable(h->engine(), *finger, 0, {-2, 3, 0}));
  EXPECT_TRUE(kit::test::sfxPlays(sound().boing));
  EXPECT_FALSE(v.get<pf::BoxCollider2D>()->enabled()) << "not while it flies home";
  h->seconds(1);
  EXPECT_NEAR((v.transform().position() - home).length(), 0.f, 1e-4f);
  EXPECT_TRUE(v.get<pf::BoxCollider2D>()->enabled());
  EXPECT_EQ(body(0).maskInteraction, pf::SpriteMaskInteraction::VisibleInsideMask) << "back in its soil";
  EXPECT_EQ(truck()->counter, 0);
  ASSERT_TRUE(script::loadVegetable(h->engine(), *finger, 0));
  EXPECT_EQ(truck()->counter, 1);
}

// Let go with the finger over a button, a vegetable is a miss like any other: it comes home and
// the round can still be finished.
TEST_F(CountingTruck, AReleaseOverTheUiIsAMissAndTheRoundStillEnds) {
  ASSERT_TRUE(script::waitForVegetables(h->engine()));
  pf::Object& v = vegetable(0);
  pf::Vec3 home = v.transform().position();
  pf::Vec3 from = v.get<pf::BoxCollider2D>()->bounds().center;
  finger->drag(finger->toScreen(from), screenOf("InGameNavigation/BtnPanel/HomeButton"), 12);
  h->step();
  EXPECT_TRUE(kit::test::sfxPlays(sound().boing));
  h->seconds(1);
  EXPECT_NEAR((v.transform().position() - home).length(), 0.f, 1e-4f);
  EXPECT_TRUE(v.get<pf::BoxCollider2D>()->enabled());
  EXPECT_EQ(body(0).maskInteraction, pf::SpriteMaskInteraction::VisibleInsideMask);
  EXPECT_EQ(h->world().activeSceneName(), Constant::NUMBERCOUNTING) << "the button was not pressed";
  int n = truck()->objectCount;
  EXPECT_EQ(script::loadTruck(h->engine(), *finger), n);
  h->step();
  EXPECT_TRUE(truck()->anim->isInState("exit"));
}

TEST_F(CountingTruck, AFullTruckTakesNothingMoreAndTheNextComesSixSecondsLater) {
  ASSERT_TRUE(script::waitForVegetables(h->engine()));
  NumberCountingDrop* full = truck();
  int n = full->objectCount;
  ASSERT_EQ(script::loadTruck(h->engine(), *finger), n);
  const double loaded = h->clock().time() - 0.1;  // the script waits 0.1 s after each load
  auto until = [&](double t) { h->seconds(loaded + t - h->clock().time()); };
  h->step();
  EXPECT_EQ(full->counter, n);
  EXPECT_EQ(full->getComponent<pf::BoxCollider2D>(), nullptr) << "its box is gone";
  EXPECT_TRUE(full->anim->isInState("exit"));
  // One vegetable more, taken to where the box was: a miss.
  pf::Object* extra = h->world().instantiate(*game().allVegetable[0], game().allVegetableSpwanPoint[0]->transform().position(),
                                             pf::Quat::identity());
  game().spwanVegetable.emplace_back(extra);
  h->seconds(1.1);
  ASSERT_TRUE(script::dragVegetable(h->engine(), *finger, static_cast<int>(game().spwanVegetable.size()) - 1,
                                    full->transform().position() + pf::Vec3{1.06f, 0.46f, 0}));
  EXPECT_TRUE(kit::test::sfxPlays(sound().boing));
  EXPECT_EQ(full->counter, n);

  // The cheer half a second after the last load, the next truck 6 s after it.
  h->world().destroy(extra);
  until(4.9);
  EXPECT_EQ(game().currentTruck(), &full->object()) << "the full truck until the next round starts";
  until(5.1);
  EXPECT_EQ(game().currentTruck(), nullptr);
  until(6.1);
  ASSERT_TRUE(truck());
  EXPECT_EQ(truck()->counter, 0);
  EXPECT_TRUE(truck()->anim->isInState("drive in"));
}

// Sorting orders of the k-th vegetable of a round: +100 k at creation, +10000 a frame after a
// press, back 0.5 s after a miss, -11000 and layer "Default" 0.2 s after a load.
TEST_F(CountingTruck, AVegetableIsLiftedWhileHeldAndDropsBehindTheTrucksSide) {
  ASSERT_TRUE(script::waitForVegetables(h->engine()));
  pf::SpriteRenderer& r = body(1);
  const int created = r.sortingOrder();
  EXPECT_EQ(created, 200) << "second of the round";
  EXPECT_EQ(vegetable(1).get<NumberCountingDrag>()->ground->get<pf::SpriteRenderer>()->sortingOrder(), 250)
      << "its soil came up with it";
  pf::Vec3 grip = vegetable(1).get<pf::BoxCollider2D>()->bounds().center;

  struct Stage {
    const char* what;
    double after;
    int order;
    pf::SpriteMaskInteraction mask;
  };
  finger->pressWorld(grip);
  h->step();
  EXPECT_EQ(r.sortingOrder(), created) << "not in the frame of the press";
  h->step();
  EXPECT_EQ(r.sortingOrder(), created + 10000);
  EXPECT_EQ(r.maskInteraction, pf::SpriteMaskInteraction::None);
  finger->moveToWorld({-2, 3, 0});
  h->step();
  finger->release();
  h->step();
  for (Stage s : {Stage{"just missed", 0.4, created + 10000, pf::SpriteMaskInteraction::None},
                  Stage{"settled", 0.15, created, pf::SpriteMaskInteraction::VisibleInsideMask}}) {
    h->seconds(s.after);
    EXPECT_EQ(r.sortingOrder(), s.order) << s.what;
    EXPECT_EQ(r.maskInteraction, s.mask) << s.what;
  }
  h->seconds(0.5);
  ASSERT_TRUE(script::loadVegetable(h->engine(), *finger, 1));
  h->seconds(0.22);
  EXPECT_EQ(r.sortingOrder(), created + 10000 - 11000);
  EXPECT_EQ(r.sortingLayerName(), "Default");
}

// Taken again before the half second after a miss is over, a vegetable stays lifted and out of its
// soil's mask for the whole drag, and loads as usual.
TEST_F(CountingTruck, AVegetableTakenAgainRightAfterAMissStaysLiftedWhileHeld) {
  ASSERT_TRUE(script::waitForVegetables(h->engine()));
  pf::SpriteRenderer& r = body(0);
  const int created = r.sortingOrder();
  pf::Vec3 grip = vegetable(0).get<pf::BoxCollider2D>()->bounds().center;
  ASSERT_TRUE(script::dragVegetable(h->engine(), *finger, 0, grip + pf::Vec3{0.3f, 0.3f, 0}));
  ASSERT_TRUE(h->stepUntil([&] { return vegetable(0).get<pf::BoxCollider2D>()->enabled(); }, 25)) << "home within 0.4 s";
  finger->pressWorld(grip);
  h->step(2);
  finger->moveToWorld(grip + pf::Vec3{1, 1, 0});
  h->seconds(0.5);
  EXPECT_EQ(r.maskInteraction, pf::SpriteMaskInteraction::None) << "not clipped while held";
  EXPECT_EQ(r.sortingOrder(), created + 10000);
  finger->release();
  h->step();
  h->seconds(0.6);
  EXPECT_EQ(r.sortingOrder(), created);
  EXPECT_EQ(r.maskInteraction, pf::SpriteMaskInteraction::VisibleInsideMask);
  ASSERT_TRUE(script::loadVegetable(h->engine(), *finger, 0));
  h->seconds(0.22);
  EXPECT_EQ(r.sortingOrder(), created - 1000);
}

TEST_F(CountingTruck, TheEngineRunsWhileTheTruckDrivesInAndStopsWhenTheSceneIsLeft) {
  newRound();
  EXPECT_TRUE(kit::test::sfxPlays(sound().carRunning));
  h->world().loadScene(Constant::NUMBERMENU);
  h->step(3);
  EXPECT_FALSE(kit::test::sfxPlays(sound().carRunning));
}

// A held vegetable follows the finger only inside a band of the screen (18 % from the sides, 20 %
// from the bottom, 12 % from the top): the truck's box must lie in it. The banner advert covers the
// bottom 50 of 720 px: the vegetables stay above it.
TEST_F(CountingTruck, TheTrucksBoxIsInTheDragBandAndTheVegetablesAboveTheBanner) {
  ASSERT_EQ(roundOf(10), 10);
  h->seconds(8);
  pf::Camera* cam = pf::Camera::main();
  pf::Bounds box = truck()->getComponent<pf::BoxCollider2D>()->bounds();
  pf::Vec3 lo = cam->worldToViewportPoint(box.min()), hi = cam->worldToViewportPoint(box.max());
  EXPECT_GT(lo.x, 0.18f);
  EXPECT_LT(hi.x, 0.82f);
  EXPECT_GT(lo.y, 0.20f);
  EXPECT_LT(hi.y, 0.88f);
  for (int i = 0; i < 10; ++i) {
    pf::Vec3 low = vegetable(i).get<pf::BoxCollider2D>()->bounds().min();
    EXPECT_GT(cam->worldToViewportPoint(low).y, 50.f / 720.f) << i;
  }
}

TEST_F(CountingTruck, TwoTrucksLoadedByRealInput) {
  for (int t = 0; t < 2; ++t) {
    ASSERT_TRUE(script::waitForVegetables(h->engine())) << t;
    NumberCountingDrop* drop = truck();
    int n = drop->objectCount;
    EXPECT_EQ(script::loadTruck(h->engine(), *finger), n) << t;
    EXPECT_EQ(drop->counter, n);
    h->seconds(5.5);
  }
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
