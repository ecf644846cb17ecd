#pragma once
// The two fades of a floating note's picture, shared by the piano's and the xylophone's notes.
#include "platform/core/routine.h"
#include "platform/render/renderer.h"

namespace music {

// White from alpha 0 up to 1 in ten steps of 0.05 s.
pf::Routine fadeNoteIn(pf::Ref<pf::SpriteRenderer> image);
// After `startAfterSec`, white from alpha 1 down by `delay` every `waitTime` seconds to 0.
pf::Routine fadeNoteOut(pf::Ref<pf::SpriteRenderer> image, float delay, float waitTime, float startAfterSec);

}  // namespace music
