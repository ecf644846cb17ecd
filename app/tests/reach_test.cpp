// A child's ways through the whole build, by real taps: the menus, the tracing games, "SubMenu",
// a game that cannot come, and every button of every scene tappable where it is drawn.
#include <gtest/gtest.h>

#include "app/scenes.h"
#include "app/tests/app_start.h"
#include "platform/audio/source.h"
#include "platform/audio/system.h"
#include "platform/io/ads.h"
#include "platform/io/settings.h"
#include "platform/io/web.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/testing/tap.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"
#include "shell/AdManager.h"
#include "shell/InGameNavigation.h"
#include "shell/ExtendedMenu.h"
#include "shell/LoadAsseteBundle.h"
#include "shell/MainMenuController.h"
#include "shell/SoundManager.h"
#include "shell/tests/grown_up_support.h"
#include "tracing/SceneManagerAlphabetAndNumberTracing.h"

using namespace pf;
using shelltest::pumpUntil;
using apptest::onScene;
using apptest::startAtMainMenu;
using apptest::tapTo;

namespace {

// Clicks played on the sound service's button source so far.
int buttonSounds(test::Harness& h) {
  int n = 0;
  for (auto& e : h.engine().system<AudioSystem>()->playEvents())
    n += e.source.get() == SoundManager::instance->asForButtons.get();
  return n;
}

TEST(Reach, EachCategoryMenuOneTapFromTheMainMenuAndBackHome) {
  struct Case {
    const char* button;
    const char* menu;
  } cases[] = {{"AlphabetButton", "AlphabetMenu"}, {"NumberButton", "NumberMenu"}, {"ShapeButton", "ShapeMenu"},
               {"ColorButton", "ColorMenu"},       {"AnimalMenu", "AnimalMenu"},   {"VehicalsMenu", "VehicalsMenu"},
               {"MusicMenu", "MusicMenu"},         {"FungameMenu", "FungameMenu"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menu);
    auto h = startAtMainMenu(c.menu);
    int clicks = buttonSounds(*h);
    ASSERT_TRUE(tapTo(*h, c.button, c.menu));
    EXPECT_GT(buttonSounds(*h), clicks) << "the category button clicks";
    clicks = buttonSounds(*h);
    EXPECT_TRUE(tapTo(*h, "HomeButton", "MainMenu"));
    EXPECT_GT(buttonSounds(*h), clicks) << "the home button clicks";
  }
}

TEST(Reach, EachTracingGameFromItsCategoryMenu) {
  struct Case {
    const char* category;
    const char* menu;
    const char* game;
  } cases[] = {{"AlphabetButton", "AlphabetMenu", "AlphabetTracing"}, {"NumberButton", "NumberMenu", "NumberTracing"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.game);
    auto h = startAtMainMenu(c.game);
    ASSERT_TRUE(tapTo(*h, c.category, c.menu));
    auto* button = h->find(std::string(c.game) + "Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->get<Image>()->sprite->name, shell::gamePicture(c.game));
    int clicks = buttonSounds(*h);
    EXPECT_TRUE(tapTo(*h, std::string(c.game) + "Button", c.game));
    EXPECT_GT(buttonSounds(*h), clicks) << "the game button clicks";
  }
}

TEST(Reach, EveryGameButtonHasAPictureOfItsOwn) {
  auto h = startAtMainMenu("pictures");
  std::vector<std::pair<std::string, std::vector<Color32>>> seen;
  for (const auto& g : shell::allGames()) {
    auto sprite = sprites::load(g.picture);
    ASSERT_TRUE(sprite && sprite->texture()) << *g.scene;
    auto pixels = sprite->texture()->getPixels32();
    for (const auto& [other, p] : seen) EXPECT_TRUE(p != pixels) << *g.scene << " looks like " << other;
    seen.emplace_back(*g.scene, std::move(pixels));
  }
}

TEST(Reach, TracingsWayBackLandsInSubMenuWhoseButtonsReachAGame) {
  auto h = startAtMainMenu("submenu");
  ASSERT_TRUE(tapTo(*h, "AlphabetButton", "AlphabetMenu"));
  ASSERT_TRUE(tapTo(*h, "AlphabetTracingButton", "AlphabetTracing"));
  h->seconds(1);
  ASSERT_TRUE(test::tap(*h, "BackButton"));
  h->seconds(0.5);
  ASSERT_TRUE(tapTo(*h, "ExitPanel/Yes", "SubMenu"));
  for (const auto& g : shell::allGames()) EXPECT_NE(h->find(*g.scene), nullptr) << *g.scene << " has its button";
  EXPECT_TRUE(test::tappable(*h->find("HomeButton")));
  EXPECT_TRUE(tapTo(*h, "NumberTracing", "NumberTracing"));
}

TEST(Reach, TracingsPreviousAndNextLieClearOfTheNavigation) {
  auto h = startAtMainMenu("prev-next");
  ASSERT_TRUE(tapTo(*h, "AlphabetButton", "AlphabetMenu"));
  ASSERT_TRUE(tapTo(*h, "AlphabetTracingButton", "AlphabetTracing"));
  auto* game = h->findObjectOfType<SceneManagerAlphabetAndNumberTracing>();
  ASSERT_NE(game, nullptr);
  game->prevButton->setActive(true);
  game->nextButton->setActive(true);
  h->step();
  for (const char* name : {"PrevButton", "NextButton", "HomeButton", "MenuButton"})
    EXPECT_TRUE(test::tappable(*h->find(name))) << name;
}

TEST(Reach, SubMenuHomeButtonLeadsToTheMainMenu) {
  auto h = startAtMainMenu("submenu-home");
  GameManager::instance->LoadScene("SubMenu");
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, "SubMenu"); }, 600));
  EXPECT_TRUE(tapTo(*h, "HomeButton", "MainMenu"));
}

