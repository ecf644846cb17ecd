/*
 * Maps sorting layer names to their place in one fixed back-to-front list. An unlisted name gets
 * the index of "Default", which is 1, in front of "Background"; known() tells the two cases apart.
 */
#include "drawing.h"

#include <algorithm>

namespace pf {

const std::vector<std::string>& SortingLayers::names() {
  // Back to front. Names are case-sensitive.
  static const std::vector<std::string> kNames = {
      "Background", "Default", "BaloonBg", "hill2", "hill1", "fruit", "Character", "Foreground", "UI",
  };
  return kNames;
}

int SortingLayers::indexOf(const std::string& name) {
  auto& n = names();
  auto it = std::find(n.begin(), n.end(), name);
  if (it == n.end()) it = std::find(n.begin(), n.end(), "Default");
  return static_cast<int>(it - n.begin());
}

bool SortingLayers::known(const std::string& name) {
  auto& n = names();
  return std::find(n.begin(), n.end(), name) != n.end();
}

}  // namespace pf
