/*
 * Enters six number games in the world's build list, tying each scene name to its path and its
 * builder function. The builders are only handed over here, not called, so registering creates
 * none of their scene objects.
 */
#include "number/NumberScenes.h"

#include "platform/core/world.h"
#include "shell/Constant.h"

namespace number {

void registerScenes(pf::World& world) {
  world.addToBuild({Constant::MATCHANDSTACK123, "number/scenes/MatchAndStack123.scene", buildMatchAndStack123});
  world.addToBuild({Constant::NUMBERCOUNTING, "number/scenes/NumberCounting.scene", buildNumberCounting});
  world.addToBuild({Constant::LEARNCOUNTING, "number/scenes/LearnCounting.scene", buildLearnCounting});
  world.addToBuild({Constant::LEARNINGGAME, "number/scenes/LearningGame.scene", buildLearningGame});
  world.addToBuild({kCountTheLetters, "number/scenes/CountTheLetters.scene", buildCountTheLetters});
  world.addToBuild({kNumberDotToDot, "number/scenes/NumberDotToDot.scene", buildDotToDot});
}

}  // namespace number