// The settings screens' messages leave every switch where a finger can reach it.
TEST(Reach, SettingsMessagesLeaveEverySwitchTappable) {
  auto h = startAtMainMenu("settings");
  MainMenuController* menu = MainMenuController::instance;
  auto shownMessage = [&]() -> Object* {
    for (Object* o : h->world().objectsInOrder())
      if (o->name == "MessageBox" && o->activeInHierarchy()) return o;
    return nullptr;
  };
  // Tappable at its centre, and no part of it under the message.
  auto clear = [&](const char* name) {
    Object* o = h->find(name);
    if (!o) return ::testing::AssertionFailure() << "no " << name;
    if (auto r = test::tappable(*o); !r) return r;
    Vec3 a[4], b[4];
    ui::rect(*o).worldCorners(a);
    ui::rect(*shownMessage()).worldCorners(b);
    bool apart = a[2].x <= b[0].x || b[2].x <= a[0].x || a[2].y <= b[0].y || b[2].y <= a[0].y;
    if (!apart) return ::testing::AssertionFailure() << name << " lies partly under the message";
    return ::testing::AssertionSuccess();
  };
  menu->PanelAnimation(3);
  h->seconds(1.1);
  ASSERT_TRUE(test::tap(*h, "MusicSwitch"));
  h->step();
  ASSERT_TRUE(shownMessage());
  for (const char* name : {"SoundSwitch", "MusicSwitch", "Press and holdSwitch", "USA", "UK"}) EXPECT_TRUE(clear(name));

  menu->PanelAnimation(0);
  h->seconds(1.1);
  menu->PanelAnimation(1);
  h->seconds(1.1);
  menu->allItemPanel[1]->get<ExtendedMenu>()->Settings_click();
  h->step();
  ASSERT_TRUE(test::tap(*h, "MusicSwitch"));
  h->step();
  ASSERT_TRUE(shownMessage());
  for (const char* name : {"MusicSwitch", "SoundSwitch", "NotificationsSwitch", "Press and holdSwitch", "Privacy", "Terms"})
    EXPECT_TRUE(clear(name));
}

