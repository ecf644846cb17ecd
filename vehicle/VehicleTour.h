#pragma once
// Views of the vehicle games for the tour: a car unloading, the column by a front half, the
// dashboard on the road, the helicopter among candies and the board.
#include <vector>

#include "shell/ShellScenes.h"

namespace vehicle {
const std::vector<shell::TourView>& tourViews();
}
