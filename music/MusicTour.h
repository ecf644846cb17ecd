#pragma once
// Views of the music games for the tour: notes rising over the piano.
#include <vector>

#include "shell/ShellScenes.h"

namespace music {
const std::vector<shell::TourView>& tourViews();
}
