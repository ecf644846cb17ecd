// Category menus, the in-game navigation, press-and-hold buttons and the grown-up check.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/anim/tween.h"
#include "platform/audio/source.h"
#include "platform/io/application.h"
#include "platform/ui/widgets.h"
#include "platform/io/ads.h"
#include "platform/io/analytics.h"
#include "platform/io/settings.h"
#include "shell/AdManager.h"
#include "shell/CategoryMenus.h"
#include "shell/Constant.h"
#include "shell/DataHelper.h"
#include "shell/InGameNavigation.h"
#include "shell/MainMenuController.h"
#include "shell/PressandHold.h"
#include "shell/SceneKit.h"
#include "shell/ShareManager.h"
#include "shell/SoundManager.h"
#include "grown_up_support.h"

using namespace pf;

namespace {

// The name alone is not enough: the new scene can be active while clicks are still blocked, and
// taps made then would be lost. The instance is tested before it is read.
bool onScene(test::Harness& h, const std::string& name) {
  return h.world().activeSceneName() == name && GameManager::instance && !GameManager::instance->disableClickOnScreen;
}

// A game scene with nothing but the navigation.
void gameScene(World& w) {
  kit::mainCamera(w, {0.4f, 0.7f, 0.9f, 1});
  kit::eventSystem(w);
  shell::addInGameNavigation(w);
}

// Starts the shell with an empty data directory named after the test, so no saved record passes
// from one test to another, and waits for the main menu to accept clicks.
struct Shell : ::testing::Test {
  std::unique_ptr<test::Harness> h;
  void SetUp() override {
    // The internet is switched off in the configure step, which runs before the start scene is
    // built, so the shell sees itself offline from the first frame.
    h = shelltest::startAppWith(shelltest::freshDataDir(::testing::UnitTest::GetInstance()->current_test_info()->name()),
                                [] { web::setInternetReachable(false); });
    // Two of the games are given as scenes with just the navigation, so that tests about menus and
    // buttons do not depend on game content.
    h->addScene(Constant::AFORAPPLE, gameScene);
    h->addScene(Constant::FINDABC, gameScene);
    ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, "MainMenu"); }));
    h->step(2);
  }
  // The setting belongs to the process and not to the harness, so the override is lifted again
  // here.
  void TearDown() override { web::setInternetReachable(std::nullopt); }
  GameManager& gm() { return *GameManager::instance; }
  // Loads a scene and returns when it accepts clicks, at most 600 frames later. It must return
  // void because of the ASSERT macro, which on failure leaves this helper and not the test that
  // called it.
  void go(const std::string& scene) {
    gm().LoadScene(scene);
    ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, scene); }, 600)) << scene;
    h->step(2);
  }
};

TEST_F(Shell, ASecondGameButtonWhileASceneLoadsDoesNothing) {
  go("AlphabetMenu");
  auto* menu = h->findObjectOfType<AlphabetMenu>();
  // This menu has four games, so index 7 starts nothing and must leave the gate open.
  menu->PlayBtnClick(7);  // outside the table
  EXPECT_FALSE(gm().disableClickOnScreen);
  shelltest::tap(*h, "AForAppleButton");
  EXPECT_TRUE(gm().disableClickOnScreen);
  EXPECT_FALSE(test::tappable(*h->find("FindAbcButton"))) << "the loading screen takes the finger";
  menu->PlayBtnClick(1);  // the gate holds even for a call that gets through
  // The first choice wins: the scene that opens is the one of the tapped button, not of the second
  // call.
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, Constant::AFORAPPLE); }, 600));
}

TEST_F(Shell, TheMusicMenuRestartsTrackFourBeforeTheGameLoads) {
  go("MusicMenu");
  SoundManager* sm = SoundManager::instance;
  // The music is stopped first, so that playing again can come only from the click.
  sm->StopBgMusic();
  h->findObjectOfType<MusicMenu>()->PlayBtnClick(0);
  // No frame is stepped after the click, so the track must have been started within the call
  // itself.
  EXPECT_TRUE(sm->asForBackground->isPlaying());
  EXPECT_EQ(sm->asForBackground->clip(), sm->bgClips[4]);
}

