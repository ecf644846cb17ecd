#pragma once
// Pieces the music scenes share: sprite descriptions, the pulsing hint hand and the rising note.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/random.h"

#include "platform/core/world.h"
#include "shell/SceneKit.h"

namespace music::parts {

kit::SpriteSpec look(const std::string& picture, pf::Vec3 position, float scale, int order,
                     kit::Collider collider = kit::Collider::None, const std::string& layer = "");

// A hand that pulses where a child should tap; inactive until its game shows it.
pf::Object* tapHand(pf::World& w, const std::string& name, pf::Vec3 at, float scale = 0.7f,
                    const std::string& layer = "");

// A creature template: its root (no picture) with child 0 "Body", the picture, which pops up
// and then plays `idle`.
pf::Object* creature(pf::World& w, const std::string& name, const std::string& picture, float height, int order,
                     const std::string& layer, bool flies);

// A burst of sparks that removes itself: `count` pictures flying out at up to `speed` units a
// second.
pf::Object* sparkBurst(pf::World& w, const std::string& name, const std::string& picture, int count, float speed,
                       float size, int order);

}  // namespace music::parts
