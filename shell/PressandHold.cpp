/*
 * Holds actions back behind a timed press or a check of three number words. A press either runs
 * the button's action at once or starts a countdown on the GameManager, which shows the message
 * and then runs that same action; lifting or moving off the pointer, or disabling or destroying
 * the button, cancels it. The popup draws new digits each time it is enabled, compares the keys
 * one by one and judges them only at the third.
 */
#include "shell/PressandHold.h"

#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/io/application.h"
#include "platform/io/settings.h"
#include "platform/ui/widgets.h"
#include "shell/FirebaseManager.h"
#include "shell/GameManager.h"
#include "shell/MainMenuController.h"
#include "shell/ShareManager.h"
#include "shell/SoundManager.h"

namespace {
void buttonSound() {
  if (SoundManager::instance) SoundManager::instance->PlayButtonSound(ButtonSoundType::Normal);
}
void panel(int id) {
  if (MainMenuController::instance) MainMenuController::instance->PanelAnimation(id);
}
void openLink(const std::string& url) {
  auto opened = pf::app::openUrl(url);
  if (!opened.ok) pf::log::debug(opened.error);
}
}  // namespace

void PressandHold::onDisable() { stopHold(); }
void PressandHold::onDestroy() { stopHold(); }

// The countdown was started on the GameManager, so it has to be stopped there. With no hold
// running this only clears the handle.
void PressandHold::stopHold() {
  if (holdTimer_.valid() && GameManager::instance) GameManager::instance->stopRoutine(holdTimer_);
  holdTimer_ = {};
}

void PressandHold::onPointerDown(const pf::PointerEventData&) {
  GameManager* gm = GameManager::instance;
  if (!gm || !gm->gameData.isLongPress) {
    TaskOnComplete();
    return;
  }
  if (gm->pressandholdParant) gm->pressandholdParant->setActive(true);
  // A second press with no release in between replaces the first countdown, so one button never
  // has two on the way to its action.
  stopHold();
  holdTimer_ = gm->startRoutine(StartHoldTimer());
  // The handle is not kept, so releasing early ends the countdown but leaves the message readable
  // until this routine hides it.
  gm->startRoutine(StartDisplay());
}

void PressandHold::onPointerUp(const pf::PointerEventData&) { stopHold(); }
void PressandHold::onPointerExit(const pf::PointerEventData&) { stopHold(); }

// The words change at 0 and 1 second and the action runs at 2. The GameManager is looked up again
// after each wait, since it may have gone meanwhile.
pf::Routine PressandHold::StartHoldTimer() {
  const std::string word = buttonId == 0 ? "Exit" : "Open";
  auto say = [](const std::string& words) {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    if (gm->pressandholdTxt) gm->pressandholdTxt->text = words;
    if (gm->pressandholdParant) gm->pressandholdParant->setActive(true);
  };
  say("Press for 2 Seconds to " + word);
  co_await pf::WaitForSeconds(kStepSeconds);
  say("Press for 1 Second to " + word);
  co_await pf::WaitForSeconds(kStepSeconds);
  if (GameManager* gm = GameManager::instance; gm && gm->pressandholdParant) gm->pressandholdParant->setActive(false);
  // Cleared before the action, which may disable this button: onDisable would otherwise stop the
  // very routine that is still running.
  holdTimer_ = {};
  TaskOnComplete();
}

pf::Routine PressandHold::StartDisplay() {
  co_await pf::WaitForSeconds(kMessageSeconds);
  if (GameManager* gm = GameManager::instance; gm && gm->pressandholdParant) gm->pressandholdParant->setActive(false);
}

void PressandHold::TaskOnComplete() {
  buttonSound();
  switch (buttonId) {
    case 0:
      pf::app::quit();
      break;
    case 1:
      panel(1);
      break;
    case 2:
      if (GameManager::instance) GameManager::instance->RateUsYesClickCanvas();
      panel(0);
      break;
    case 4:
      panel(4);
      break;
    case 5:
      panel(0);
      if (ShareManager::instance) ShareManager::instance->ShareImage();
      break;
    case 6:
      panel(0);
      buttonSound();
      if (FirebaseManager::instance) FirebaseManager::instance->LogEvent("User_youtubeclick");
      openLink(pf::settings().get(pf::rnd::range(0, 2) == 0 ? "links.helpVideo" : "links.helpChannel"));
      break;
    case 7:
      if (aForAppleChangeCaps) aForAppleChangeCaps();
      break;
    case 8:
      if (findAbcChangeCaps) findAbcChangeCaps();
      break;
    case 11:
      if (GameManager::instance) GameManager::instance->InHouseAdClick();
      break;
    case 18:
      panel(3);
      break;
    default:
      break;
  }
}

void GrownUpPopup::onEnable() {
  count = 0;
  if (inputText) inputText->text.clear();
  isRight = true;
  selectedIndex.clear();
  for (size_t i = 0; i < 3; ++i) {
    int digit = pf::rnd::range(0, 10);
    // The digit also indexes stringNum, so it has to stay within 0 to 9.
    selectedIndex.push_back(digit);
    if (i < numbers.size() && numbers[i]) numbers[i]->text = stringNum[static_cast<size_t>(digit)];
  }
}

void GrownUpPopup::OnNumberButtonClick(int index) {
  buttonSound();
  if (inputText) inputText->text += std::to_string(index);
  // Keys pressed after the third digit (while the shake runs) only show.
  if (count >= static_cast<int>(selectedIndex.size())) {
    ++count;
    return;
  }
  // One wrong key spoils the whole try, but nothing shows until the third. For 4, 0, 7 the keys 4,
  // 1, 7 clear isRight at the second.
  if (index != selectedIndex[static_cast<size_t>(count)]) isRight = false;
  ++count;
  if (count != 3) return;
  if (isRight) {
    if (MainMenuController::instance) MainMenuController::instance->moreAppsButtonClick();
    CloseButtonClick();
    return;
  }
  // The popup may be destroyed before the shake ends, so the callback checks this reference first.
  // The same three words stay for the next try.
  pf::Ref<GrownUpPopup> self = this;
  auto reset = [self] {
    if (!self) return;
    self->count = 0;
    if (self->inputText) self->inputText->text.clear();
    self->isRight = true;
  };
  if (inputText) {
    pf::tween::punchPosition(inputText->transform(), {3, 0, 0}, 0.5f, 10, 1).setTarget(&inputText->transform())
        .onComplete(reset);
  } else {
    reset();
  }
}

void GrownUpPopup::CloseButtonClick() {
  buttonSound();
  object().setActive(false);
}
