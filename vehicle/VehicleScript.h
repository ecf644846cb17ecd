#pragma once
// Plays the vehicle games with a scripted finger: a car race round (drive to the finish, hand
// over the three items, wait out the pan), a match-and-drive round (scroll to the right back half,
// drive to the end of the road) and a sky run (lane switches until the board has come and gone).
// The tour shows the games' states with it; the tests play whole rounds.
#include <functional>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/input/testing/input_harness.h"
#include "shell/TourScript.h"

namespace vehicle::script {

// Steps until `done` holds or `seconds` of game time pass; true when it held.
using shell::waitFor;
// The screen point of an overlay UI element (its centre).
pf::Vec2 uiPoint(const pf::Object& element);
// Taps an overlay UI element at its centre.
void tapUi(pf::Engine& e, pf::test::PointerDriver& finger, const pf::Object& element);

// Car race: holds the accelerate control (pressing again after each brake) until the car stops at
// the finish; true when it did within `seconds`.
bool driveToFinish(pf::Engine& e, pf::test::PointerDriver& finger, double seconds = 90);
// Waits for the next popped item to rise, then drags it onto the receiver; true when delivered.
bool deliverItem(pf::Engine& e, pf::test::PointerDriver& finger);
// A whole round: drive, three deliveries, the pan to the next vehicle. True when all went.
bool raceRound(pf::Engine& e, pf::test::PointerDriver& finger);

// Match and drive: presses up until the back half of the answer lines up and the car joins
// (waiting out each scroll); true when it matched.
bool matchCar(pf::Engine& e, pf::test::PointerDriver& finger);
// Drives the joined car to the end of the road, holding the steering wheel for speed; returns
// once the next round's column is in place. True when it got there.
bool driveRoad(pf::Engine& e, pf::test::PointerDriver& finger, double seconds = 180);

// Sky race: taps to fly (switching lanes every `tapEvery` seconds) until the wall ends the run
// and the next run is laid out; true when it did.
bool skyRun(pf::Engine& e, pf::test::PointerDriver& finger, double tapEvery = 6, double seconds = 600);

// Transport bubbles: taps the next bubble that has risen into view (the one carrying `vehicle`
// when it is 0 or more); true when one popped within `seconds`.
bool popBubble(pf::Engine& e, pf::test::PointerDriver& finger, int vehicle = -1, double seconds = 20);
// Pops bubbles until no more come (every vehicle unlocked); true when that happened in time.
bool unlockAll(pf::Engine& e, pf::test::PointerDriver& finger, double seconds = 400);
// Taps unlocked vehicle `index` when no bubble is in front of it; true when it set off.
bool driveVehicle(pf::Engine& e, pf::test::PointerDriver& finger, int index, double seconds = 30);

// Surprise egg: taps the egg once it has landed (its collider on); true when the tap counted.
bool tapEgg(pf::Engine& e, pf::test::PointerDriver& finger, double seconds = 10);
// Cracks the egg with four taps and waits until its vehicle has parked in the bar; true then.
bool openEgg(pf::Engine& e, pf::test::PointerDriver& finger, double seconds = 20);
// Presses bar button `index` by finger.
void pressBarButton(pf::Engine& e, pf::test::PointerDriver& finger, int index);

// Memory match: taps shutter `index` (0 to 5) once taps are open again; true when it rolled up.
bool openShutter(pf::Engine& e, pf::test::PointerDriver& finger, int index, double seconds = 10);
// Opens two closed shutters that hide the same vehicle and waits for the pair to be judged; true
// when it was found.
bool findPair(pf::Engine& e, pf::test::PointerDriver& finger);
// Finds the three pairs and waits for the next arrangement; true when it came.
bool playArrangement(pf::Engine& e, pf::test::PointerDriver& finger);

// Car pop-it: once bubbles may be popped, slides the finger over every bubble of the vehicle still
// up; true when the pass was completed.
bool popAllBubbles(pf::Engine& e, pf::test::PointerDriver& finger, double seconds = 10);
// Pops the vehicle twice and waits until the next one has turned into view; true then.
bool popItRound(pf::Engine& e, pf::test::PointerDriver& finger);

// Shadow match: once the three candidates stand, drags the one that matches onto the silhouette;
// true when it was taken.
bool dragToSilhouette(pf::Engine& e, pf::test::PointerDriver& finger, double seconds = 10);
// Matches a truck and waits until the next one's candidates stand; true then.
bool matchTruck(pf::Engine& e, pf::test::PointerDriver& finger);

}  // namespace vehicle::script
