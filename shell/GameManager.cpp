/*
 * Keeps the save record in memory for the whole run and writes it back after changes and on pause.
 * Scene changes go through one coroutine that closes the input gate, shows the loading canvas,
 * loads, and opens both again. The other methods show or hide canvases and record the player's
 * choices in the same record. The first instance survives scene changes; later copies destroy
 * themselves.
 */
#include "shell/GameManager.h"

#include <cctype>
#include <filesystem>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/io/application.h"
#include "platform/io/settings.h"
#include "platform/ui/widgets.h"
#include "shell/AdInHouse.h"
#include "shell/AdManager.h"
#include "shell/Constant.h"
#include "shell/DataHelper.h"
#include "shell/LoadAsseteBundle.h"
#include "shell/SoundManager.h"

namespace {
std::string lower(std::string s) {
  // tolower takes values of unsigned char; a plain char above 127 could be negative and give
  // undefined behaviour.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

void GameManager::awake() {
  // A second copy must leave before the load below, or it would hold its own record beside the
  // live one.
  if (instance) {
    object().world().destroy(&object());
    return;
  }
  instance = this;
  Constant::LoadLinks();
  gameData = DataHelper::Load();
  if (inhouseAds) inhouseAds->ReadTextFile();
  object().world().dontDestroyOnLoad(&object());
  auto& engine = pf::Engine::current();
  engine.log().debug(engine.persistentDataPath());
  // Switched after the line above, so the data path is logged before this setting takes effect.
  engine.log().setEnabled(!disableAllLogInGame);
  pf::Input::setMultiTouchEnabled(false);
}

void GameManager::start() {
  auto& prefs = pf::Engine::current().prefs();
  // The flag lives in the preferences, apart from the save record. On the first start the bundle
  // flag is cleared even if a loaded record had it set.
  if (prefs.getInt(kFirstTimeKey, 0) != 0) return;
  prefs.setInt(kFirstTimeKey, 1);
  gameData.hasAsseteBundelDownloded = false;
  SaveGameData();
}

void GameManager::onApplicationPause(bool paused) {
  if (paused) DataHelper::Save(gameData);
}

void GameManager::onApplicationFocus(bool focused) { isFocused = focused; }

void GameManager::SaveGameData() { DataHelper::Save(gameData); }

void GameManager::show(const pf::Ref<pf::Object>& o, bool on) {
  if (o) o->setActive(on);
}

void GameManager::LoadScene(const std::string& sceneName) { startRoutine(LoadNewScene(sceneName)); }

// The name is taken by value because the coroutine outlives the call that started it. Apart from
// the loading itself, a normal road lasts 0.8 + 1.0 + 0.8 = 2.6 seconds.
pf::Routine GameManager::LoadNewScene(std::string sceneName) {
  const unsigned road = ++roadCount_;
  // Checked after the waits below. If road 1 is waiting when road 2 starts, roadCount_ is 2, so
  // road 1 wakes, sees 1 != 2 and ends, leaving canvas and gate to road 2.
  auto overtaken = [this, road] { return road != roadCount_; };

  disableClickOnScreen = true;
  if (AdManager::instance) AdManager::instance->HideBanner();
  if (loadingAnimator) loadingAnimator->rebind();
  if (SoundManager::instance) SoundManager::instance->StopAllSfx();
  show(loadingCanvas, true);
  if (SoundManager::instance) SoundManager::instance->StopAllSfx();
  co_await pf::WaitForSeconds(kEnterWait);
  if (overtaken()) co_return;

  pf::World& world = object().world();
  std::shared_ptr<pf::AsyncLoad> load;
  // The saved flag alone is not enough: it outlives the process, while the bundle's scenes must be
  // known to the world in this run.
  bool inBundle = gameData.hasAsseteBundelDownloded && world.findScene(sceneName);
  if (DoesSceneExist(sceneName) || inBundle) load = world.loadSceneAsync(sceneName);

  if (load) {
    while (!load->isDone()) co_await pf::WaitForSeconds(kLoadPoll);
    co_await pf::WaitForSeconds(kAfterLoadWait);
  } else {
    // Not in the build, or the bundle is not loaded in this process: offer the download.
    if (LoadAsseteBundle::instance) LoadAsseteBundle::instance->DownloadAddressableScenes(true);
    show(loadingCanvas, false);
    // No scene change follows, so the gate opens at once instead of after the exit animation.
    disableClickOnScreen = false;
    co_await pf::WaitForSeconds(kAfterLoadWait);
  }
  if (overtaken()) co_return;

  // The canvas stays up for kExitWait so that the exit animation can play before it is hidden.
  if (loadingAnimator) loadingAnimator->setTrigger("exit");
  co_await pf::WaitForSeconds(kExitWait);
  if (overtaken()) co_return;
  show(loadingCanvas, false);
  disableClickOnScreen = false;
}

bool GameManager::DoesSceneExist(const std::string& name) const {
  pf::World& world = object().world();
  std::string want = lower(name);
  // Reduces each build path to its bare file name and compares without case: "Scenes/Menu.unity"
  // becomes "Menu", then "menu".
  for (int i = 0; i < world.sceneCountInBuild(); ++i) {
    std::string path = world.scenePathByBuildIndex(i);
    size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    if (dot != std::string::npos) file = file.substr(0, dot);
    if (lower(file) == want) return true;
  }
  return false;
}

void GameManager::ShowRateUsCanvas() { show(rateusCanvas, true); }
void GameManager::CloseRateUsCanvas() { show(rateusCanvas, false); }

void GameManager::RateUsNeverClick() {
  gameData.isRateUsNever = true;
  SaveGameData();
  show(rateusCanvas, false);
}

void GameManager::RateUsYesClickCanvas() {
  pf::app::openUrl(Constant::RATEUSANDROID);
  // Accepting sets the same flag as refusing and also saves the record and closes the canvas.
  RateUsNeverClick();
}

void GameManager::ShowInHouseAdCanvas() {
  show(inhouseAdsCanvas, true);
  countUp(gameData.numberOfTimeInhouseAdsShow);
  SaveGameData();
  // The count was raised just above, so the button appears from the fourth showing on: 3 > 3 is
  // false, 4 > 3 is true.
  show(inhouseAdsNeverBtn, gameData.numberOfTimeInhouseAdsShow > 3);
}

void GameManager::InHouseCanvasClose() { show(inhouseAdsCanvas, false); }

void GameManager::InHouseNeverClick() {
  gameData.isInHouseAdClicked = true;
  SaveGameData();
  show(inhouseAdsCanvas, false);
}

void GameManager::InHouseAdClick() {
  gameData.isInHouseAdClicked = true;
  // Saved before the link opens, since opening it may take the player out of the app.
  SaveGameData();
  auto opened = pf::app::openUrl(gameData.inHouseAdURL);
  if (!opened.ok) pf::log::debug(opened.error);
  show(inhouseAdsCanvas, false);
}

void GameManager::ShowMessage(const std::string& message) {
  pf::Object* panel = object().world().findWithTag("Notification");
  if (!panel) return;
  if (auto* text = panel->get<pf::Text>()) text->text = message;
  panel->setActive(true);
  startRoutine(StartDisplay(panel));
}

// The panel comes as a Ref, because it may be destroyed with its scene during the three seconds.
pf::Routine GameManager::StartDisplay(pf::Ref<pf::Object> notificationPanel) {
  co_await pf::WaitForSeconds(3.f);
  if (notificationPanel) notificationPanel->setActive(false);
}

pf::Routine GameManager::EnableClickOnScreen(float delay) {
  co_await pf::WaitForSeconds(delay);
  disableClickOnScreen = false;
}

void GameManager::FaceBook() {
  auto opened = pf::app::openUrl(pf::settings().get("links.social"));
  if (!opened.ok) pf::log::debug(opened.error);
}

void DoNotDestroy::awake() { object().world().dontDestroyOnLoad(&object()); }