// A game that is neither in the build nor downloadable: the no-internet panel, then input back.
TEST(Reach, AGameThatCannotComeShowsTheNoInternetPanelAndGivesInputBack) {
  shelltest::LoopbackServer server;
  server.put("/broken.zip", "not a bundle", false);
  struct Case {
    const char* why;
    std::string address;
    bool flagSet;
  } cases[] = {{"no address", "", false},
               {"dead server", "http://127.0.0.1:9/content.zip", false},
               {"bad bundle", server.url("/broken.zip"), false},
               {"server error", server.url("/missing.zip"), false},
               {"flag set, no bundle loaded", "", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    auto h = startAtMainMenu("offline", [&] {
      settings().set("bundle.address", c.address);
      web::setInternetReachable(true);
    });
    LoadAsseteBundle* lab = LoadAsseteBundle::instance;
    ASSERT_TRUE(pumpUntil(*h, [&] { return !lab->isLoading(); }));
    GameManager::instance->gameData.hasAsseteBundelDownloded = c.flagSet;
    ASSERT_TRUE(tapTo(*h, "FungameMenu", "FungameMenu"));
    // Every menu game ships in the build; a name the build lacks stands for a game that comes in a bundle.
    GameManager::instance->LoadScene("BundleOnlyGame");
    ASSERT_TRUE(pumpUntil(*h, [&] {
      return lab->noInternet->activeSelf() && !lab->isLoading() && !GameManager::instance->loadingCanvas->activeSelf();
    })) << "the child is told: panel " << lab->noInternet->activeSelf() << " loading " << lab->isLoading()
         << " canvas " << GameManager::instance->loadingCanvas->activeSelf() << "\n" << h->logText();
    EXPECT_FALSE(lab->downloadProgressPopUp->activeSelf());
    EXPECT_FALSE(GameManager::instance->disableClickOnScreen);
    ASSERT_TRUE(test::tap(*h, "NoInternet/Close"));
    h->step();
    EXPECT_FALSE(lab->noInternet->activeSelf());
    EXPECT_TRUE(tapTo(*h, "HomeButton", "MainMenu")) << "input is back";
  }
  web::setInternetReachable(std::nullopt);
}

// Outside the mask of the scrolling list that holds it: not drawn until the list scrolls.
bool scrolledAway(Object& o) {
  Vec3 c[4];
  ui::rect(o).worldCorners(c);
  Vec3 mid = (c[0] + c[2]) * 0.5f;
  for (Transform* t = o.transform().parent(); t; t = t->parent())
    if (auto* m = t->object().get<RectMask2D>(); m && m->isActiveAndEnabled() && !m->containsWorld(mid)) return true;
  return false;
}

Canvas& rootCanvasOf(Object& o) { return o.getInParent<Canvas>()->rootCanvas(); }

// Drawn only in part: its centre shows inside a scrolling list's mask but a corner does not.
bool cutOff(Object& o) {
  Vec3 c[4];
  ui::rect(o).worldCorners(c);
  for (Transform* t = o.transform().parent(); t; t = t->parent()) {
    auto* m = t->object().get<RectMask2D>();
    if (!m || !m->isActiveAndEnabled()) continue;
    for (Vec3 corner : c) {
      Vec3 inset = corner + ((c[0] + c[2]) * 0.5f - corner) * 0.02f;
      if (!m->containsWorld(inset)) return true;
    }
  }
  return false;
}

TEST(Reach, AFingerScrollsTheGameListsToTheirLastGame) {
  auto h = startAtMainMenu("scroll");
  const std::string last = *shell::allGames().back().scene;
  GameManager::instance->LoadScene("SubMenu");
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, "SubMenu"); }, 600));
  Object* button = h->find(last);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(scrolledAway(*button)) << "the last game starts below the fold";
  test::PointerDriver pointer(h->engine());
  // A long list takes more than one stroke of the finger.
  for (int stroke = 0; stroke < 20 && scrolledAway(*button); ++stroke) {
    const Vec2 from = *test::screenCentre(*h->find("SubMenuCanvas/Games")) - Vec2{0, 200};
    pointer.drag(from, from + Vec2{0, 400}, 20);
    h->seconds(1);
  }
  EXPECT_FALSE(scrolledAway(*button));
  ASSERT_TRUE(test::tap(*h, last));
  EXPECT_TRUE(GameManager::instance->loadingCanvas->activeSelf()) << "its tap starts the road";
}

