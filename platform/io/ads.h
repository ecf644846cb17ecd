#pragma once
// Stand-in for the advertising SDK with its consent part. It shows no real adverts: the banner
// and the interstitial are labelled placeholders whose rectangles and states a renderer can
// draw. Every answer and callback arrives on the main thread during a frame; every call is
// recorded in calls() for tests.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace pf::sdk {

enum class AdFormat { Banner, Interstitial };

// A paid-advert notice: the value in millionths of the currency unit.
struct AdValue {
  long long valueMicros = 0;
  std::string currencyCode;
};

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained, Refused };
const char* toString(ConsentStatus s);

class Ads;

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  enum class State { Created, Loading, Loaded, Failed, Destroyed };

  const std::string& unitId() const { return unitId_; }
  State state() const { return state_; }
  bool visible() const { return visible_ && state_ == State::Loaded; }
  // The placeholder's text.
  std::string label() const;
  // Full width at the bottom of a screen of that size (smart banner height); screen pixels,
  // origin at the top left, y down.
  Rect rect(float screenWidth, float screenHeight) const;

  // Loads on a later frame; onLoaded or onFailed tells the outcome.
  void load();
  void show();
  void hide();
  void destroy();

  std::function<void()> onLoaded;
  std::function<void(const std::string& error)> onFailed;
  std::function<void(const AdValue&)> onPaid;

 private:
  friend class Ads;
  std::string unitId_;
  State state_ = State::Created;
  bool visible_ = false;
  bool impressionPending_ = false;
};

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  const std::string& unitId() const { return unitId_; }
  // Loaded, not shown yet and not destroyed.
  bool canShowAd() const { return !shown_ && !destroyed_; }
  bool showing() const { return showing_; }
  std::string label() const;
  // The close button on a screen of that size: top right, pixels from the top left.
  Rect closeButtonRect(float screenWidth, float screenHeight) const;

  // Covers the screen until close() (the close button) or, with the "ads.autoCloseSeconds"
  // setting above 0, that much game time.
  void show();
  void close();
  // Releases it; one on the screen stays until it is closed.
  void destroy();

  std::function<void()> onClosed;
  std::function<void(const AdValue&)> onPaid;

 private:
  friend class Ads;
  std::string unitId_;
  bool shown_ = false;
  bool showing_ = false;
  bool destroyed_ = false;
  double shownAt_ = 0;
};

class Ads : public System {
 public:
  static Ads& get();
  // The stored consent answer (1 given, 2 refused) in the engine's prefs.
  static constexpr const char* kConsentKey = "adsConsent";
  void afterUpdate() override;

  // ---- consent ----
  // Answers on a later frame with "" or an error (the "ads.consentUpdateError" setting or
  // setConsentUpdateError).
  void requestConsentInfoUpdate(std::function<void(const std::string& error)> done);
  // When consent is required, shows the form; when no presenter is set it is answered at once
  // with consent given. `dismissed` gets "" or an error.
  void loadAndShowConsentFormIfRequired(std::function<void(const std::string& error)> dismissed);
  ConsentStatus consentStatus() const { return consent_; }
  bool canRequestAds() const { return consent_ == ConsentStatus::Obtained || consent_ == ConsentStatus::NotRequired; }
  // For the UI that draws the form: while set, the form waits for answerConsentForm.
  void setConsentFormPresenter(bool present) { presenter_ = present; }
  bool consentFormShowing() const { return formShowing_; }
  void answerConsentForm(bool agreed);

  // ---- adverts ----
  void initialize(std::function<void()> done);
  bool initialized() const { return initialized_; }
  // The unit identifier setting of a format in test or production mode.
  std::string unitId(AdFormat format, bool testMode) const;
  std::shared_ptr<BannerView> createBanner(const std::string& unitId);
  // Answers on a later frame with an advert, or with nothing and an error.
  void loadInterstitial(const std::string& unitId,
                        std::function<void(std::shared_ptr<InterstitialAd>, const std::string& error)> done);
  // The interstitial covering the screen, if any.
  std::shared_ptr<InterstitialAd> showingInterstitial() const { return onScreen_; }
  // Banners alive (for a renderer to draw the visible ones).
  std::vector<std::shared_ptr<BannerView>> banners() const;

  // ---- tests ----
  void setConsentUpdateError(const std::string& e) { consentError_ = e; }
  // Every advert load fails with this text while it is not empty.
  void setLoadError(const std::string& e) { loadError_ = e; }
  const std::vector<std::string>& calls() const { return calls_; }
  void record(const std::string& call) { calls_.push_back(call); }

 private:
  friend class BannerView;
  friend class InterstitialAd;
  std::string loadErrorFor(const std::string& unitId) const;
  AdValue paidValue() const;

  ConsentStatus consent_ = ConsentStatus::Unknown;
  bool presenter_ = false;
  bool formShowing_ = false;
  std::function<void(const std::string&)> formDismissed_;
  bool initialized_ = false;
  std::string consentError_;
  std::string loadError_;
  std::vector<std::string> calls_;
  std::vector<std::weak_ptr<BannerView>> banners_;
  std::shared_ptr<InterstitialAd> onScreen_;
};

}  // namespace pf::sdk
