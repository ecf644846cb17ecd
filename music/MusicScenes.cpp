/*
 * Adds the eight music scenes to the world's build list, each as a scene name, a scene path and
 * the function that builds it. Four paths are written out; the other four are put together from
 * the shell constant, so changing such a constant changes the scene's name and its path together.
 */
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
  world.addToBuild({Constant::MUSICPARTY, "music/scenes/MusicParty.scene", buildMusicParty});
  world.addToBuild({Constant::MUSICROOM, "music/scenes/MusicRoom.scene", buildMusicRoom});
  world.addToBuild({shell::kDanceParty, "music/scenes/" + shell::kDanceParty + ".scene", buildDanceParty});
  world.addToBuild({shell::kSoundCorner, "music/scenes/" + shell::kSoundCorner + ".scene", buildSoundCorner});
}

}  // namespace music
