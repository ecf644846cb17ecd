/*
 * Checks which horizontal tap positions count as valid, and pins the starting pen colour and the
 * scene and layer names.
 */
#include <gtest/gtest.h>

#include "shell/Constant.h"

namespace {

TEST(Constant, ValidTapIsTheMiddleSeventyPercentWithTheGateOpen) {
  // Both edges are outside the valid range: 0.15 fails and 0.1501 passes. A closed gate turns away
  // even the centre.
  struct Case {
    float x;
    bool gated;
    bool valid;
  } cases[] = {{0.15f, false, false}, {0.85f, false, false}, {0.5f, false, true}, {0.5f, true, false},
               {0.1501f, false, true}, {0.8499f, false, true}, {0.f, false, false}, {1.f, false, false}};
  for (auto& c : cases) EXPECT_EQ(Constant::CheckValidTapAt(c.x, c.gated), c.valid) << c.x << " " << c.gated;
}

TEST(Constant, PenColourStartsTransparentBlackAndSceneNamesAreTheBuildNames) {
  EXPECT_EQ(Constant::PENCOLOR, (pf::Color32{0, 0, 0, 0}));
  EXPECT_EQ(Constant::MAINMENU, "MainMenu");
  EXPECT_EQ(Constant::HITTHEFLY, "HittheFly");
  EXPECT_EQ(Constant::BALLOON_LAYER, "BaloonBg");
}

}  // namespace
