#include "music/MusicScenes.h"

#include "platform/core/world.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"

namespace music {

void registerScenes(pf::World& world) {
  world.addToBuild({Constant::PIANO, "music/scenes/Piano.scene", buildPiano});
  world.addToBuild({Constant::HOTAIRBALLON, "music/scenes/HotAirBallon.scene", buildHotAirBallon});
  world.addToBuild({shell::kFireworkLines, "music/scenes/" + shell::kFireworkLines + ".scene", buildFireworkLines});
  world.addToBuild({shell::kXylophone, "music/scenes/" + shell::kXylophone + ".scene", buildXylophone});
}

}  // namespace music