TEST_F(Shell, EveryCategoryMenuHasItsGamesInOrder) {
  struct Case {
    const char* scene;
    std::vector<std::string> games;
  } cases[] = {
      {"AlphabetMenu", {"AForApple", "FindAbc", "AbcMatchAndStack", "BallonPopAlphabet"}},
      {"NumberMenu", {"LearnCounting", "NumberCounting", "LearningGame", "MatchAndStack123", "BallonPopNumber"}},
      {"ShapeMenu", {"LearnShape", "CloudeFishShape", "MonsterShape", "PopShape"}},
      {"ColorMenu", {"ColoringActivity", "PopColor", "ColorBeeCatching", "LearnColor"}},
      {"AnimalMenu", {"AnimalShadoMatching", "AnimalCare", "ConnectTheDot", "AnimalPuzzel"}},
      {"VehicalsMenu", {"MatchAndDrive", "SurpriseEgg", "ShadowMatch", "VehicalsBallonPop"}},
      {"MusicMenu", {"Piano", "HotAirBallon", "MusicParty", "MusicRoom"}},
      {"FungameMenu", {"ScreenCleaning", "HippoGame", "FishBubblePop", "HedgeHog", "HittheFly", "CakeAndInsects",
                       "Messageing", "WhackMole"}},
  };
  for (const auto& c : cases) {
    go(c.scene);
    // Looked up by the common base type, which finds whichever menu the scene holds.
    auto* menu = h->findObjectOfType<CategoryMenu>();
    ASSERT_NE(menu, nullptr) << c.scene;
    std::vector<std::string> games;
    for (const std::string* s : menu->games()) games.push_back(*s);
    // Compares the order too, because PlayBtnClick starts a game by its index in this list.
    EXPECT_EQ(games, c.games) << c.scene;
    for (const auto& g : c.games) EXPECT_NE(h->find(g + "Button"), nullptr) << g;
  }
}

TEST_F(Shell, TwoQuickTapsOpenTheSubMenuOnceAndAThirdStartsAFullNewWindow) {
  go(Constant::AFORAPPLE);
  Object* button = h->find("MenuButton");
  // The sub-menu starts hidden, so the search has to include inactive objects.
  Object* sub = h->findObjectOfType<Submenu>(true) ? &h->findObjectOfType<Submenu>(true)->object() : nullptr;
  ASSERT_TRUE(button && sub);
  auto* tap = button->get<DoubleTapToOpen>();
  EXPECT_EQ(tap->submenuGameobject.get(), sub);
  ASSERT_TRUE(AdManager::instance->interstitialAd);
  EXPECT_FALSE(AdManager::instance->interstitialAd->showing());
  shelltest::tap(*h, "MenuButton");
  EXPECT_EQ(tap->counter, 1);
  // The first tap opens a window of 3 s for the second one and sets off the button's growth.
  h->seconds(0.4);
  EXPECT_NEAR(button->transform().localScale().x, 1.2f, 1e-3f) << "the button grows in the window";
  EXPECT_FALSE(sub->activeSelf());
  shelltest::tap(*h, "MenuButton");
  EXPECT_TRUE(sub->activeSelf());
  EXPECT_EQ(tap->counter, 0);
  EXPECT_EQ(button->transform().localScale().x, 1.0f) << "reset at once";
  ASSERT_TRUE(AdManager::instance->interstitialAd);
  EXPECT_TRUE(AdManager::instance->interstitialAd->showing()) << "the sub-menu comes with an interstitial";
  // A third tap: its own 3 s, not cut short by the first window's timer.
  h->seconds(1.0);
  sub->setActive(false);
  // Raised on the button itself and not by a finger, so whatever may lie above it does not matter.
  button->get<Button>()->onClick.raise();
  h->seconds(2.5);  // 3.9 s after the first tap, 2.5 s into the new window
  EXPECT_EQ(tap->counter, 1);
  // 3.4 s into the third tap's window it has run out. It counted as a first tap, so the sub-menu
  // stays closed.
  h->seconds(0.9);
  EXPECT_EQ(tap->counter, 0);
  EXPECT_FALSE(sub->activeSelf());
}

