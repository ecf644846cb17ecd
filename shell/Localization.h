#pragma once
// Key-to-text table for UI labels, read from a JSON file in the read-only data folder, and the
// label component that takes its text from it.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace pf {
class Text;
}

struct LocalizationItem {
  std::string key;
  std::string value;
};

struct LocalizationData {
  std::vector<LocalizationItem> items;
};

enum class LanguageFiles : int { english = 0, spanish = 1, portuguese = 2, french = 3, deutsch = 4 };

class LocalizationManager : public pf::Behaviour<LocalizationManager> {
 public:
  static inline pf::Ref<LocalizationManager> instance;
  std::optional<std::map<std::string, std::string>> localizedText;
  bool isReady = false;
  std::string missingTextString;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void LoadLocalizedText(const std::string& fileName);
  pf::Routine LoadLocalizedTextOnAndroid(std::string fileName);
  std::string GetLocalizedValue(const std::string& key) const;
  bool GetIsReady() const { return isReady; }

 private:
  // Adds the items of `text` in file order; false (with the reason) at the first failure.
  bool addItems(const std::string& text, std::string& why);
};

class LocalizedUIText : public pf::Behaviour<LocalizedUIText> {
 public:
  std::string key;
  bool wantsFrameCalls() const override { return false; }
  void start() override { apply(); }
  void onEnable() override { apply(); }

 private:
  void apply();
};
