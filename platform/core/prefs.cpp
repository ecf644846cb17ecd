#include "prefs.h"

#include <nlohmann/json.hpp>

#include "files.h"

namespace pf {

void Prefs::open(const std::string& folder) {
  path_ = folder + "/prefs.json";
  values_.clear();
  auto text = fs::readFile(path_);
  if (!text) return;
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object()) return;
  for (auto& [k, v] : j.items())
    if (v.is_number_integer()) values_[k] = v.get<int>();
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
  if (values_.erase(key)) save();
}

void Prefs::save() const {
  if (path_.empty()) return;
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values_) j[k] = v;
  fs::writeFileAtomic(path_, j.dump(2));
}

}  // namespace pf
