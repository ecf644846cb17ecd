// Whole games by a scripted finger, as a child plays them: two letter rounds and two number
// rounds (US English, then UK), vehicle balloons and fireworks for two minutes, the hippo's bar
// filled twice, two cakes eaten, the hedgehog shot bare and regrown twice, the cow's bar filled twice
// and two rounds of fish.
#include <gtest/gtest.h>

#include <algorithm>

#include "fun_harness.h"
#include "fun/CakeAndInsects.h"
#include "fun/FireworksGame.h"
#include "fun/FishBubbleGame.h"
#include "fun/HedgeHogGame.h"
#include "fun/ChatMoleScript.h"
#include "fun/HitTheFlyGame.h"
#include "fun/MessagingGame.h"
#include "fun/WhackMoleGame.h"
#include "fun/HippoGame.h"
#include "platform/physics/physics2d.h"
#include "platform/render/particles.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"

using namespace funtest;

namespace {

// Each test here starts one scene in a harness, lets the shared scripts in fun::script work its
// engine through a PointerDriver, and then reads the result from the scene's controller and from
// the log's error lines. The letter and number games share one parameterised body, and this struct
// gives it the scene and the number of items a full round must report. The other games have a test
// each, with targets low enough to allow for waiting between targets. Controllers are read only
// after start has returned, and rounds follow each other in the same running scene.
struct PlayCase {
  const std::string* scene;
  int items;
};

class FunPlay : public testing::TestWithParam<PlayCase> {};

TEST_P(FunPlay, TwoRoundsUsThenUk) {
  const PlayCase& c = GetParam();
  auto h = start(*c.scene);
  pf::test::PointerDriver finger(h->engine());
  for (bool us : {true, false}) {
    // The variant is switched in the running scene without a reload, so the UK pass plays the
    // round that the US pass left waiting.
    data().isUsaEnglish = us;
    const int first = game().counter;
    // A short round ends the test here, since the checks on the buttons and on the restart only
    // mean something after a full round.
    ASSERT_EQ(fun::script::playRound(h->engine(), finger), c.items) << (us ? "US" : "UK");
    for (const auto& b : game().topAlphabetImage) EXPECT_TRUE(b->interactable());
    h->seconds(8.5);
    EXPECT_EQ(game().counter, first) << "the next round starts over";
  }
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

// The scene name becomes the test's name, so it must be unique and hold only letters, digits and
// underscores, as gtest demands.
INSTANTIATE_TEST_SUITE_P(Games, FunPlay,
                         testing::Values(PlayCase{&Constant::BALLONPOPALPHABET, 26},
                                         PlayCase{&Constant::BALLONPOPNUMBER, 20}),
                         [](const testing::TestParamInfo<PlayCase>& i) { return *i.param.scene; });

TEST(FunPlay, VehicleBalloonsForTwoMinutes) {
  auto h = start(Constant::VEHICALSBALLONPOP);
  pf::test::PointerDriver finger(h->engine());
  int pops = 0;
  while (h->engine().clock().time() < 120) {
    if (BalloonTouch* b = fun::script::balloonInReach(-2)) {
      // The balloon is read again after the pop, so the script must return while the object still
      // exists.
      fun::script::pop(h->engine(), finger, *b);
      EXPECT_TRUE(b->blasted);
      ++pops;
    }
    h->seconds(0.5);
  }
  // Each turn costs at least half a second, so 120 s allow about 240 turns; more than 60 pops
  // means a balloon was found in over a quarter of them.
  EXPECT_GT(pops, 60);
  EXPECT_EQ(game().counter, 0);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(FunPlay, FireworksForTwoMinutes) {
  auto h = start(shell::kFireworks);
  pf::test::PointerDriver finger(h->engine());
  int taps = 0;
  while (h->engine().clock().time() < 120) {
    h->seconds(0.5);
    // The lowest rocket in reach, tapped where it is.
    for (auto* r : h->world().findObjectsOfType<RocketController>()) {
      pf::Vec3 p = r->transform().position();
      // A rocket counts only inside x -8 to 8 and y -4 to 3.5 with its collider on. One at (2, -5)
      // is passed over and may qualify on a later turn, once it is higher.
      if (p.y < -4 || p.y > 3.5f || p.x < -8 || p.x > 8 || !r->object().get<pf::BoxCollider2D>()->enabled()) continue;
      finger.clickWorld(p);
      h->step(2);
      ++taps;
      // One tap a turn. Leaving at once also matters because the two steps above may destroy
      // rockets that the list still points to.
      break;
    }
  }
  EXPECT_GT(taps, 40);
  EXPECT_GT(h->world().findObjectsOfType<pf::ParticleSystem>().size(), 0u);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(FunPlay, HippoBarFilledTwiceWithANonFoodMealAndADisgustedTapBetween) {
  auto h = start(Constant::HIPPOGAME);
  pf::test::PointerDriver finger(h->engine());
  HippoGmaeManger& g = *HippoGmaeManger::instance;
  ASSERT_GE(fun::script::feedUntilFull(h->engine(), finger), 10);
  EXPECT_EQ(g.progressBar->fillAmount(), 0) << "emptied";
  // The false asks for a meal that is not food. Neither it nor the tap below may raise foodCount,
  // so the second filling starts from nothing and needs ten meals again.
  ASSERT_TRUE(fun::script::feedHippo(h->engine(), finger, false));
  EXPECT_EQ(g.foodCount, 0) << "not food";
  ASSERT_TRUE(fun::script::tapEmptyHippo(h->engine(), finger));
  EXPECT_EQ(g.foodCount, 0);
  ASSERT_GE(fun::script::feedUntilFull(h->engine(), finger), 10);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(FunPlay, TwoCakesEatenWithSquashingChasingAndASpiderTapped) {
  auto h = start(Constant::CAKEANDINSECTS);
  pf::test::PointerDriver finger(h->engine());
  bool squashed = false, chased = false;
  auto watch = [&] {
    squashed = squashed || !h->world().findObjectsOfType<SmashInsect>().empty();
    for (Insect* i : h->world().findObjectsOfType<Insect>()) {
      // Turned round without a piece of cake: on its way home.
      const bool turned = (i->startPos.x < 0) == (i->transform().localScale().x > 0);
      if (turned && !i->cakePiece->activeSelf() && !i->object().isDestroying()) chased = true;
    }
  };
  ASSERT_TRUE(fun::script::tapSpider(h->engine(), finger));
  EXPECT_EQ(fun::script::eatCakes(h->engine(), finger, 2, 300, 2.5, watch), 2);
  EXPECT_TRUE(squashed);
  EXPECT_TRUE(chased);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(FunPlay, HedgehogShotBareAndRegrownTwice) {
  auto h = start(Constant::HEDGEHOG);
  pf::test::PointerDriver finger(h->engine());
  HedgeHogGameManger& g = *HedgeHogGameManger::instance;
  ASSERT_TRUE(fun::script::waitForHedgehog(h->engine()));
  for (float turn : {-20.f, 25.f}) {
    EXPECT_EQ(fun::script::shootAll(h->engine(), finger, turn), 20);
    EXPECT_TRUE(g.spikeRelease);
    ASSERT_TRUE(fun::script::regrowSpikes(h->engine(), finger));
    EXPECT_EQ(g.heggehogScript->allSpike.size(), 20u);
    // The monkey test gives a shot 3 s of flight, so this wait outlasts the last one before the
    // next turn.
    h->seconds(3.2);
  }
  EXPECT_EQ(g.bubblecount, 30);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(FunPlay, CowBarFilledTwice) {
  auto h = start(Constant::HITTHEFLY);
  pf::test::PointerDriver finger(h->engine());
  for (int bar = 0; bar < 2; ++bar) {
    EXPECT_GE(fun::script::fillTheBar(h->engine(), finger), 10) << "bar " << bar;
    EXPECT_EQ(HitTheFlyController::instance->fillBar->fillAmount(), 0);
  }
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(FunPlay, TwoRoundsOfFish) {
  auto h = start(Constant::FISHBUBBLEPOP);
  pf::test::PointerDriver finger(h->engine());
  FishBubbleManager& g = *FishBubbleManager::instence;
  for (int round = 0; round < 2; ++round) {
    EXPECT_GE(fun::script::bubbleAllFish(h->engine(), finger), 8) << "round " << round;
    ASSERT_TRUE(g.isBubbleBlust);
    EXPECT_EQ(fun::script::popAllFish(h->engine(), finger), 8) << "round " << round;
    // The script returns with the count already back at eight, so the next pass can begin at once.
    EXPECT_EQ(g.fishCount, 8) << "the next round's fish";
  }
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace

// Messaging and whack-a-mole have no rounds: two minutes of play each.
TEST(FunPlay, ChatForTwoMinutesPostingEveryKind) {
  auto h = start(Constant::MESSAGEING);
  pf::test::PointerDriver finger(h->engine());
  const int posts = fun::script::chat(h->engine(), finger, 120);
  EXPECT_GE(posts, 70);
  auto* g = h->world().findObjectOfType<MessagingGameController>();
  ASSERT_TRUE(g);
  EXPECT_FALSE(g->bubbles().empty());
  EXPECT_LE(g->bubbles().size(), 12u) << "bubbles far above the view are gone";
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(FunPlay, WhackMoleForTwoMinutes) {
  auto h = start(Constant::WHACKMOLE);
  pf::test::PointerDriver finger(h->engine());
  EXPECT_GE(fun::script::whack(h->engine(), finger, 120), 40);
  EXPECT_FALSE(WhackAMoleManager::instence->TapHand->activeSelf());
  EXPECT_EQ(kit::test::errorLines(*h), "");
}
