#pragma once
// The colour games' scenes: the colouring book with its gallery.
#include <vector>

#include "shell/ShellScenes.h"

namespace pf {
class World;
}

namespace colour {

void registerScenes(pf::World& world);

// Scene data.
void buildColoringActivity(pf::World& w);

// Views of the colour games for the tour.
const std::vector<shell::TourView>& tourViews();

}  // namespace colour
