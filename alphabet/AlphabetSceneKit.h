#pragma once
// Scene-data helpers of the alphabet games: world sprites, world-space canvases and images on a
// chosen layer, the 26-key keyboard, the silly objects and the capital/small switch button.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"

namespace alphabet::scene {

// "capital_a" ... "capital_z" or "small_a" ... "small_z".
std::vector<std::shared_ptr<pf::Sprite>> letterSprites(bool capital);
std::string keyPicture(int letter);

pf::SpriteRenderer* sprite(pf::World& w, const std::string& name, pf::Transform* parent, const std::string& picture,
                           int order, pf::Vec3 pos = {}, float scale = 1, const std::string& sortingLayer = "Default");

// A world-space canvas whose rectangles are in world units, on the object layer `layer`.
pf::Canvas* worldCanvas(pf::World& w, const std::string& name, pf::Transform* parent, pf::Vec3 pos, pf::Vec2 size,
                        const std::string& layer, const std::string& sortingLayer, int order);
// The same on an object already made (a template root).
pf::Canvas* makeWorldCanvas(pf::Object& o, pf::Vec2 size, const std::string& layer, const std::string& sortingLayer,
                            int order);
// An image under `parent` (a canvas or an image on one), on the parent's object layer.
pf::Image* image(pf::Object& parent, const std::string& name, const std::string& picture, pf::Vec2 pos, pf::Vec2 size);

// 26 keys in two rows of 13 under `parent`; a key is a coloured square with its letter as child 0.
std::vector<pf::Ref<pf::Object>> keyboard(pf::Object& parent, pf::Vec2 centre, float keySize, float step,
                                          const std::function<void(int)>& onKey);

// The silly objects: each runs its own animation across the screen and then removes itself.
std::vector<pf::Ref<pf::Object>> sillyTemplates(pf::World& w);

// The capital/small switch: a press-and-hold button with the given action id.
pf::Image* capsButton(pf::Object& ui, pf::Vec2 pos, int buttonId);

}  // namespace alphabet::scene
