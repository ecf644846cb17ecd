#include "number/NumberScenes.h"

#include "platform/core/world.h"
#include "shell/Constant.h"

namespace number {

void registerScenes(pf::World& world) {
  world.addToBuild({Constant::MATCHANDSTACK123, "number/scenes/MatchAndStack123.scene", buildMatchAndStack123});
}

}  // namespace number
