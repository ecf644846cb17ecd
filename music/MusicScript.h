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

// The dance party. The kinds of bubble a child can tap.
enum class Bubble { Part, Outfit, Dance, Frog };
// A bubble of that kind standing well inside the screen now, clear of the navigation buttons,
// or null.
pf::Object* danceBubbleOnScreen(pf::Engine& e, Bubble kind);
// Waits up to `maxSeconds` for such a bubble and taps it; false when none came.
bool tapDanceBubble(pf::Engine& e, pf::test::PointerDriver& finger, Bubble kind, double maxSeconds = 20);
// Plays `passes` spawner passes from now, tapping a bubble of each kind in turn as it comes;
// returns the taps made.
int danceParty(pf::Engine& e, pf::test::PointerDriver& finger, int passes);

// Taps the active object named `name` (a path's end, "CowBand/Guitar", works too) at its centre
// on screen: a UI element's rectangle's, else its position; false when there is none.
bool tapObject(pf::Engine& e, pf::test::PointerDriver& finger, const std::string& name);

// The music party: pulls the cord and waits until the band answers; taps each member of the
// band on stage in turn (a tap starts or stops), the shared lock waited out.
void openStage(pf::Engine& e, pf::test::PointerDriver& finger);
void tapBand(pf::Engine& e, pf::test::PointerDriver& finger);
// One round: the band on (and off) in instruments, in singing, and after a band swap.
void musicParty(pf::Engine& e, pf::test::PointerDriver& finger);

// The music room: drags instrument `id` (1 to 5) onto the pig, pans the room by `dx` world units
// (a finger moved the other way over an empty spot), taps the pig.
void giveInstrument(pf::Engine& e, pf::test::PointerDriver& finger, int id);
void panRoom(pf::Engine& e, pf::test::PointerDriver& finger, float dx);
void tapPig(pf::Engine& e, pf::test::PointerDriver& finger);
// One round: two instruments given, a pan there and back and a pig tap between.
void musicRoom(pf::Engine& e, pf::test::PointerDriver& finger);

// The sound corner: presses key `i` (0 to 9); presses the next button and waits out the slide and
// the dealing of the key pictures.
void pressKey(pf::Engine& e, pf::test::PointerDriver& finger, int i);
void nextBoard(pf::Engine& e, pf::test::PointerDriver& finger);
// A full circle of the five boards, every key pressed on the first two.
void soundCorner(pf::Engine& e, pf::test::PointerDriver& finger);

}  // namespace music::script
