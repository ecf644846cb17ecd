#pragma once
// The fun games' scenes: balloon pop (letters, numbers, vehicles), the fireworks, hippo feeding
// and cake and insects.
#include <vector>

namespace pf {
class Object;
class Transform;
}  // namespace pf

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
void buildHippoGame(pf::World& w);
void buildCakeAndInsects(pf::World& w);

// Scene parts the fun scenes share: twenty stars falling from the top for `seconds` from the
// scene's start (0: only when told), each removing itself at the bottom.
pf::Object* fallingStars(pf::World& w, pf::Transform* parent, float seconds, int order);


}  // namespace fun
