// End to end against a loopback server: the content bundle and the in-house advert.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/core/files.h"
#include "platform/io/application.h"
#include "platform/io/bundle.h"
#include "platform/io/files.h"
#include "platform/render/texture.h"
#include "platform/ui/widgets.h"
#include "shell/AdInHouse.h"
#include "shell/DataHelper.h"
#include "shell/InGameNavigation.h"
#include "shell/LoadAsseteBundle.h"
#include "shell/SceneKit.h"
#include "grown_up_support.h"

using namespace pf;
using shelltest::pumpUntil;

namespace {

// The name alone is not enough: the manager must exist and accept clicks again, or a tap sent now
// could be lost. The null check comes before the flag is read, so this can be polled from the
// first frame.
bool onScene(test::Harness& h, const std::string& name) {
  return h.world().activeSceneName() == name && GameManager::instance && !GameManager::instance->disableClickOnScreen;
}

// From the main menu (once it is up) to the fun-game menu, then a tap on the bundle game's button.
bool tapWhackMoleFromTheMainMenu(test::Harness& h) {
  // False means that a scene did not come up in time, and callers assert on it. True says only
  // that the tap was sent; its effect has to be waited for separately.
  if (!h.stepUntil([&] { return onScene(h, "MainMenu"); })) return false;
  GameManager::instance->LoadScene("FungameMenu");
  if (!h.stepUntil([&] { return onScene(h, "FungameMenu"); })) return false;
  shelltest::tap(h, "WhackMoleButton");
  return true;
}

// The scene names an object after the first line of a text inside the bundle, so finding "mole"
// later proves that the bundle's contents were readable. Without the asset the object is called
// "?" and that search fails.
void declareWhackMole() {
  declareBundleScene({"WhackMole", "bundle/WhackMole.scene", [](World& w) {
                        kit::mainCamera(w, {0.4f, 0.8f, 0.4f, 1});
                        kit::eventSystem(w);
                        auto words = bundles().findAsset("WhackMole/words.txt");
                        // A text without a line end is used whole, because find then returns npos
                        // and substr takes everything.
                        std::string first = words ? io::readFile(*words).value_or("?") : "?";
                        w.create(first.substr(0, first.find('\n')));
                        shell::addInGameNavigation(w);
                      }});
}

TEST(ContentBundle, FirstTapDownloadsWithProgressThenTheNextStartReloadsSilently) {
  declareWhackMole();
  // Made once and shared by both starts below: what the first one saves here is what the second
  // one has to work from.
  std::string dir = shelltest::freshDataDir("bundle-e2e");
  shelltest::LoopbackServer server;
  // The last argument sends the archive in spaced pieces, which leaves time to see the pop-up and
  // percentages below 100.
  server.put("/content.zip", *fs::readFile(SHELL_TEST_BUNDLE_ZIP), true);
  auto configure = [&] {
    settings().set("bundle.address", server.url("/content.zip"));
    web::setInternetReachable(true);
  };
  {
    auto h = shelltest::startAppWith(dir, configure);
    ASSERT_TRUE(tapWhackMoleFromTheMainMenu(*h));
    LoadAsseteBundle* lab = LoadAsseteBundle::instance;
    ASSERT_TRUE(pumpUntil(*h, [&] { return lab->downloadProgressPopUp->activeSelf(); }));
    // A second tap while the download runs shows the pop-up again but fetches nothing more.
    lab->DownloadAddressableScenes(true);
    std::vector<std::string> shown;
    // The condition also records: each poll stores the text if it differs from the last one
    // stored, and the wait ends when the pop-up closes.
    ASSERT_TRUE(pumpUntil(*h, [&] {
      const std::string& t = lab->progressText->text;
      if (shown.empty() || shown.back() != t) shown.push_back(t);
      return !lab->downloadProgressPopUp->activeSelf();
    }));
    // This may repeat the last stored text, so three entries prove at least two different ones,
    // and the loop below accepts equal neighbours.
    shown.push_back(lab->progressText->text);
    ASSERT_GE(shown.size(), 3u);
    int last = -1;
    for (const std::string& t : shown) {
      ASSERT_EQ(t.rfind("Downloading...  ", 0), 0u) << t;
      ASSERT_EQ(t.back(), '%') << t;
      // The prefix checked above is 16 characters long, and stoi stops at the percent sign:
      // "Downloading...  42%" gives 42.
      int pct = std::stoi(t.substr(16));
      EXPECT_GE(pct, last) << "the percentage only rises";
      last = pct;
    }
    EXPECT_LT(std::stoi(shown.front().substr(16)), 100);
    EXPECT_EQ(last, 100);
    // Still one request, although the download was asked for twice.
    EXPECT_EQ(server.hits("/content.zip"), 1);
    EXPECT_EQ(bundles().loaded().size(), 1u);
    EXPECT_TRUE(lab->dontDownloadSceneAgain);
    EXPECT_TRUE(DataHelper::Load().hasAsseteBundelDownloded);
    h->seconds(2);
    EXPECT_EQ(h->world().activeSceneName(), "FungameMenu") << "nothing loads the game by itself";
  }
  // With the server stopped, the second start can get the bundle only from the data folder. The
  // first app has already been destroyed at the end of its block, so the two never share the
  // folder or the singletons at the same time.
  server.stop();
  {
    auto h = shelltest::startAppWith(dir, configure);
    LoadAsseteBundle* lab = nullptr;
    // The instance is looked up again on each poll, since it may still be null while the app
    // starts.
    ASSERT_TRUE(pumpUntil(*h, [&] {
      lab = LoadAsseteBundle::instance;
      return lab && lab->dontDownloadSceneAgain;
    }));
    EXPECT_FALSE(lab->downloadProgressPopUp->activeSelf());
    EXPECT_FALSE(lab->noInternet->activeSelf());
    ASSERT_TRUE(tapWhackMoleFromTheMainMenu(*h));
    ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, "WhackMole"); }, 400));
    EXPECT_FALSE(lab->downloadProgressPopUp->activeSelf());
    EXPECT_NE(h->find("mole"), nullptr);
    EXPECT_NE(h->find("MenuButton"), nullptr) << "the game scene carries the navigation";
    EXPECT_FALSE(h->log().contains("Exception", LogLevel::Error)) << h->logText();
  }
}

