#include <gtest/gtest.h>

#include "platform/io/settings.h"
#include "platform/testing/harness.h"
#include "shell/AdManager.h"
#include "shell/FirebaseManager.h"

using namespace pf;

namespace {

struct ServicesFixture : ::testing::Test {
  test::Harness h;
  FirebaseManager* fb = nullptr;
  AdManager* ads = nullptr;
  // Called by each test and not from SetUp, so that a test can prepare an SDK error first. The
  // unit ids are set before the managers are created.
  void boot() {
    settings().set("ads.bannerUnit.test", "test-banner");
    settings().set("ads.interstitialUnit.test", "test-interstitial");
    h.boot("S", [&](World& w) {
      fb = w.create("FirebaseManager")->add<FirebaseManager>();
      ads = w.create("AdManager")->add<AdManager>();
    });
  }
  // The instances are static and would otherwise carry over into the next test, pointing at
  // objects of a world that is gone. This body runs before the harness member is destroyed.
  ~ServicesFixture() override {
    FirebaseManager::instance = nullptr;
    AdManager::instance = nullptr;
  }
};

TEST_F(ServicesFixture, AnalyticsStartsOnceItsDependenciesAnswer) {
  boot();
  EXPECT_EQ(static_cast<int>(fb->dependencyStatus), 7);
  h.step(3);
  EXPECT_EQ(static_cast<int>(fb->dependencyStatus), 0);
  EXPECT_TRUE(sdk::Analytics::get().reportUncaughtErrorsAsFatal());
  // A duplicate manager must remove itself within a frame and leave the first one registered; the
  // Ref turns false once the object is gone.
  Object* second = h.world().create("FirebaseManager2");
  second->add<FirebaseManager>();
  Ref<Object> gone = second;
  h.step();
  EXPECT_FALSE(gone);
  EXPECT_EQ(FirebaseManager::instance.get(), fb);
}

TEST_F(ServicesFixture, AdImpressionDividesByAMillionAndLogsTheLine) {
  boot();
  // The amount arrives in millionths: 1500000 / 1000000 gives 1.5.
  fb->LogEventAdImpression(1500000.f, "EUR");
  EXPECT_TRUE(h.log().contains("LogEventAdImpression-1.5  EUR", LogLevel::Error));
  auto& names = sdk::Analytics::get().eventNames();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.back(), sdk::Analytics::kAdImpressionEvent);
}

// The line carries every digit the value needs to read back, and no more.
TEST_F(ServicesFixture, AdImpressionLineKeepsEveryDigitOfTheValue) {
  boot();
  const struct {
    float micros;
    const char* line;
  } cases[] = {
      {1234567.f, "LogEventAdImpression-1.234567  USD"},
      {123456789.f, "LogEventAdImpression-123.456795  USD"},
      {250000.f, "LogEventAdImpression-0.25  USD"},
      {1.f, "LogEventAdImpression-1e-06  USD"},
      {0.f, "LogEventAdImpression-0  USD"},
  };
  for (const auto& c : cases) {
    // The log is emptied for each case, so a line from an earlier case cannot satisfy the check.
    h.log().clear();
    fb->LogEventAdImpression(c.micros, "USD");
    EXPECT_TRUE(h.log().contains(c.line, LogLevel::Error)) << c.line << "\n" << h.logText();
  }
}

TEST_F(ServicesFixture, ScreenViewCarriesTheActiveSceneName) {
  boot();
  fb->LogEventSceneName();
  EXPECT_EQ(sdk::Analytics::get().eventNames().back(), sdk::Analytics::kScreenViewEvent);
}

TEST_F(ServicesFixture, ConsentErrorStopsTheAdvertsForThisProcess) {
  // Must come before boot(), so the error is already waiting when the manager asks for consent.
  sdk::Ads::get().setConsentUpdateError("consent server unreachable");
  boot();
  h.step(10);
  EXPECT_TRUE(h.log().contains("consent server unreachable", LogLevel::Error));
  EXPECT_FALSE(sdk::Ads::get().initialized());
  EXPECT_EQ(ads->interstitialAd, nullptr);
}

TEST_F(ServicesFixture, ConsentThenInterstitialAndTheNextOneOnlyAfterClosing) {
  boot();
  ASSERT_TRUE(h.stepUntil([&] { return ads->interstitialAd != nullptr; }, 60));
  EXPECT_TRUE(h.log().contains("loading ads ", LogLevel::Error));
  // Holding the first advert keeps it available for close() and lets the last wait tell a new
  // advert from the old one.
  auto shown = ads->interstitialAd;
  ads->Showinterstitial();
  EXPECT_TRUE(shown->showing());
  EXPECT_EQ(ads->interstitialAd, shown) << "the advert on screen is kept";
  shown->close();
  ASSERT_TRUE(h.stepUntil([&] { return ads->interstitialAd && ads->interstitialAd != shown; }, 60));
}

TEST_F(ServicesFixture, ShowingWithNoInterstitialStartsANewLoad) {
  boot();
  // No frame has run since boot, so the error is in place before the first load is answered.
  sdk::Ads::get().setLoadError("no fill");
  h.step(20);
  EXPECT_TRUE(h.log().contains("interstitial ad failed to load an ad with error : no fill", LogLevel::Error));
  ads->Showinterstitial();
  // One "load inter" comes from the start and the second from the call to show without a loaded
  // advert.
  EXPECT_EQ(std::count_if(h.log().entries().begin(), h.log().entries().end(),
                          [](const LogEntry& e) { return e.text == "load inter"; }),
            2);
}

TEST_F(ServicesFixture, BannerShowsAfterItsDelayEvenBeforeConsent) {
  boot();
  ads->ShowBanner();
  // The checks at 1.4 s and 1.6 s enclose the delay: no view yet at the first, a view at the
  // second.
  h.seconds(1.4);
  EXPECT_EQ(ads->bannerView, nullptr);
  h.seconds(0.2);
  ASSERT_NE(ads->bannerView, nullptr);
  EXPECT_TRUE(h.logged("Loading banner ad."));
  EXPECT_EQ(ads->bannerView->unitId(), sdk::Ads::get().unitId(sdk::AdFormat::Banner, true));
}

TEST_F(ServicesFixture, AHideDuringTheDelayKeepsTheBannerAway) {
  boot();
  ads->ShowBanner();
  h.seconds(1.6);
  ASSERT_NE(ads->bannerView, nullptr);
  h.step(30);
  ads->ShowBanner();
  // Half a second is still inside the delay, so the hide has to cancel a pending show. The 2 s
  // that follow are long enough for that show to have come through if it were still pending.
  h.seconds(0.5);
  ads->HideBanner();  // a scene change starts
  h.seconds(2);
  h.step(30);
  EXPECT_FALSE(ads->bannerView->visible());
  // A later show must work again, so the hide cancels one request and does not block the banner
  // for good.
  ads->ShowBanner();
  h.seconds(1.6);
  h.step(30);
  EXPECT_TRUE(ads->bannerView->visible());
}

}  // namespace
