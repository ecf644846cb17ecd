/*
 * Registers the eight vehicle scenes with the world, each under a name constant from the shell,
 * with a scene path and the builder that fills it.
 */
#include "vehicle/VehicleScenes.h"

#include "platform/core/world.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"

namespace vehicle {

// Builders are passed as functions and not called here, so registering creates no scene objects. A
// new scene needs an entry here and a builder declared in the header.
void registerScenes(pf::World& world) {
  world.addToBuild({shell::kPurposeCarRace, "vehicle/scenes/PurposeCarRace.scene", buildPurposeCarRace});
  world.addToBuild({Constant::MATCHANDDRIVE, "vehicle/scenes/MatchAndDrive.scene", buildMatchAndDrive});
  world.addToBuild({shell::kSkyRace, "vehicle/scenes/SkyRace.scene", buildSkyRace});
  world.addToBuild({shell::kTransportBubbles, "vehicle/scenes/TransportBubbles.scene", buildTransportBubbles});
  world.addToBuild({Constant::SURPRISEEGG, "vehicle/scenes/SurpriseEgg.scene", buildSurpriseEgg});
  world.addToBuild({shell::kVehicleMemoryMatch, "vehicle/scenes/VehicleMemoryMatch.scene", buildVehicleMemoryMatch});
  world.addToBuild({shell::kCarPopIt, "vehicle/scenes/CarPopIt.scene", buildCarPopIt});
  world.addToBuild({Constant::SHADOWMATCH, "vehicle/scenes/ShadowMatch.scene", buildShadowMatch});
}

}  // namespace vehicle
