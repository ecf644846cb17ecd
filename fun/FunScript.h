#pragma once
// Plays the fun games with a scripted finger: balloons of the current item popped as they rise
// into reach, whole rounds played through, the hippo fed, insects tapped. The tour shows the games' states with it; the tests
// play whole games.
#include <functional>
#include <optional>

#include "platform/core/engine.h"
#include "platform/input/testing/input_harness.h"
#include "shell/TourScript.h"

class BalloonTouch;
class FishPos;
class HedgeHogSpike;
class HitTheFlyBee;
class HippoGameItemMove;
class Insect;
class Spider;

namespace fun::script {

// Steps until `done` holds or `seconds` of game time pass; true when it held.
using shell::waitFor;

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

// ---- Hedgehog ----

// Whether the hedgehog stands ready to be aimed and shot.
bool hedgehogReady();
// Waits (up to `seconds`) for the hedgehog to be ready.
bool waitForHedgehog(pf::Engine& e, double seconds = 15);
// The hedgehog's body centre, where a press reaches the body and no spike.
pf::Vec3 hedgehogBody();
// Presses the body, turns the pointer by `turn` degrees about the hedgehog, holds a few frames and lets
// go; returns the spike shot (null when none left).
HedgeHogSpike* shootSpike(pf::Engine& e, pf::test::PointerDriver& finger, float turn = 0);
// Shoots until no spike is left; returns the shots.
int shootAll(pf::Engine& e, pf::test::PointerDriver& finger, float turn = 0);
// Waits for the cream box, taps it and drags its blob over every bare slot; true when the hedgehog is
// ready again.
bool regrowSpikes(pf::Engine& e, pf::test::PointerDriver& finger, double seconds = 20);

// ---- Hit the fly ----

// A live fly that a tap would hit now (collider on, on screen, not under the bar), the lash free.
HitTheFlyBee* flyInReach();
// Waits (up to `seconds`) for a fly in reach and taps it; true when the bar counted a hit.
bool hitFly(pf::Engine& e, pf::test::PointerDriver& finger, double seconds = 30);
// Hits flies until the bar has filled and emptied (at most `seconds`); returns the hits.
int fillTheBar(pf::Engine& e, pf::test::PointerDriver& finger, double seconds = 300);

// ---- Fish bubble pop ----

// A fish a tap reaches now (collider on, topmost at its centre); any fish in reach when `bubbled` is
// empty, else only one with (true) or without (false) its bubble.
FishPos* fishInReach(std::optional<bool> bubbled = {});
// Taps fish until all eight are in bubbles (at most `seconds`); returns the taps.
int bubbleAllFish(pf::Engine& e, pf::test::PointerDriver& finger, double seconds = 60);
// Pops every bubble until the next round's fish come (at most `seconds`); returns the pops.
int popAllFish(pf::Engine& e, pf::test::PointerDriver& finger, double seconds = 60);

}  // namespace fun::script
