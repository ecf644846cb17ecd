#pragma once
// Plays the shape games with a scripted finger, as a child would: shapes tapped and their
// activities played out, halves dragged into the machine, fish of the cloud's shapes tapped,
// toys of the sign's shape fed to the monster. The tour shows the games' states with it; the
// tests play whole rounds.
#include <functional>

#include "platform/core/engine.h"
#include "platform/input/testing/input_harness.h"

class HalfShapeMatchingDrag;
class MonsterShapeDrag;
class OnTouch;

namespace pf {
class Object;
}

namespace shape::script {

// Steps until `done` holds or `seconds` of game time pass; true when it held.
bool waitFor(pf::Engine& e, const std::function<bool()>& done, double seconds);
// Taps an object at its on-screen centre (a UI rectangle's or a 2D collider's) and steps a frame.
void tap(pf::Engine& e, pf::test::PointerDriver& finger, pf::Object& o);

// ---- Learn shapes ----
// Waits until the shape on screen can be tapped (no change running, the shape arrived).
bool waitShapeReady(pf::Engine& e, double seconds = 10);
// The shape id on screen, -1 without one.
int shapeOnScreen();
// Taps the shape and plays its activity until it ends (the shape change starts); false when
// it did not end within `seconds`. Tap-one-by-one items are tapped as they come; the others
// are left to run out.
bool playActivity(pf::Engine& e, pf::test::PointerDriver& finger, double seconds = 90);
// Presses the shape button of `id`.
void pressShapeButton(pf::Engine& e, pf::test::PointerDriver& finger, int id);

// ---- Half shapes ----
// A half on a shelf that can be taken: one of the shape asked for (left or right), or a wrong one.
HalfShapeMatchingDrag* takeableHalf(bool right, bool left);
// Drags `half` into the machine's window and lets go there.
void dropInMachine(pf::Engine& e, pf::test::PointerDriver& finger, HalfShapeMatchingDrag& half);
// Waits until the machine takes a half and a half can be taken.
bool waitMachineOpen(pf::Engine& e, double seconds = 15);
// Puts both right halves of the shape asked for into the machine; true when the face came.
bool playShape(pf::Engine& e, pf::test::PointerDriver& finger);
// Four shapes, until the shelves are filled anew and can be taken from again.
bool playShelves(pf::Engine& e, pf::test::PointerDriver& finger);

// ---- Fishing ----
// A fish in reach of a finger that carries one of the cloud's shapes (`wanted`) or none of them.
OnTouch* fishInReach(bool wanted);
// Waits for such a fish and taps it; false when none came in `seconds`.
bool tapFish(pf::Engine& e, pf::test::PointerDriver& finger, bool wanted, double seconds = 30);
// Waits until the catch under way is over.
bool waitCatchOver(pf::Engine& e, double seconds = 10);
// Catches the cloud's three shapes; true when the next cloud's shapes are shown.
bool playCloud(pf::Engine& e, pf::test::PointerDriver& finger);

// ---- Monster ----
// A toy on the conveyor in reach of a finger, of the sign's shape or of another.
MonsterShapeDrag* toyInReach(bool matching);
// Drags `toy` to the monster's mouth and lets go.
void feed(pf::Engine& e, pf::test::PointerDriver& finger, MonsterShapeDrag& toy);
// Waits for a toy of the sign's shape and feeds it; false when none came.
bool feedMeal(pf::Engine& e, pf::test::PointerDriver& finger, double seconds = 40);
// Five meals and the burst; true when the new monster has dropped in.
bool playMonster(pf::Engine& e, pf::test::PointerDriver& finger);

}  // namespace shape::script
