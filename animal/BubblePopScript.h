#pragma once
// Plays bubble pop with a scripted finger: pops the head bubbles of a chosen animal as they rise,
// fills outlines to the end and sends finished animals running.
#include "platform/core/engine.h"
#include "platform/input/testing/input_harness.h"

class AnimalBubblePopShape;

namespace animal::script {

// The outline of the animal `id` on screen (null once it is finished).
AnimalBubblePopShape* outlineOf(pf::Engine& e, int id);
// Waits for a head bubble of `id` well inside the view and taps it; true when it popped.
bool popHead(pf::Engine& e, pf::test::PointerDriver& f, int id, double seconds = 20);
// Pops the heads of `id` until its finished animal shows.
bool finishAnimal(pf::Engine& e, pf::test::PointerDriver& f, int id);
// Finishes every outline on screen.
bool finishAll(pf::Engine& e, pf::test::PointerDriver& f);
// Taps the k-th finished animal and waits until it is back in place.
bool sendRunning(pf::Engine& e, pf::test::PointerDriver& f, int k);

}  // namespace animal::script
