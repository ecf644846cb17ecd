#pragma once
// The app's settings: one JSON file in the read-only data folder ("settings.json"), flattened
// to dotted keys ("ads.testMode", "links.otherApps.3"), with command-line overrides.
#include <map>
#include <string>
#include <vector>

namespace pf {

class Settings {
 public:
  // The process-wide settings.
  static Settings& global();

  // Replaces every value with the file's. False (values kept) when it cannot be read or parsed.
  bool loadFile(const std::string& path, std::string* error = nullptr);
  // Same, from JSON text.
  bool loadText(const std::string& json, std::string* error = nullptr);
  // "key=value" from --set. An unknown key or a missing "=" is warned about and ignored.
  bool applyOverride(const std::string& keyEqualsValue);
  void applyOverrides(const std::vector<std::string>& items);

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

// Shortcut for Settings::global().
inline Settings& settings() { return Settings::global(); }

}  // namespace pf
