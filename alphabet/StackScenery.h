#pragma once
// Scenery both match-and-stack scenes share: the walled floor that keeps the pile in view, the
// monkey on its branch and the confetti of a finished game.
#include <string>

#include "platform/anim/animator.h"
#include "platform/core/world.h"

namespace stack {

// The floor's top at `floorY`, walls at -wallX and wallX.
void walledFloor(pf::World& w, float floorY, float wallX, const std::string& groundPicture);
// The monkey on its branch at `at` (its feet), chattering on its own audio source. Its animator
// idles while "play" is -1 and runs move i while it is i (0 to 2).
pf::Animator* monkeyOnBranch(pf::World& w, pf::Vec3 at);
// The confetti template, for `confatiPartical`.
pf::Object* confetti(pf::World& w);

}  // namespace stack