TEST(ContentBundle, WithoutAConnectionTheNoInternetPanelShowsAndTheFlagStaysOff) {
  std::string dir = shelltest::freshDataDir("bundle-offline");
  auto h = shelltest::startAppWith(dir, [] {
    settings().set("bundle.address", "http://127.0.0.1:9/content.zip");
    web::setInternetReachable(false);
  });
  ASSERT_TRUE(tapWhackMoleFromTheMainMenu(*h));
  LoadAsseteBundle* lab = LoadAsseteBundle::instance;
  // Waits for the loading to end as well as for the panel, so the checks below see the final state
  // and not one halfway through the failure.
  ASSERT_TRUE(pumpUntil(*h, [&] { return lab->noInternet->activeSelf() && !lab->isLoading(); }));
  EXPECT_FALSE(lab->downloadProgressPopUp->activeSelf());
  EXPECT_GE(h->errorCount(), 1u) << "the failed request is logged";
  EXPECT_FALSE(DataHelper::Load().hasAsseteBundelDownloded);
  EXPECT_EQ(h->world().activeSceneName(), "FungameMenu");
  // Drops the forced answer, which is not tied to this test's app and would otherwise carry over
  // into later tests.
  web::setInternetReachable(std::nullopt);
}

// A download that stops moving fails within the time-out and ends on the no-internet panel; one
// that is slow but steady goes on (the whole transfer takes longer than the time-out).
TEST(ContentBundle, AStalledDownloadShowsTheNoInternetPanelAndASlowOneFinishes) {
  // Declared here as well, so that this test also works when it is run alone.
  declareWhackMole();
  shelltest::LoopbackServer server;
  server.put("/content.zip", *fs::readFile(SHELL_TEST_BUNDLE_ZIP), true);  // eight pieces 40 ms apart
  struct Case {
    const char* what;
    std::string path;
    bool succeeds;
  } cases[] = {
      {"stalled", "/stall/64", false},
      {"slow but steady", "/content.zip", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto h = shelltest::startAppWith(shelltest::freshDataDir("bundle-stall"), [&] {
      settings().set("bundle.address", server.url(c.path));
      // Eight pieces 40 ms apart take about 0.28 s, longer than this 0.2 s limit, yet no single
      // gap comes near it. The slow case therefore passes only if the time-out is measured from
      // the last data received and not from the start.
      settings().set("net.timeoutSeconds", "0.2");
      web::setInternetReachable(true);
    });
    ASSERT_TRUE(tapWhackMoleFromTheMainMenu(*h));
    LoadAsseteBundle* lab = LoadAsseteBundle::instance;
    auto started = std::chrono::steady_clock::now();
    // The pop-up has to be seen first: before the download begins isLoading() could be false
    // already, and the next wait would end at once.
    ASSERT_TRUE(pumpUntil(*h, [&] { return lab->downloadProgressPopUp->activeSelf(); }));
    // The limit here is well above the 3 seconds checked below, so a late time-out is reported
    // with its duration.
    ASSERT_TRUE(pumpUntil(*h, [&] { return !lab->isLoading(); }, 10));
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_FALSE(lab->downloadProgressPopUp->activeSelf());
    EXPECT_EQ(lab->noInternet->activeSelf(), !c.succeeds);
    EXPECT_EQ(DataHelper::Load().hasAsseteBundelDownloded, c.succeeds);
    EXPECT_LT(took, 3.0);
    web::setInternetReachable(std::nullopt);
  }
}

// The advert's list and picture on a loopback server.
struct Advert : ::testing::Test {
  // A new server for each test, so hit counts start at zero. Within a test it outlives the apps,
  // and its counts add up over their starts.
  shelltest::LoopbackServer server;
  std::string picture = *fs::readFile(std::string(PLAYROOM_TEST_ASSETS) + "/pictures/advert_test_picture.png");

  std::unique_ptr<test::Harness> start(const std::string& dir) {
    return shelltest::startAppWith(dir, [&] {
      settings().set("inHouseAds.folder", server.url("/ads/"));
      web::setInternetReachable(true);
    });
  }
  // Runs even when a failed ASSERT has left the test body early, so the forced answer does not
  // reach the next test.
  void TearDown() override { web::setInternetReachable(std::nullopt); }
};

TEST_F(Advert, ListAndPictureAreFetchedCachedAndShownFromTheThirdVisit) {
  // The fields are number, file id and link, separated by semicolons. The picture is then asked
  // for in the same folder, under the id with ".png" added.
  server.put("/ads/android_marindel.txt", "3;org.example.unicorn;https://store.example.invalid/unicorn\n");
  server.put("/ads/org.example.unicorn.png", picture);
  std::string dir = shelltest::freshDataDir("advert");
  auto h = start(dir);
  ASSERT_TRUE(pumpUntil(*h, [&] { return GameManager::instance && GameManager::instance->isInHouseAdReady; }));
  GameManager* gm = GameManager::instance;
  EXPECT_EQ(gm->gameData.inHouseAdNumber, 3);
  EXPECT_EQ(gm->gameData.inHouseFileId, "org.example.unicorn");
  EXPECT_EQ(gm->gameData.inHouseAdURL, "https://store.example.invalid/unicorn") << "the closing line end is no part of it";
  EXPECT_EQ(io::readFile(dir + "/org.example.unicorn.png"), picture);
  ASSERT_TRUE(gm->inhouseAds->adImage);
  EXPECT_EQ(gm->inhouseAds->adImage->width(), 640);
  EXPECT_EQ(h->find("LoadImageManager"), nullptr) << "the loader goes once done";

  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, "MainMenu"); }));
  // Both canvases are closed first, so whichever is active afterwards was opened by this visit. gm
  // is used across these loads, so the manager has to outlive the menu scene.
  auto visit = [&] {
    gm->rateusCanvas->setActive(false);
    gm->inhouseAdsCanvas->setActive(false);
    h->world().loadScene("MainMenu");
    h->step(2);
  };
  EXPECT_FALSE(gm->inhouseAdsCanvas->activeSelf()) << "first visit";
  visit();
  EXPECT_TRUE(gm->rateusCanvas->activeSelf()) << "second visit: rate us";
  EXPECT_FALSE(gm->inhouseAdsCanvas->activeSelf());
  visit();
  ASSERT_TRUE(gm->inhouseAdsCanvas->activeSelf()) << "third visit: the advert";
  EXPECT_FALSE(gm->inhouseAdsNeverBtn->activeSelf());
  auto* shown = h->find("AdImage")->get<Image>();
  ASSERT_TRUE(shown->sprite);
  EXPECT_EQ(shown->sprite->texture(), gm->inhouseAds->adImage);
  gm->RateUsNeverClick();
  // The visit above was the advert's first showing, so the count goes on from 2. The "never"
  // button must stay hidden for showings 2 and 3 and appear at 4.
  for (int showing = 2; showing <= 4; ++showing) {
    visit();
    ASSERT_TRUE(gm->inhouseAdsCanvas->activeSelf());
    EXPECT_EQ(gm->inhouseAdsNeverBtn->activeSelf(), showing >= 4) << "showing " << showing;
  }
  // A tap on the picture (press-and-hold off) opens the advert's link.
  gm->gameData.isLongPress = false;
  // Empties the record of opened links, so that the single entry expected below can come only from
  // this tap.
  app::clearOpenedLinks();
  shelltest::tap(*h, "AdImage");
  ASSERT_EQ(app::openedLinks().size(), 1u);
  EXPECT_EQ(app::openedLinks()[0], "https://store.example.invalid/unicorn");
  EXPECT_TRUE(gm->gameData.isInHouseAdClicked);
  // One request in all: the later visits showed the picture without fetching it again.
  EXPECT_EQ(server.hits("/ads/org.example.unicorn.png"), 1);
}

