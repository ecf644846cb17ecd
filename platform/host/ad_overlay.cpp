/*
 * Shows banners, the full-screen interstitial and the consent dialog of the engine's advert
 * service as plain boxes and text, and turns presses on their buttons into calls back to that
 * service. No advert is stored here: input and drawing each ask the service anew and use the same
 * rectangles, so a button reacts where it is painted. The one piece of state, swallowing_, keeps
 * covers() true until the press that landed on a covering advert or dialog ends.
 */
#include "platform/host/ad_overlay.h"

#include "platform/input/input.h"
#include "platform/io/ads.h"
#include "platform/render/camera.h"
#include "platform/ui/fonts.h"

namespace pf::host {

namespace {

Vec2 screen() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

// The advert module measures from the top left; drawing and input from the bottom left.
Rect fromTopLeft(Rect r) { return {r.x, screen().y - r.y - r.height, r.width, r.height}; }

void box(Batch& b, Rect r, Color32 c) {
  DrawVertex v[4] = {{{r.x, r.y, 0}, {0, 0}, c},
                     {{r.x, r.yMax(), 0}, {0, 1}, c},
                     {{r.xMax(), r.yMax(), 0}, {1, 1}, c},
                     {{r.xMax(), r.y, 0}, {1, 0}, c}};
  b.quad(nullptr, v);
}

void framedBox(Batch& b, Rect r, Color32 fill, Color32 edge) {
  box(b, r, edge);
  // The edge box is painted first and the fill goes on top, 3 pixels smaller on each side, which
  // leaves a 3 pixel rim.
  box(b, {r.x + 3, r.y + 3, r.width - 6, r.height - 6}, fill);
}

// Text centred in a rectangle.
void label(Batch& b, Rect r, const std::string& text, int size, Color32 c) {
  auto tex = ui::textTexture("DejaVuSans", size, text, static_cast<int>(r.width), ui::HAlign::Center);
  if (!tex) return;
  float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
  float x = r.x + (r.width - w) / 2, y = r.y + (r.height - h) / 2;
  DrawVertex v[4] = {{{x, y, 0}, {0, 0}, c}, {{x, y + h, 0}, {0, 1}, c}, {{x + w, y + h, 0}, {1, 1}, c},
                     {{x + w, y, 0}, {1, 0}, c}};
  b.quad(tex.get(), v);
}

// Half of 640 and 340 is taken from the screen's middle: at 1280 x 720 the dialog starts at (320,
// 190).
Rect dialog() {
  Vec2 s = screen();
  return {s.x / 2 - 320, s.y / 2 - 170, 640, 340};
}

}  // namespace

Rect AdOverlay::agreeButton() {
  Rect d = dialog();
  return {d.x + 40, d.y + 30, 260, 70};
}

// Mirrors the agree button: 300 less the width of 260 leaves the same 40 pixel margin. With the
// dialog at x 320 to 960, agree spans 360 to 620 and decline 660 to 920, so one press can't hit
// both.
Rect AdOverlay::declineButton() {
  Rect d = dialog();
  return {d.xMax() - 300, d.y + 30, 260, 70};
}

AdOverlay::AdOverlay() { RenderSystem::get().addOverlay(this); }

AdOverlay::~AdOverlay() {
  if (auto* rs = Engine::current().system<RenderSystem>()) rs->removeOverlay(this);
}

bool AdOverlay::covers() const {
  // Without an advert service in this engine nothing covers the app.
  auto* ads = Engine::current().system<sdk::Ads>();
  return swallowing_ || (ads && (ads->consentFormShowing() || ads->showingInterstitial()));
}

void AdOverlay::input() {
  // Without the flag, a press that closes the advert would reach the UI while still held, because
  // by then nothing is showing. Clearing it before the press test lets a new press set it again.
  if (swallowing_ && !Input::getMouseButton(0)) swallowing_ = false;
  if (!Input::getMouseButtonDown(0)) return;
  auto* service = Engine::current().system<sdk::Ads>();
  if (!service) return;
  Vec2 p = Input::mousePosition();
  auto& ads = *service;
  if (ads.consentFormShowing() || ads.showingInterstitial()) swallowing_ = true;
  if (ads.consentFormShowing()) {
    if (agreeButton().contains(p)) ads.answerConsentForm(true);
    if (declineButton().contains(p)) ads.answerConsentForm(false);
    return;
  }
  if (auto ad = ads.showingInterstitial()) {
    Vec2 s = screen();
    if (fromTopLeft(ad->closeButtonRect(s.x, s.y)).contains(p)) ad->close();
  }
}

void AdOverlay::drawOverlay(Batch& b) {
  auto* service = Engine::current().system<sdk::Ads>();
  if (!service) return;
  auto& ads = *service;
  Vec2 s = screen();
  const Color32 white{255, 255, 255}, ink{40, 48, 72}, edge{120, 130, 150};
  for (auto& banner : ads.banners()) {
    if (!banner->visible()) continue;
    Rect r = fromTopLeft(banner->rect(s.x, s.y));
    framedBox(b, r, {246, 246, 240}, edge);
    label(b, r, banner->label(), 22, ink);
  }
  if (auto ad = ads.showingInterstitial()) {
    box(b, {0, 0, s.x, s.y}, {30, 34, 48, 240});
    label(b, {0, s.y / 2 - 60, s.x, 120}, ad->label(), 40, white);
    Rect close = fromTopLeft(ad->closeButtonRect(s.x, s.y));
    framedBox(b, close, {230, 80, 80}, white);
    label(b, close, "X", 36, white);
  }
  // Painted last, over an interstitial, to match input(), where the consent form takes the press
  // first.
  if (ads.consentFormShowing()) {
    box(b, {0, 0, s.x, s.y}, {0, 0, 0, 150});
    Rect d = dialog();
    framedBox(b, d, white, edge);
    label(b, {d.x + 30, d.y + 130, d.width - 60, 180},
          "This app may show adverts. May we use data to show adverts that suit you? (test advert service)", 26,
          ink);
    framedBox(b, agreeButton(), {90, 190, 90}, edge);
    label(b, agreeButton(), "Agree", 28, white);
    framedBox(b, declineButton(), {200, 200, 205}, edge);
    label(b, declineButton(), "No, thanks", 28, ink);
  }
}

}  // namespace pf::host
