/*
 * Takes the advertising SDK from consent to loaded adverts, each stage starting the next from its
 * callback. The order is consent update, consent form if required, SDK initialisation, then the
 * first interstitial. Banners stand apart from that chain: they are created on the first delayed
 * show and afterwards hidden and shown again. Paid notices from both formats meet in GetAdsPrice.
 */
#include "shell/AdManager.h"

#include "platform/core/engine.h"
#include "shell/FirebaseManager.h"

using pf::sdk::Ads;

void AdManager::awake() {
  // The first manager keeps the role; a later one removes its own object and leaves instance
  // alone.
  if (instance) {
    object().world().destroy(&object());
    return;
  }
  instance = this;
}

void AdManager::start() { ConsentInformationRequest(); }

void AdManager::ConsentInformationRequest() {
  // SDK callbacks can arrive after this component is gone, so they hold a Ref and test it instead
  // of capturing a bare this.
  pf::Ref<AdManager> self = this;
  Ads::get().requestConsentInfoUpdate([self](const std::string& error) {
    if (self) self->OnConsentInfoUpdated(error);
  });
}

void AdManager::OnConsentInfoUpdated(const std::string& error) {
  // An error here ends the chain, so neither the form nor the SDK initialisation follows.
  if (!error.empty()) {
    pf::log::error(error);
    return;
  }
  pf::Ref<AdManager> self = this;
  Ads::get().loadAndShowConsentFormIfRequired([self](const std::string& formError) {
    if (!self) return;
    if (!formError.empty()) {
      pf::log::error(formError);
      return;
    }
    if (!Ads::get().canRequestAds()) return;
    Ads::get().initialize([self] {
      if (!self) return;
      self->RequestInterstitial();
      pf::log::error("loading ads ");
    });
  });
}

void AdManager::RequestBanner() {
  if (bannerView) bannerView->destroy();
  bannerView = Ads::get().createBanner(Ads::get().unitId(pf::sdk::AdFormat::Banner, isTestMood));
  pf::Ref<AdManager> self = this;
  bannerView->onPaid = [self](const pf::sdk::AdValue& v) {
    if (self) self->GetAdsPrice(v);
  };
  pf::log::debug("Loading banner ad.");
  bannerView->load();
}

void AdManager::ShowBanner() { startRoutine(ShowBannerAfterDelay(hideCount_)); }

pf::Routine AdManager::ShowBannerAfterDelay(unsigned hideCount) {
  // Suppose the show starts with a count of 2 and HideBanner raises it to 3 during the wait: 2 no
  // longer matches, and the banner stays hidden.
  co_await pf::WaitForSeconds(kBannerDelay);
  if (hideCount != hideCount_) co_return;  // a scene change hid the banner meanwhile
  if (!bannerView) RequestBanner();
  bannerView->show();
}

void AdManager::HideBanner() {
  ++hideCount_;
  if (bannerView) bannerView->hide();
}

void AdManager::RequestInterstitial() {
  pf::log::debug("load inter");
  // The old advert is dropped before the new one is requested, so interstitialAd stays empty until
  // a load succeeds. A failed load is not repeated here; the next Showinterstitial call asks
  // again.
  if (interstitialAd) {
    interstitialAd->destroy();
    interstitialAd.reset();
  }
  pf::log::debug("Loading the interstitial ad.");
  pf::Ref<AdManager> self = this;
  Ads::get().loadInterstitial(Ads::get().unitId(pf::sdk::AdFormat::Interstitial, isTestMood),
                              [self](std::shared_ptr<pf::sdk::InterstitialAd> ad, const std::string& error) {
                                if (!self) return;
                                if (!ad || !error.empty()) {
                                  pf::log::error("interstitial ad failed to load an ad with error : " + error);
                                  return;
                                }
                                pf::log::debug("Interstitial ad loaded with response : " + ad->label());
                                self->interstitialAd = ad;
                                ad->onPaid = [self](const pf::sdk::AdValue& v) {
                                  if (self) self->GetAdsPrice(v);
                                };
                              });
}

void AdManager::Showinterstitial() {
  // Without a ready advert nothing is shown this time; the call only requests one for a later
  // attempt.
  if (interstitialAd && interstitialAd->canShowAd()) {
    // The next advert is asked for once this one closes, so the one on screen is not destroyed.
    pf::Ref<AdManager> self = this;
    interstitialAd->onClosed = [self] {
      if (self) self->RequestInterstitial();
    };
    interstitialAd->show();
    return;
  }
  RequestInterstitial();
}

void AdManager::GetAdsPrice(const pf::sdk::AdValue& adValue) {
  // The amount is passed on in micros without conversion, so 2500 micros reach the event as 2500.
  if (FirebaseManager::instance)
    FirebaseManager::instance->LogEventAdImpression(static_cast<float>(adValue.valueMicros), adValue.currencyCode);
  pf::log::error(std::to_string(adValue.valueMicros) + "/" + adValue.currencyCode);
}
