#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/io/ads.h"
#include "platform/io/analytics.h"
#include "platform/io/files.h"
#include "platform/io/settings.h"
#include "platform/io/share.h"
#include "test_support.h"

using nlohmann::json;
using pf::sdk::Ads;
using pf::sdk::Analytics;

namespace {
// A file that cannot be read gives an empty list, so the caller's size check fails cleanly; a line
// that is not JSON makes parse throw, which fails the test as well.
std::vector<json> jsonLines(const std::string& path) {
  std::vector<json> out;
  std::istringstream in(pf::io::readFile(path).value_or(""));
  for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
  return out;
}

// Compares the whole text of a call, unit name included, but says nothing about order or how often
// it was made.
bool recorded(const std::string& call) {
  for (const auto& c : Ads::get().calls())
    if (c == call) return true;
  return false;
}
}  // namespace

TEST(Analytics, EventsAreAppendedAsJsonLines) {
  pf::test::Harness h{1, iotest::configFor()};
  auto& a = Analytics::get();
  a.logEvent("User_share");
  h.seconds(0.5);
  a.logScreenView("MainMenu");
  a.logAdImpression("USD", 1.5);
  auto lines = jsonLines(a.logPath());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], json::parse(R"({"time":0.0,"name":"User_share","params":{}})"));
  EXPECT_EQ(lines[1]["name"], "screen_view");
  EXPECT_EQ(lines[1]["params"], json::parse(R"({"screen_name":"MainMenu"})"));
  // The first event is stamped 0.0 and half a second of harness time follows, so the second lies
  // near 0.5; the looser bound leaves room for how steps add up.
  EXPECT_GT(lines[1]["time"].get<double>(), 0.4);
  EXPECT_EQ(lines[2]["name"], "ad_impression");
  EXPECT_EQ(lines[2]["params"], json::parse(R"({"currency":"USD","value":1.5})"));
}

TEST(Analytics, DependencyCheckAndPushAnswerLaterOnTheMainThread) {
  pf::test::Harness h{1, iotest::configFor()};
  auto& a = Analytics::get();
  std::vector<std::string> got;
  auto mainThread = std::this_thread::get_id();
  a.checkAndFixDependencies([&](pf::sdk::DependencyStatus s) {
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    got.push_back(std::string("status ") + std::to_string(static_cast<int>(s)) + " " + pf::sdk::toString(s));
  });
  a.onTokenReceived([&](const std::string& t) { got.push_back("token " + t); });
  a.onMessageReceived([&](const pf::sdk::PushMessage& m) { got.push_back("message from " + m.from); });
  a.deliverMessage({"promo-sender", "hello"});
  // The check, the token and the message have all been asked for by now, yet nothing may run
  // inside those calls. One step then delivers all three in the order they were made.
  EXPECT_TRUE(got.empty());
  h.step();
  EXPECT_EQ(got, (std::vector<std::string>{"status 0 Available", "token stand-in-push-token", "message from promo-sender"}));

  // The status is read from the settings when a check is made, so changing it after the first
  // check alters the second answer.
  pf::settings().set("analytics.dependencyStatus", "7");
  a.checkAndFixDependencies([&](pf::sdk::DependencyStatus s) { got.push_back(pf::sdk::toString(s)); });
  h.step();
  EXPECT_EQ(got.back(), "UnavailableOther");
}

TEST(Analytics, UncaughtErrorsReportedAsFatalWhenAsked) {
  pf::test::Harness h{1, iotest::configFor()};
  auto& a = Analytics::get();
  a.setReportUncaughtErrorsAsFatal(true);
  a.reportUncaughtError("NullReference");
  auto lines = jsonLines(a.logPath());
  ASSERT_EQ(lines.size(), 1u);
  // Stored as the number 1: a JSON true would not compare equal to it.
  EXPECT_EQ(lines[0]["params"]["fatal"], 1);
}

TEST(Adverts, ConsentUpdateErrorStopsTheFlow) {
  pf::test::Harness h{1, iotest::configFor()};
  auto& ads = Ads::get();
  ads.setConsentUpdateError("Consent server unreachable");
  // Starts with a text no answer would carry, so a callback that has not run differs from one that
  // reports an empty error, which means success.
  std::string error = "unanswered";
  ads.requestConsentInfoUpdate([&](const std::string& e) { error = e; });
  EXPECT_EQ(error, "unanswered");
  h.step();
  EXPECT_EQ(error, "Consent server unreachable");
  EXPECT_FALSE(ads.canRequestAds());
  std::string formError;
  ads.loadAndShowConsentFormIfRequired([&](const std::string& e) { formError = e; });
  h.step();
  // After a failed update the form request still answers, with an error, so a caller waiting on it
  // is not left hanging.
  EXPECT_FALSE(formError.empty());
  EXPECT_TRUE(recorded("consent.update"));
}

