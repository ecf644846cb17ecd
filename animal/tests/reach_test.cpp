// Each animal game is reached by the scene road from its button on the Animal menu and from the
// in-game sub-menu.
#include <gtest/gtest.h>

#include "animal_harness.h"
#include "platform/testing/tap.h"
#include "platform/ui/widgets.h"
#include "shell/InGameNavigation.h"

using namespace animaltest;

namespace {

class AnimalReach : public testing::TestWithParam<const std::string*> {};

TEST_P(AnimalReach, ByTheMenuButtonAndByTheSubMenu) {
  const std::string& scene = *GetParam();
  auto h = start(shell::kAnimalMenu);
  // From the other game's sub-menu too.
  const std::string& other = scene == Constant::ANIMALCARE ? animal::kAnimalDecorate : Constant::ANIMALCARE;
  ASSERT_TRUE(kit::test::reachByMenuAndSubMenu(*h, scene, other));
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

INSTANTIATE_TEST_SUITE_P(Games, AnimalReach, testing::Values(&Constant::ANIMALCARE, &animal::kAnimalDecorate,
                                                         &animal::kAnimalBubblePop, &Constant::ANIMALPUZZEL,
                                                         &Constant::ANIMALSHADOMATCHING, &animal::kAnimalSizeSorting,
                                                         &Constant::CONNECTTHEDOT, &animal::kAnimalSceneDesign),
                         [](const testing::TestParamInfo<const std::string*>& i) { return *i.param; });

}  // namespace
