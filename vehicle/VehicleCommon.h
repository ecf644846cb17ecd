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

// Background track of the vehicle games.
inline constexpr int kVehicleTrack = 6;

}  // namespace vehicle
