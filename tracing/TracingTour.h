#pragma once
// Views of the tracing game for the tour: a number half traced, a finished pop-it, a letter with
// its stickers.
#include <vector>

#include "shell/ShellScenes.h"

namespace tracing {
const std::vector<shell::TourView>& tourViews();
}
