/*
 * Drives two settings screens that change the same shared state: the sound and music switches live
 * in SoundManager, the long-press gate and the English variant in GameManager's gameData. The
 * sound, music and long-press handlers change that state first and then draw the resulting value,
 * so the picture follows what is stored and not the click. onEnable redraws from the same state,
 * which keeps the two screens in step. Both singletons are tested before use; without them those
 * switches show as off and English as US.
 */
#include "shell/SettingPanel.h"

#include "platform/io/application.h"
#include "platform/io/settings.h"
#include "platform/ui/widgets.h"
#include "shell/ExtendedMenu.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"

namespace {
// Holds a Ref because the box may be gone when the wait ends; the test then skips it.
pf::Routine hideLater(pf::Ref<pf::Object> box) {
  co_await pf::WaitForSeconds(SettingsMessage::kSeconds);
  if (box) box->setActive(false);
}
// The box is the text's parent object, so hiding it hides everything under that parent. Null when
// the message is unset or has no parent, and the callers then do nothing.
pf::Object* boxOf(const pf::Ref<pf::Text>& message) {
  pf::Transform* parent = message ? message->transform().parent() : nullptr;
  return parent ? &parent->object() : nullptr;
}
void buttonSound() {
  if (SoundManager::instance) SoundManager::instance->PlayButtonSound(ButtonSoundType::Normal);
}
GameData* data() { return GameManager::instance ? &GameManager::instance->gameData : nullptr; }
void save() {
  if (GameManager::instance) GameManager::instance->SaveGameData();
}
bool soundOn() { return SoundManager::instance && SoundManager::instance->_soundToggle; }
bool musicOn() { return SoundManager::instance && SoundManager::instance->_musicToggle; }
void openSetting(const char* key) {
  auto opened = pf::app::openUrl(pf::settings().get(key));
  if (!opened.ok) pf::log::debug(opened.error);
}
// Flips the press-and-hold gate; true when it is on afterwards.
bool flipLongPress() {
  GameData* d = data();
  // Without game data the gate reads as off and nothing is saved.
  if (!d) return false;
  d->isLongPress = !d->isLongPress;
  save();
  return d->isLongPress;
}
}  // namespace

void SettingsMessage::show(pf::Component& owner, const pf::Ref<pf::Text>& message, const std::string& words) {
  pf::Object* box = boxOf(message);
  if (!box) return;
  message->text = words;
  box->setActive(true);
  owner.startRoutine(hideLater(box));
}

void SettingsMessage::hide(const pf::Ref<pf::Text>& message) {
  if (pf::Object* box = boxOf(message)) box->setActive(false);
}

void SettingPanel::onEnable() {
  SettingsMessage::hide(message);
  GameData* d = data();
  if (sound) sound->sprite = picture(soundOn());
  if (music) music->sprite = picture(musicOn());
  if (longpress) longpress->sprite = picture(d && d->isLongPress);
  bool us = !d || d->isUsaEnglish;
  // Filling in the toggles must not count as a player's choice, so they are set without notifying.
  if (usa) usa->setIsOnWithoutNotify(us);
  if (uk) uk->setIsOnWithoutNotify(!us);
}

void SettingPanel::ToggleSound() {
  if (SoundManager::instance) SoundManager::instance->ToggleSound();
  if (sound) sound->sprite = picture(soundOn());
}

void SettingPanel::ToggleMusic() {
  if (SoundManager::instance) SoundManager::instance->ToggleMusic();
  if (music) music->sprite = picture(musicOn());
  SettingsMessage::show(*this, message, musicOn() ? "music turned on" : "music turned off");
}

void SettingPanel::ToggleLongPress() {
  bool nowOn = flipLongPress();
  if (longpress) longpress->sprite = picture(nowOn);
  SettingsMessage::show(*this, message, nowOn ? "Long Press turned on" : "Long Press turned off");
}

void SettingPanel::UkandUsaEnglish() {
  // Only the US toggle is read; UK is taken as its opposite.
  bool us = usa && usa->isOn();
  if (GameData* d = data()) d->isUsaEnglish = us;
  SettingsMessage::show(*this, message, us ? "usa english turned on" : "uk english turned on");
  save();
  buttonSound();
}

// The index picks the switch: 0 music, 1 sound, 2 notification, 3 long press. An index past the
// end or an empty slot is skipped.
void GameSettings::show(size_t button, bool state) {
  if (button >= btns.size() || !btns[button]) return;
  if (auto* img = btns[button]->object().get<pf::Image>()) img->sprite = state ? toggleOn : toggleOff;
}

void GameSettings::onEnable() {
  GameData* d = data();
  show(1, soundOn());
  show(0, musicOn());
  show(3, d && d->isLongPress);
  // As a choice would: a different shown option runs LanguageChange, which saves the same variant.
  if (languageDB) languageDB->setValue(!d || d->isUsaEnglish ? 0 : 1);
  // Comes last because setValue above can run LanguageChange, which opens a message that would
  // otherwise greet the player.
  SettingsMessage::hide(message);
}

void GameSettings::Music() {
  buttonSound();
  if (SoundManager::instance) SoundManager::instance->ToggleMusic();
  show(0, musicOn());
  SettingsMessage::show(*this, message, musicOn() ? "music turned on" : "music turned off");
}

void GameSettings::Sound() {
  if (SoundManager::instance) SoundManager::instance->ToggleSound();
  show(1, soundOn());
}

void GameSettings::Notification() {
  // Draws the coming value before the field flips, so picture and field agree: from true, the off
  // picture is drawn and the field becomes false.
  show(2, !isNotificationOn);
  isNotificationOn = !isNotificationOn;
}

void GameSettings::LongPress() {
  buttonSound();
  bool nowOn = flipLongPress();
  show(3, nowOn);
  SettingsMessage::show(*this, message, nowOn ? "Long Press turned on" : "Long Press turned off");
}

void GameSettings::LanguageChange() {
  buttonSound();
  const auto* option = languageDB ? languageDB->selectedOption() : nullptr;
  // The choice is matched by its shown text, so a renamed option must be renamed here too. Any
  // other text, or no selection, counts as UK.
  bool us = option && option->text == "English US";
  if (GameData* d = data()) d->isUsaEnglish = us;
  SettingsMessage::show(*this, message, us ? "usa english turned on" : "uk english turned on");
  save();
}

void GameSettings::PrivecyClick() {
  buttonSound();
  openSetting("links.privacy");
}

void GameSettings::TrermConditionClick() {
  buttonSound();
  openSetting("links.terms");
}

void GameSettings::Close_btn() { ExtendedMenu::CloseTab(object()); }
