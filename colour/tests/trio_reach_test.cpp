// The three games are reached by the scene road from their Colour-menu buttons and from the
// in-game sub-menu, carry the navigation, and keep every button out of the advert band and clear
// of the navigation's buttons.
#include <gtest/gtest.h>

#include "trio_harness.h"
#include "platform/testing/tap.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

using namespace colourgames;

namespace {

// Pointers to the shared scene names, so no string is copied. The order also sets the path of the
// sub-menu test.
const std::string* const kGames[] = {&shell::kHalfColor, &Constant::POPCOLOR, &Constant::COLORBEECATCHING};

bool on(pf::test::Harness& h, const std::string& scene) {
  // The checks run left to right: the road is pumped only once the scene has the right name, and a
  // controller must then exist. Any of the three will do, as the name has already told which game
  // it is.
  return h.world().activeSceneName() == scene && kit::test::pumpRoad(h, 0.1) &&
         (SceneManagerHalfColor::instance || PopColorController::instence || ColorBeeCatchingController::instance);
}

TEST(ColourGamesReach, ByTheirColourMenuButtonsAndByTheSubMenu) {
  auto h = kit::test::startGame(Constant::COLORMENU, colour::registerScenes, {});
  for (const std::string* game : kGames) {
    GameManager::instance->LoadScene(Constant::COLORMENU);
    ASSERT_TRUE(h->stepUntil([&] { return h->world().activeSceneName() == Constant::COLORMENU; }, 600));
    ASSERT_TRUE(kit::test::pumpRoad(*h));
    // The menu buttons are found by name, the scene's name followed by "Button", so renaming
    // either breaks the tap.
    ASSERT_TRUE(pf::test::tap(*h, *game + "Button")) << *game;
    ASSERT_TRUE(h->stepUntil([&] { return on(*h, *game); }, 900)) << *game;
    EXPECT_TRUE(h->find("InGameNavigation")) << *game;
  }
  // From each game's sub-menu to the next.
  for (size_t i = 0; i < 3; ++i) {
    // Goes round the list: game 0 leads to 1, 1 to 2 and 2 back to 0, so each game is both left
    // and reached once through the sub-menu.
    const std::string& next = *kGames[(i + 1) % 3];
    GameManager::instance->LoadScene(*kGames[i]);
    ASSERT_TRUE(h->stepUntil([&] { return h->world().activeSceneName() == *kGames[i]; }, 600));
    ASSERT_TRUE(kit::test::pumpRoad(*h));
    ASSERT_TRUE(kit::test::tapInSubMenu(*h, next)) << next;
    ASSERT_TRUE(h->stepUntil([&] { return on(*h, next); }, 900)) << next;
  }
  EXPECT_EQ(errorLines(*h), "");
}

TEST(ColourGamesReach, EveryButtonKeepsAboveTheBannerBandAndClearOfTheNavigation) {
  for (const std::string* game : kGames) {
    auto h = start(*game);
    h->seconds(2);  // the banner would be up
    std::vector<std::pair<pf::Vec3, pf::Vec3>> nav;
    for (const char* name : {"InGameNavigation/BtnPanel/HomeButton", "InGameNavigation/MenuButton"}) {
      pf::Vec3 c[4];
      // The menu parts may be closed at this moment, so the lookup includes inactive objects.
      // Corners 0 and 2 are opposite ones and are kept as the low and high ends of the rectangle.
      pf::test::findIncludingInactive(h->world(), name)->get<pf::RectTransform>()->worldCorners(c);
      nav.emplace_back(c[0], c[2]);
    }
    int checked = 0;
    for (pf::Button* b : h->world().findObjectsOfType<pf::Button>()) {
      // Looks only at active buttons under a root with "Canvas" in its name, and leaves out the
      // navigation, which would overlap itself.
      const std::string& root = b->object().transform().root()->object().name;
      if (!b->object().activeInHierarchy() || root == "InGameNavigation" || root.find("Canvas") == std::string::npos)
        continue;
      pf::Vec3 c[4];
      b->object().get<pf::RectTransform>()->worldCorners(c);
      // The lower edge must be at 50 or higher to stay out of the advert band.
      EXPECT_GE(c[0].y, 50.f) << *game << " " << b->object().name;
      for (const auto& [lo, hi] : nav)
        EXPECT_TRUE(c[2].x <= lo.x || c[0].x >= hi.x || c[2].y <= lo.y || c[0].y >= hi.y)
            << *game << " " << b->object().name << " overlaps a navigation button";
      ++checked;
    }
    // Keeps the test from passing because the filter skipped everything. The bee game may have no
    // buttons of its own; the other two must show at least eight.
    EXPECT_GE(checked, *game == Constant::COLORBEECATCHING ? 0 : 8) << *game;
  }
}

}  // namespace
