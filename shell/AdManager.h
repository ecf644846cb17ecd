#pragma once
// Drives the advertising SDK with its consent step: one interstitial kept loaded for the in-game
// sub-menu, a bottom banner shown on request after a short delay, paid notices to analytics.
#include <memory>

#include "platform/core/object.h"
#include "platform/io/ads.h"

class AdManager : public pf::Behaviour<AdManager> {
 public:
  static inline pf::Ref<AdManager> instance;

  std::shared_ptr<pf::sdk::InterstitialAd> interstitialAd;
  std::shared_ptr<pf::sdk::BannerView> bannerView;
  // True selects the test unit identifiers.
  bool isTestMood = true;

  // Seconds ShowBanner waits before it shows.
  static constexpr float kBannerDelay = 1.5f;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;

  void ConsentInformationRequest();
  void OnConsentInfoUpdated(const std::string& error);
  void RequestBanner();
  void ShowBanner();
  void HideBanner();
  void RequestInterstitial();
  void Showinterstitial();
  void GetAdsPrice(const pf::sdk::AdValue& adValue);

 private:
  pf::Routine ShowBannerAfterDelay(unsigned hideCount);
  // Bumped by every hide, so a delayed show started before a hide does not undo it.
  unsigned hideCount_ = 0;
};
