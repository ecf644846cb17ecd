#pragma once
// The app's settings: one JSON file in the read-only data folder ("settings.json"), flattened
// to dotted keys ("ads.testMode", "links.otherApps.3"), with command-line overrides
// (EngineConfig::settingOverrides). Each engine loads its own on first use.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"

namespace pf {

class Settings {
 public:
  // Replaces every value with the file's. False (values kept) when it cannot be read or parsed.
  bool loadFile(const std::string& path, std::string* error = nullptr);
  // Same, from JSON text.
  bool loadText(const std::string& json, std::string* error = nullptr);
  // An override from --set. An unknown key is warned about and ignored.
  bool applyOverride(const std::string& key, const std::string& value);
  // "key=value"; a text without "=" is warned about and ignored.
  bool applyOverride(const std::string& keyEqualsValue);

  bool has(const std::string& key) const { return values_.count(key) != 0; }
  std::string get(const std::string& key, const std::string& fallback = "") const;
  bool getBool(const std::string& key, bool fallback = false) const;
  long long getInt(const std::string& key, long long fallback = 0) const;
  double getDouble(const std::string& key, double fallback = 0) const;
  // Values under "key.0", "key.1", ... up to the first missing index.
  std::vector<std::string> getList(const std::string& key) const;
  // Sets a value directly (tests, code defaults); no warning for new keys.
  void set(const std::string& key, const std::string& value) { values_[key] = value; }
  const std::map<std::string, std::string>& values() const { return values_; }
  // Warnings from overrides, in order.
  const std::vector<std::string>& warnings() const { return warnings_; }
  void clear() { values_.clear(); warnings_.clear(); }

 private:
  void warn(const std::string& text);
  std::map<std::string, std::string> values_;
  std::vector<std::string> warnings_;
};

// Holds the engine's settings: "settings.json" of the read-only data folder, then the
// configured overrides.
class SettingsSystem : public System {
 public:
  SettingsSystem();
  Settings& settings() { return settings_; }

 private:
  Settings settings_;
};

// The running engine's settings (loaded on first use); without an engine, a process-wide set.
Settings& settings();
// Loads the running engine's settings now, so that warnings about them come at start-up.
void loadSettings();

}  // namespace pf
