#pragma once
// The shape games' scenes: learn shapes, half-shape matching, cloud-fish fishing, monster shapes,
// the shape-sorting bus, pop shapes, shape balloon popping and submarine size sorting.
#include <vector>

#include "shell/ShellScenes.h"

namespace pf {
class World;
}

namespace shape {

void registerScenes(pf::World& world);
const std::vector<shell::TourView>& tourViews();

// Scene builders (scene data).
void buildLearnShape(pf::World& w);
void buildHalfShapeMatching(pf::World& w);
void buildCloudeFishShape(pf::World& w);
void buildMonsterShape(pf::World& w);
void buildShapeSortingBus(pf::World& w);
void buildPopShape(pf::World& w);
void buildShapeBalloonPopping(pf::World& w);
void buildSubmarineSizeSorting(pf::World& w);

}  // namespace shape
