/*
 * Turns a JSON settings file into a flat map from dotted keys to strings and reads typed values
 * back out of it. SettingsSystem loads the file first and applies the overrides after it, because
 * an override is accepted only for a key that already exists. Loading builds a fresh map and swaps
 * it in at the end, so a failed load leaves the old values. Numbers and booleans are parsed from
 * their text at each read, and text that does not parse gives the caller's fallback.
 */
#include "settings.h"

#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/json_limits.h"

namespace pf {

using nlohmann::json;

SettingsSystem::SettingsSystem() {
  Engine& e = Engine::current();
  std::string path = e.readOnlyDataPath() + "/settings.json";
  std::string why;
  if (!settings_.loadFile(path, &why)) e.log().warning("Settings not loaded (" + why + "); using defaults");
  for (const auto& [key, value] : e.config().settingOverrides) settings_.applyOverride(key, value);
}

Settings& settings() {
  if (Engine::exists()) return Engine::current().ensure<SettingsSystem>().settings();
  // Without an engine, callers share this one set, which starts empty and is not loaded from a
  // file.
  static Settings fallback;
  return fallback;
}

void loadSettings() { settings(); }

// Writes one entry per leaf: {"a":{"b":[5,true]}} gives "a.b.0" = "5" and "a.b.1" = "true". An
// empty object or array leaves no key at all, so it cannot be overridden later.
static void flatten(const json& j, const std::string& prefix, std::map<std::string, std::string>& out) {
  auto join = [&](const std::string& k) { return prefix.empty() ? k : prefix + "." + k; };
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) flatten(it.value(), join(it.key()), out);
  } else if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i) flatten(j[i], join(std::to_string(i)), out);
  } else if (j.is_string()) {
    out[prefix] = j.get<std::string>();
  } else if (j.is_boolean()) {
    out[prefix] = j.get<bool>() ? "true" : "false";
  } else if (j.is_null()) {
    out[prefix] = "";
  } else {
    out[prefix] = j.dump();
  }
}

bool Settings::loadText(const std::string& text, std::string* error) {
  // The depth is checked before parsing because flatten calls itself once per level, and very deep
  // input could exhaust the stack.
  if (!jsonNestingWithin(text)) {
    if (error) *error = "settings nest deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return false;
  }
  // With the last argument false, malformed text gives a discarded value instead of an exception.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (error) *error = "settings are not a JSON object";
    return false;
  }
  std::map<std::string, std::string> fresh;
  flatten(j, "", fresh);
  values_ = std::move(fresh);
  return true;
}

bool Settings::loadFile(const std::string& path, std::string* error) {
  std::string why;
  auto text = fs::readFile(path, {size_t{4} << 20}, &why);
  if (!text) {
    if (error) *error = "cannot read " + path + " (" + why + ")";
    return false;
  }
  if (!loadText(*text, &why)) {
    if (error) *error = path + ": " + why;
    return false;
  }
  return true;
}

void Settings::warn(const std::string& text) {
  warnings_.push_back(text);
  if (Engine::exists())
    Engine::current().log().warning(text);
  else
    std::fprintf(stderr, "warning: %s\n", text.c_str());
}

bool Settings::applyOverride(const std::string& key, const std::string& value) {
  if (!has(key)) {
    warn("Unknown setting \"" + key + "\"; ignored");
    return false;
  }
  values_[key] = value;
  return true;
}

bool Settings::applyOverride(const std::string& item) {
  size_t eq = item.find('=');
  // The first '=' splits the item, so "a=b=c" sets "a" to "b=c", and "a=" sets it to an empty
  // string. An item that starts with '=' has no key and is refused.
  if (eq == std::string::npos || eq == 0) {
    warn("Setting override \"" + item + "\" is not key=value; ignored");
    return false;
  }
  return applyOverride(item.substr(0, eq), item.substr(eq + 1));
}

std::string Settings::get(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  // A key that is present but empty returns the empty string; the fallback is for missing keys
  // only.
  return it == values_.end() ? fallback : it->second;
}

bool Settings::getBool(const std::string& key, bool fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const std::string& v = it->second;
  if (v == "true" || v == "1" || v == "yes" || v == "on") return true;
  if (v == "false" || v == "0" || v == "no" || v == "off") return false;
  return fallback;
}

long long Settings::getInt(const std::string& key, long long fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || it->second.empty()) return fallback;
  char* end = nullptr;
  long long v = std::strtoll(it->second.c_str(), &end, 10);
  // The whole text must be a number: "12" gives 12, while "12px" and "1.0" give the fallback. A
  // value out of range is clamped by strtoll to the nearest limit.
  return *end == '\0' ? v : fallback;
}

double Settings::getDouble(const std::string& key, double fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || it->second.empty()) return fallback;
  char* end = nullptr;
  double v = std::strtod(it->second.c_str(), &end);
  return *end == '\0' ? v : fallback;
}

std::vector<std::string> Settings::getList(const std::string& key) const {
  std::vector<std::string> out;
  for (size_t i = 0;; ++i) {
    // Only plain values have a key of this form. When an element is itself an object or array, its
    // keys go one level deeper, so the list ends there.
    auto it = values_.find(key + "." + std::to_string(i));
    if (it == values_.end()) break;
    out.push_back(it->second);
  }
  return out;
}

}  // namespace pf
