#pragma once
// The music games' scenes.
namespace pf {
class World;
}

namespace music {

void registerScenes(pf::World& world);

// Scene builders (scene data).
void buildPiano(pf::World& w);
void buildHotAirBallon(pf::World& w);
void buildFireworkLines(pf::World& w);
void buildXylophone(pf::World& w);
void buildDanceParty(pf::World& w);
void buildMusicParty(pf::World& w);
void buildMusicRoom(pf::World& w);
void buildSoundCorner(pf::World& w);

}  // namespace music
