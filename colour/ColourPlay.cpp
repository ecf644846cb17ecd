/*
 * Small helpers for sounds, dragging, sorting and the hint hand. The sound and analytics calls do
 * nothing while their service has no instance, so games can call them without checking.
 */
#include "colour/ColourPlay.h"

#include <cmath>
#include <string>

#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "shell/FirebaseManager.h"
#include "shell/SceneKit.h"
#include "shell/SoundManager.h"
#include "shell/Utilities.h"

namespace colour {

void sfx(const pf::AudioClipPtr& clip, bool loop, bool same, float delay) {
  if (SoundManager::instance && clip) SoundManager::instance->PlaySfxSound(clip, loop, same, delay);
}

void stopSfx(const pf::AudioClipPtr& clip) {
  if (SoundManager::instance && clip) SoundManager::instance->StopSfx(clip);
}

void playTrack(int index) {
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(index);
}

void logSceneView() {
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
}

// Updates the caller's mousePos as well as returning the place. With the pointer at (2, 1) and an
// offset of (0.5, 0), the piece goes to (2.5, 1, 0).
pf::Vec3 dragPoint(pf::Vec3& mousePos, pf::Vec3 offset) {
  mousePos = kit::pointerWorld();
  pf::Vec3 p = mousePos + offset;
  p.z = 0;
  return p;
}

pf::Collider2D* colliderAt(pf::Vec3 p) { return pf::Physics2D::raycast({p.x, p.y}, {0, 0}, 0).collider; }

// The limit is on the squared distance, so it means 0.00001 units.
bool samePlace(pf::Vec3 a, pf::Vec3 b) { return (a - b).sqrLength() < 1e-10f; }

void shiftSorting(pf::Object& o, const std::string& layer, int add) {
  for (pf::SpriteRenderer* r : PellowinNameSpace::PellowinExtension::ReturnSpriteRenderOfAllChildren(o.transform())) {
    if (!layer.empty()) r->setSortingLayerName(layer);
    // Adding keeps the sprites' order among themselves: 1 and 2 with 100 become 101 and 102. A
    // later call with -100 restores the orders, but not the layer.
    r->setSortingOrder(r->sortingOrder() + add);
  }
}

pf::Tween loopHand(pf::Object& hand, pf::Vec3 to, float seconds) {
  return pf::tween::move(hand.transform(), to, seconds).setLoops(-1, pf::LoopType::Restart);
}

}  // namespace colour
