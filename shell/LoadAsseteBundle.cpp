#include "shell/LoadAsseteBundle.h"

#include "platform/core/world.h"

#include "platform/io/application.h"
#include "shell/GameManager.h"

void LoadAsseteBundle::awake() {
  if (instance) {
    object().world().destroy(this);
    return;
  }
  instance = this;
}

void LoadAsseteBundle::DownloadAddressableScenes(bool result) {
  if (!result || !GameManager::instance || GameManager::instance->gameData.hasAsseteBundelDownloded) return;
  pf::Ref<pf::Object>& panel = pf::app::internetReachable() ? downloadProgressPopUp : noInternet;
  if (panel) panel->setActive(true);
}
