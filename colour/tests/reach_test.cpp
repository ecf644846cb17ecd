// The colouring book is reached by the scene road from the Colour menu's first button and from
// the in-game sub-menu.
#include <gtest/gtest.h>

#include "colour_harness.h"
#include "platform/testing/tap.h"
#include "tracing/TracingScenes.h"

using namespace colourtest;

namespace {

bool onBook(pf::test::Harness& h) {
  return h.world().activeSceneName() == Constant::COLORINGACTIVITY && GameManager::instance &&
         !GameManager::instance->disableClickOnScreen && Book::instence;
}

TEST(ColouringBookReach, ByTheColourMenuButtonAndByTheSubMenu) {
  // With a game of another family, whose sub-menu leads here.
  auto scenes = [](pf::World& w) {
    colour::registerScenes(w);
    tracing::registerScenes(w);
  };
  auto h = kit::test::startGame(Constant::COLORMENU, scenes, {});
  h->step(2);
  ASSERT_TRUE(pf::test::tap(*h, Constant::COLORINGACTIVITY + "Button"));
  ASSERT_TRUE(h->stepUntil([&] { return onBook(*h); }, 600));
  EXPECT_TRUE(h->find("InGameNavigation")) << "the scene carries the navigation";

  // From another game's sub-menu (the menu button's double tap is the shell's own).
  GameManager::instance->LoadScene(tracing::kLetterScene);
  ASSERT_TRUE(h->stepUntil([&] { return h->world().activeSceneName() == tracing::kLetterScene; }, 600));
  ASSERT_TRUE(kit::test::pumpRoad(*h));
  ASSERT_TRUE(kit::test::tapInSubMenu(*h, Constant::COLORINGACTIVITY));
  EXPECT_TRUE(GameManager::instance->disableClickOnScreen) << "the road blocks input";
  ASSERT_TRUE(h->stepUntil([&] { return onBook(*h); }, 600));
  EXPECT_EQ(errorLines(*h), "");
}

// A button's rectangle on screen: lower-left and upper-right corners.
std::pair<pf::Vec3, pf::Vec3> onScreen(pf::Object& o) {
  pf::Vec3 c[4];
  o.get<pf::RectTransform>()->worldCorners(c);
  return {c[0], c[2]};
}

TEST(ColouringBookReach, EveryButtonStaysAboveTheBannerBandAndClearOfTheNavigation) {
  auto h = start();
  h->seconds(2);  // the banner is up
  // Every button of the book, in every panel, keeps above the bottom 50 px.
  std::vector<pf::Object*> panels{book().colortab.get(), book().glowColortab.get(), book().stickertab.get(),
                                  book().savePanel.get(), book().gallery.get(), book().showImageOfGaleryPanel.get(),
                                  book().galeryBtns.get(), book().eraser.get()};
  for (pf::Object* p : panels) p->setActive(true);
  std::vector<std::pair<pf::Vec3, pf::Vec3>> nav;
  for (const char* name : {"InGameNavigation/BtnPanel/HomeButton", "InGameNavigation/MenuButton"})
    nav.push_back(onScreen(*pf::test::findIncludingInactive(h->world(), name)));
  int checked = 0;
  for (pf::Button* b : h->world().findObjectsOfType<pf::Button>()) {
    auto c = pf::test::screenCentre(b->object());
    const std::string& root = b->object().transform().root()->object().name;
    if (!c || !b->object().activeInHierarchy() || (root != "ColoringCanvas" && root != "InGameNavigation")) continue;
    pf::Vec3 corners[4];
    b->object().get<pf::RectTransform>()->worldCorners(corners);
    EXPECT_GE(corners[0].y, 50.f) << b->object().name;
    if (root != "ColoringCanvas") continue;
    for (const auto& [lo, hi] : nav) {
      EXPECT_TRUE(corners[2].x <= lo.x || corners[0].x >= hi.x || corners[2].y <= lo.y || corners[0].y >= hi.y)
          << b->object().name << " overlaps a navigation button";
    }
    ++checked;
  }
  EXPECT_GT(checked, 40);
}

}  // namespace
