/*
 * Gives letter match-and-stack its spoken letter names and the scene it reloads when finished.
 */
#include "alphabet/AbcMatchAndStack.h"

#include "shell/Constant.h"

pf::AudioClipPtr AbcStackRules::voice(const AbcMatchAndStackController& game, int id) {
  return alphabet::letterClip(game.alphabetSound, game.zuk, id);
}

const std::string& AbcStackRules::reloadScene() { return Constant::ABCMATCHANDSTACK; }
