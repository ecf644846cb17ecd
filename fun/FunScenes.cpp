#include "fun/FunScenes.h"

#include "platform/core/world.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"

namespace fun {

void registerScenes(pf::World& world) {
  world.addToBuild({Constant::BALLONPOPALPHABET, "fun/scenes/BallonPopAlphabet.scene", buildBallonPopAlphabet});
  world.addToBuild({Constant::BALLONPOPNUMBER, "fun/scenes/BallonPopNumber.scene", buildBallonPopNumber});
  world.addToBuild({Constant::VEHICALSBALLONPOP, "fun/scenes/VehicalsBallonPop.scene", buildVehicalsBallonPop});
  world.addToBuild({shell::kFireworks, "fun/scenes/Fireworks.scene", buildFireworks});
  world.addToBuild({Constant::HIPPOGAME, "fun/scenes/HippoGame.scene", buildHippoGame});
  world.addToBuild({Constant::CAKEANDINSECTS, "fun/scenes/CakeAndInsects.scene", buildCakeAndInsects});
}

}  // namespace fun