TEST(Adverts, ConsentInitialiseInterstitialShowAndClose) {
  pf::test::Harness h{1, iotest::configFor()};
  auto& ads = Ads::get();
  std::vector<std::string> seen;
  // Each callback starts the next request, so consent, form and initialising happen strictly in
  // turn. The lambdas hold references to locals, which is sound because the steps that run them
  // happen inside this test.
  ads.requestConsentInfoUpdate([&](const std::string& e) {
    seen.push_back("update '" + e + "'");
    ads.loadAndShowConsentFormIfRequired([&](const std::string& fe) {
      seen.push_back("form '" + fe + "'");
      if (ads.canRequestAds()) ads.initialize([&] { seen.push_back("initialised"); });
    });
  });
  // Three chained answers may need a step each; four leaves one to spare.
  h.step(4);
  EXPECT_EQ(seen, (std::vector<std::string>{"update ''", "form ''", "initialised"}));
  EXPECT_TRUE(recorded("consent.form shown"));
  EXPECT_EQ(ads.consentStatus(), pf::sdk::ConsentStatus::Obtained);

  std::string unit = ads.unitId(pf::sdk::AdFormat::Interstitial, true);
  EXPECT_EQ(unit, "test-interstitial-unit");
  std::shared_ptr<pf::sdk::InterstitialAd> ad;
  ads.loadInterstitial(unit, [&](std::shared_ptr<pf::sdk::InterstitialAd> a, const std::string& e) {
    EXPECT_TRUE(e.empty());
    ad = a;
  });
  h.step();
  ASSERT_TRUE(ad);
  EXPECT_TRUE(ad->canShowAd());
  std::vector<std::string> events;
  // Handlers go on before show(), so neither the paid nor the closed event can be missed. The
  // value is in millionths: 1500 is 0.0015 USD.
  ad->onPaid = [&](const pf::sdk::AdValue& v) { events.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode); };
  ad->onClosed = [&] { events.push_back("closed"); };
  ad->show();
  EXPECT_TRUE(ad->showing());
  EXPECT_EQ(ads.showingInterstitial(), ad);
  EXPECT_FALSE(ad->canShowAd());
  ad->destroy();  // the next load releases it; it stays on the screen
  EXPECT_TRUE(ad->showing());
  h.step();
  pf::Rect close = ad->closeButtonRect(1280, 720);
  EXPECT_GT(close.x, 1100);
  // Closing comes after destroy(), and the closed event must still arrive, since the app may be
  // waiting for it before going on.
  ad->close();
  h.step();
  EXPECT_EQ(events, (std::vector<std::string>{"paid 1500 USD", "closed"}));
  EXPECT_FALSE(ads.showingInterstitial());
  EXPECT_TRUE(recorded("interstitial.show test-interstitial-unit"));
  EXPECT_TRUE(recorded("interstitial.close test-interstitial-unit"));
}

TEST(Adverts, InterstitialClosesByItselfAfterTheSetTime) {
  pf::test::Harness h{1, iotest::configFor()};
  auto& ads = Ads::get();
  pf::settings().set("ads.autoCloseSeconds", "2");
  std::shared_ptr<pf::sdk::InterstitialAd> ad;
  ads.loadInterstitial("test-i", [&](auto a, const std::string&) { ad = a; });
  h.step();
  bool closed = false;
  ad->onClosed = [&] { closed = true; };
  ad->show();
  // 1.5 seconds is short of the 2 set above; the further 1.0 makes 2.5 and passes it.
  h.seconds(1.5);
  EXPECT_TRUE(ad->showing());
  h.seconds(1.0);
  EXPECT_FALSE(ad->showing());
  EXPECT_TRUE(closed);
}

TEST(Adverts, LoadFailuresAnswerWithAnError) {
  pf::test::Harness h{1, iotest::configFor()};
  auto& ads = Ads::get();
  std::string error;
  // Starts true so that a callback that never runs fails the check below.
  bool gotAd = true;
  ads.loadInterstitial("", [&](auto a, const std::string& e) {
    gotAd = a != nullptr;
    error = e;
  });
  h.step();
  EXPECT_FALSE(gotAd);
  EXPECT_EQ(error, "No advert unit identifier");
  // The same error serves banner loads, and it has to be set before load() to take effect here.
  // The text reaches onFailed unchanged.
  ads.setLoadError("No fill");
  auto banner = ads.createBanner("test-banner-unit");
  std::string bannerError;
  banner->onFailed = [&](const std::string& e) { bannerError = e; };
  banner->load();
  h.step();
  EXPECT_EQ(banner->state(), pf::sdk::BannerView::State::Failed);
  EXPECT_EQ(bannerError, "No fill");
}

