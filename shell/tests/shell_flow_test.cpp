/*
 * Boots the app's scenes in a simulated engine and follows them from the splash through the main
 * menu, the loading road between scenes, the menu's prompts and panels, and touch input. A test
 * names its own data folder, and starting the app twice on one folder plays two launches that
 * share saved data. The tests steer the app mainly through static instances such as
 * GameManager::instance, which can be used only once the scenes that create them are running. Time
 * moves only when the harness steps, at 60 frames a second, so waits can be checked to the frame.
 */
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/io/application.h"
#include "platform/io/web.h"
#include "platform/ui/widgets.h"
#include "platform/render/texture.h"
#include "shell/AdInHouse.h"
#include "shell/AdManager.h"
#include "shell/DataHelper.h"
#include "shell/LoadAsseteBundle.h"
#include "shell/MainMenuController.h"
#include "shell/SoundManager.h"
#include "shell/Splash.h"
#include "platform/audio/system.h"
#include "shell_harness.h"

using namespace pf;

namespace {

// Tells whether the background source is sounding with exactly this track. A missing sound service
// gives false, but track is used as an index unchecked, so it must lie within bgClips.
bool bgPlays(int track) {
  SoundManager* sm = SoundManager::instance;
  return sm && sm->asForBackground->isPlaying() && sm->asForBackground->clip() == sm->bgClips[static_cast<size_t>(track)];
}

TEST(AppStart, FirstRunShowsTheSplashThenTheMainMenuWithDefaults) {
  std::string dir = shelltest::freshDataDir("first-run");
  {
    // Each start sits in its own block, so its engine is destroyed before the next one opens the
    // same folder.
    auto h = shelltest::startApp(dir);
    h->step();
    auto* splash = h->findObjectOfType<Splash>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->version->text, std::string("v-") + app::version());
    h->step(419);  // frames 1..419: time 6.98 s
    EXPECT_EQ(h->world().activeSceneName(), "Splash");
    // Time reaches 420 / 60 = 7.0 s on the first of these two steps; the second leaves room for
    // the scene switch.
    h->step(2);
    EXPECT_EQ(h->world().activeSceneName(), "MainMenu");
    h->seconds(5);
    EXPECT_EQ(h->engine().prefs().getInt("firsttimeingame1"), 1);
    GameData saved = DataHelper::Load();
    EXPECT_EQ(saved.timesPlayed, 1);
    EXPECT_TRUE(saved.isMusicOn && saved.isSoundOn && saved.isLongPress && saved.isUsaEnglish);
    EXPECT_FALSE(saved.hasAsseteBundelDownloded);
    EXPECT_TRUE(bgPlays(4));
    EXPECT_FALSE(GameManager::instance->rateusCanvas->activeSelf()) << "no prompt on the first visit";
  }
  {
    // The user switched music off; the next start keeps it off and counts the launch.
    pf::EngineConfig cfg;
    // No scene runs in this block. DataHelper takes no path, so an engine set up with the folder
    // has to exist while the record is read and written.
    cfg.persistentDataPath = dir;
    pf::Engine e(cfg);
    GameData d = DataHelper::Load();
    d.isMusicOn = false;
    ASSERT_TRUE(DataHelper::Save(d));
  }
  {
    auto h = shelltest::startApp(dir);
    // Eight seconds are enough to pass the 7 s splash and let the menu settle its music and its
    // saved record.
    h->seconds(8);
    ASSERT_EQ(h->world().activeSceneName(), "MainMenu");
    GameData saved = DataHelper::Load();
    EXPECT_EQ(saved.timesPlayed, 2);
    EXPECT_FALSE(saved.isMusicOn);
    EXPECT_FALSE(SoundManager::instance->asForBackground->isPlaying());
    EXPECT_EQ(h->engine().prefs().getInt("firsttimeingame1"), 1);
  }
}

