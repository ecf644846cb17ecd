/*
 * Plays the part of an advertising SDK by keeping states and answering through callbacks, while
 * drawing is left to others. Consent runs in order: an update settles the status, then the form is
 * shown if the status asks for it, and the answer is stored for later runs. Banners and
 * interstitials take their errors and paid values from Ads, which also holds the one interstitial
 * on the screen. Results are posted to the main thread queue, so a caller gets control back before
 * its callback runs.
 */
#include "ads.h"

#include "main_thread.h"
#include "settings.h"

namespace pf::sdk {

const char* toString(ConsentStatus s) {
  switch (s) {
    case ConsentStatus::Unknown: return "Unknown";
    case ConsentStatus::Required: return "Required";
    case ConsentStatus::NotRequired: return "NotRequired";
    case ConsentStatus::Obtained: return "Obtained";
    case ConsentStatus::Refused: return "Refused";
  }
  return "Unknown";
}

namespace {
// Posting instead of calling lets a caller set its handlers after load() or show() and still get
// the result.
void later(std::function<void()> fn) { MainThread::get().post(std::move(fn)); }
}  // namespace

Ads& Ads::get() { return Engine::current().ensure<Ads>(); }

// ---- consent ----

void Ads::requestConsentInfoUpdate(std::function<void(const std::string&)> done) {
  record("consent.update");
  // An error set by a test wins over the one in the settings.
  std::string error = consentError_.empty() ? settings().get("ads.consentUpdateError") : consentError_;
  // After an error the status stays as it was, so the update can be tried again. A status already
  // known is kept and not worked out anew.
  if (error.empty() && consent_ == ConsentStatus::Unknown) {
    // An answer given in an earlier run stands, as a real consent SDK keeps it.
    int stored = Engine::current().prefs().getInt(kConsentKey, 0);
    // This setting comes before the stored answer: where consent is not required, an earlier
    // refusal has no effect.
    if (!settings().getBool("ads.consentRequired", true))
      consent_ = ConsentStatus::NotRequired;
    else
      consent_ = stored == 1 ? ConsentStatus::Obtained : stored == 2 ? ConsentStatus::Refused : ConsentStatus::Required;
  }
  later([done = std::move(done), error] {
    if (done) done(error);
  });
}

void Ads::loadAndShowConsentFormIfRequired(std::function<void(const std::string&)> dismissed) {
  // The form can't tell whether it is needed until an update has succeeded, so asking too early is
  // an error.
  if (consent_ == ConsentStatus::Unknown) {
    record("consent.form error");
    later([dismissed = std::move(dismissed)] {
      if (dismissed) dismissed("Consent information has not been updated");
    });
    return;
  }
  if (consent_ != ConsentStatus::Required) {
    record("consent.form not needed");
    later([dismissed = std::move(dismissed)] {
      if (dismissed) dismissed("");
    });
    return;
  }
  record("consent.form shown");
  formShowing_ = true;
  formDismissed_ = std::move(dismissed);
  // With nobody to draw the form, consent is given within this call, though `dismissed` still
  // arrives later.
  if (!presenter_) answerConsentForm(true);
}

void Ads::answerConsentForm(bool agreed) {
  // Without a form on show an answer is dropped, so a second tap can't change the stored choice.
  if (!formShowing_) return;
  formShowing_ = false;
  consent_ = agreed ? ConsentStatus::Obtained : ConsentStatus::Refused;
  Engine::current().prefs().setInt(kConsentKey, agreed ? 1 : 2);
  record(agreed ? "consent.form agreed" : "consent.form refused");
  later([fn = std::move(formDismissed_)] {
    if (fn) fn("");
  });
  // A moved-from std::function has no specified content, so it is emptied explicitly.
  formDismissed_ = nullptr;
}

// ---- adverts ----

void Ads::initialize(std::function<void()> done) {
  record("initialize");
  later([this, done = std::move(done)] {
    initialized_ = true;
    if (done) done();
  });
}

std::string Ads::unitId(AdFormat format, bool testMode) const {
  // An interstitial in test mode reads "ads.interstitialUnit.test".
  std::string key = format == AdFormat::Banner ? "ads.bannerUnit." : "ads.interstitialUnit.";
  return settings().get(key + (testMode ? "test" : "production"));
}

std::string Ads::loadErrorFor(const std::string& unitId) const {
  if (!loadError_.empty()) return loadError_;
  if (unitId.empty()) return "No advert unit identifier";
  return "";
}

AdValue Ads::paidValue() const {
  // The default of 1500 millionths is 0.0015 of the currency unit.
  return {settings().getInt("ads.paidValueMicros", 1500), settings().get("ads.paidCurrency", "USD")};
}

std::shared_ptr<BannerView> Ads::createBanner(const std::string& unitId) {
  record("banner.create " + unitId);
  auto b = std::make_shared<BannerView>();
  b->unitId_ = unitId;
  // The list holds weak pointers, so a banner lives only as long as its creator keeps it.
  banners_.push_back(b);
  return b;
}

std::vector<std::shared_ptr<BannerView>> Ads::banners() const {
  std::vector<std::shared_ptr<BannerView>> out;
  for (const auto& w : banners_)
    if (auto b = w.lock(); b && b->state_ != BannerView::State::Destroyed) out.push_back(b);
  return out;
}

void Ads::loadInterstitial(const std::string& unitId,
                           std::function<void(std::shared_ptr<InterstitialAd>, const std::string&)> done) {
  record("interstitial.load " + unitId);
  std::string error = loadErrorFor(unitId);
  std::shared_ptr<InterstitialAd> ad;
  // On an error `ad` stays null, and that is how the callback tells failure from success.
  if (error.empty()) {
    ad = std::make_shared<InterstitialAd>();
    ad->unitId_ = unitId;
  }
  later([done = std::move(done), ad, error] {
    if (done) done(ad, error);
  });
}

void Ads::afterUpdate() {
  double autoClose = settings().getDouble("ads.autoCloseSeconds", 0);
  double now = Engine::current().clock().unscaledTime();
  if (onScreen_ && autoClose > 0 && now - onScreen_->shownAt_ >= autoClose) onScreen_->close();
}

// ---- banner ----

std::string BannerView::label() const {
  return unitId_.rfind("test", 0) == 0 ? "Test advert placeholder" : "Advert placeholder";
}

Rect BannerView::rect(float w, float h) const {
  // Heights up to 400 get 32, up to 720 get 50 and taller ones 90, so on a screen 720 high the
  // banner starts at y 670.
  float bh = h <= 400 ? 32.f : h <= 720 ? 50.f : 90.f;
  return {0, h - bh, w, bh};
}

void BannerView::load() {
  Ads& ads = Ads::get();
  ads.record("banner.load " + unitId_);
  if (state_ == State::Destroyed) return;
  state_ = State::Loading;
  std::string error = ads.loadErrorFor(unitId_);
  std::weak_ptr<BannerView> self = weak_from_this();
  later([self, error] {
    auto b = self.lock();
    // The banner may have been dropped or destroyed since load(). After two quick loads the second
    // result ends here too, as the first has already moved the state on.
    if (!b || b->state_ != State::Loading) return;
    if (!error.empty()) {
      b->state_ = State::Failed;
      if (b->onFailed) b->onFailed(error);
      return;
    }
    b->state_ = State::Loaded;
    b->impressionPending_ = true;
    if (b->onLoaded) b->onLoaded();
    // A show() made before the advert was ready could only set visible_, so it is repeated now to
    // report the impression.
    if (b->visible_) b->show();
  });
}

void BannerView::show() {
  Ads& ads = Ads::get();
  ads.record("banner.show");
  if (state_ == State::Destroyed) return;
  visible_ = true;
  // The paid notice comes once per finished load; hiding and showing the banner again sends no
  // other.
  if (state_ != State::Loaded || !impressionPending_) return;
  impressionPending_ = false;
  AdValue v = ads.paidValue();
  std::weak_ptr<BannerView> self = weak_from_this();
  later([self, v] {
    if (auto b = self.lock(); b && b->onPaid) b->onPaid(v);
  });
}

void BannerView::hide() {
  Ads::get().record("banner.hide");
  visible_ = false;
}

void BannerView::destroy() {
  Ads::get().record("banner.destroy");
  state_ = State::Destroyed;
  visible_ = false;
}

// ---- interstitial ----

std::string InterstitialAd::label() const {
  return unitId_.rfind("test", 0) == 0 ? "Test advert placeholder" : "Advert placeholder";
}

Rect InterstitialAd::closeButtonRect(float w, float h) const {
  // The button is a tenth of the shorter side, with a quarter of itself as margin: at 1280 x 720
  // it is 72 wide and sits at (1190, 18).
  float side = (w < h ? w : h) * 0.1f;
  return {w - side * 1.25f, side * 0.25f, side, side};
}

void InterstitialAd::show() {
  Ads& ads = Ads::get();
  ads.record("interstitial.show " + unitId_);
  // An advert can be shown once, and not while another is up. A refused call is still recorded but
  // sends no callback.
  if (!canShowAd() || ads.onScreen_) return;
  shown_ = true;
  showing_ = true;
  ads.onScreen_ = shared_from_this();
  shownAt_ = Engine::current().clock().unscaledTime();
  AdValue v = ads.paidValue();
  std::weak_ptr<InterstitialAd> self = weak_from_this();
  later([self, v] {
    if (auto a = self.lock(); a && a->onPaid) a->onPaid(v);
  });
}

void InterstitialAd::close() {
  // This makes a repeated close harmless, so onClosed is posted once per showing.
  if (!showing_) return;
  Ads& ads = Ads::get();
  ads.record("interstitial.close " + unitId_);
  showing_ = false;
  if (ads.onScreen_.get() == this) ads.onScreen_.reset();
  std::weak_ptr<InterstitialAd> self = weak_from_this();
  later([self] {
    if (auto a = self.lock(); a && a->onClosed) a->onClosed();
  });
}

void InterstitialAd::destroy() {
  // One on the screen stays there until it is closed.
  Ads::get().record("interstitial.destroy " + unitId_);
  // Only canShowAd() changes here; showing_ is left alone so that close() still works.
  destroyed_ = true;
}

}  // namespace pf::sdk
