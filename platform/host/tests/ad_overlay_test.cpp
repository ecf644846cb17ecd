/*
 * Checks with a simulated finger that an interstitial and the consent dialog keep presses from the
 * app, and by reading pixels that a banner paints the bottom of the screen and not the top. The
 * tests share a scene whose one button counts clicks, so the counter tells whether a tap got past
 * the overlay. Frames are stepped after calls to the advert service, before their results are
 * checked.
 */
#include <gtest/gtest.h>

#include "platform/host/ad_overlay.h"
#include "platform/host/host.h"
#include "platform/input/testing/input_harness.h"
#include "platform/io/ads.h"
#include "platform/render/camera.h"
#include "platform/testing/harness.h"
#include "platform/ui/widgets.h"

using namespace pf;

namespace {

// A full-screen button under everything, counting its clicks.
struct AdScene : ::testing::Test {
  test::Harness h;
  test::PointerDriver finger{h.engine()};
  int clicks = 0;
  AdScene() {
    host::connect(h.engine());
    h.boot("S", [&](World& w) {
      w.create("Camera")->add<Camera>();
      w.create("EventSystem")->add<EventSystem>();
      Object* c = w.create("Canvas");
      c->setLayer("UI");
      ui::rect(*c);
      c->add<Canvas>();
      Object* b = w.create("Button", &c->transform());
      b->setLayer("UI");
      auto& rt = ui::rect(*b);
      // Anchors at opposite corners with no extra size stretch the button over the canvas, so a
      // tap that gets past the overlay is counted.
      rt.setAnchors({0, 0}, {1, 1});
      rt.setSizeDelta({0, 0});
      b->add<Image>();
      b->add<Button>()->onClick.subscribe([this] { ++clicks; });
    });
    h.step();
  }
};

TEST_F(AdScene, AnInterstitialCoversTheAppUntilItsCloseButton) {
  auto& ads = sdk::Ads::get();
  std::shared_ptr<sdk::InterstitialAd> ad;
  ads.loadInterstitial("unit", [&](std::shared_ptr<sdk::InterstitialAd> a, const std::string&) { ad = a; });
  h.step(2);
  ASSERT_TRUE(ad);
  finger.click({200, 200});
  EXPECT_EQ(clicks, 1) << "the button works while nothing covers it";
  ad->show();
  h.step();
  finger.click({200, 200});
  EXPECT_EQ(clicks, 1) << "the advert takes the tap";
  Rect close = ad->closeButtonRect(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  // The close rectangle is measured from the top left and the finger from the bottom left, so y is
  // flipped: a centre 40 below the top is tapped at height minus 40.
  finger.click({close.center().x, static_cast<float>(Screen::height()) - close.center().y});
  EXPECT_FALSE(ad->showing());
  // A total of 2 also proves that the tap on the close button was not counted.
  finger.click({200, 200});
  EXPECT_EQ(clicks, 2);
}

TEST_F(AdScene, TheConsentDialogTakesItsAnswerFromATap) {
  auto& ads = sdk::Ads::get();
  // Keeps the form open for a tap even where connect() did not ask for that, as in a headless run.
  ads.setConsentFormPresenter(true);
  ads.requestConsentInfoUpdate([](const std::string&) {});
  h.step();
  ads.loadAndShowConsentFormIfRequired([](const std::string&) {});
  h.step();
  ASSERT_TRUE(ads.consentFormShowing());
  finger.click({200, 200});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(ads.consentFormShowing());
  finger.click(host::AdOverlay::agreeButton().center());
  EXPECT_FALSE(ads.consentFormShowing());
  EXPECT_EQ(ads.consentStatus(), sdk::ConsentStatus::Obtained);
}

}  // namespace
namespace {
TEST_F(AdScene, AShownBannerIsDrawnAcrossTheBottom) {
  auto pixelAt = [](int x, int y) {
    auto frame = RenderSystem::get().readFrame();
    return frame[static_cast<size_t>(x + y * Screen::width())];
  };
  if (!RenderSystem::hasGL()) GTEST_SKIP() << "no GL here";
  Color32 before = pixelAt(Screen::width() / 2 + 300, 20);
  auto banner = sdk::Ads::get().createBanner("test-banner-unit");
  banner->load();
  h.step(3);
  banner->show();
  h.step();
  // The top is compared with the colour read earlier at the bottom, so the scene must look the
  // same at both spots.
  Color32 bottom = pixelAt(Screen::width() / 2 + 300, 20), top = pixelAt(Screen::width() / 2, Screen::height() - 20);
  EXPECT_NE(bottom, before) << "the placeholder covers the bottom";
  EXPECT_EQ(top, before) << "and nothing above it";
  banner->hide();
  h.step();
  EXPECT_EQ(pixelAt(Screen::width() / 2 + 300, 20), before);
}
}  // namespace
