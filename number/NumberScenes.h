#pragma once
// The number games' scenes.
namespace pf {
class World;
}

namespace number {

void registerScenes(pf::World& world);

// Scene builders (scene data).
void buildMatchAndStack123(pf::World& w);
void buildNumberCounting(pf::World& w);
void buildLearnCounting(pf::World& w);
void buildLearningGame(pf::World& w);

}  // namespace number
