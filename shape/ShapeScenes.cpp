/*
 * Enters the eight shape scenes in the world's build list, each with its identifier, scene path
 * and builder. The builders are handed over as functions and not called here.
 */
#include "shape/ShapeScenes.h"

#include "platform/core/world.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"

namespace shape {

// The identifiers come partly from Constant and partly from the shell's own constants. A new scene
// needs both its builder declared in the header and an entry here.
void registerScenes(pf::World& world) {
  world.addToBuild({Constant::LEARNSHAPE, "shape/scenes/LearnShape.scene", buildLearnShape});
  world.addToBuild({shell::kHalfShapeMatching, "shape/scenes/HalfShapeMatching.scene", buildHalfShapeMatching});
  world.addToBuild({Constant::CLOUDEFISHSHAPE, "shape/scenes/CloudeFishShape.scene", buildCloudeFishShape});
  world.addToBuild({Constant::MONSTERSHAPE, "shape/scenes/MonsterShape.scene", buildMonsterShape});
  world.addToBuild({shell::kShapeSortingBus, "shape/scenes/ShapeSortingBus.scene", buildShapeSortingBus});
  world.addToBuild({Constant::POPSHAPE, "shape/scenes/PopShape.scene", buildPopShape});
  world.addToBuild({shell::kShapeBalloonPopping, "shape/scenes/ShapeBalloonPopping.scene", buildShapeBalloonPopping});
  world.addToBuild(
      {shell::kSubmarineSizeSorting, "shape/scenes/SubmarineSizeSorting.scene", buildSubmarineSizeSorting});
}

}  // namespace shape
