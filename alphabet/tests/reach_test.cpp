// Each alphabet game is reached by the scene road from its Alphabet menu button and from the
// in-game sub-menu.
#include <gtest/gtest.h>

#include <functional>

#include "alphabet/LetterMatching.h"
#include "alphabet/LetterRoad.h"
#include "alphabet/TouchAlphabet.h"
#include "alphabet_harness.h"
#include "platform/testing/tap.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"

using namespace alphabettest;

namespace {

class AlphabetReach : public testing::TestWithParam<const std::string*> {};

TEST_P(AlphabetReach, ByTheMenuButtonAndBySubMenu) {
  const std::string& scene = *GetParam();
  auto h = start("");  // on the Alphabet menu
  // From another alphabet game's sub-menu too.
  const std::string& other = scene == Constant::FINDABC ? Constant::AFORAPPLE : Constant::FINDABC;
  ASSERT_TRUE(kit::test::reachByMenuAndSubMenu(*h, scene, other));
  EXPECT_EQ(errorLines(*h), "");
}

INSTANTIATE_TEST_SUITE_P(Games, AlphabetReach,
                         testing::Values(&Constant::AFORAPPLE, &Constant::FINDABC, &Constant::ABCMATCHANDSTACK,
                                         &alphabet::kLetterSequenceRoad, &alphabet::kLetterMatching,
                                         &alphabet::kTouchAlphabet),
                         [](const testing::TestParamInfo<const std::string*>& i) { return *i.param; });

}  // namespace

// What a child must tap or drag in the newer games lies clear of the navigation buttons and of the
// banner: a tap at its centre reaches it.
namespace {

TEST(AlphabetLayout, EveryPieceAChildMustReachTakesATapAtItsCentre) {
  struct Case {
    const std::string* scene;
    double settle;  // seconds until the pieces are in place
    std::function<std::vector<pf::Object*>()> pieces;
  };
  auto objects = [](const auto& list) {
    std::vector<pf::Object*> out;
    for (const auto& o : list)
      if (o) out.push_back(&o->object());
    return out;
  };
  const Case cases[] = {
      {&alphabet::kLetterSequenceRoad, 5.5,
       [] {
         std::vector<pf::Object*> out;
         for (const auto& o : AlphabetSquenceManager::instance->allComponents[0].upperAlphaList) out.push_back(o.get());
         return out;
       }},
      {&alphabet::kLetterMatching, 0.5,
       [] {
         std::vector<pf::Object*> out;
         for (const auto& o : SceneManagerLetterMaching::instence->all_spwn_Obj) out.push_back(o.get());
         return out;
       }},
      {&alphabet::kTouchAlphabet, 4.5,
       [objects] {
         auto* game = TouchAlphabetSceneManager::instance.get();
         std::vector<pf::Object*> out = objects(game->allBaloonGameObj);
         out.push_back(&game->monkeyCol->object());
         return out;
       }},
  };
  for (const Case& c : cases) {
    auto h = start("");
    h->step(2);
    ASSERT_TRUE(pf::test::tap(*h, *c.scene + "Button"));
    ASSERT_TRUE(h->stepUntil([&] { return kit::test::onScene(*h, *c.scene); }, 600));
    h->seconds(c.settle);
    const auto pieces = c.pieces();
    EXPECT_FALSE(pieces.empty()) << *c.scene;
    for (pf::Object* o : pieces) EXPECT_TRUE(pf::test::tappable(*o)) << *c.scene << " " << o->name;
  }
}

}  // namespace