// Three starts on one folder: the first must clear the flag, the second sets it again as a
// finished download would, and the third must leave it alone.
TEST(AppStart, FirstStartAfterInstallClearsTheContentFlagOnlyOnce) {
  std::string dir = shelltest::freshDataDir("install");
  GameData d;
  d.hasAsseteBundelDownloded = true;
  d.timesPlayed = 3;
  {
    pf::EngineConfig cfg;
    cfg.persistentDataPath = dir;
    pf::Engine e(cfg);
    // Only the game record is written here and the app itself has not run, so the next start still
    // counts as the first although a record with timesPlayed 3 exists.
    ASSERT_TRUE(DataHelper::Save(d));
  }
  {
    auto h = shelltest::startApp(dir);
    h->step(2);
    EXPECT_FALSE(DataHelper::Load().hasAsseteBundelDownloded);
  }
  {
    auto h = shelltest::startApp(dir);
    h->step(2);
    GameManager::instance->gameData.hasAsseteBundelDownloded = true;
    // The third start sees only what is on disk, so the change to the live record has to be saved
    // before this engine goes away.
    GameManager::instance->SaveGameData();
  }
  {
    auto h = shelltest::startApp(dir);
    h->step(2);
    EXPECT_TRUE(DataHelper::Load().hasAsseteBundelDownloded) << "not a first start any more";
  }
}

// The scene road, watched frame by frame from the main menu.
struct RoadFixture : ::testing::Test {
  // The harness is built before the constructor body runs, which then steps it to the menu. The
  // folder is emptied for each test, so no road starts from an earlier test's data.
  std::unique_ptr<test::Harness> h = shelltest::startApp(shelltest::freshDataDir("road"));
  GameManager* gm = nullptr;
  RoadFixture() {
    h->stepUntil([&] { return h->world().activeSceneName() == "MainMenu"; });
    h->seconds(3);
    // The pointer is taken once and used across later loads of MainMenu, so these tests rely on
    // the manager outliving a scene change.
    gm = GameManager::instance;
  }
  bool canvasUp() const { return gm->loadingCanvas->activeSelf(); }
};

TEST_F(RoadFixture, TimingsToTheFrameWithTheGateAndTheBanner) {
  // The banner is brought up first so that the road has something to hide; without it the check
  // after LoadScene would prove nothing.
  AdManager::instance->ShowBanner();
  h->seconds(2);
  ASSERT_TRUE(AdManager::instance->bannerView->visible());

  long long start = h->frame();
  gm->LoadScene("mainmenu");  // letter case does not matter
  EXPECT_TRUE(gm->disableClickOnScreen);
  EXPECT_TRUE(canvasUp());
  EXPECT_FALSE(AdManager::instance->bannerView->visible());

  long long switched = -1, exitAt = -1, hidden = -1;
  // The road leads from MainMenu to MainMenu, so the scene name cannot show the switch. This
  // reference turns null when the old menu is destroyed, and that marks the frame.
  Ref<MainMenuController> oldMenu = MainMenuController::instance;
  // The limit of 400 frames ends the loop if the road never does; hidden then stays -1 and the
  // checks below fail.
  for (int i = 0; i < 400 && hidden < 0; ++i) {
    h->step();
    if (switched < 0 && !oldMenu) switched = h->frame();
    if (exitAt < 0 && gm->loadingAnimator->isInState("exit")) exitAt = h->frame();
    if (hidden < 0 && !canvasUp()) hidden = h->frame();
    if (hidden < 0) {
      ASSERT_TRUE(gm->disableClickOnScreen) << "input stays blocked until the road ends";
    }
  }
  // 0.8 s before the load starts; the load takes a few frames; then 1 s, "exit", 0.8 s.
  EXPECT_GE(switched - start, 48);
  // 0.8 s is 0.8 * 60 = 48 frames, and up to five more are allowed for the load itself.
  EXPECT_LE(switched - start, 48 + 5);
  // One second is 60 frames; 61 give or take one also accepts the frame on which the wait begins
  // or ends.
  EXPECT_NEAR(static_cast<double>(exitAt - switched), 61, 1);
  // No load falls into this last wait, so it must be exactly 48 frames.
  EXPECT_EQ(hidden - exitAt, 48);
  EXPECT_FALSE(gm->disableClickOnScreen);
  EXPECT_EQ(h->world().activeSceneName(), "MainMenu");
}

