#pragma once
// Scene-data helpers of the alphabet games: the letter pictures, a short form of the kit's world
// sprite, the 26-key keyboard, the silly objects and the capital/small switch button.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/world.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"

namespace alphabet::scene {

// "capital_a" ... "capital_z" or "small_a" ... "small_z".
std::vector<std::shared_ptr<pf::Sprite>> letterSprites(bool capital);
std::string keyPicture(int letter);
// The 26 letter names ("alphabetSound"), Z's the UK one when US English is off.
std::vector<pf::AudioClipPtr> letterNames();
// The eight balloon pictures ("balloon_red" ...) and their colours, paired by index.
std::vector<std::shared_ptr<pf::Sprite>> balloonPictures();
const std::vector<pf::Color>& balloonTints();

pf::SpriteRenderer* sprite(pf::World& w, const std::string& name, pf::Transform* parent, const std::string& picture,
                           int order, pf::Vec3 pos = {}, float scale = 1, const std::string& sortingLayer = "Default");

// 26 keys in two rows of 13 under `parent` (a canvas), in its units; a key is a coloured square with its letter as
// child 0.
std::vector<pf::Ref<pf::Object>> keyboard(pf::Object& parent, pf::Vec2 centre, float keySize, float step,
                                          const std::function<void(int)>& onKey);

// The silly objects: each runs its own animation across the screen and then removes itself.
std::vector<pf::Ref<pf::Object>> sillyTemplates(pf::World& w);

// A one-shot burst of `count` particles of `picture` under `parent` at `pos`, played each time its
// object is switched on; `colour` tints them.
pf::ParticleSystem* burst(pf::World& w, const std::string& name, pf::Transform* parent, const std::string& picture,
                          int count, pf::Vec3 pos = {}, pf::Color colour = pf::Color::white());
// The same settings on a system of the caller's.
void setUpBurst(pf::ParticleSystem& ps, const std::string& picture, int count, pf::Color colour = pf::Color::white());

// The capital/small switch: a press-and-hold button with the given action id.
pf::Image* capsButton(pf::Object& ui, pf::Vec2 pos, int buttonId);

}  // namespace alphabet::scene
