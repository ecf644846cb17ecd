#pragma once
// Plays the number games with a scripted finger. The tour shows the games' states with it; the
// tests play whole games.
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/input/testing/input_harness.h"

namespace number::script {

// Match-and-stack: drags the piece of number `index + 1` onto its slot. False when that piece is
// gone or another piece covers it.
bool placeNumber(pf::Engine& e, pf::test::PointerDriver& finger, int index);
// Places up to `count` numbers (all when negative), each as soon as its piece can be taken.
int placeNumbers(pf::Engine& e, pf::test::PointerDriver& finger, int count = -1);

// Counting truck: pulls vegetable `index` of the round out of the ground and lets go of it with
// the finger at `to` (world). False when that vegetable cannot be taken now.
bool dragVegetable(pf::Engine& e, pf::test::PointerDriver& finger, int index, pf::Vec3 to);
// The same, let go over the truck's box.
bool loadVegetable(pf::Engine& e, pf::test::PointerDriver& finger, int index);
// Waits until the round's vegetables can be taken (at most `seconds`); false when they never can.
bool waitForVegetables(pf::Engine& e, double seconds = 12);
// Waits for the round and loads up to `count` vegetables (all when negative); returns how many.
int loadTruck(pf::Engine& e, pf::test::PointerDriver& finger, int count = -1);

// Learn counting: presses the key of card `number` (1 to 10) and, with `toTheEnd`, waits until
// the card has counted all its pictures.
void openCard(pf::Engine& e, pf::test::PointerDriver& finger, int number, bool toTheEnd = true);

// Caterpillar: taps a fruit on screen (the one nearest the caterpillar); false when there is none.
bool tapFruit(pf::Engine& e, pf::test::PointerDriver& finger);
// Taps fruits until the caterpillar is full (at most `seconds`); returns the fruits tapped.
int feedCaterpillar(pf::Engine& e, pf::test::PointerDriver& finger, double seconds = 120);
// Waits for a caterpillar that can eat (the log has landed and the stream runs).
bool waitForCaterpillar(pf::Engine& e, double seconds = 15);

// Count the letters: drags the letter out now (above the truck, or peeking out of the mailbox in a
// count-down) to the mailbox or to the collector there is. False when no letter can be taken.
// The letter a child can take now, or null.
pf::Object* letterOut();
bool moveLetter(pf::Engine& e, pf::test::PointerDriver& finger);
// Moves letters as they come until `count` have gone in (at most `seconds`); returns how many.
int moveLetters(pf::Engine& e, pf::test::PointerDriver& finger, int count, double seconds = 120);

}  // namespace number::script

namespace number::script {

// Dot-to-dot: taps a toy of the pile that can be opened now; false when none can.
bool openToy(pf::Engine& e, pf::test::PointerDriver& finger);
// Taps the next dot of the open picture once it is tappable; false when there is none.
bool tapNextDot(pf::Engine& e, pf::test::PointerDriver& finger);
// Opens a toy (waiting at most `seconds` for one) and joins all its dots, then waits until the
// picture is in the basket. False when no toy could be opened or a dot never came.
bool playToy(pf::Engine& e, pf::test::PointerDriver& finger, double seconds = 20);

}  // namespace number::script
