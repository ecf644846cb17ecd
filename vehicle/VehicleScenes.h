#pragma once
// The vehicle games' scenes.
namespace pf {
class World;
}

namespace vehicle {

void registerScenes(pf::World& world);

// Scene builders (scene data).
void buildPurposeCarRace(pf::World& w);
void buildMatchAndDrive(pf::World& w);
void buildSkyRace(pf::World& w);
void buildTransportBubbles(pf::World& w);
void buildSurpriseEgg(pf::World& w);
void buildVehicleMemoryMatch(pf::World& w);
void buildCarPopIt(pf::World& w);
void buildShadowMatch(pf::World& w);

}  // namespace vehicle
