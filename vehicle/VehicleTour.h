#pragma once
// Views of the vehicle games for the tour: a car unloading, the column by a front half, the
// dashboard on the road, the helicopter among candies, the board, half-solid vehicles, a cracked
// egg over the bar, an open pair, a half-popped pop-it and a candidate on the silhouette.
#include <vector>

#include "shell/ShellScenes.h"

namespace vehicle {
const std::vector<shell::TourView>& tourViews();
}
