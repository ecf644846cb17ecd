#include "vehicle/VehicleScenes.h"

#include "platform/core/world.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"

namespace vehicle {

void registerScenes(pf::World& world) {
  world.addToBuild({shell::kPurposeCarRace, "vehicle/scenes/PurposeCarRace.scene", buildPurposeCarRace});
  world.addToBuild({Constant::MATCHANDDRIVE, "vehicle/scenes/MatchAndDrive.scene", buildMatchAndDrive});
  world.addToBuild({shell::kSkyRace, "vehicle/scenes/SkyRace.scene", buildSkyRace});
  world.addToBuild({shell::kTransportBubbles, "vehicle/scenes/TransportBubbles.scene", buildTransportBubbles});
}

}  // namespace vehicle
