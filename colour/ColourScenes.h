#pragma once
// The colour games' scenes: the colouring book with its gallery, the half-colour game, pop colour,
// colour bee catching, rocket caps, colour sorting, learn colours and tap-tap colouring.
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
void buildRocketCaps(pf::World& w);
void buildColorSorting(pf::World& w);
void buildLearnColor(pf::World& w);
void buildTapTapColoring(pf::World& w);

// Views of the colour games for the tour.
const std::vector<shell::TourView>& tourViews();
// Those of rocket caps, colour sorting, learn colours and tap-tap colouring.
const std::vector<shell::TourView>& gamesTourViews();

}  // namespace colour