TEST_F(Shell, SubMenuButtonsCloseForTheirOwnSceneAndTrimTheirNames) {
  go(Constant::AFORAPPLE);
  Object* sub = &h->findObjectOfType<Submenu>(true)->object();
  sub->setActive(true);
  h->step();
  Object* grid = h->find("Games");
  ASSERT_NE(grid, nullptr);
  shelltest::tap(*h, "AForApple");
  EXPECT_FALSE(sub->activeSelf()) << "the running scene's button only closes the sub-menu";
  EXPECT_FALSE(gm().disableClickOnScreen);
  // A button named with blanks after the scene name.
  sub->setActive(true);
  // The blanks are part of the object's name. SubmenuButton copies it unchanged into sceneName,
  // and it is trimmed when the scene is loaded, so "FindAbc  " still finds the scene.
  Button* b = kit::button(*grid, "FindAbc  ", "", {0, 0}, {10, 10}, nullptr);
  auto* named = b->object().add<SubmenuButton>();
  h->step(2);
  EXPECT_EQ(named->sceneName, "FindAbc  ");
  named->LoadScene();
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, Constant::FINDABC); }, 600));
}

TEST_F(Shell, TheHomeButtonIgnoresTheGateAndThePulseFollowsTheSubMenu) {
  go(Constant::AFORAPPLE);
  Object* button = h->find("MenuButton");
  Object* sub = &h->findObjectOfType<Submenu>(true)->object();
  // Longer than the 0.2 s between two pulse checks, so at least one check has run since the
  // sub-menu changed.
  h->seconds(0.3);
  EXPECT_TRUE(tween::isTweening(button->transform())) << "pulses while the sub-menu is hidden";
  sub->setActive(true);
  h->seconds(0.3);
  EXPECT_FALSE(tween::isTweening(button->transform()));
  // Stopping the pulse must also reset the scale, or the button would keep the size it had at that
  // moment.
  EXPECT_EQ(button->transform().localScale().x, 1.0f);
  sub->setActive(false);
  gm().disableClickOnScreen = true;
  shelltest::tap(*h, "HomeButton");
  // onScene also asks for an open gate, so this shows that the load clears the block set by hand
  // above.
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, "MainMenu"); }, 600));
}

TEST_F(Shell, ThePulseComesBackWhenASingleTapsWindowRunsOut) {
  go(Constant::AFORAPPLE);
  Object* button = h->find("MenuButton");
  h->seconds(0.3);
  ASSERT_TRUE(tween::isTweening(button->transform()));
  shelltest::tap(*h, "MenuButton");
  // The tap's window is 3 s, and the frame stepped inside tap comes on top of it.
  h->seconds(3.0);
  EXPECT_EQ(button->get<DoubleTapToOpen>()->counter, 0) << "the window ran out";
  h->seconds(0.6);  // the button has shrunk back; the pulse check runs every 0.2 s
  EXPECT_TRUE(tween::isTweening(button->transform())) << "pulses again while the sub-menu is hidden";
  // Both start outside the range of the pulse, so the first sample replaces them.
  float low = 2, high = 0;
  for (int i = 0; i < 80; ++i) {  // more than one grow and shrink
    h->step();
    float x = button->transform().localScale().x;
    low = std::min(low, x), high = std::max(high, x);
  }
  EXPECT_NEAR(low, 1.0f, 0.05f);
  EXPECT_GT(high, 1.05f) << "it really moves";
  // The pulse goes up to 1.1. The 1.2 of a tap's window must not show up here any more.
  EXPECT_LE(high, 1.1f + 1e-4f);
}

