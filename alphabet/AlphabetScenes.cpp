/*
 * Registers the six alphabet games with the world, each as a scene name, a scene path and the
 * function that builds the scene.
 */
#include "alphabet/AlphabetScenes.h"

#include "platform/core/world.h"
#include "shell/Constant.h"

namespace alphabet {

void registerScenes(pf::World& world) {
  world.addToBuild({Constant::ABCMATCHANDSTACK, "alphabet/scenes/AbcMatchAndStack.scene", buildAbcMatchAndStack});
  world.addToBuild({Constant::AFORAPPLE, "alphabet/scenes/AForApple.scene", buildAForApple});
  world.addToBuild({Constant::FINDABC, "alphabet/scenes/FindAbc.scene", buildFindAbc});
  // Name and path come from one constant, so they cannot drift apart.
  world.addToBuild({kLetterSequenceRoad, "alphabet/scenes/" + kLetterSequenceRoad + ".scene", buildLetterSequenceRoad});
  world.addToBuild({kLetterMatching, "alphabet/scenes/" + kLetterMatching + ".scene", buildLetterMatching});
  world.addToBuild({kTouchAlphabet, "alphabet/scenes/" + kTouchAlphabet + ".scene", buildTouchAlphabet});
}

}  // namespace alphabet
