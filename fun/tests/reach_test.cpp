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

bool onScene(pf::test::Harness& h, const std::string& name) {
  return h.world().activeSceneName() == name && GameManager::instance && !GameManager::instance->disableClickOnScreen;
}

struct ReachCase {
  const std::string* scene;
  const std::string* menu;
};

class FunReach : public testing::TestWithParam<ReachCase> {};

TEST_P(FunReach, ByTheMenuButtonAndBySubMenu) {
  const ReachCase& c = GetParam();
  auto h = start(*c.menu);
  h->step(2);
  ASSERT_TRUE(pf::test::tap(*h, *c.scene + "Button"));
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, *c.scene); }, 600));

  // From another balloon scene's sub-menu.
  const std::string& other =
      *c.scene == Constant::BALLONPOPNUMBER ? Constant::BALLONPOPALPHABET : Constant::BALLONPOPNUMBER;
  GameManager::instance->LoadScene(other);
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, other); }, 600));
  h->step(2);
  ASSERT_TRUE(kit::test::tapInSubMenu(*h, *c.scene));
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, *c.scene); }, 600));
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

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
