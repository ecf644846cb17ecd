#include "shell/LoadAsseteBundle.h"

#include "platform/core/world.h"
#include "platform/io/application.h"
#include "platform/io/bundle.h"
#include "platform/io/settings.h"
#include "platform/ui/widgets.h"
#include "shell/GameManager.h"

void LoadAsseteBundle::awake() {
  if (instance) {
    object().world().destroy(this);
    return;
  }
  instance = this;
}

void LoadAsseteBundle::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void LoadAsseteBundle::start() {
  filePath = pf::settings().get("bundle.address");
  startRoutine(CloseNoInternetOnSceneChange());
  if (GameManager::instance && GameManager::instance->gameData.hasAsseteBundelDownloded) DownloadAddressableScenes(false);
}

pf::Routine LoadAsseteBundle::CloseNoInternetOnSceneChange() {
  std::string scene = object().world().activeSceneName();
  for (;;) {
    co_await pf::WaitForSeconds(kSceneCheck);
    const std::string& now = object().world().activeSceneName();
    if (now == scene) continue;
    scene = now;
    if (noInternet) noInternet->setActive(false);
  }
}

void LoadAsseteBundle::DownloadAddressableScenes(bool result) {
  GameManager* gm = GameManager::instance;
  if (dontDownloadSceneAgain) {
    // The bundle is loaded and the scene is not in it either: the child must not wait for nothing.
    if (result) show(noInternet);
    return;
  }
  if (result) {
    failureShown_ = true;
    bool fetchedBefore = gm && gm->gameData.hasAsseteBundelDownloded;
    // Fetched before, yet not loaded in this process: the scene cannot be had now.
    show(!fetchedBefore && pf::app::internetReachable() ? downloadProgressPopUp : noInternet);
  }
  // One fetch at a time: a second ask while one runs only shows the pop-up.
  if (loading_) return;
  startRoutine(LoadData(filePath, version));
}

void LoadAsseteBundle::show(const pf::Ref<pf::Object>& panel) {
  if (panel) panel->setActive(true);
}

pf::Routine LoadAsseteBundle::LoadData(std::string url, uint32_t bundleVersion) {
  loading_ = true;
  auto request = pf::bundles().load(url, bundleVersion);
  while (!request->isDone()) {
    if (progressBar) {
      progressBar->setFillAmount(request->progress());
      if (progressText)
        progressText->text =
            "Downloading...  " + std::to_string(static_cast<int>(progressBar->fillAmount() * 100.f)) + "%";
    }
    co_await pf::WaitForSeconds(kProgressPoll);
  }
  loading_ = false;
  if (request->succeeded()) {
    if (progressBar) {
      progressBar->setFillAmount(1);
      if (progressText) progressText->text = "Downloading...  100%";
    }
    sceneBundle = request->bundle();
    OnSceneDownloadComplete.raise();
    dontDownloadSceneAgain = true;
    if (GameManager* gm = GameManager::instance) {
      gm->gameData.hasAsseteBundelDownloded = true;
      gm->SaveGameData();
    }
  } else {
    pf::log::error(request->error());
    // A child who asked for a game learns that it cannot come now.
    if (failureShown_) show(noInternet);
  }
  failureShown_ = false;
  if (downloadProgressPopUp) downloadProgressPopUp->setActive(false);
}