TEST(Adverts, BannerAtTheBottomWithPlaceholderAndPaidEvent) {
  pf::test::Harness h{1, iotest::configFor()};
  auto& ads = Ads::get();
  auto banner = ads.createBanner(ads.unitId(pf::sdk::AdFormat::Banner, true));
  int paid = 0;
  banner->onPaid = [&](const pf::sdk::AdValue&) { ++paid; };
  banner->load();
  banner->show();  // shown once it has loaded
  EXPECT_FALSE(banner->visible());
  h.step(2);
  EXPECT_TRUE(banner->visible());
  EXPECT_EQ(paid, 1);
  pf::Rect r = banner->rect(1280, 720);
  // Full width and 50 high, resting on the bottom edge: 720 - 50 = 670.
  EXPECT_EQ(r, (pf::Rect{0, 670, 1280, 50}));
  EXPECT_EQ(banner->label(), "Test advert placeholder");
  banner->hide();
  EXPECT_FALSE(banner->visible());
  banner->show();
  // Gives a second paid event the chance to arrive before the count is checked again.
  h.step();
  EXPECT_EQ(paid, 1);  // one impression per load
  EXPECT_EQ(ads.banners().size(), 1u);
  banner->destroy();
  // The banner leaves the list at once, with no step in between.
  EXPECT_TRUE(ads.banners().empty());
  EXPECT_TRUE(recorded("banner.create test-banner-unit"));
}

TEST(Adverts, FormWaitsForItsPresenter) {
  pf::test::Harness h{1, iotest::configFor()};
  auto& ads = Ads::get();
  // With a presenter the form stays up until answerConsentForm is called. Without one, as in the
  // consent flow test above, it is shown and answered with no help.
  ads.setConsentFormPresenter(true);
  ads.requestConsentInfoUpdate([](const std::string&) {});
  h.step();
  bool dismissed = false;
  ads.loadAndShowConsentFormIfRequired([&](const std::string&) { dismissed = true; });
  // Several steps pass, to show that the form is really waiting and not just slow.
  h.step(3);
  EXPECT_TRUE(ads.consentFormShowing());
  EXPECT_FALSE(dismissed);
  ads.answerConsentForm(false);
  h.step();
  // Refusing also dismisses the form, so the callback alone does not mean consent; canRequestAds
  // has to be asked.
  EXPECT_TRUE(dismissed);
  EXPECT_FALSE(ads.canRequestAds());
}

TEST(Adverts, AConsentAnswerStandsInALaterRun) {
  // Declared outside the loop: the harness is rebuilt for each run while the data folder stays, as
  // when the app is closed and started again.
  iotest::TempDir dir;
  for (int run = 0; run < 2; ++run) {
    pf::test::Harness h{1, iotest::configFor(dir.path)};
    auto& ads = Ads::get();
    ads.setConsentFormPresenter(true);
    ads.requestConsentInfoUpdate([](const std::string&) {});
    h.step();
    ads.loadAndShowConsentFormIfRequired([](const std::string&) {});
    h.step();
    if (run == 0) {
      // The first run must really show the form, or its absence in the second would prove nothing.
      ASSERT_TRUE(ads.consentFormShowing());
      ads.answerConsentForm(true);
      h.step();
    } else {
      EXPECT_FALSE(ads.consentFormShowing()) << "the earlier answer stands";
      EXPECT_EQ(ads.consentStatus(), pf::sdk::ConsentStatus::Obtained);
    }
  }
}

TEST(Share, EachShareIsARecordInTheOutbox) {
  pf::test::Harness h{1, iotest::configFor()};
  auto& sheet = pf::sdk::ShareSheet::get();
  std::string picture = pf::io::persistentDataPath() + "/GalleryImage/p.png";
  ASSERT_TRUE(pf::io::writeFile(picture, "png"));
  std::vector<std::string> answers;
  // toString is found through the namespace of its argument. A refused share names no app, which
  // leaves the trailing space in "NotShared " below.
  auto note = [&](pf::sdk::ShareResult r, const std::string& app) { answers.push_back(std::string(toString(r)) + " " + app); };
  sheet.share({"MARINDEL FOR KIDS", "TRY THIS", "market://details?id=x", {}}, note);
  sheet.share({"S", "T", "U", {picture}}, note);
  sheet.share({"S", "T", "U", {picture + ".missing"}}, note);
  EXPECT_TRUE(answers.empty());
  h.step();
  EXPECT_EQ(answers, (std::vector<std::string>{"Shared share-outbox", "Shared share-outbox", "NotShared "}));
  // Three shares but two records: the one whose file is missing writes nothing to the outbox.
  EXPECT_EQ(pf::io::listFolder(sheet.outboxFolder()), (std::vector<std::string>{"share-0001.json", "share-0002.json"}));
  json first = json::parse(*pf::io::readFile(sheet.outboxFolder() + "/share-0001.json"));
  EXPECT_EQ(first["subject"], "MARINDEL FOR KIDS");
  EXPECT_EQ(first["text"], "TRY THIS");
  EXPECT_EQ(first["url"], "market://details?id=x");
  EXPECT_TRUE(first["files"].empty());
  json second = json::parse(*pf::io::readFile(sheet.outboxFolder() + "/share-0002.json"));
  // The record holds the path as it was given, not the picture's bytes.
  EXPECT_EQ(second["files"], json::array({picture}));
}
