#include "alphabet/AlphabetScenes.h"

#include "platform/core/world.h"
#include "shell/Constant.h"

namespace alphabet {

void registerScenes(pf::World& world) {
  world.addToBuild({Constant::ABCMATCHANDSTACK, "alphabet/scenes/AbcMatchAndStack.scene", buildAbcMatchAndStack});
  world.addToBuild({Constant::AFORAPPLE, "alphabet/scenes/AForApple.scene", buildAForApple});
  world.addToBuild({Constant::FINDABC, "alphabet/scenes/FindAbc.scene", buildFindAbc});
}

}  // namespace alphabet