TEST_F(Advert, AnErrorReplyOrAPictureThatDoesNotDecodeLeavesItNotReadyAndNothingCached) {
  server.put("/ads/android_marindel.txt", "4;org.example.missing");
  server.put("/ads/other.txt", "");
  std::string dir = shelltest::freshDataDir("advert-404");
  {
    auto h = start(dir);
    // A hit shows only that the request has arrived. The app still has to handle the reply, so the
    // test runs on for a while before it checks that nothing came of it.
    ASSERT_TRUE(pumpUntil(*h, [&] { return server.hits("/ads/org.example.missing.png") == 1; }));
    h->step(30);
    // A condition that is never true turns pumpUntil into a plain wait, and its false result is
    // expected and ignored.
    pumpUntil(*h, [] { return false; }, 0.3);
    EXPECT_FALSE(GameManager::instance->isInHouseAdReady);
    EXPECT_FALSE(GameManager::instance->inhouseAds->adImage);
    EXPECT_FALSE(io::exists(dir + "/org.example.missing.png"));
  }
  server.put("/ads/org.example.missing.png", "<html>a page, not a picture</html>");
  {
    auto h = start(dir);  // timesPlayed is odd: the stored advert is reused
    // The count goes on from the first start, so 2 means one new request: the error reply left no
    // cached picture to use instead.
    ASSERT_TRUE(pumpUntil(*h, [&] { return server.hits("/ads/org.example.missing.png") == 2; }));
    pumpUntil(*h, [] { return false; }, 0.3);
    EXPECT_FALSE(GameManager::instance->isInHouseAdReady);
    EXPECT_FALSE(io::exists(dir + "/org.example.missing.png"));
  }
}

