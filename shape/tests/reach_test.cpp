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

class ShapeReach : public testing::TestWithParam<const std::string*> {};

TEST_P(ShapeReach, ByTheMenuButtonAndBySubMenu) {
  const std::string& scene = *GetParam();
  auto h = start(Constant::SHAPEMENU);
  // From another shape game's sub-menu too.
  const std::string& other = scene == Constant::LEARNSHAPE ? Constant::MONSTERSHAPE : Constant::LEARNSHAPE;
  ASSERT_TRUE(kit::test::reachByMenuAndSubMenu(*h, scene, other));
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

INSTANTIATE_TEST_SUITE_P(Games, ShapeReach,
                         testing::Values(&Constant::LEARNSHAPE, &shell::kHalfShapeMatching, &Constant::CLOUDEFISHSHAPE,
                                         &Constant::MONSTERSHAPE, &shell::kShapeSortingBus, &Constant::POPSHAPE,
                                         &shell::kShapeBalloonPopping, &shell::kSubmarineSizeSorting),
                         [](const testing::TestParamInfo<const std::string*>& i) { return *i.param; });

}  // namespace
