/*
 * Loads a flat JSON object of integers into a map and writes the whole map back on changes. open
 * comes first, since save does nothing while path_ is empty. How the read went decides whether
 * later saves may touch the disk.
 */
#include "prefs.h"

#include <nlohmann/json.hpp>

#include "engine.h"
#include "files.h"
#include "json_limits.h"

namespace pf {

namespace {
constexpr size_t kMaxPrefsBytes = size_t{1} << 20;

void logError(const std::string& text) {
  if (Engine::exists()) Engine::current().log().error(text);
}
}  // namespace

void Prefs::open(const std::string& folder) {
  path_ = folder + "/prefs.json";
  values_.clear();
  heldInPlace_ = false;
  if (!fs::entryExists(path_)) return;
  std::string why;
  auto text = fs::readFile(path_, {kMaxPrefsBytes, false}, &why);
  // Parsing without exceptions yields a discarded value on bad text; that, like the null value
  // used for a failed read or too deep nesting, is not an object and falls through.
  auto j = text && jsonNestingWithin(*text) ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (j.is_object()) {
    // Entries of other types are skipped, so the next save drops them from the file.
    for (auto& [k, v] : j.items())
      if (v.is_number_integer()) values_[k] = v.get<int>();
    return;
  }
  if (text) why = "not a JSON object";
  // Kept rather than replaced by the next save.
  if (auto aside = fs::moveAside(path_, ".unreadable")) {
    logError("Could not read prefs.json (" + why + "); kept it as " + *aside + " and started empty");
  } else {
    heldInPlace_ = true;
    logError("Could not read prefs.json (" + why + ") nor move it aside; it is not saved over");
  }
}
int Prefs::getInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void Prefs::setInt(const std::string& key, int value) {
  values_[key] = value;
  save();
}

void Prefs::deleteKey(const std::string& key) {
  // A key that was not there costs no disk write.
  if (values_.erase(key)) save();
}

void Prefs::save() const {
  if (path_.empty() || heldInPlace_) return;
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values_) j[k] = v;
  std::string why;
  if (!fs::writeFileAtomic(path_, j.dump(2), &why)) logError("Could not save prefs.json: " + why);
}

}  // namespace pf
