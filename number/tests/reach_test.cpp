// Each number game is reached by the scene road from its Number menu button and from the in-game
// sub-menu.
#include <gtest/gtest.h>

#include "alphabet/AlphabetScenes.h"
#include "number_harness.h"
#include "platform/testing/tap.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"

using namespace numbertest;

namespace {

const std::string kCountTheLetters = number::kCountTheLetters;
const std::string kNumberDotToDot = number::kNumberDotToDot;

bool onScene(pf::test::Harness& h, const std::string& name) {
  return h.world().activeSceneName() == name && GameManager::instance && !GameManager::instance->disableClickOnScreen;
}

class NumberReach : public testing::TestWithParam<const std::string*> {};

TEST_P(NumberReach, ByTheMenuButtonAndBySubMenu) {
  const std::string& scene = *GetParam();
  // The alphabet scenes too, to come from another family's game.
  auto h = kit::test::startGame(Constant::NUMBERMENU, [](pf::World& w) {
    number::registerScenes(w);
    alphabet::registerScenes(w);
  });
  h->step(2);
  ASSERT_TRUE(pf::test::tap(*h, scene + "Button"));
  EXPECT_TRUE(GameManager::instance->disableClickOnScreen) << "the road blocks input";
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, scene); }, 600));

  // From another game's sub-menu.
  GameManager::instance->LoadScene(Constant::ABCMATCHANDSTACK);
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, Constant::ABCMATCHANDSTACK); }, 600));
  h->step(2);
  ASSERT_TRUE(kit::test::tapInSubMenu(*h, scene));
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, scene); }, 600));
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

INSTANTIATE_TEST_SUITE_P(Games, NumberReach,
                         testing::Values(&Constant::MATCHANDSTACK123, &Constant::NUMBERCOUNTING,
                                         &Constant::LEARNCOUNTING, &Constant::LEARNINGGAME,
                                         &kCountTheLetters, &kNumberDotToDot),
                         [](const testing::TestParamInfo<const std::string*>& i) { return *i.param; });

}  // namespace
