#pragma once
// Grown-up guards: a button that acts only after a 2-second hold (while the setting is on), and
// the check that asks for the digits of three number words.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace pf {
class Text;
}

class PressandHold : public pf::Behaviour<PressandHold> {
 public:
  static constexpr float kStepSeconds = 1.f;
  static constexpr float kMessageSeconds = 2.f;

  int buttonId = 0;

  // Actions 7 and 8 switch capital and small letters in two alphabet games; each game's
  // controller fills its hook while it lives. An empty hook does nothing.
  static inline std::function<void()> aForAppleChangeCaps;
  static inline std::function<void()> findAbcChangeCaps;

  PressandHold() = default;
  PressandHold(const PressandHold& o) : Behaviour(o), buttonId(o.buttonId) {}
  bool wantsFrameCalls() const override { return false; }
  void onDisable() override;
  void onDestroy() override;
  void onPointerDown(const pf::PointerEventData&) override;
  void onPointerUp(const pf::PointerEventData&) override;
  void onPointerExit(const pf::PointerEventData&) override;

  void TaskOnComplete();

 private:
  pf::Routine StartHoldTimer();
  static pf::Routine StartDisplay();
  void stopHold();
  pf::Routine holdTimer_;
};

class GrownUpPopup : public pf::Behaviour<GrownUpPopup> {
 public:
  pf::Ref<pf::Text> inputText;
  std::vector<pf::Ref<pf::Text>> numbers;
  std::vector<std::string> stringNum{"Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
  std::vector<int> selectedIndex;
  int count = 0;
  bool isRight = true;

  bool wantsFrameCalls() const override { return false; }
  void onEnable() override;
  void OnNumberButtonClick(int index);
  void CloseButtonClick();
};
