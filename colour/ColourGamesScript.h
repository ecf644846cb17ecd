#pragma once
// Plays the half-colour game, pop colour and colour bee catching with a scripted finger, tapping
// and wiping where things are drawn. The tour shows the games' states with it; the tests play it.
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/input/testing/input_harness.h"

namespace colour::script {

// Taps a UI element of an overlay canvas at its centre (one frame down, one up).
void tapUi(pf::test::PointerDriver& finger, pf::Object& element);

// ---- Half-colour ----
// Waits for the gift box to take taps and taps it; true once its card has settled.
bool openGiftBox(pf::Engine& e, pf::test::PointerDriver& finger);
// One zigzag over the top `share` of the card; false when there is no card to wipe.
bool wipeCard(pf::Engine& e, pf::test::PointerDriver& finger, float share, bool leftToRight = true);
// Wipes over the card, `passes` zigzags at most (all: until it clears); true once the picture
// takes taps again after its fade.
bool scratchCard(pf::Engine& e, pf::test::PointerDriver& finger, int passes = 40);
// The world point of picture texel (x, y).
pf::Vec3 pictureTexel(int x, int y);
// Picks the right button and taps one faded region; false when none is left or no button fits.
bool colourOneRegion(pf::Engine& e, pf::test::PointerDriver& finger);
// Colours every region; true when the picture is complete.
bool colourPicture(pf::Engine& e, pf::test::PointerDriver& finger);
// A whole round: the box, the card, the picture, and the picture's leaving.
bool playHalfColorRound(pf::Engine& e, pf::test::PointerDriver& finger);

// ---- Pop colour ----
// Taps colour buttons (in turn from `first`) until the ball limit is reached; the taps made.
int fireToLimit(pf::Engine& e, pf::test::PointerDriver& finger, int first = 0, int maxTaps = 200);
// Taps every ball on the screen until none is left; the balls popped.
int popAllBalls(pf::Engine& e, pf::test::PointerDriver& finger);

// ---- Colour bee catching ----
// Waits for the game to take taps and a bee of the wanted colour well inside the screen, taps
// it and waits for the catch to end; false when none came in `seconds`.
bool catchRightBee(pf::Engine& e, pf::test::PointerDriver& finger, double seconds = 40);
// Catches right bees until the jar has been full and emptied again.
bool fillJar(pf::Engine& e, pf::test::PointerDriver& finger);

}  // namespace colour::script
