/*
 * Adds the fun games to the world's build list and builds a progress bar for their scenes to
 * share. Each entry ties a scene constant to a path and to the function that fills the scene, so a
 * new game needs its builder declared in the header and an entry here.
 */
#include "fun/FunScenes.h"

#include "platform/core/world.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace fun {

void registerScenes(pf::World& world) {
  world.addToBuild({Constant::BALLONPOPALPHABET, "fun/scenes/BallonPopAlphabet.scene", buildBallonPopAlphabet});
  world.addToBuild({Constant::BALLONPOPNUMBER, "fun/scenes/BallonPopNumber.scene", buildBallonPopNumber});
  world.addToBuild({Constant::VEHICALSBALLONPOP, "fun/scenes/VehicalsBallonPop.scene", buildVehicalsBallonPop});
  world.addToBuild({shell::kFireworks, "fun/scenes/Fireworks.scene", buildFireworks});
  world.addToBuild({Constant::HIPPOGAME, "fun/scenes/HippoGame.scene", buildHippoGame});
  world.addToBuild({Constant::CAKEANDINSECTS, "fun/scenes/CakeAndInsects.scene", buildCakeAndInsects});
  world.addToBuild({Constant::HEDGEHOG, "fun/scenes/HedgeHog.scene", buildHedgeHog});
  world.addToBuild({Constant::HITTHEFLY, "fun/scenes/HittheFly.scene", buildHittheFly});
  world.addToBuild({Constant::FISHBUBBLEPOP, "fun/scenes/FishBubblePop.scene", buildFishBubblePop});
  world.addToBuild({Constant::SCREENCLEANING, "fun/scenes/ScreenCleaning.scene", buildScreenCleaning});
  world.addToBuild({Constant::MESSAGEING, "fun/scenes/Messageing.scene", buildMessageing});
  world.addToBuild({Constant::WHACKMOLE, "fun/scenes/WhackMole.scene", buildWhackMole});
}

pf::Image* topBar(pf::World& w, const std::string& fillName, const std::string& icon) {
  pf::Canvas* canvas = kit::canvas(w, "BarCanvas", 5);
  // None of the three images is a raycast target, so the bar does not catch taps meant for what
  // lies under it.
  kit::image(canvas->object(), "BarFrame", "fun_bar_frame", {0, 300}, {460, 64})->raycastTarget = false;
  pf::Image* fill = kit::image(canvas->object(), fillName, "fun_bar_fill", {14, 300}, {400, 40});
  // The fill amount shows only on a Filled image; it starts at 0, and the caller raises it through
  // the returned pointer as progress is made.
  fill->type = pf::Image::Type::Filled;
  fill->fillMethod = pf::Image::FillMethod::Horizontal;
  fill->setFillAmount(0);
  fill->raycastTarget = false;
  kit::image(canvas->object(), "BarIcon", icon, {-262, 300}, {70, 70})->raycastTarget = false;
  return fill;
}

}  // namespace fun
