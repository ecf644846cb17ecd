/*
 * Gives the number game its voice clip by piece id, null outside the clip list, and the scene to
 * reload.
 */
#include "number/OneTwoThreeMatchAndStack.h"

#include "shell/Constant.h"

pf::AudioClipPtr OneTwoThreeStackRules::voice(const OneTwoThreeMatchAndStackController& game, int id) {
  if (id < 0 || id >= static_cast<int>(game.alphabetSound.size())) return nullptr;
  return game.alphabetSound[static_cast<size_t>(id)];
}

const std::string& OneTwoThreeStackRules::reloadScene() { return Constant::MATCHANDSTACK123; }
