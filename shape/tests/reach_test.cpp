// Each shape game is reached by the scene road from its button in the Shape menu and from the
// in-game sub-menu.
#include <gtest/gtest.h>

#include "platform/testing/tap.h"
#include "platform/ui/widgets.h"
#include "shape_harness.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"

using namespace shapetest;

namespace {

bool onScene(pf::test::Harness& h, const std::string& name) {
  return h.world().activeSceneName() == name && GameManager::instance && !GameManager::instance->disableClickOnScreen;
}

class ShapeReach : public testing::TestWithParam<const std::string*> {};

TEST_P(ShapeReach, ByTheMenuButtonAndBySubMenu) {
  const std::string& scene = *GetParam();
  auto h = start(Constant::SHAPEMENU);
  h->step(2);
  ASSERT_TRUE(pf::test::tap(*h, scene + "Button"));
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, scene); }, 600));

  // From another shape game's sub-menu.
  const std::string& other = scene == Constant::LEARNSHAPE ? Constant::MONSTERSHAPE : Constant::LEARNSHAPE;
  GameManager::instance->LoadScene(other);
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, other); }, 600));
  h->step(2);
  ASSERT_TRUE(kit::test::tapInSubMenu(*h, scene));
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, scene); }, 600));
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

INSTANTIATE_TEST_SUITE_P(Games, ShapeReach,
                         testing::Values(&Constant::LEARNSHAPE, &shell::kHalfShapeMatching, &Constant::CLOUDEFISHSHAPE,
                                         &Constant::MONSTERSHAPE, &shell::kShapeSortingBus, &Constant::POPSHAPE,
                                         &shell::kShapeBalloonPopping, &shell::kSubmarineSizeSorting),
                         [](const testing::TestParamInfo<const std::string*>& i) { return *i.param; });

}  // namespace
