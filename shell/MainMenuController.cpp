/*
 * Runs the main menu from its start to the taps on its buttons. Starting it launches the status
 * icon routines, sets first-run defaults, counts the visit and then chooses at most one prompt
 * from that count. Panel changes share isLock and lastPanelIndex: the lock is taken when a change
 * begins, and the finishing callback releases it and records the new panel. Links to other apps
 * take two steps, with the chosen id kept in moreAppId while the grown-up panel is open.
 */
#include "shell/MainMenuController.h"

#include "platform/anim/rect_tween.h"
#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/io/application.h"
#include "platform/io/settings.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "shell/AdInHouse.h"
#include "shell/Constant.h"
#include "shell/DataHelper.h"
#include "shell/ExtendedMenu.h"
#include "shell/FirebaseManager.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"

void MainMenuController::awake() {
  if (instance) {
    object().world().destroy(&object());
    return;
  }
  instance = this;
}

void MainMenuController::start() {
  // The last two arguments bound the wait between pictures: three to six seconds for battery and
  // tower, one second for music.
  startRoutine(IconLoop(battery, &bImage, 3, 3.f, 6.f));
  startRoutine(IconLoop(tower, &tImage, 3, 3.f, 6.f));
  startRoutine(IconLoop(music, &mImage, 2, 1.f, 1.f));

  GameManager* gm = GameManager::instance;
  if (gm) {
    GameData& data = gm->gameData;
    // This test has to come before countUp below changes timesPlayed; otherwise the first run
    // would go unnoticed and get no defaults.
    if (data.timesPlayed == 0) {
      data.isMusicOn = data.isSoundOn = data.isLongPress = data.isUsaEnglish = true;
      DataHelper::Save(data);
    }
    // gameLoadTimes is still 0 only at the first menu start, so coming back from a game does not
    // count as another launch.
    if (GameManager::gameLoadTimes == 0) {
      countUp(data.timesPlayed);
      if (SoundManager::instance) SoundManager::instance->Initialize();
      DataHelper::Save(data);
    }
  }
  GameManager::gameLoadTimes += 1;
  ShowRateUsAndInhouseAds();
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(4);
}

pf::Routine MainMenuController::IconLoop(pf::Ref<pf::Image> icon, const std::vector<std::shared_ptr<pf::Sprite>>* frames,
                                         int count, float minWait, float maxWait) {
  // The smaller number wins: a count of 3 with two pictures loaded picks between those two, and
  // with none the routine ends.
  int n = std::min(count, static_cast<int>(frames->size()));
  if (n == 0 || !icon) co_return;
  for (;;) {
    if (icon) icon->sprite = (*frames)[static_cast<size_t>(pf::rnd::range(0, n))];
    co_await pf::WaitForSeconds(pf::rnd::range(minWait, maxWait));
  }
}

void MainMenuController::ShowRateUsAndInhouseAds() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  SoundManager* sm = SoundManager::instance;
  const GameData& data = gm->gameData;
  // The counter was raised just before, so the first visit sees 1 and asks nothing, while the
  // second sees 2 and asks for a rating. The return keeps the advert from opening on the same
  // visit.
  if (!data.isRateUsNever && GameManager::gameLoadTimes % 2 == 0) {
    if (sm) sm->PlaySfxSound(sm->pleaseSound, false, false, 0);
    gm->ShowRateUsCanvas();
    return;
  }
  bool imageThere = gm->inhouseAds && gm->inhouseAds->adImage;
  if (GameManager::gameLoadTimes >= 2 && !data.isInHouseAdClicked && gm->isInHouseAdReady && imageThere) {
    gm->ShowInHouseAdCanvas();
    if (sm) sm->PlaySfxSound(sm->music, false, false, 0);
  }
}

