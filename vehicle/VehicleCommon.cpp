/*
 * Forwards sound and scene-view calls to the shell's SoundManager and FirebaseManager instances
 * and silently drops a call while the instance is null, so a game scene also runs without them.
 */
#include "vehicle/VehicleCommon.h"

#include "platform/input/input.h"
#include "shell/FirebaseManager.h"
#include "shell/SoundManager.h"

namespace vehicle {

void playSfx(const pf::AudioClipPtr& clip, bool loop, bool canPlaySameAudio, float delay) {
  if (SoundManager* s = SoundManager::instance.get()) s->PlaySfxSound(clip, loop, canPlaySameAudio, delay);
}

void stopSfx(const pf::AudioClipPtr& clip) {
  if (SoundManager* s = SoundManager::instance.get()) s->StopSfx(clip);
}

void playTrack(int index) {
  if (SoundManager* s = SoundManager::instance.get()) s->PlayBackgroundMusic(index);
}

void logSceneView() {
  if (FirebaseManager* f = FirebaseManager::instance.get()) f->LogEventSceneName();
}

// Replaces the depth that screenToWorld returns with 0.
pf::Vec3 pointerWorld() {
  pf::Vec3 p = pf::Input::screenToWorld(pf::Input::mousePosition());
  return {p.x, p.y, 0};
}

}  // namespace vehicle