// The grown-ups' menu closed while it is still sliding in: the close takes the slide over, and the
// home panel is back, where it belongs, with its buttons working.
TEST_F(Shell, ClosingTheGrownUpMenuDuringItsSlideBringsTheHomePanelBack) {
  MainMenuController* m = MainMenuController::instance;
  pf::Object* home = m->allItemPanel[0];
  pf::Object* grownUps = m->allItemPanel[1];
  pf::test::PointerDriver pointer(h->engine());
  // Taken once while the home panel is in its place. The later holds use the same point, so they
  // also depend on the panel coming back there.
  Vec2 hold = shelltest::centreOf(*h->find("GrownUps"));
  pointer.press(hold);
  // Slightly more than the two seconds a hold needs, so the slide has only just begun.
  h->seconds(2.05);
  pointer.release(hold);
  h->step();
  ASSERT_TRUE(grownUps->activeSelf());
  ASSERT_TRUE(m->isLock) << "the slide runs";
  // The menu is closed early in the slide and then later in it. The end of each round opens it
  // again, which gives the next round a fresh slide to interrupt.
  for (float into : {0.2f, 0.5f}) {
    SCOPED_TRACE(into);
    h->seconds(into);
    Transform* close = grownUps->transform().find("HomeTab/Close");
    ASSERT_NE(close, nullptr);
    pointer.click(shelltest::centreOf(close->object()));
    h->step();
    h->seconds(1.5);  // past the end of the slide
    EXPECT_TRUE(home->activeSelf()) << "the home panel is shown";
    EXPECT_FALSE(grownUps->activeSelf());
    EXPECT_FALSE(m->isLock);
    EXPECT_EQ(m->lastPanelIndex, 0);
    EXPECT_EQ(home->get<RectTransform>()->anchoredPosition().x, 0) << "in its place, not slid away";
    // And it leads on: the grown-ups' menu opens again.
    pointer.press(hold);
    h->seconds(2.05);
    pointer.release(hold);
    h->step();
    ASSERT_TRUE(grownUps->activeSelf());
  }
  // This time the slide is left to finish: the grown-ups' panel becomes the current one and the
  // home panel is hidden at the end.
  h->seconds(1.5);
  EXPECT_EQ(m->lastPanelIndex, 1);
  EXPECT_FALSE(home->activeSelf());
}

// The rate-us answers: the store only after a grown-up's hold; "not now" and "never" told apart.
TEST_F(Shell, RateUsYesOpensTheStoreOnlyAfterAHold) {
  // The list of opened links may hold entries from an earlier test, so it is emptied before the
  // links are counted.
  app::clearOpenedLinks();
  gm().ShowRateUsCanvas();
  h->step();
  Transform* panel = gm().rateusCanvas->transform().find("Panel");
  ASSERT_NE(panel, nullptr);
  Object& yes = panel->find("Yes")->object();
  test::PointerDriver pointer(h->engine());
  pointer.click(shelltest::centreOf(yes));
  // Waits longer than a full hold, so that a timer still running after the release would show
  // itself.
  h->seconds(2.5);
  EXPECT_TRUE(app::openedLinks().empty()) << "a tap opens nothing";
  EXPECT_TRUE(gm().rateusCanvas->activeSelf());
  EXPECT_FALSE(gm().gameData.isRateUsNever);

  pointer.press(shelltest::centreOf(yes));
  h->step();
  EXPECT_EQ(gm().pressandholdTxt->text, "Press for 2 Seconds to Open");
  h->seconds(2.1);
  ASSERT_EQ(app::openedLinks().size(), 1u);
  EXPECT_EQ(app::openedLinks()[0], Constant::RATEUSANDROID);
  EXPECT_FALSE(gm().rateusCanvas->activeSelf());
  // Read back through Load and not from gameData, so the answer must have been saved and not just
  // set in memory.
  EXPECT_TRUE(DataHelper::Load().isRateUsNever) << "asked once, never again";
  pointer.release();
  h->step();

  auto pixels = [&](const char* name) {
    // A missing image or sprite gives an empty list, so "Later" is checked for pixels before the
    // two pictures are compared.
    auto* img = panel->find(name)->object().get<Image>();
    return img && img->sprite ? img->sprite->texture()->getPixels32() : std::vector<Color32>{};
  };
  ASSERT_FALSE(pixels("Later").empty());
  EXPECT_TRUE(pixels("Later") != pixels("Never")) << "a passing \"not now\" must not look like the lasting \"never\"";
}

// Press-and-hold buttons on the main menu.
TEST_F(Shell, WithTheGuardOffAPressActsAtOnceWithoutAMessage) {
  // With isLongPress off, a plain tap takes the place of the two-second hold.
  gm().gameData.isLongPress = false;
  shelltest::tap(*h, "Settings");
  EXPECT_TRUE(MainMenuController::instance->allItemPanel[3]->activeSelf());
  EXPECT_FALSE(gm().pressandholdParant->activeSelf());
}

