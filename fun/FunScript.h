#pragma once
// Plays the fun games with a scripted finger: balloons of the current item popped as they rise
// into reach, whole rounds played through, the hippo fed, insects tapped. The tour shows the games' states with it; the tests
// play whole games.
#include <functional>
#include <optional>

#include "platform/core/engine.h"
#include "platform/input/testing/input_harness.h"

class BalloonTouch;
class HippoGameItemMove;
class Insect;
class Spider;

namespace fun::script {

// Steps until `done` holds or `seconds` of game time pass; true when it held.
bool waitFor(pf::Engine& e, const std::function<bool()>& done, double seconds);

// A balloon in reach of a finger (on screen, below the item buttons, the topmost collider at its
// centre) whose id is `id` (any id when `id` is below -1; -1 for a balloon without item).
BalloonTouch* balloonInReach(int id);
// Taps `b` at its centre and steps a frame.
void pop(pf::Engine& e, pf::test::PointerDriver& finger, BalloonTouch& b);
// Waits (up to `seconds`) for a balloon of the current item and pops it; false when none came.
bool popCurrent(pf::Engine& e, pf::test::PointerDriver& finger, double seconds = 20);
// Pops current items until the round ends (the spawner stops), at most `items` of them; returns
// how many were popped.
int playRound(pf::Engine& e, pf::test::PointerDriver& finger, int items = 100);

// ---- Hippo feeding ----

// A floating thing the hippo would eat now (the nearest above it, not flicked away), of the
// wanted kind (`food` empty: any).
HippoGameItemMove* itemAboveHippo(std::optional<bool> food = {});
// Whether the hippo takes a tap now (its collider on).
bool hippoHungry();
// Waits (up to `seconds`) until the hippo is hungry and a thing of the wanted kind is above it and
// taps the hippo; false when no such thing came.
bool startMeal(pf::Engine& e, pf::test::PointerDriver& finger, std::optional<bool> food = {}, double seconds = 30);
// The same, then waits the meal out.
bool feedHippo(pf::Engine& e, pf::test::PointerDriver& finger, std::optional<bool> food = {}, double seconds = 30);
// Taps the hippo when nothing is above it and waits its disgust out; false when something is.
bool tapEmptyHippo(pf::Engine& e, pf::test::PointerDriver& finger, double seconds = 30);
// Feeds the hippo food until its bar is full and has emptied again (at most `seconds`); returns
// the meals of food, 0 when the bar did not fill.
int feedUntilFull(pf::Engine& e, pf::test::PointerDriver& finger, double seconds = 600);

// ---- Cake and insects ----

// An insect in reach of a finger (on screen, above the advert band, the topmost collider at its
// centre), the one farthest from the cake (the newest come) first.
Insect* insectInReach();
// A spider hanging still, ready for a tap.
Spider* hangingSpider();
// For `seconds`, taps an insect in reach (nearest the cake first) at most once every `every`
// seconds, so that some get through to the cake; returns the taps made.
int tapInsects(pf::Engine& e, pf::test::PointerDriver& finger, double seconds, double every);
// Plays until `cakes` cakes are eaten up (at most `seconds`): taps an insect every `every` seconds
// and lets the others through; `eachFrame` (when given) runs after every frame. Returns the cakes
// finished.
int eatCakes(pf::Engine& e, pf::test::PointerDriver& finger, int cakes, double seconds = 300, double every = 3,
             const std::function<void()>& eachFrame = {});
// Waits (up to `seconds`) for a spider to hang still and taps it; false when none did.
bool tapSpider(pf::Engine& e, pf::test::PointerDriver& finger, double seconds = 10);

}  // namespace fun::script
