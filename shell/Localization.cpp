/*
 * Fills a key-to-text table from a JSON file and lets labels copy their text out of it. Both
 * loaders start by replacing the table with an empty one and pass the file's text to addItems;
 * they differ in how it is fetched and in what isReady means afterwards. Labels look their key up
 * when they start or are enabled, so the table has to be loaded before that.
 */
#include "shell/Localization.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/io/files.h"
#include "platform/io/web.h"
#include "platform/ui/widgets.h"

void LocalizationManager::awake() {
  if (instance && instance.get() != this) {
    object().world().destroy(&object());
    return;
  }
  instance = this;
}

bool LocalizationManager::addItems(const std::string& text, std::string& why) {
  // The last argument turns exceptions off: malformed text yields a discarded value, which then
  // fails the is_object test.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("items") || !j["items"].is_array()) {
    why = "no \"items\" array";
    return false;
  }
  for (const auto& item : j["items"]) {
    if (!item.is_object() || !item.contains("key") || !item["key"].is_string() || !item.contains("value") ||
        !item["value"].is_string()) {
      why = "an item without string \"key\" and \"value\"";
      return false;
    }
    std::string key = item["key"].get<std::string>();
    // A repeated key stops the reading, but the items added before it stay in the table.
    if (localizedText->count(key)) {
      why = "the key \"" + key + "\" is there twice";
      return false;
    }
    localizedText->emplace(std::move(key), item["value"].get<std::string>());
  }
  return true;
}

void LocalizationManager::LoadLocalizedText(const std::string& fileName) {
  localizedText.emplace();
  // The data folder is local: read the file directly rather than waiting on a request.
  std::string path = pf::io::readOnlyDataPath() + "/" + fileName;
  auto text = pf::io::readFile(path);
  std::string why;
  if (!text || text->empty() || !addItems(*text, why)) pf::log::error("Cannot find file!");
  // Set after a failed load too, so here isReady means the attempt is over; absent keys then give
  // missingTextString.
  isReady = true;
}

pf::Routine LocalizationManager::LoadLocalizedTextOnAndroid(std::string fileName) {
  localizedText.emplace();
  std::string path = pf::io::readOnlyDataPath() + "/" + fileName;
  std::string text;
  // A path with a scheme is fetched as a web request, while a plain path is read straight from
  // disk.
  if (path.find("://") != std::string::npos) {
    auto request = pf::web::get(path);
    co_await request;
    if (!request->succeeded()) {
      pf::log::error(request->error());
      co_return;
    }
    text = request->text();
  } else {
    auto read = pf::io::readFile(path);
    if (!read) {
      pf::log::error("Cannot read " + path);
      co_return;
    }
    text = *read;
  }
  std::string why;
  if (!addItems(text, why)) {
    pf::log::error("Bad localization file " + path + ": " + why);
    co_return;
  }
  // Reached only when the whole text was accepted; each failure above leaves isReady as it was.
  isReady = true;
}

std::string LocalizationManager::GetLocalizedValue(const std::string& key) const {
  if (!localizedText) return missingTextString;
  auto it = localizedText->find(key);
  return it == localizedText->end() ? missingTextString : it->second;
}

void LocalizedUIText::apply() {
  LocalizationManager* m = LocalizationManager::instance;
  if (!m || !m->localizedText) return;
  std::string value = m->GetLocalizedValue(key);
  // An absent key with an empty missingTextString also ends here, and the label keeps the text it
  // already has.
  if (value.empty()) return;
  if (auto* label = getComponent<pf::Text>()) label->text = value;
}
