#pragma once
// Plays the shadow houses with a scripted finger: opens the house in front of the camera and
// visits animals from the bar.
#include "platform/core/engine.h"
#include "platform/input/testing/input_harness.h"

class AnimalShadoHouse;

namespace animal::script {

// The front of house i (counted along the street from 0); null once it is hidden.
AnimalShadoHouse* houseFront(pf::Engine& e, int i);
// The main camera's x.
float cameraX();
// Taps the next house to be opened and waits until the camera has arrived at the one after it.
bool openHouse(pf::Engine& e, pf::test::PointerDriver& f);
// Taps bar button i and waits until the camera stands still.
bool tapBar(pf::Engine& e, pf::test::PointerDriver& f, int i);

}  // namespace animal::script
