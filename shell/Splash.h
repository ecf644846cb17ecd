#pragma once
// The splash scene: shows the version for a few seconds, then opens the main menu directly.
#include "platform/core/object.h"

namespace pf {
class Text;
}

class Splash : public pf::Behaviour<Splash> {
 public:
  pf::Ref<pf::Text> version;

  static constexpr float kSeconds = 7.f;

  bool wantsFrameCalls() const override { return false; }
  void start() override;

 private:
  pf::Routine OpenMainMenu();
};
