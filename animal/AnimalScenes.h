#pragma once
// The animal games' scenes: animal care ("AnimalCare") and animal decorate ("AnimalDecorate").
#include <string>
#include <vector>

#include "shell/InGameNavigation.h"
#include "shell/ShellScenes.h"

namespace pf {
class World;
}

namespace animal {

// The decorate game's scene (it has no field in Constant).
using shell::kAnimalDecorate;

void registerScenes(pf::World& world);
const std::vector<shell::TourView>& tourViews();

// Scene builders (scene data).
void buildAnimalCare(pf::World& w);
void buildAnimalDecorate(pf::World& w);

}  // namespace animal