// Each road's "exit" lifts the "Loading..." panel away; the next road's "enter" must show it in
// its place again.
TEST_F(RoadFixture, TheLoadingPanelIsInItsPlaceOnEveryRoad) {
  Transform* panel = gm->loadingCanvas->transform().find("Panel");
  ASSERT_NE(panel, nullptr);
  for (int road = 1; road <= 3; ++road) {
    SCOPED_TRACE(road);
    gm->LoadScene("MainMenu");
    // 40 frames are 0.67 s, less than the 0.8 s wait before the load, so the panel is looked at
    // after it has come in and before the scene can change.
    h->step(40);
    ASSERT_TRUE(canvasUp());
    EXPECT_EQ(panel->localPosition().y, 0);
    EXPECT_NEAR(panel->localScale().x, 1, 1e-4f);
    ASSERT_TRUE(h->stepUntil([&] { return !canvasUp(); }, 400));
    // The panel ends the road far from its place. That makes the zero check of the next round
    // meaningful, since the next road has to undo this offset.
    EXPECT_GT(panel->localPosition().y, 700) << "the road ended on its way out";
    h->step(5);
  }
}

TEST_F(RoadFixture, ASceneThatIsNowhereOpensTheDownloadStepAtOnce) {
  // The answer is forced to offline so that the outcome does not depend on the machine running the
  // test.
  pf::web::setInternetReachable(false);
  long long start = h->frame();
  gm->LoadScene("WhackMole");  // a game not built yet
  h->stepUntil([&] { return !canvasUp(); }, 200);
  // Only the opening wait of 0.8 s is spent, 48 frames; no load and no "exit" wait follow when the
  // scene cannot be found.
  EXPECT_EQ(h->frame() - start, 48);
  EXPECT_FALSE(gm->disableClickOnScreen);
  auto* lab = LoadAsseteBundle::instance.get();
  EXPECT_TRUE(lab->noInternet->activeSelf());
  // An empty value takes the forced answer back. Only EXPECT checks stand before this line, so a
  // failed one does not skip it.
  pf::web::setInternetReachable(std::nullopt);
  EXPECT_EQ(h->world().activeSceneName(), "MainMenu") << "the child stays where they were";
}

TEST_F(RoadFixture, AContentFlagWithoutALoadedBundleFallsBackToTheDownloadStep) {
  // The flag is set on the live record alone, with no bundle loaded, so the record claims content
  // that is not there.
  gm->gameData.hasAsseteBundelDownloded = true;
  gm->LoadScene("WhackMole");  // a game not built yet
  ASSERT_TRUE(h->stepUntil([&] { return !canvasUp(); }, 200));
  EXPECT_FALSE(gm->disableClickOnScreen);
  // The extra three seconds would show a leftover step of the road that raised the canvas or the
  // gate again.
  h->seconds(3);
  EXPECT_FALSE(canvasUp());
  EXPECT_FALSE(gm->disableClickOnScreen);
  EXPECT_TRUE(LoadAsseteBundle::instance->noInternet->activeSelf()) << "the child learns the game cannot come";
  EXPECT_FALSE(h->logged("couldn't be loaded")) << "the road asks for the scene only where it is";
}

