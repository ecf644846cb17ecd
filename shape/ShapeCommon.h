#pragma once
// Small pieces the shape games share: children by index, sorting-order shifts and sounds.
#include "platform/audio/clip.h"
#include <vector>

#include "platform/core/object.h"

namespace pf {
class AudioSource;
class Collider2D;
}

namespace shape {

// Child `i` of `o`, or null when it has fewer children.
pf::Object* childObject(const pf::Object& o, int i);
// Adds `value` to the sorting order of every sprite renderer on `o` and below it (inactive ones
// too unless `activeOnly`).
void addSortingOrder(const pf::Object& o, int value, bool activeOnly = false);
// The colliders at a point (a ray of zero length), in the order the physics query returns them.
std::vector<pf::Collider2D*> collidersAt(pf::Vec3 p);
// An effect through the sound service (no loop, no restart of a sounding clip).
void sfx(const pf::AudioClipPtr& clip);
// A clip on a game's own audio source, outside the sound service.
void playOn(pf::AudioSource* source, const pf::AudioClipPtr& clip);

}  // namespace shape
