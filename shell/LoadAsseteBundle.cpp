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
  if (GameManager::instance && GameManager::instance->gameData.hasAsseteBundelDownloded) DownloadAddressableScenes(false);
}

void LoadAsseteBundle::DownloadAddressableScenes(bool result) {
  if (dontDownloadSceneAgain) return;
  GameManager* gm = GameManager::instance;
  if (result && gm && !gm->gameData.hasAsseteBundelDownloded) {
    pf::Ref<pf::Object>& panel = pf::app::internetReachable() ? downloadProgressPopUp : noInternet;
    if (panel) panel->setActive(true);
  }
  // One fetch at a time: a second ask while one runs only shows the pop-up.
  if (loading_) return;
  startRoutine(LoadData(filePath, version));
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
    // A download the child is watching ends on the no-internet panel rather than on nothing.
    if (downloadProgressPopUp && downloadProgressPopUp->activeSelf() && noInternet) noInternet->setActive(true);
  }
  if (downloadProgressPopUp) downloadProgressPopUp->setActive(false);
}