// The main menu's panels and prompts, as the tour opens them: every button whole and tappable.
TEST(Reach, EveryPanelOfTheMainMenuShowsItsButtonsWholeAndTappable) {
  auto h = startAtMainMenu("panels");
  World& w = h->world();
  for (const auto& view : playroom::tourViews()) {
    if (view.scene != "MainMenu") continue;
    SCOPED_TRACE(view.name);
    w.loadSceneNow(view.scene);
    h->seconds(0.5);
    view.open(w);
    h->seconds(1.5);
    int checked = 0;
    for (Button* b : w.findObjectsOfType<Button>()) {
      if (!b->isActiveAndEnabled() || !b->interactable() || scrolledAway(b->object())) continue;
      EXPECT_FALSE(cutOff(b->object())) << "\"" << b->object().name << "\" is cut off by its list";
      // Behind a prompt of another canvas a button is out of reach on purpose.
      auto p = test::tapPoint(b->object());
      if (p.screen && !p.problem.empty()) {
        auto hits = EventSystem::current()->raycastAll(*p.screen);
        if (!hits.empty() && &rootCanvasOf(*hits.front().object) != &rootCanvasOf(b->object())) continue;
      }
      ++checked;
      EXPECT_TRUE(p.problem.empty()) << p.problem;
    }
    EXPECT_GT(checked, 0);
  }
}

// The tour loads scenes directly: a banner the tracing game showed must not stay over the next
// scene's bottom band, nor come up there when its delay runs out.
TEST(Reach, TheToursSceneLoadTakesTheLastScenesBannerAway) {
  auto h = startAtMainMenu("tour-banner");
  World& w = h->world();
  playroom::loadTourScene(w, "AlphabetTracing");
  h->seconds(2);
  ASSERT_TRUE(AdManager::instance->bannerView && AdManager::instance->bannerView->visible())
      << "the tracing game shows the banner";
  playroom::loadTourScene(w, "MainMenu");
  h->step();
  EXPECT_FALSE(AdManager::instance->bannerView->visible());

  // A banner still waiting for its delay when the scene goes does not come up later.
  playroom::loadTourScene(w, "AlphabetTracing");
  h->seconds(0.5);
  playroom::loadTourScene(w, "MainMenu");
  h->seconds(2);
  EXPECT_FALSE(AdManager::instance->bannerView->visible());
}

// Every active button of every scene in the build can be tapped where it is drawn, and none lies
// in a showing banner's band.
TEST(Reach, EveryButtonOfEverySceneIsTappableWhereItIsDrawn) {
  auto h = startAtMainMenu("every-scene");
  World& w = h->world();
  int checked = 0;
  bool sawBanner = false;
  for (int i = 0; i < w.sceneCountInBuild(); ++i) {
    std::string path = w.scenePathByBuildIndex(i);
    std::string scene = path.substr(path.find_last_of('/') + 1);
    scene = scene.substr(0, scene.find('.'));
    SCOPED_TRACE(scene);
    // Through the scene road, as a child goes: it takes the last scene's banner away.
    GameManager::instance->LoadScene(scene);
    ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, scene); }, 600));
    GameManager::instance->CloseRateUsCanvas();
    GameManager::instance->InHouseCanvasClose();
    h->seconds(3);
    std::vector<Rect> banners;
    for (const auto& b : sdk::Ads::get().banners()) {
      if (!b->visible()) continue;
      // The banner's rectangle counts from the top; the canvas from the bottom.
      Rect r = b->rect(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
      banners.push_back({r.x, static_cast<float>(Screen::height()) - r.y - r.height, r.width, r.height});
    }
    sawBanner = sawBanner || !banners.empty();
    auto checkAll = [&] {
      for (Button* b : w.findObjectsOfType<Button>()) {
        if (!b->isActiveAndEnabled() || !b->interactable() || scrolledAway(b->object())) continue;
        ++checked;
        EXPECT_TRUE(test::tappable(b->object()));
        Vec3 c[4];
        ui::rect(b->object()).worldCorners(c);
        // A world-space canvas's corners are world points: on screen through its camera.
        Canvas* canvas = b->object().getInParent<Canvas>();
        if (Camera* cam = canvas ? canvas->rootCanvas().eventCamera() : nullptr)
          for (Vec3& corner : c) corner = cam->worldToScreenPoint(corner);
        for (const Rect& band : banners) {
          EXPECT_TRUE(c[2].y <= band.y || c[0].y >= band.y + band.height)
              << "\"" << b->object().name << "\" lies under the banner";
        }
      }
    };
    checkAll();
    // Scrolled to their ends, the lists show their other buttons.
    for (ScrollRect* s : w.findObjectsOfType<ScrollRect>()) {
      s->setNormalizedPosition({0, 0});
      h->step(2);
      checkAll();
    }
  }
  EXPECT_GT(checked, 100) << "the menus' buttons were all seen";
  EXPECT_TRUE(sawBanner) << "some scene shows the banner";
}

}  // namespace
