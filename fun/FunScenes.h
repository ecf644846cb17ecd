#pragma once
// The fun games' scenes: balloon pop (letters, numbers, vehicles) and the fireworks.
#include <vector>

#include "shell/ShellScenes.h"

namespace pf {
class World;
}

namespace fun {

void registerScenes(pf::World& world);
const std::vector<shell::TourView>& tourViews();

// Scene builders (scene data).
void buildBallonPopAlphabet(pf::World& w);
void buildBallonPopNumber(pf::World& w);
void buildVehicalsBallonPop(pf::World& w);
void buildFireworks(pf::World& w);

}  // namespace fun