TEST_F(RoadFixture, AnOvertakenRoadLeavesTheCanvasAndTheGateToTheNewerOne) {
  gm->LoadScene("MainMenu");
  // 0.5 s is 30 frames, still inside the first road's 48-frame wait, so both roads are under way
  // after the next call.
  h->seconds(0.5);
  gm->LoadScene("MainMenu");
  // The first road would end about 0.5 s before the second; input must stay blocked then.
  for (int i = 0; i < 400 && canvasUp(); ++i) {
    ASSERT_TRUE(gm->disableClickOnScreen);
    h->step();
  }
  EXPECT_FALSE(canvasUp());
  EXPECT_FALSE(gm->disableClickOnScreen);
  EXPECT_FALSE(h->log().contains("Exception", LogLevel::Error));
}

// Walks through the menu's prompts visit by visit. The order matters: each visit raises the load
// counter, and the prompt shown depends on that counter, on the "never" choices and on whether an
// advert is ready.
TEST(MainMenuVisits, NothingThenRateUsThenTheInHouseAdvertWhenReady) {
  auto h = shelltest::startApp(shelltest::freshDataDir("visits"));
  h->stepUntil([&] { return h->world().activeSceneName() == "MainMenu"; });
  h->step(2);
  GameManager* gm = GameManager::instance;
  EXPECT_FALSE(gm->rateusCanvas->activeSelf());
  // The advert is made ready by hand with a tiny picture, so no download is needed.
  gm->isInHouseAdReady = true;
  gm->inhouseAds->adImage = std::make_shared<Texture>(4, 4);

  // Both canvases are closed before the scene loads, so one found open afterwards was opened by
  // this visit and not by an earlier one.
  auto visit = [&] {
    gm->rateusCanvas->setActive(false);
    gm->inhouseAdsCanvas->setActive(false);
    h->world().loadScene("MainMenu");
    h->step(2);
  };
  visit();  // second start: rate-us with its voice
  EXPECT_TRUE(gm->rateusCanvas->activeSelf());
  EXPECT_FALSE(gm->inhouseAdsCanvas->activeSelf());
  bool pleased = false;
  for (auto& e : h->engine().system<AudioSystem>()->playEvents()) pleased |= e.clip == "pleaseSound";
  EXPECT_TRUE(pleased);
  visit();  // third: the advert, counted, never-again button still hidden
  EXPECT_FALSE(gm->rateusCanvas->activeSelf());
  EXPECT_TRUE(gm->inhouseAdsCanvas->activeSelf());
  EXPECT_EQ(gm->gameData.numberOfTimeInhouseAdsShow, 1);
  EXPECT_FALSE(gm->inhouseAdsNeverBtn->activeSelf());
  // With rate-us declined it no longer takes turns with the advert, so all three visits show the
  // advert and the count goes from 1 to 4.
  gm->RateUsNeverClick();
  for (int i = 0; i < 3; ++i) visit();
  EXPECT_EQ(gm->gameData.numberOfTimeInhouseAdsShow, 4);
  EXPECT_TRUE(gm->inhouseAdsNeverBtn->activeSelf()) << "shown from the fourth showing on";
  EXPECT_FALSE(gm->rateusCanvas->activeSelf());
  gm->InHouseNeverClick();
  visit();
  EXPECT_FALSE(gm->inhouseAdsCanvas->activeSelf());
  // The start counts as 1, followed by two single visits, three in the loop and the last one: 1 +
  // 2 + 3 + 1 = 7.
  EXPECT_EQ(GameManager::gameLoadTimes, 7);
  EXPECT_EQ(DataHelper::Load().timesPlayed, 1) << "launches are counted once per process";
}

