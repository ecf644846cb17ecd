#pragma once
// Scene-data pieces the number games share: numerals, counting voices and the hint hand.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/world.h"
#include "platform/render/sprite.h"
#include "shell/SceneKit.h"

namespace number {

// "numeral_1" ... "numeral_<count>": entry k shows k + 1.
std::vector<std::shared_ptr<pf::Sprite>> numeralSprites(int count);
// The digits 0 to 9 ("numeral_0" ... "numeral_9"): entry d shows d.
std::vector<std::shared_ptr<pf::Sprite>> digitSprites();
// The first `count` counting voices: entry k says k + 1.
std::vector<pf::AudioClipPtr> numberVoices(int count);
// A sprite description in one line; the layer empty for the default one.
kit::SpriteSpec desc(const std::string& picture, pf::Vec3 position, float scale, int order,
                     const std::string& sortingLayer = "",
                     std::shared_ptr<const pf::AnimatorController> animator = nullptr);

// A hidden hint hand sliding from `from` to `to` (world points) over everything.
pf::Object* hintHand(pf::World& w, pf::Vec3 from, pf::Vec3 to);

}  // namespace number
