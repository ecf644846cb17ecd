#pragma once
// The colour games' scenes: the colouring book with its gallery, the half-colour game, pop colour
// and colour bee catching.
#include <vector>

#include "shell/ShellScenes.h"

namespace pf {
class World;
}

namespace colour {

void registerScenes(pf::World& world);

// Scene data.
void buildColoringActivity(pf::World& w);
void buildHalfColor(pf::World& w);
void buildPopColor(pf::World& w);
void buildColorBeeCatching(pf::World& w);

// Views of the colour games for the tour.
const std::vector<shell::TourView>& tourViews();

}  // namespace colour