void MainMenuController::PlayBtnClick(int index) {
  // A button's index is its place in this table, so the range check below must change along with
  // it.
  static const std::string* const kMenus[] = {&Constant::ALPHABETMENU, &Constant::NUMBERMENU, &Constant::SHAPEMENU,
                                              &Constant::COLORMENU};
  if (index < 0 || index > 3 || !GameManager::instance) return;
  GameManager::instance->LoadScene(*kMenus[index]);
}

void MainMenuController::PanelAnimation(int id) {
  // Taps during a slide are dropped, as is a tap for the panel already open.
  if (id == lastPanelIndex || isLock) return;
  if (id < 0 || id >= static_cast<int>(allItemPanel.size())) return;
  isLock = true;
  int old = lastPanelIndex;
  pf::Ref<pf::Object> oldPanel = old >= 0 && old < static_cast<int>(allItemPanel.size()) ? allItemPanel[old] : nullptr;
  // The callback may run after the menu is gone. The reference lets it still put the old panel
  // away without touching the menu's fields.
  pf::Ref<MainMenuController> self = this;
  auto finish = [self, oldPanel, id] {
    if (oldPanel) {
      oldPanel->setActive(false);
      // The slide left the panel at kPanelSlideX; moving it back lets it appear in place when it
      // is next opened.
      if (auto* rt = oldPanel->get<pf::RectTransform>()) rt->setAnchoredPosition({0, 0});
    }
    if (!self) return;
    self->isLock = false;
    self->lastPanelIndex = id;
  };
  pf::RectTransform* rt = oldPanel ? oldPanel->get<pf::RectTransform>() : nullptr;
  if (rt) {
    panelSlide_ = pf::tween::anchorPos(*rt, {kPanelSlideX, 0}, kPanelSlideSeconds).onComplete(finish);
  } else {
    // With nothing to slide, the change finishes at once, or isLock would stay set and block later
    // taps.
    finish();
  }
  if (pf::Object* panel = allItemPanel[static_cast<size_t>(id)]) {
    // The new panel is shown while the old one is still sliding out, but lastPanelIndex names it
    // only once the slide ends.
    panel->setActive(true);
    if (auto* menu = panel->get<ExtendedMenu>()) {
      if (id == 1)
        menu->OpenFromHome();
      else
        menu->OpenFromMoreGames();
    }
  }
}

void MainMenuController::FinishPanelSlide() {
  if (isLock) panelSlide_.complete();
}

void MainMenuController::PlayTopIconSound(int id) {
  SoundManager* sm = SoundManager::instance;
  if (!sm) return;
  sm->PlaySfxSound(id == 0 ? sm->music : id == 1 ? sm->network : sm->battery, false, false, 0);
}

void MainMenuController::YesOnQuitButton() { pf::app::quit(); }

void MainMenuController::RateusYesBtnClick() { pf::app::openUrl(Constant::RATEUSANDROID); }

void MainMenuController::MoreAppsButtonClick(int appId) {
  moreAppId = appId;
  if (grownUpPanel) grownUpPanel->setActive(true);
}

void MainMenuController::moreAppsButtonClick() {
  if (FirebaseManager::instance) FirebaseManager::instance->LogEvent("User_moreapps");
  if (moreAppId >= 0 && moreAppId <= 16) {
    auto links = pf::settings().getList("links.otherApps");
    // A list shorter than the id opens nothing.
    if (moreAppId < static_cast<int>(links.size())) pf::app::openUrl(links[static_cast<size_t>(moreAppId)]);
  } else if (moreAppId == 17) {
    // When the first address cannot be opened, the web search from the settings is tried instead.
    if (!pf::app::openUrl(Constant::MOREAPPS).ok) pf::app::openUrl(pf::settings().get("links.moreAppsWebSearch"));
  }
}

void MainMenuController::OpenAppsLink(const std::string& url) {
  if (!pf::app::openUrl(pf::settings().get("links.appPagePrefix") + url).ok)
    pf::app::openUrl(pf::settings().get("links.appWebPagePrefix") + url);
}
