/*
 * Tells the world which animal scenes exist by pairing a scene name and path with the function
 * that builds it.
 */
#include "animal/AnimalScenes.h"

#include "platform/core/world.h"
#include "shell/Constant.h"

namespace animal {

// The builders are passed as functions and not called, so registering creates no objects. A new
// scene needs an entry here besides its builder's declaration in the header.
void registerScenes(pf::World& world) {
  world.addToBuild({Constant::ANIMALCARE, "animal/scenes/AnimalCare.scene", buildAnimalCare});
  world.addToBuild({kAnimalDecorate, "animal/scenes/AnimalDecorate.scene", buildAnimalDecorate});
  world.addToBuild({kAnimalBubblePop, "animal/scenes/AnimalBubblePop.scene", buildAnimalBubblePop});
  world.addToBuild({Constant::ANIMALPUZZEL, "animal/scenes/AnimalPuzzel.scene", buildAnimalPuzzel});
  world.addToBuild({Constant::ANIMALSHADOMATCHING, "animal/scenes/AnimalShadoMatching.scene", buildAnimalShadoMatching});
  world.addToBuild({kAnimalSizeSorting, "animal/scenes/AnimalSizeSorting.scene", buildAnimalSizeSorting});
  world.addToBuild({Constant::CONNECTTHEDOT, "animal/scenes/ConnectTheDot.scene", buildConnectTheDot});
  world.addToBuild({kAnimalSceneDesign, "animal/scenes/AnimalSceneDesign.scene", buildAnimalSceneDesign});
}

}  // namespace animal
