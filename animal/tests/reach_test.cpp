// Each animal game is reached by the scene road from its button on the Animal menu and from the
// in-game sub-menu.
#include <gtest/gtest.h>

#include "animal_harness.h"
#include "platform/testing/tap.h"
#include "platform/ui/widgets.h"
#include "shell/InGameNavigation.h"

using namespace animaltest;

namespace {

bool onScene(pf::test::Harness& h, const std::string& name) {
  return h.world().activeSceneName() == name && GameManager::instance && !GameManager::instance->disableClickOnScreen;
}

class AnimalReach : public testing::TestWithParam<const std::string*> {};

TEST_P(AnimalReach, ByTheMenuButtonAndByTheSubMenu) {
  const std::string& scene = *GetParam();
  auto h = start(shell::kAnimalMenu);
  h->step(2);
  ASSERT_TRUE(pf::test::tap(*h, scene + "Button"));
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, scene); }, 600));

  // From the other game's sub-menu.
  const std::string& other = scene == Constant::ANIMALCARE ? animal::kAnimalDecorate : Constant::ANIMALCARE;
  GameManager::instance->LoadScene(other);
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, other); }, 600));
  h->step(2);
  h->findObjectOfType<Submenu>(true)->object().setActive(true);
  h->step(2);
  const std::string button = "InGameNavigation/Submenu/Games/Content/" + scene;
  auto tapped = pf::test::tap(*h, button);
  if (!tapped) {
    // A game low in the list is scrolled to first.
    h->findObjectOfType<Submenu>(true)->object().getInChildren<pf::ScrollRect>()->setNormalizedPosition({0, 0.5f});
    h->step(2);
    tapped = pf::test::tap(*h, button);
  }
  ASSERT_TRUE(tapped);
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, scene); }, 600));
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

INSTANTIATE_TEST_SUITE_P(Games, AnimalReach, testing::Values(&Constant::ANIMALCARE, &animal::kAnimalDecorate,
                                                         &animal::kAnimalBubblePop, &Constant::ANIMALPUZZEL,
                                                         &Constant::ANIMALSHADOMATCHING, &animal::kAnimalSizeSorting,
                                                         &Constant::CONNECTTHEDOT, &animal::kAnimalSceneDesign),
                         [](const testing::TestParamInfo<const std::string*>& i) { return *i.param; });

}  // namespace
