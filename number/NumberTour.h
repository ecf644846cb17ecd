#pragma once
// Views of the number games for the tour: the number pile under its half-filled slots, vegetables
// half out beside the truck, a card with its numeral, the caterpillar growing.
#include <vector>

#include "shell/ShellScenes.h"

namespace number {
const std::vector<shell::TourView>& tourViews();
}
