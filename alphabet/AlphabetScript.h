#pragma once
// Plays the alphabet games with a scripted finger: pieces dragged onto their slots, word pages
// opened by their keys, find-the-letter rounds played through. The tour shows the games' states
// with it; the tests play whole games.
#include <functional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/input/testing/input_harness.h"
#include "shell/TourScript.h"

namespace alphabet::script {

// Taps a UI element (an overlay canvas element or one on a world-space canvas) at its centre.
void tapUi(pf::Engine& e, pf::test::PointerDriver& finger, const pf::Object& element);
// Steps until `done` holds or `seconds` of game time pass; true when it held.
using shell::waitFor;

// A held finger from `from` to `to` in even steps, one frame each, let go there.
void dragAlong(pf::Engine& e, pf::test::PointerDriver& finger, pf::Vec3 from, pf::Vec3 to, int steps);

// Letter road: waits until the candidates can be taken, then drags each missing letter into its
// gap. True when every gap was filled.
bool fillGaps(pf::Engine& e, pf::test::PointerDriver& finger);
// Letter road: fills the gaps and waits until the car has brought the camera to the next copy.
bool playRoadLevel(pf::Engine& e, pf::test::PointerDriver& finger);
// Letter matching: draws a line from an item to its partner and waits until the pair has gone.
bool matchPair(pf::Engine& e, pf::test::PointerDriver& finger);
// Letter matching: the four pairs of a set, then waits for the next set.
bool playSet(pf::Engine& e, pf::test::PointerDriver& finger);
// Touch the alphabet: taps the window board of the monkey's letter once its window is open, then
// the two balloons, and waits for the next letter.
bool playTouchLetter(pf::Engine& e, pf::test::PointerDriver& finger);
// Touch the alphabet: waits until the board with the monkey's letter is in an open window and taps
// it; true when the tap counted.
bool tapWindowLetter(pf::Engine& e, pf::test::PointerDriver& finger);

// Match-and-stack (either game): drags piece `i` from where it lies to slot `i` and lets go with
// the finger over the slot. False when that piece is gone or another piece covers it.
bool placePiece(pf::Engine& e, pf::test::PointerDriver& finger, const std::vector<pf::Ref<pf::Object>>& pieces,
                const std::vector<pf::Ref<pf::Object>>& slots, int i);
// Letter match-and-stack: drags the piece of `letter` from where it lies to its slot and lets go with
// the finger over the slot. False when that piece is gone or another piece covers it.
bool placeLetter(pf::Engine& e, pf::test::PointerDriver& finger, int letter);
// Places up to `count` letters (all when negative), each as soon as its piece can be taken.
int placeLetters(pf::Engine& e, pf::test::PointerDriver& finger, int count = -1);

// A for Apple: presses the key of `letter` and waits until its page has spelt its word
// (`spelt` letters of it when not negative).
void openPage(pf::Engine& e, pf::test::PointerDriver& finger, int letter, int spelt = -1);

// Find the letter: waits for the question, taps the asked key, taps the leaves away, feeds any
// garbage to the creature and waits until the letter has flown home. `wrongFirst` wrong keys
// are tapped before the right one.
void playRound(pf::Engine& e, pf::test::PointerDriver& finger, int wrongFirst = 0);
// The steps of a round: wait until the lion asks; tap the asked key and wait for the new pile;
// clear the pile (and feed the garbage and clear the next) until the letter is home.
bool waitForQuestion(pf::Engine& e);
bool answer(pf::Engine& e, pf::test::PointerDriver& finger);
void finishPile(pf::Engine& e, pf::test::PointerDriver& finger);
// Taps the leaf pile until its leaves are gone.
void clearPile(pf::Engine& e, pf::test::PointerDriver& finger);
// Drags the garbage onto the creature.
void feedGarbage(pf::Engine& e, pf::test::PointerDriver& finger);

}  // namespace alphabet::script
