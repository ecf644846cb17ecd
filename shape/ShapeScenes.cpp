#include "shape/ShapeScenes.h"

#include "platform/core/world.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"

namespace shape {

void registerScenes(pf::World& world) {
  world.addToBuild({Constant::LEARNSHAPE, "shape/scenes/LearnShape.scene", buildLearnShape});
  world.addToBuild({shell::kHalfShapeMatching, "shape/scenes/HalfShapeMatching.scene", buildHalfShapeMatching});
  world.addToBuild({Constant::CLOUDEFISHSHAPE, "shape/scenes/CloudeFishShape.scene", buildCloudeFishShape});
  world.addToBuild({Constant::MONSTERSHAPE, "shape/scenes/MonsterShape.scene", buildMonsterShape});
}

}  // namespace shape
