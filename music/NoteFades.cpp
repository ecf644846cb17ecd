#include "music/NoteFades.h"

#include <algorithm>

namespace music {

namespace {
constexpr float kFadeInStep = 0.05f;
}

pf::Routine fadeNoteIn(pf::Ref<pf::SpriteRenderer> image) {
  for (int step = 1; step <= 10; ++step) {
    co_await pf::WaitForSeconds(kFadeInStep);
    if (image) image->color = {1, 1, 1, static_cast<float>(step) / 10.f};
  }
}

pf::Routine fadeNoteOut(pf::Ref<pf::SpriteRenderer> image, float delay, float waitTime, float startAfterSec) {
  co_await pf::WaitForSeconds(startAfterSec);
  if (delay <= 0) co_return;
  // Counted in whole steps so twenty steps of 0.05 land on zero, not a rounding short of it.
  const int steps = static_cast<int>(1.f / delay + 0.5f);
  for (int step = 1; step <= steps; ++step) {
    co_await pf::WaitForSeconds(waitTime);
    if (image) image->color = {1, 1, 1, std::max(0.f, 1.f - static_cast<float>(step) * delay)};
  }
}

}  // namespace music
