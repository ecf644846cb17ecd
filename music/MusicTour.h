#pragma once
// Views of the music games for the tour: notes rising over the piano, the balloon by day with
// creatures and by night, a firework trail and a burst, the xylophone with its labels.
#include <vector>

#include "shell/ShellScenes.h"

namespace music {
const std::vector<shell::TourView>& tourViews();
}
