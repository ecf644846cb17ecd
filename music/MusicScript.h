#pragma once
// Plays the music games with a scripted finger: the piano's scale key by key and a glide over
// every key. The tour shows the games' states with it; the tests play them.
#include <string>

#include "platform/core/engine.h"
#include "platform/input/testing/input_harness.h"

namespace music::script {

// The world centre of the piano key named by its note ("c4" .. "c5").
pf::Vec3 keyCentre(pf::Engine& e, const std::string& note);
// Taps the eight keys from C4 to C5, one a quarter second.
void scale(pf::Engine& e, pf::test::PointerDriver& finger);
// One press on C4, a glide over every key to C5, a release there.
void glide(pf::Engine& e, pf::test::PointerDriver& finger);

}  // namespace music::script
