#pragma once
// The music games' scenes.
namespace pf {
class World;
}

namespace music {

void registerScenes(pf::World& world);

// Scene builders (scene data).
void buildPiano(pf::World& w);

}  // namespace music
