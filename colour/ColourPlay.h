#pragma once
// Small pieces the colour games with rounds share: sounds through the sound service, a held
// piece's place, the collider under a dropped piece, a shuffle and the hint hand's loop.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/tween.h"
#include "platform/audio/clip.h"
#include "platform/core/math.h"
#include "platform/core/random.h"

namespace pf {
class Collider2D;
class Object;
class SpriteRenderer;
}  // namespace pf

namespace colour {

// An effect through the sound service; `same` lets a clip that is sounding start again.
void sfx(const pf::AudioClipPtr& clip, bool loop = false, bool same = false, float delay = 0);
void stopSfx(const pf::AudioClipPtr& clip);
// Background track `index` and the analytics screen view, when the services are there.
void playTrack(int index);
void logSceneView();

// Where a held piece goes: the pointer's world point (kept in `mousePos`) plus the piece's
// offset from it, on the plane z = 0.
pf::Vec3 dragPoint(pf::Vec3& mousePos, pf::Vec3 offset);
// The one collider a ray of zero length finds at `p` (null when none).
pf::Collider2D* colliderAt(pf::Vec3 p);
// Squared distance below 1e-10: the piece was let go where it was pressed.
bool samePlace(pf::Vec3 a, pf::Vec3 b);

// Moves every sprite renderer on `o` and below it to `layer` (when not empty) and adds `add` to
// its sorting order.
void shiftSorting(pf::Object& o, const std::string& layer, int add);

// A hint hand's endless trip: from where it stands to `to` in `seconds`, then again from the start.
pf::Tween loopHand(pf::Object& hand, pf::Vec3 to, float seconds);

// Swaps each entry i of the parallel lists with a random entry j in [0, n), the same j for all;
// n is the shortest list's length.
template <class A, class... Rest>
void swapShuffle(std::vector<A>& first, std::vector<Rest>&... rest) {
  size_t n = first.size();
  ((n = std::min(n, rest.size())), ...);
  for (size_t i = 0; i < n; ++i) {
    const auto j = static_cast<size_t>(pf::rnd::range(0, static_cast<int>(n)));
    std::swap(first[i], first[j]);
    (std::swap(rest[i], rest[j]), ...);
  }
}

}  // namespace colour