TEST_F(Shell, ReleasedAfterOneAndAHalfSecondsNothingHappensAndTheMessageGoesAtTwo) {
  test::PointerDriver pointer(h->engine());
  Vec2 at = shelltest::centreOf(*h->find("GrownUps"));
  pointer.press(at);
  h->step();
  EXPECT_TRUE(gm().pressandholdParant->activeSelf());
  EXPECT_EQ(gm().pressandholdTxt->text, "Press for 2 Seconds to Open");
  h->seconds(1.5);
  // The text counts the time left: "2 Seconds" at the press, then "1 Second" in the singular once
  // a second has gone.
  EXPECT_EQ(gm().pressandholdTxt->text, "Press for 1 Second to Open");
  pointer.release(at);
  // 1.9 s after the press the message is still up; the next wait brings it to 2.1 s, where it must
  // be gone.
  h->seconds(0.4);
  EXPECT_TRUE(gm().pressandholdParant->activeSelf()) << "the message stays until 2 s after the press";
  h->seconds(0.2);
  EXPECT_FALSE(gm().pressandholdParant->activeSelf());
  // A further second shows that the released hold does not act late.
  h->seconds(1);
  EXPECT_FALSE(MainMenuController::instance->allItemPanel[1]->activeSelf());
}

TEST_F(Shell, HoldingTheQuitButtonTwoSecondsQuits) {
  h->find("Exit")->get<PressandHold>()->buttonId = 0;
  test::PointerDriver pointer(h->engine());
  pointer.press(shelltest::centreOf(*h->find("Exit")));
  h->step();
  EXPECT_EQ(gm().pressandholdTxt->text, "Press for 2 Seconds to Exit");
  h->seconds(1.1);
  EXPECT_EQ(gm().pressandholdTxt->text, "Press for 1 Second to Exit");
  // After 1.1 s the text has changed but the hold is not complete, so nothing may quit yet.
  EXPECT_FALSE(h->engine().quitRequested());
  h->seconds(1.0);
  EXPECT_TRUE(h->engine().quitRequested());
  EXPECT_FALSE(gm().pressandholdParant->activeSelf());
}

TEST_F(Shell, AHoldStopsWhenItsButtonGoesAway) {
  test::PointerDriver pointer(h->engine());
  Object* grownUps = h->find("GrownUps");
  pointer.press(shelltest::centreOf(*grownUps));
  h->seconds(0.5);
  // A disabled button must drop its hold. The pointer stays down, so the two seconds would
  // otherwise run out during the wait.
  grownUps->setActive(false);
  h->seconds(2);
  EXPECT_FALSE(MainMenuController::instance->allItemPanel[1]->activeSelf()) << "disabled: no action";
  grownUps->setActive(true);
  pointer.release();
  h->step();
  pointer.press(shelltest::centreOf(*h->find("Share")));
  h->seconds(0.5);
  // The harder case: the button is destroyed in the middle of its hold. The wait runs past the end
  // of the hold, and a timer that still reached for the button would show up as an exception in
  // the log.
  h->world().destroy(h->find("Share"));
  h->seconds(2);
  EXPECT_FALSE(h->log().contains("Exception", LogLevel::Error)) << h->logText();
}

TEST_F(Shell, TheLetterCaseActionsCallTheirHookOnlyWhenAGameFilledIt) {
  gm().gameData.isLongPress = false;
  auto* hold = h->find("Share")->get<PressandHold>();
  int aForApple = 0, findAbc = 0;
  for (int id : {7, 8}) {
    hold->buttonId = id;
    // Both hooks are still empty here, and calling an empty std::function would throw, so the
    // action has to test it first.
    hold->TaskOnComplete();  // no game: nothing
  }
  // The hooks are static and capture this test's local counters by reference. They are cleared
  // below before the counters go out of scope.
  PressandHold::aForAppleChangeCaps = [&] { ++aForApple; };
  PressandHold::findAbcChangeCaps = [&] { ++findAbc; };
  hold->buttonId = 7;
  shelltest::tap(*h, "Share");
  hold->buttonId = 8;
  // One tap with id 7 and two with id 8, so the unequal counts show that each id reached its own
  // hook.
  shelltest::tap(*h, "Share");
  shelltest::tap(*h, "Share");
  PressandHold::aForAppleChangeCaps = nullptr;
  PressandHold::findAbcChangeCaps = nullptr;
  EXPECT_EQ(aForApple, 1);
  EXPECT_EQ(findAbc, 2);
  EXPECT_FALSE(h->log().contains("Exception", LogLevel::Error));
}

