#pragma once
// The two grown-up settings screens: the main menu's settings panel and the extended menu's
// settings tab. Each change shows in its switch picture and, mostly, in a 2-second message.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace pf {
class Button;
class Dropdown;
class Image;
class Sprite;
class Text;
class Toggle;
}  // namespace pf

// Shows a settings message in its box for a while.
class SettingsMessage {
 public:
  static constexpr float kSeconds = 2.f;
  static void show(pf::Component& owner, const pf::Ref<pf::Text>& message, const std::string& words);
  static void hide(const pf::Ref<pf::Text>& message);
};

class SettingPanel : public pf::Behaviour<SettingPanel> {
 public:
  std::shared_ptr<pf::Sprite> on, off;
  pf::Ref<pf::Image> sound, music, longpress;
  pf::Ref<pf::Text> message;
  pf::Ref<pf::Toggle> usa, uk;

  bool wantsFrameCalls() const override { return false; }
  void onEnable() override;
  void ToggleSound();
  void ToggleMusic();
  void ToggleLongPress();
  void UkandUsaEnglish();

 private:
  std::shared_ptr<pf::Sprite> picture(bool state) const { return state ? on : off; }
};

class GameSettings : public pf::Behaviour<GameSettings> {
 public:
  pf::Ref<pf::Dropdown> languageDB;
  pf::Ref<pf::Text> message;
  std::shared_ptr<pf::Sprite> toggleOn, toggleOff;
  bool isNotificationOn = true;
  std::vector<pf::Ref<pf::Button>> btns;

  bool wantsFrameCalls() const override { return false; }
  void onEnable() override;
  void Music();
  void Sound();
  void Notification();
  void LongPress();
  void LanguageChange();
  void PrivecyClick();
  void TrermConditionClick();
  void Close_btn();

 private:
  void show(size_t button, bool state);
};
