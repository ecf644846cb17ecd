#pragma once
// Plays the animal games with a scripted finger, as a child would: each patient's treatment with
// its own tool, the scrub and the rinse; parts put on, next and previous. The tour shows the
// games' states with it; the tests play whole visits.
#include <functional>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/input/testing/input_harness.h"
#include "shell/TourScript.h"

#include "animal/AnimalCare.h"

namespace animal::script {

// Steps until `done` holds or `seconds` of game time pass; true when it held.
using shell::waitFor;

// Where a finger touches an object: the centre of its UI rectangle or of its 2D collider.
pf::Vec2 screenPoint(pf::Object& o);
// Presses on `o`, moves through the world points (a frame each, `hold` frames at each), releases.
void drag(pf::Engine& e, pf::test::PointerDriver& f, pf::Object& o, const std::vector<pf::Vec3>& path, int hold = 1);
// Taps `o` where it is (two frames).
void tap(pf::Engine& e, pf::test::PointerDriver& f, pf::Object& o);

// ---- animal care ----

// Sends the patient of `type` in place of the current one, before its treatment starts (the
// tour's and the tests' way to meet a given animal).
bool callPatient(pf::Engine& e, AnimalCareAnimal::Type type);
// The current patient once the doctor has gone and it waits for its treatment (up to 20 s).
AnimalCareAnimal* waitForPatient(pf::Engine& e);
// Treats the current patient with its tool until its bath is on its way; false when a step
// did not come.
bool treat(pf::Engine& e, pf::test::PointerDriver& f);
// Scrubs the patient with the sponge until it is foamy and lets go (the sponge then leaves).
bool scrub(pf::Engine& e, pf::test::PointerDriver& f);
// Rinses every blob off with the shower; true once the bath is finished.
bool rinse(pf::Engine& e, pf::test::PointerDriver& f);
// A whole visit: treatment, scrub, rinse, and the next patient walking in.
bool playPatient(pf::Engine& e, pf::test::PointerDriver& f);

// ---- animal decorate ----

// Waits for the animal in the centre with its buttons grown.
bool waitForButtons(pf::Engine& e);
// Taps the part button k (0 ear, 1 eye, 2 hat, 3 leg, 4 mouth, 5 tail).
void tapPart(pf::Engine& e, pf::test::PointerDriver& f, int k);
// Taps Next (or Previous) and waits for the next animal's buttons.
bool next(pf::Engine& e, pf::test::PointerDriver& f, bool forward = true);

}  // namespace animal::script
