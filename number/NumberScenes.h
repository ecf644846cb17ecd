#pragma once
// The number games' scenes.
namespace pf {
class World;
}

namespace number {

void registerScenes(pf::World& world);

// Scene builders (scene data).
void buildMatchAndStack123(pf::World& w);

}  // namespace number
