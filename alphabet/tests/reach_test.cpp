// Each alphabet game is reached by the scene road from its Alphabet menu button and from the
// in-game sub-menu.
#include <gtest/gtest.h>

#include "alphabet_harness.h"
#include "platform/testing/tap.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"

using namespace alphabettest;

namespace {

bool onScene(pf::test::Harness& h, const std::string& name) {
  return h.world().activeSceneName() == name && GameManager::instance && !GameManager::instance->disableClickOnScreen;
}

class AlphabetReach : public testing::TestWithParam<const std::string*> {};

TEST_P(AlphabetReach, ByTheMenuButtonAndBySubMenu) {
  const std::string& scene = *GetParam();
  auto h = start("");  // on the Alphabet menu
  h->step(2);
  ASSERT_TRUE(pf::test::tap(*h, scene + "Button"));
  EXPECT_TRUE(GameManager::instance->disableClickOnScreen) << "the road blocks input";
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, scene); }, 600));

  // From another alphabet game's sub-menu.
  const std::string& other = scene == Constant::FINDABC ? Constant::AFORAPPLE : Constant::FINDABC;
  GameManager::instance->LoadScene(other);
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, other); }, 600));
  h->step(2);
  h->findObjectOfType<Submenu>(true)->object().setActive(true);
  h->step(2);
  ASSERT_TRUE(pf::test::tap(*h, "InGameNavigation/Submenu/Games/Content/" + scene));
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, scene); }, 600));
  EXPECT_EQ(errorLines(*h), "");
}

INSTANTIATE_TEST_SUITE_P(Games, AlphabetReach,
                         testing::Values(&Constant::AFORAPPLE, &Constant::FINDABC, &Constant::ABCMATCHANDSTACK,
                                         &alphabet::kLetterSequenceRoad, &alphabet::kLetterMatching,
                                         &alphabet::kTouchAlphabet),
                         [](const testing::TestParamInfo<const std::string*>& i) { return *i.param; });

}  // namespace
