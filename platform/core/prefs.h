#pragma once
// Integer values stored under string keys, kept in the persistent data folder.
#include <map>
#include <string>

namespace pf {

class Prefs {
 public:
  // Loads "prefs.json" from `folder`. An unusable file counts as empty and is renamed aside to
  // "prefs.json.unreadable" (with an error line); when it cannot be moved, it is never saved over.
  void open(const std::string& folder);
  int getInt(const std::string& key, int fallback = 0) const;
  void setInt(const std::string& key, int value);  // written to disk at once
  bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
  void deleteKey(const std::string& key);
  void save() const;

 private:
  std::string path_;
  std::map<std::string, int> values_;
  bool heldInPlace_ = false;
};

}  // namespace pf
