#pragma once
// Draws the advert stand-ins over everything: the placeholder banner, the full-screen
// interstitial with its close button, and the consent dialog in a window; and takes their taps.
#include "platform/core/engine.h"
#include "platform/render/render_system.h"

namespace pf::host {

class AdOverlay : public System, public Overlay {
 public:
  AdOverlay();
  ~AdOverlay() override;
  int order() const override { return -40; }  // after input, before the UI takes the press
  void input() override;
  int overlayOrder() const override { return 1 << 30; }
  void drawOverlay(Batch& batch) override;

  // True while an advert or the consent dialog covers the app, and until the press it took ends.
  bool covers() const;

  // Screen rectangles (lower-left origin) of the consent dialog's two answers.
  static Rect agreeButton();
  static Rect declineButton();

 private:
  bool swallowing_ = false;
};

}  // namespace pf::host
