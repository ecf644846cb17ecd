// Five minutes of random fingers on each fun scene, with now and then a proper pop of the current
// item, a meal, a cake let through, a shot, a hit or a fish tapped: no crash, no error line, the
// scene and its controller stay.
#include <gtest/gtest.h>

#include "fun_harness.h"
#include "fun/CakeAndInsects.h"
#include "fun/FireworksGame.h"
#include "fun/FishBubbleGame.h"
#include "fun/HedgeHogGame.h"
#include "fun/HitTheFlyGame.h"
#include "fun/HippoGame.h"
#include "fun/ChatMoleScript.h"
#include "fun/MessagingGame.h"
#include "fun/WhackMoleGame.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"

using namespace funtest;

namespace {

class FunMonkey : public testing::TestWithParam<const std::string*> {};

TEST_P(FunMonkey, FiveMinutesOfRandomInput) {
  auto h = start(*GetParam(), 7, 1.0 / 30.0);
  pf::test::PointerDriver finger(h->engine());
  kit::test::Monkey m;
  m.eachRound = [&](double played) {
    if (*GetParam() == shell::kFireworks) return bool(FireworksGame::instance);
    // Now and then a proper meal, or a while of insects let through to the cake.
    if (*GetParam() == Constant::HIPPOGAME) {
      if (static_cast<int>(played) % 30 == 0) fun::script::feedHippo(h->engine(), finger, std::nullopt, 5);
      return bool(HippoGmaeManger::instance);
    }
    if (*GetParam() == Constant::CAKEANDINSECTS) {
      if (static_cast<int>(played) % 30 == 0) fun::script::eatCakes(h->engine(), finger, 1, 5);
      return bool(CakeInsectController::instense);
    }
    // Now and then a spike shot, a fly hit or a fish tapped properly.
    if (*GetParam() == Constant::HEDGEHOG) {
      if (static_cast<int>(played) % 30 == 0 && fun::script::hedgehogReady()) fun::script::shootSpike(h->engine(), finger);
      return bool(HedgeHogGameManger::instance);
    }
    if (*GetParam() == Constant::HITTHEFLY) {
      if (static_cast<int>(played) % 30 == 0) fun::script::hitFly(h->engine(), finger, 5);
      return bool(HitTheFlyController::instance);
    }
    if (*GetParam() == Constant::FISHBUBBLEPOP) {
      if (static_cast<int>(played) % 30 == 0)
        if (FishPos* f = fun::script::fishInReach()) finger.clickWorld(f->transform().position());
      return bool(FishBubbleManager::instence);
    }
    // Now and then a proper post or peck.
    if (*GetParam() == Constant::MESSAGEING) {
      if (static_cast<int>(played) % 30 == 0) fun::script::tapPicture(h->engine(), finger, static_cast<int>(played) % 4, 3);
      return h->world().findObjectOfType<MessagingGameController>() != nullptr;
    }
    if (*GetParam() == Constant::WHACKMOLE) {
      if (static_cast<int>(played) % 30 == 0) fun::script::peckWorm(h->engine(), finger, 5);
      return bool(WhackAMoleManager::instence);
    }
    if (!BalloonGame::instance) return false;
    if (static_cast<int>(played) % 30 == 0) fun::script::popCurrent(h->engine(), finger, 5);
    return true;
  };
  EXPECT_EQ(kit::test::monkey(*h, m), 300);
  // Balloons live 15 s and rockets 10 s: no more than the spawners make in that time stay.
  EXPECT_LE(h->world().findObjectsOfType<BalloonTouch>().size(), 17u);
  EXPECT_LE(h->world().findObjectsOfType<RocketController>().size(), 8u);
  // Items live 6 s (2.5 s once flicked), one every 2 s; insects crawl at most 15 s after up to 3 s.
  EXPECT_LE(h->world().findObjectsOfType<HippoGameItemMove>().size(), 8u);
  EXPECT_LE(h->world().findObjectsOfType<Insect>().size(), 20u);
  EXPECT_LE(h->world().findObjectsOfType<Spider>().size(), 4u);
  // Thirty bubbles and twenty spikes with at most ten shots in flight (3 s each); five flies and their
  // falling dead; a round's eight fish.
  EXPECT_LE(h->world().findObjectsOfType<HedgeHogBubble>().size(), 30u);
  EXPECT_LE(h->world().findObjectsOfType<HedgeHogSpike>().size(), 40u);
  EXPECT_LE(h->world().findObjectsOfType<HedgeHogCreamDrag>().size(), 1u);
  EXPECT_LE(h->world().findObjectsOfType<HitTheFlyBee>().size(), 12u);
  // Chat bubbles go once above the view; six worms, one chicken.
  EXPECT_LE(h->world().findObjectsOfType<MessagingGameMessage>().size(), 12u);
  EXPECT_LE(h->world().findObjectsOfType<MoleMoving>().size(), 6u);
  EXPECT_LE(h->world().findObjectsOfType<FishPos>().size(), 8u);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

INSTANTIATE_TEST_SUITE_P(Scenes, FunMonkey,
                         testing::Values(&Constant::BALLONPOPALPHABET, &Constant::BALLONPOPNUMBER,
                                         &Constant::VEHICALSBALLONPOP, &shell::kFireworks, &Constant::HIPPOGAME,
                                         &Constant::CAKEANDINSECTS, &Constant::HEDGEHOG, &Constant::HITTHEFLY,
                                         &Constant::FISHBUBBLEPOP, &Constant::MESSAGEING, &Constant::WHACKMOLE),
                         [](const testing::TestParamInfo<const std::string*>& i) { return *i.param; });

}  // namespace
