#pragma once
// Plays rocket caps, colour sorting, learn colours and tap-tap colouring with a scripted finger:
// pieces dragged where they are drawn, objects tapped at their centres, each step waiting for
// what the game shows next. The tour shows the games' states with it; the tests play it.
#include <functional>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/input/testing/input_harness.h"

class ColorfulFireDrag;
class ColorfulFireDrop;
class ColorSortingDrag;

namespace colour::script {

// Steps frames until `done` holds, for at most `seconds` of game time.
bool waitFor(pf::Engine& e, const std::function<bool()>& done, double seconds);
// Presses and releases on an object at its position (two frames).
void tapAt(pf::test::PointerDriver& f, pf::Object& o);
// Drags an object from where it is to `to` and lets go there.
void dragTo(pf::test::PointerDriver& f, pf::Object& o, pf::Vec3 to, int frames = 20);

// ---- rocket caps ----
// The rocket of the round that takes `cap` (null when none).
ColorfulFireDrop* rocketFor(pf::Engine& e, const ColorfulFireDrag& cap);
// Waits for the round's caps to settle and drags each onto its rocket; true when all four wear caps.
bool matchCaps(pf::Engine& e, pf::test::PointerDriver& f);
// Waits for the rockets to fly and taps each one still flying; true when all have burst.
bool burstRockets(pf::Engine& e, pf::test::PointerDriver& f);

// ---- colour sorting ----
// A running chick of the crate's colour in reach (null when none).
ColorSortingDrag* chickForCrate(pf::Engine& e);
// Waits for the crate to come down and drags chicks of its colour into it until it is full.
bool fillCrate(pf::Engine& e, pf::test::PointerDriver& f, double seconds = 90);

// ---- learn colours ----
// Taps the machine once it listens and waits for the ball; true when the ball is there to tap.
bool getBall(pf::Engine& e, pf::test::PointerDriver& f);
// Taps the ball and waits for the scene's new colour and its name.
bool feedLion(pf::Engine& e, pf::test::PointerDriver& f);

// ---- tap-tap colouring ----
// Waits for the round to be out and taps every object; true when the next round has begun.
bool tapRound(pf::Engine& e, pf::test::PointerDriver& f);

}  // namespace colour::script
