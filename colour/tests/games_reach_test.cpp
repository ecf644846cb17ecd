// Rocket caps, colour sorting, learn colours and tap-tap colouring are reached by the scene road
// from their Colour menu buttons and from another game's sub-menu, and their pieces keep clear
// of the navigation buttons and the advert band.
#include "games_harness.h"
#include "platform/testing/tap.h"
#include "platform/ui/widgets.h"
#include "shell/CategoryMenus.h"

using namespace gamestest;

namespace {

// Follows the ways into each game, then measures whether its pieces can be touched. A scene counts
// as reached when its name is active and the game manager no longer blocks clicks, so the next tap
// is not lost. The layout test gathers objects by component, projects their collider bounds to the
// screen and compares them with the two navigation buttons and the bottom band.
bool onScene(pf::test::Harness& h, const std::string& name) {
  return h.world().activeSceneName() == name && GameManager::instance && !GameManager::instance->disableClickOnScreen;
}

class ColourGamesReach : public testing::TestWithParam<const std::string*> {};

TEST_P(ColourGamesReach, ByTheColourMenuButtonAndByTheSubMenu) {
  const std::string& scene = *GetParam();
  auto h = start(Constant::COLORMENU);
  h->step(2);
  // The button is looked up by the scene's name plus "Button", so renaming either one breaks this
  // route.
  ASSERT_TRUE(pf::test::tap(*h, scene + "Button"));
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, scene); }, 600));
  EXPECT_TRUE(h->find("InGameNavigation")) << "the scene carries the navigation";

  // The detour has to be a different scene: rocket caps goes by tap-tap, the other three go by
  // rocket caps.
  const std::string& other = scene == shell::kRocketCaps ? shell::kTapTapColoring : shell::kRocketCaps;
  GameManager::instance->LoadScene(other);
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, other); }, 600));
  ASSERT_TRUE(kit::test::tapInSubMenu(*h, scene));
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, scene); }, 600));
  EXPECT_EQ(errorLines(*h), "");
}

INSTANTIATE_TEST_SUITE_P(Games, ColourGamesReach,
                         testing::Values(&shell::kRocketCaps, &shell::kColorSorting, &Constant::LEARNCOLOR,
                                         &shell::kTapTapColoring),
                         [](const testing::TestParamInfo<const std::string*>& i) { return *i.param; });

TEST(ColourGamesReach, LearnColoursIsTheColourMenusFourthButton) {
  auto h = start(Constant::COLORMENU);
  h->step(2);
  auto* menu = h->findObjectOfType<ColorMenu>();
  ASSERT_TRUE(menu);
  menu->PlayBtnClick(3);
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, Constant::LEARNCOLOR); }, 600));
}

// Screen rectangles of the navigation's buttons.
std::vector<std::pair<pf::Vec3, pf::Vec3>> navigation(pf::test::Harness& h) {
  std::vector<std::pair<pf::Vec3, pf::Vec3>> out;
  for (const char* name : {"InGameNavigation/BtnPanel/HomeButton", "InGameNavigation/MenuButton"}) {
    pf::Vec3 c[4];
    // The search takes inactive objects too, so a closed panel's home button still has its
    // rectangle. Corners 0 and 2 are opposite and serve as the low and high ends.
    pf::test::findIncludingInactive(h.world(), name)->get<pf::RectTransform>()->worldCorners(c);
    out.push_back({c[0], c[2]});
  }
  return out;
}

// Whatever a child must touch, sampled over a while of play, keeps clear of both.
void expectInReach(pf::test::Harness& h, const std::vector<pf::Object*>& pieces) {
  for (pf::Object* o : pieces) {
    auto* c = o->get<pf::Collider2D>();
    // Without a collider or while inactive a piece cannot be touched, so its place does not
    // matter.
    if (!c || !o->activeInHierarchy()) continue;
    const pf::Bounds b = c->bounds();
    const pf::Vec2 lo = pf::Input::worldToScreen(b.min()), hi = pf::Input::worldToScreen(b.max());
    EXPECT_GE(lo.y, 50.f) << o->name << " reaches into the advert band";
    // Clear means apart on at least one axis, and touching edges pass: hi.x = 100 against nlo.x =
    // 100 is clear, while 101 needs another side to be apart.
    for (const auto& [nlo, nhi] : navigation(h))
      EXPECT_TRUE(hi.x <= nlo.x || lo.x >= nhi.x || hi.y <= nlo.y || lo.y >= nhi.y) << o->name << " under a navigation button";
  }
}

template <class T>
std::vector<pf::Object*> objectsOf(pf::test::Harness& h) {
  std::vector<pf::Object*> out;
  for (auto* t : h.world().findObjectsOfType<T>()) out.push_back(&t->object());
  return out;
}

TEST(ColourGamesLayout, PiecesAChildTouchesKeepClearOfTheNavigationAndTheBand) {
  {
    auto h = start(shell::kRocketCaps);
    pf::test::PointerDriver f(h->engine());
    ASSERT_TRUE(script::matchCaps(h->engine(), f)) << "rockets and caps in place";
    h->seconds(2.5);
    expectInReach(*h, objectsOf<ColorfulFireDrop>(*h));
  }
  {
    auto h = start(shell::kColorSorting);
    h->seconds(25);
    auto pieces = objectsOf<ColorSortingDrag>(*h);
    ASSERT_FALSE(pieces.empty());
    // A piece at x = 9 is dropped and one at -7.5 stays; erase returns the following element, so
    // the iterator is moved on by hand just when a piece is kept.
    for (auto it = pieces.begin(); it != pieces.end();)
      it = std::fabs(at(**it).x) < 8 ? it + 1 : pieces.erase(it);  // runners leaving the field
    // Added after the filter, so the crate is measured wherever it stands.
    pieces.push_back(&ColorSortingManager::instance->crate->object());
    expectInReach(*h, pieces);
  }
  {
    auto h = start(Constant::LEARNCOLOR);
    pf::test::PointerDriver f(h->engine());
    ASSERT_TRUE(script::getBall(h->engine(), f));
    expectInReach(*h, objectsOf<LearnColorTapOnObject>(*h));
  }
}

}  // namespace
