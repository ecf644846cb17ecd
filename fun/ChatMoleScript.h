#pragma once
// Plays messaging and whack-a-mole with a scripted finger: picture keys tapped in the chat's tray,
// worms that are up pecked. The tour shows the games with it; the tests play them through.
#include "platform/core/engine.h"
#include "platform/input/testing/input_harness.h"

class MoleMoving;

namespace fun::script {

// ---- Messaging ----
// Taps the tray's key of picture `id` of kind `kind` (0 smileys, 1 stickers, 2 cars, 3 aliens) and
// steps a frame; false when the key is not in the scene.
bool tapPicture(pf::Engine& e, pf::test::PointerDriver& finger, int kind, int id);
// Chats for `seconds`: a picture every 1.6 s, kind after kind; returns the posts tapped.
int chat(pf::Engine& e, pf::test::PointerDriver& finger, double seconds);

// ---- Whack-a-mole ----
// A worm that is up (not ducking, not just hit) and fully out of its hole.
MoleMoving* wormUp();
// Waits (up to `seconds`) for a worm that is up and taps it; the worm, or null when none came.
MoleMoving* peckWorm(pf::Engine& e, pf::test::PointerDriver& finger, double seconds = 10);
// Pecks worms for `seconds`, one every `every` seconds at most; returns the pecks.
int whack(pf::Engine& e, pf::test::PointerDriver& finger, double seconds, double every = 1);

}  // namespace fun::script