// Pictures the decoder must never see, or too large to take: the app goes on without the advert
// and caches nothing.
TEST_F(Advert, HostilePicturesLeaveItNotReadyAndNothingCached) {
  // A maximum value of 65535 makes each PGM sample two bytes wide. The explicit 13 is the length
  // of the header.
  std::string pgm = std::string("P5\n3 1\n65535\n", 13) + std::string(12, '\xff');
  // The explicit length is needed because the header contains zero bytes, at which a plain C
  // string would end. At four bytes a pixel the claimed size would take 1 GiB to decode, from a
  // file of 93 bytes.
  std::string hugePng = std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x40\x00\x00\x00\x40\x00\x08\x06\x00\x00\x00", 29) +
                        std::string(64, '\0');
  // Each case has its own reason to be refused: the sample format, the claimed dimensions and the
  // plain file size. The last is the good picture with 17 MiB of zeros behind it, so its start
  // looks entirely valid.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"16-bit PGM", pgm},
      {"PNG claiming 16384 x 16384", hugePng},
      {"PNG past the size limit", picture + std::string(17 << 20, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server.put("/ads/android_marindel.txt", "5;org.example.hostile");
    server.put("/ads/org.example.hostile.png", c.bytes);
    std::string dir = shelltest::freshDataDir("advert-hostile");
    auto h = start(dir);
    // Hits from the earlier cases are still counted, so the wait is for one more than this and not
    // for a fixed number.
    int before = server.hits("/ads/org.example.hostile.png");
    ASSERT_TRUE(pumpUntil(*h, [&] { return server.hits("/ads/org.example.hostile.png") > before; }));
    pumpUntil(*h, [] { return false; }, 0.5);
    EXPECT_FALSE(GameManager::instance->isInHouseAdReady);
    EXPECT_FALSE(GameManager::instance->inhouseAds->adImage);
    EXPECT_FALSE(io::exists(dir + "/org.example.hostile.png"));
    h->step(10);
  }
}

TEST_F(Advert, ListTexts) {
  // A list without a usable link falls back to a market link built from the id. A refused list
  // leaves the number at 0 and both texts empty, so no part of it is kept. An empty last field
  // means that no message is checked.
  struct Case {
    const char* what;
    const char* list;
    int number;
    const char* id;
    const char* link;
    const char* logged;
  } cases[] = {
      {"no link", "7;org.example.seven", 7, "org.example.seven", "market://details?id=org.example.seven", ""},
      {"empty link", "7;org.example.seven;", 7, "org.example.seven", "market://details?id=org.example.seven", ""},
      {"line end after the id", "7;org.example.seven\r\n", 7, "org.example.seven",
       "market://details?id=org.example.seven", ""},
      {"extra fields", "7;org.example.seven;https://a.example.invalid/x;junk", 7, "org.example.seven",
       "https://a.example.invalid/x", ""},
      {"not a number", "seven;org.example.seven", 0, "", "",
       "Either Text file is not present or Data is not correct in the file "},
      {"number out of range", "99999999999;org.example.big", 0, "", "",
       "Either Text file is not present or Data is not correct in the file "},
      {"one field", "7", 0, "", "", ""},
      {"id that walks out of the folder", "7;../../x", 0, "", "",
       "Either Text file is not present or Data is not correct in the file "},
  };
  for (const auto& c : cases) {
    server.put("/ads/android_marindel.txt", c.list);
    std::string dir = shelltest::freshDataDir("advert-list");
    auto h = start(dir);
    int before = server.hits("/ads/android_marindel.txt");
    (void)before;
    // Ends early once a number has been stored. For the refused lists it is meant to run its full
    // time, so the result is not checked.
    pumpUntil(*h, [&] { return GameManager::instance && GameManager::instance->gameData.inHouseAdNumber != 0; }, 1.0);
    GameData& d = GameManager::instance->gameData;
    EXPECT_EQ(d.inHouseAdNumber, c.number) << c.what;
    EXPECT_EQ(d.inHouseFileId, c.id) << c.what;
    EXPECT_EQ(d.inHouseAdURL, c.link) << c.what;
    if (*c.logged) {
      EXPECT_TRUE(h->logged(c.logged)) << c.what;
    }
    EXPECT_FALSE(io::exists(dir + "/x.png")) << c.what;
  }
}

TEST_F(Advert, TheAdvertsLinkGoesThroughTheLinkAllowList) {
  server.put("/ads/android_marindel.txt", "9;org.example.nine;file:///etc/passwd");
  server.put("/ads/org.example.nine.png", picture);
  auto h = start(shelltest::freshDataDir("advert-link"));
  ASSERT_TRUE(pumpUntil(*h, [&] { return GameManager::instance->isInHouseAdReady; }));
  app::clearOpenedLinks();
  // Calls the click handler directly, without the picture being on show. The file: link must not
  // be opened, but the click still counts as one.
  GameManager::instance->InHouseAdClick();
  EXPECT_TRUE(app::openedLinks().empty());
  EXPECT_TRUE(GameManager::instance->gameData.isInHouseAdClicked);
}

TEST_F(Advert, TheSameNumberKeepsTheStoredAdvertAndAnOddStartUsesTheCacheWithoutTheWeb) {
  std::string dir = shelltest::freshDataDir("advert-same");
  {
    // This engine exists only so that Save writes into the test's folder. It is gone by the end of
    // the block, before the app starts with the same folder.
    Engine e([&] {
      EngineConfig cfg;
      cfg.persistentDataPath = dir;
      return cfg;
    }());
    GameData d;
    d.inHouseAdNumber = 5;
    d.inHouseFileId = "org.example.five";
    d.inHouseAdURL = "https://store.example.invalid/five";
    d.isInHouseAdClicked = false;
    d.timesPlayed = 2;
    ASSERT_TRUE(DataHelper::Save(d));
    ASSERT_TRUE(io::writeFile(dir + "/org.example.five.png", picture));
  }
  // The number matches the stored one while the id and link differ, so any field copied from this
  // list would show up in the checks below.
  server.put("/ads/android_marindel.txt", "5;org.example.other;https://store.example.invalid/other");
  {
    auto h = start(dir);  // timesPlayed 2: even, so the list is read
    ASSERT_TRUE(pumpUntil(*h, [&] { return GameManager::instance->isInHouseAdReady; }));
    EXPECT_EQ(GameManager::instance->gameData.inHouseFileId, "org.example.five");
    EXPECT_EQ(GameManager::instance->gameData.inHouseAdURL, "https://store.example.invalid/five");
    ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, "MainMenu"); }));
    h->step(2);  // the menu counts this start: 3
    EXPECT_EQ(server.hits("/ads/android_marindel.txt"), 1);
    EXPECT_EQ(DataHelper::Load().timesPlayed, 3);
  }
  {
    auto h = start(dir);  // timesPlayed 3: odd, the stored advert and its cached picture
    ASSERT_TRUE(pumpUntil(*h, [&] { return GameManager::instance->isInHouseAdReady; }));
  }
  // Still the one request from the even start, so the odd start did not read the list.
  EXPECT_EQ(server.hits("/ads/android_marindel.txt"), 1);
  // Neither start asked for the picture: both used the file written during the preparation.
  EXPECT_EQ(server.hits("/ads/org.example.five.png"), 0);
}

}  // namespace
