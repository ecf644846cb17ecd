#pragma once
// The half-colour game, pop colour and colour bee catching as a child reaches them: the colour
// games' test start (games_harness.h) with their controllers at hand.
#include "colour/ColorBeeCatching.h"
#include "colour/ColourGamesScript.h"
#include "colour/HalfColor.h"
#include "colour/PopColor.h"
#include "games_harness.h"

namespace colourgames {

using namespace gamestest;

inline SceneManagerHalfColor& half() { return *SceneManagerHalfColor::instance; }
inline HalfColorColorFill& fill() { return *half().colorFill; }
inline PopColorController& pop() { return *PopColorController::instence; }
inline ColorBeeCatchingController& bees() { return *ColorBeeCatchingController::instance; }

// How many effect sources play `clip` now.
using kit::test::sfxPlaying;

}  // namespace colourgames
