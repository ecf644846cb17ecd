#pragma once
// Plays the shape games with a scripted finger, as a child would: shapes tapped and their
// activities played out, halves dragged into the machine, fish of the cloud's shapes tapped,
// toys of the sign's shape fed to the monster. The tour shows the games' states with it; the
// tests play whole rounds.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/testing/input_harness.h"
#include "shell/TourScript.h"

class DragShapeSorting;
class HalfShapeMatchingDrag;
class MonsterShapeDrag;
class OnTouch;
class ShapeBaloonPoppingTapGameObject;
class WindowItemDrag;

namespace pf {
class Object;
}

namespace shape::script {

// Steps until `done` holds or `seconds` of game time pass; true when it held.
using shell::waitFor;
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

// ---- Shape-sorting bus ----
// Waits until the bus stands at a stop and its shapes can be taken.
bool waitBusStop(pf::Engine& e, double seconds = 20);
// The trip's shape with that tag.
DragShapeSorting* busShape(const std::string& tag);
// Where the shape with that tag goes at this stop (its seat or its house), if it goes anywhere.
std::optional<pf::Vec3> busPlaceFor(const std::string& tag);
// Drags `shape` to `to` and lets go there.
void dragShape(pf::Engine& e, pf::test::PointerDriver& finger, DragShapeSorting& shape, pf::Vec3 to);
// Plays the stop the bus stands at: three shapes onto their seats, or one into its house.
bool playBusStop(pf::Engine& e, pf::test::PointerDriver& finger);
// A whole trip from the bus stop: true when the next trip's shapes wait at the stop.
bool playTrip(pf::Engine& e, pf::test::PointerDriver& finger);

// ---- Pop shapes ----
// The shapes on screen.
std::vector<pf::Object*> poppableShapes();

// ---- Shape balloons ----
// A floater fully on screen that carries the container's shape (`wanted`) or another.
ShapeBaloonPoppingTapGameObject* floaterInReach(bool wanted);
// Waits until the container wants a shape.
bool waitContainer(pf::Engine& e, double seconds = 10);
// Taps floaters of the wanted shape until the container is full; true when the next one rises.
bool playContainer(pf::Engine& e, pf::test::PointerDriver& finger);

// ---- Submarine ----
// Waits until the windows have gone to their hiding places.
bool waitWindowsHidden(pf::Engine& e, double seconds = 10);
// Drags `window` onto the silhouette of `size` (its own when -1).
void dragWindow(pf::Engine& e, pf::test::PointerDriver& finger, WindowItemDrag& window, int size = -1);
// Finds and places the three windows (the chest opened first when one hides in it); true when
// the next submarine has let its windows fall.
bool playSubmarine(pf::Engine& e, pf::test::PointerDriver& finger);

}  // namespace shape::script
