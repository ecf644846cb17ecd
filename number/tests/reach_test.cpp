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

class NumberReach : public testing::TestWithParam<const std::string*> {};

TEST_P(NumberReach, ByTheMenuButtonAndBySubMenu) {
  const std::string& scene = *GetParam();
  // The alphabet scenes too, to come from another family's game.
  auto h = kit::test::startGame(Constant::NUMBERMENU, [](pf::World& w) {
    number::registerScenes(w);
    alphabet::registerScenes(w);
  });
  // From another family's game's sub-menu too.
  ASSERT_TRUE(kit::test::reachByMenuAndSubMenu(*h, scene, Constant::ABCMATCHANDSTACK));
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

INSTANTIATE_TEST_SUITE_P(Games, NumberReach,
                         testing::Values(&Constant::MATCHANDSTACK123, &Constant::NUMBERCOUNTING,
                                         &Constant::LEARNCOUNTING, &Constant::LEARNINGGAME,
                                         &kCountTheLetters, &kNumberDotToDot),
                         [](const testing::TestParamInfo<const std::string*>& i) { return *i.param; });

}  // namespace
