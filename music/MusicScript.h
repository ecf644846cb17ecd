#pragma once
// Plays the music games with a scripted finger: the piano's scale key by key and a glide over
// every key; the balloon's tune tap by tap; two firework lines;
// the xylophone's bars and sound sets. The tour shows the games' states with it; the tests
// play them.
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

// The xylophone: the world centre of a bar by its note ("c4" .. "c5"), the eight bars tapped in
// turn, a glide over them all, and a tap on a sound-set button (0 xylophone, 1 glockenspiel,
// 2 marimba).
pf::Vec3 barCentre(pf::Engine& e, const std::string& note);
void xyloScale(pf::Engine& e, pf::test::PointerDriver& finger);
void xyloGlide(pf::Engine& e, pf::test::PointerDriver& finger);
void chooseSoundSet(pf::Engine& e, pf::test::PointerDriver& finger, int set);

// Draws two firework lines, a wave and a rising stroke, and waits for their bursts; returns the
// bursts seen.
int fireworkLines(pf::Engine& e, pf::test::PointerDriver& finger);

// Taps the balloon's landscape (ground, hills and sky in turn) until the tune being played has
// ended; returns the taps made, or -1 when the tune had not ended after 200.
int balloonTune(pf::Engine& e, pf::test::PointerDriver& finger);

}  // namespace music::script
