/*
 * Runs one share at a time: ShareImage shuts the isShareEnable gate and starts Share, which waits
 * briefly, opens the system sheet and later reopens the gate. The first instance to wake persists
 * across scenes, and later ones destroy themselves.
 */
#include "shell/ShareManager.h"

#include "platform/core/engine.h"
#include "platform/io/share.h"
#include "shell/Constant.h"
#include "shell/FirebaseManager.h"

void ShareManager::awake() {
  if (instance) {
    object().world().destroy(&object());
    return;
  }
  instance = this;
  object().world().dontDestroyOnLoad(&object());
}

void ShareManager::ShareImage(std::optional<std::string> imagePath) {
  if (!isShareEnable) return;
  isShareEnable = false;
  startRoutine(Share(std::move(imagePath)));
}

pf::Routine ShareManager::Share(std::optional<std::string> openImagePath) {
  co_await pf::WaitForSeconds(0.6f);
  pf::sdk::ShareContent content;
  if (openImagePath) content.files.push_back(*openImagePath);
  content.subject = kSubject;
  content.text = kText;
  content.url = Constant::RATEUSANDROID;
  pf::sdk::ShareSheet::get().share(content, [](pf::sdk::ShareResult result, const std::string& app) {
    pf::log::debug(std::string("Share result: ") + pf::sdk::toString(result) + ", selected app: " + app);
  });
  // The gate reopens on this timer and does not wait for the sheet's result, which is only logged.
  co_await pf::WaitForSeconds(1.f);
  isShareEnable = true;
  if (FirebaseManager::instance) FirebaseManager::instance->LogEvent("User_share");
}
