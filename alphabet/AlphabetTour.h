#pragma once
// Views of the alphabet games for the tour: the pile with slots filled, a word page half spelt,
// the lion asking, and the creature with the garbage.
#include <vector>

#include "shell/ShellScenes.h"

namespace alphabet {
const std::vector<shell::TourView>& tourViews();
}
