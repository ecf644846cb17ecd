#include "music/MusicScenes.h"

#include "platform/core/world.h"
#include "shell/Constant.h"

namespace music {

void registerScenes(pf::World& world) {
  world.addToBuild({Constant::PIANO, "music/scenes/Piano.scene", buildPiano});
}

}  // namespace music
