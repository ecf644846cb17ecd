#pragma once
// Scene-data pieces the vehicle games share: the hint hand and a backdrop that travels with the
// camera (sprite descriptions: kit::spriteSpec).
#include <string>

#include "shell/SceneKit.h"

namespace vehicle::scene {

// A hint hand template: a finger pointing down (its tip 0.66 units below the root at scale 1)
// whose own animator glides it by `travel` and taps, again and again.
pf::Object* handTemplate(pf::World& w, const std::string& name, pf::Vec3 travel, float scale = 0.6f);

// The scene's backdrop as a child of the main camera, so a moving camera keeps it in view.
void cameraBackdrop(pf::World& w, pf::Camera& camera, const std::string& picture);

// A driving bounce: one looping state that lifts the object from `base` by `rise` and tilts it by
// `tilt` degrees and back, every `period` seconds.
std::shared_ptr<pf::AnimatorController> drivingBounce(pf::Vec3 base, float rise, float period, float tilt = 0);

// A one-shot burst template: `count` pieces of `picture` flying out and fading, then gone.
pf::Object* sparkles(pf::World& w, const std::string& name, const std::string& picture, int count = 10,
                     int order = 40, float speed = 3);

}  // namespace vehicle::scene
