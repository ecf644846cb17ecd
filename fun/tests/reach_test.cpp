// Each fun scene is reached by the scene road from its category menu's button and from the
// in-game sub-menu.
#include <gtest/gtest.h>

#include "fun_harness.h"
#include "platform/testing/tap.h"
#include "platform/ui/widgets.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"

using namespace funtest;

namespace {

// Checks that the scene loader can bring up each fun game from two starting points. Each case
// pairs a game with the category menu that holds its button; the test starts in that menu and
// leaves the whole trip, first by the button and then by the in-game sub-menu, to one shared
// helper. No game is played, so a failure here points at navigation or loading.
struct ReachCase {
  const std::string* scene;
  const std::string* menu;
};

class FunReach : public testing::TestWithParam<ReachCase> {};

TEST_P(FunReach, ByTheMenuButtonAndBySubMenu) {
  const ReachCase& c = GetParam();
  auto h = start(*c.menu);
  // From another balloon scene's sub-menu too.
  const std::string& other =
      *c.scene == Constant::BALLONPOPNUMBER ? Constant::BALLONPOPALPHABET : Constant::BALLONPOPNUMBER;
  // The sub-menu trip needs a starting scene that differs from the target: the number game is
  // entered from the alphabet game, and the others from the number game.
  ASSERT_TRUE(kit::test::reachByMenuAndSubMenu(*h, *c.scene, other));
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

// A scene listed under the wrong menu fails, because its button is looked for there.
INSTANTIATE_TEST_SUITE_P(Games, FunReach,
                         testing::Values(ReachCase{&Constant::BALLONPOPALPHABET, &Constant::ALPHABETMENU},
                                         ReachCase{&Constant::BALLONPOPNUMBER, &Constant::NUMBERMENU},
                                         ReachCase{&Constant::VEHICALSBALLONPOP, &shell::kVehicalsMenu},
                                         ReachCase{&shell::kFireworks, &shell::kFungameMenu},
                                         ReachCase{&Constant::HIPPOGAME, &shell::kFungameMenu},
                                         ReachCase{&Constant::CAKEANDINSECTS, &shell::kFungameMenu},
                                         ReachCase{&Constant::HEDGEHOG, &shell::kFungameMenu},
                                         ReachCase{&Constant::HITTHEFLY, &shell::kFungameMenu},
                                         ReachCase{&Constant::FISHBUBBLEPOP, &shell::kFungameMenu},
                                         ReachCase{&Constant::MESSAGEING, &shell::kFungameMenu},
                                         ReachCase{&Constant::WHACKMOLE, &shell::kFungameMenu}),
                         [](const testing::TestParamInfo<ReachCase>& i) { return *i.param.scene; });

}  // namespace
