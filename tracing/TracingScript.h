#pragma once
// Plays the current tracing item with a scripted finger: its dots stroke after stroke, and its
// pop-it part after part. The tour shows the game's states with it; tests play whole items.
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/testing/input_harness.h"
#include "tracing/SceneManagerAlphabetAndNumberTracing.h"

class CircleTap;

namespace tracing::script {

std::vector<pf::Object*> childrenOf(pf::Object& o);
// The item on screen, its strokes (child 3), the dots of one stroke and its pop-it parts (child 4).
pf::Object& item();
std::vector<pf::Object*> strokes();
std::vector<CircleTap*> dots(int stroke);
std::vector<pf::Object*> parts();

// A held finger along the item's dots; stops after `maxDots` dots (all when negative).
void traceDots(pf::Engine& e, pf::test::PointerDriver& finger, int maxDots = -1);
// Presses the first bubble of a part and slides to each next one once it is poppable.
void popPart(pf::Engine& e, pf::test::PointerDriver& finger, pf::Object& part);
void popRound(pf::Engine& e, pf::test::PointerDriver& finger);

}  // namespace tracing::script
