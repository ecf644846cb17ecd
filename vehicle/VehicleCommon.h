#pragma once
// Small pieces the vehicle games share: the sound service's calls when it is there, and the
// screen-view and banner calls of a game scene's start.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/math.h"
#include "platform/core/random.h"

namespace vehicle {

void playSfx(const pf::AudioClipPtr& clip, bool loop = false, bool canPlaySameAudio = false, float delay = 0);
void stopSfx(const pf::AudioClipPtr& clip);
void playTrack(int index);
void logSceneView();

// The world point under the pointer, on the z = 0 plane.
pf::Vec3 pointerWorld();

// Reorders `list` by a fresh random key per entry.
template <class T>
void shuffleByKeys(std::vector<T>& list) {
  std::vector<std::pair<float, T>> keyed;
  keyed.reserve(list.size());
  for (auto& v : list) keyed.emplace_back(pf::rnd::value(), std::move(v));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < list.size(); ++i) list[i] = std::move(keyed[i].second);
}

// Background track of the vehicle games.
inline constexpr int kVehicleTrack = 6;

}  // namespace vehicle