// The grown-up check in front of the other apps' links.
struct Check : Shell {
  GrownUpPopup* popup = nullptr;
  void open(std::vector<int> digits) {
    shelltest::tap(*h, "MoreApps");
    popup = h->findObjectOfType<GrownUpPopup>();
    ASSERT_NE(popup, nullptr);
    // The digits are replaced after the popup has chosen its own, so the answer is known. The
    // words on show are not updated, and the check goes by selectedIndex.
    popup->selectedIndex = std::move(digits);
    app::clearOpenedLinks();
  }
  void keys(std::initializer_list<int> ds) {
    // Each key is a real tap followed by a frame, so the popup handles the digits one by one and
    // in order.
    for (int d : ds) shelltest::tap(*h, "Key" + std::to_string(d));
  }
};

TEST_F(Check, ItAsksForThreeNumberWordsAndAcceptsTheirDigits) {
  shelltest::tap(*h, "MoreApps");
  popup = h->findObjectOfType<GrownUpPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->selectedIndex.size(), 3u);
  // Each word is looked up in stringNum by its digit, so the digits in selectedIndex are the
  // answer to the words shown.
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(popup->numbers[i]->text, popup->stringNum[static_cast<size_t>(popup->selectedIndex[i])]);
  popup->selectedIndex = {7, 7, 2};
  app::clearOpenedLinks();
  keys({7, 7, 2});
  EXPECT_FALSE(popup->object().activeSelf());
  ASSERT_EQ(app::openedLinks().size(), 1u);
  EXPECT_EQ(app::openedLinks()[0], Constant::MOREAPPS);
}

TEST_F(Check, AWrongAnswerShakesAndKeysDuringTheShakeOnlyShow) {
  open({7, 7, 2});
  keys({7, 2});
  EXPECT_EQ(popup->count, 2);
  // The second digit is wrong, 2 instead of 7, and is noted at once, but the answer is not judged
  // until the third one is in.
  EXPECT_FALSE(popup->isRight);
  keys({7});
  EXPECT_TRUE(popup->object().activeSelf());
  EXPECT_EQ(popup->inputText->text, "727");
  // Digits typed during the shake are added to the text, "727" then "7273999", but are not judged,
  // and the end of the shake throws them away.
  keys({3, 9, 9, 9});  // during the shake
  EXPECT_EQ(popup->inputText->text, "7273999");
  EXPECT_TRUE(popup->object().activeSelf());
  h->seconds(0.6);
  EXPECT_EQ(popup->count, 0);
  EXPECT_EQ(popup->inputText->text, "");
  EXPECT_TRUE(popup->isRight);
  EXPECT_EQ(popup->selectedIndex, (std::vector<int>{7, 7, 2})) << "the same words stay";
  EXPECT_TRUE(app::openedLinks().empty());
  // A wrong first digit still lets two more be typed before the shake.
  keys({1});
  EXPECT_TRUE(popup->object().activeSelf());
  EXPECT_EQ(popup->count, 1);
  keys({7, 2});
  EXPECT_TRUE(popup->object().activeSelf());
  EXPECT_TRUE(tween::isTweening(popup->inputText->transform()));
  h->seconds(0.6);
  // The right answer works after two failed ones, which shows that the shake resets the count and
  // isRight as well as the text.
  keys({7, 7, 2});
  EXPECT_FALSE(popup->object().activeSelf());
  EXPECT_EQ(app::openedLinks().size(), 1u);
}

}  // namespace

