#pragma once
// Scene-data helpers of the shape games: a short form of the kit's world sprite, small looping
// or one-shot clips keyed on a child, animators made of named clips, and the hint hand.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/render/renderer.h"
#include "shell/SceneKit.h"

namespace shape::scene {

// The ten shapes of the family, by id: names (pictures "shape_big_<name>", voices
// "shape_say_<name>") and their fill colours.
const std::vector<std::string>& shapeNames();

pf::SpriteRenderer* sprite(pf::World& w, const std::string& name, pf::Transform* parent, const std::string& picture,
                           int order, pf::Vec3 pos = {}, float scale = 1, const std::string& sortingLayer = "");
// A sprite with a collider fitted to it.
kit::WorldSprite piece(pf::World& w, const std::string& name, pf::Transform* parent, const std::string& picture,
                       int order, pf::Vec3 pos, float scale, kit::Collider collider);

// A clip through `poses` (time, value) of property `p` on the object at `path`.
std::shared_ptr<pf::AnimationClip> clip(const std::string& name, bool loop, const std::string& path, pf::AnimProperty p,
                                        const std::vector<std::pair<float, pf::Vec3>>& poses);
// An animator on `o` with these states (the first is the default); states that do not loop go
// back to the first when they end.
pf::Animator* states(pf::Object& o, const std::vector<std::shared_ptr<pf::AnimationClip>>& clips);

// A picture's sprite sized so that its longer side is `units` world units across.
std::shared_ptr<pf::Sprite> sized(const std::string& picture, float units);

// A template of a one-shot burst of `count` particles of `picture` that removes itself.
pf::Object* burst(pf::World& w, const std::string& name, const std::string& picture, int count, int order,
                  float size = 0.3f);
// The same burst on an existing object (it plays when the object is shown).
void addBurst(pf::Object& o, const std::string& picture, int count, int order, float size = 0.3f);

// The hint hand (hidden), on top of everything; with `tapping`, it taps where it stands.
pf::Object* hintHand(pf::World& w, const std::string& name, pf::Vec3 pos, bool tapping);

}  // namespace shape::scene