// Counters read back at their largest value stay there when raised: a launch and a showing.
TEST(MainMenuVisits, CountersAtTheirLargestValueStayThere) {
  std::string dir = shelltest::freshDataDir("counters");
  GameData d;
  // One more than INT32_MAX does not fit the type and signed overflow is undefined, so both
  // counters are placed right at the edge before the app raises them.
  d.timesPlayed = INT32_MAX;
  d.numberOfTimeInhouseAdsShow = INT32_MAX;
  {
    pf::EngineConfig cfg;
    cfg.persistentDataPath = dir;
    pf::Engine e(cfg);
    ASSERT_TRUE(DataHelper::Save(d));
  }
  auto h = shelltest::startApp(dir);
  ASSERT_TRUE(h->stepUntil([&] { return h->world().activeSceneName() == "MainMenu"; }));
  h->step(2);
  GameManager* gm = GameManager::instance;
  // The launch above has already tried to raise this one; the showing counter gets its turn in the
  // next call.
  EXPECT_EQ(gm->gameData.timesPlayed, INT32_MAX);
  gm->ShowInHouseAdCanvas();
  EXPECT_EQ(gm->gameData.numberOfTimeInhouseAdsShow, INT32_MAX);
  EXPECT_TRUE(gm->inhouseAdsNeverBtn->activeSelf());
  // Read back from disk, because a wrapped value could also slip in when the record is saved.
  GameData saved = DataHelper::Load();
  EXPECT_EQ(saved.timesPlayed, INT32_MAX);
  EXPECT_EQ(saved.numberOfTimeInhouseAdsShow, INT32_MAX);
}

TEST(MainMenuPanels, SlidesAreRefusedWhileOneRunsOrForTheShownPanel) {
  auto h = shelltest::startApp(shelltest::freshDataDir("panels"));
  h->stepUntil([&] { return h->world().activeSceneName() == "MainMenu"; });
  h->step(2);
  // Panel 0 is the one on show at the start. A slide holds isLock from the request until it ends,
  // and lastPanelIndex is checked only after that.
  MainMenuController* m = MainMenuController::instance;
  m->PanelAnimation(0);
  EXPECT_FALSE(m->isLock) << "the shown panel's own index does nothing";
  m->PanelAnimation(2);
  EXPECT_TRUE(m->isLock);
  EXPECT_TRUE(m->allItemPanel[2]->activeSelf());
  m->PanelAnimation(3);
  EXPECT_FALSE(m->allItemPanel[3]->activeSelf()) << "refused while a slide runs";
  // 1.1 s outlasts the slide, after which the lock is free and the old panel is switched off.
  h->seconds(1.1);
  EXPECT_FALSE(m->isLock);
  EXPECT_EQ(m->lastPanelIndex, 2);
  EXPECT_FALSE(m->allItemPanel[0]->activeSelf());
  // An index far too large must be turned away without moving lastPanelIndex.
  m->PanelAnimation(99);
  EXPECT_EQ(m->lastPanelIndex, 2);
}

}  // namespace

#include "platform/input/testing/input_harness.h"
#include "platform/testing/tap.h"

namespace {

TEST(MainMenuTouch, TappingTheAlphabetButtonStartsTheSceneRoad) {
  auto h = shelltest::startApp(shelltest::freshDataDir("touch"));
  h->stepUntil([&] { return h->world().activeSceneName() == "MainMenu"; });
  h->step(5);
  // The tap finds the button by its object name and goes through the pointer input, so this also
  // covers the wiring from the button to LoadScene, which the road tests call directly.
  ASSERT_TRUE(pf::test::tap(*h, "AlphabetButton"));
  h->step(2);
  EXPECT_TRUE(GameManager::instance->disableClickOnScreen);
  EXPECT_TRUE(GameManager::instance->loadingCanvas->activeSelf());
}

TEST(MainMenuTouch, AMonkeyOnTheMenusBreaksNothing) {
  // A fixed seed keeps the run repeatable, so a failure found by the random pointer can be played
  // again.
  auto h = shelltest::startApp(shelltest::freshDataDir("monkey"), 7);
  h->stepUntil([&] { return h->world().activeSceneName() == "MainMenu"; });
  pf::test::PointerDriver pointer(h->engine());
  pointer.monkey(60, 7);
  EXPECT_FALSE(h->log().contains("Exception", LogLevel::Error));
}

}  // namespace