namespace {

// Holds a main-menu button for its two seconds where a finger would, then lets go.
void hold(test::Harness& h, const std::string& name) {
  Object* o = h.find(name);
  ASSERT_NE(o, nullptr) << name;
  // Tested before the press, so a covered button fails here and not later as an action that never
  // came.
  ASSERT_TRUE(test::tappable(*o));
  test::PointerDriver pointer(h.engine());
  pointer.press(*test::screenCentre(*o));
  h.seconds(2.1);
  pointer.release();
  h.step();
}

// The event list is not emptied between tests, so this says that an event was logged at some time
// in this run; counting is needed to tell a new one.
bool eventLogged(const std::string& name) {
  const auto& names = sdk::Analytics::get().eventNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

TEST_F(Shell, HeldMainMenuButtonsActAfterTwoSeconds) {
  struct Case {
    const char* button;
    // An index into allItemPanel: 0 means that the home panel stays, 4 is the panel opened by
    // Exit.
    int shownPanel;
    std::vector<std::string> links;  // one of these is opened, when any
  } cases[] = {
      {"Rate", 0, {Constant::RATEUSANDROID}},
      {"Exit", 4, {}},
      {"Share", 0, {}},
      {"Video", 0, {settings().get("links.helpVideo"), settings().get("links.helpChannel")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    MainMenuController* menu = MainMenuController::instance;
    // A row that opened another panel, like Exit, has hidden the home buttons. The menu goes back
    // first and waits out the slide, so the next button can be reached.
    if (menu->lastPanelIndex != 0) {
      menu->PanelAnimation(0);
      h->seconds(1.1);
    }
    app::clearOpenedLinks();
    hold(*h, c.button);
    h->seconds(1.1);
    EXPECT_EQ(menu->lastPanelIndex, c.shownPanel);
    EXPECT_TRUE(menu->allItemPanel[static_cast<size_t>(c.shownPanel)]->activeSelf());
    if (c.links.empty()) {
      EXPECT_TRUE(app::openedLinks().empty());
    } else {
      ASSERT_EQ(app::openedLinks().size(), 1u);
      // Video may open either of its two links, so finding the opened one in the list is enough.
      EXPECT_NE(std::find(c.links.begin(), c.links.end(), app::openedLinks()[0]), c.links.end()) << app::openedLinks()[0];
    }
  }
  EXPECT_TRUE(gm().gameData.isRateUsNever) << "rated from the menu: the prompt is settled";
  EXPECT_TRUE(eventLogged("User_youtubeclick"));
  ASSERT_TRUE(ShareManager::instance);
  EXPECT_TRUE(std::filesystem::exists(h->engine().persistentDataPath() + "/share-outbox")) << "the picture was shared";
}

TEST_F(Shell, PausingSavesTheRecord) {
  gm().gameData.numberOfTimeInhouseAdsShow = 41;
  // Makes sure that the stored record does not hold 41 yet; otherwise the check after the pause
  // would prove nothing.
  EXPECT_NE(DataHelper::Load().numberOfTimeInhouseAdsShow, 41);
  h->engine().setPaused(true);
  h->step();
  EXPECT_EQ(DataHelper::Load().numberOfTimeInhouseAdsShow, 41);
  h->engine().setPaused(false);
}

TEST_F(Check, TheOtherAppsLinksLogTheirEventAndOpenTheirPage) {
  auto links = settings().getList("links.otherApps");
  ASSERT_EQ(links.size(), 17u);
  struct Case {
    int appId;
    // The 17 links take ids 0 to 16, and 17 leads to the page with all of them. 18 and -1 lie
    // outside on either side and open nothing, yet the popup still closes and the event is still
    // logged.
    std::string opened;  // "" for nothing
  } cases[] = {{0, links[0]}, {16, links[16]}, {17, Constant::MOREAPPS}, {18, ""}, {-1, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.appId);
    open({1, 2, 3});
    // Set after the popup is open and before the last key, because the link is chosen when the
    // answer is accepted.
    MainMenuController::instance->moreAppId = c.appId;
    // Events pile up over the rows, so the count is taken before and after and must grow by
    // exactly one.
    size_t before = std::count(sdk::Analytics::get().eventNames().begin(), sdk::Analytics::get().eventNames().end(),
                               std::string("User_moreapps"));
    keys({1, 2, 3});
    EXPECT_FALSE(popup->object().activeSelf());
    size_t after = std::count(sdk::Analytics::get().eventNames().begin(), sdk::Analytics::get().eventNames().end(),
                              std::string("User_moreapps"));
    EXPECT_EQ(after, before + 1);
    if (c.opened.empty()) {
      EXPECT_TRUE(app::openedLinks().empty());
    } else {
      ASSERT_EQ(app::openedLinks().size(), 1u);
      EXPECT_EQ(app::openedLinks()[0], c.opened);
    }
  }
}
