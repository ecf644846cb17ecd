/*
 * Builds the hint hand and the particle bursts through the scene kit, and looks up the games'
 * colours in a fixed table.
 */
#include "colour/ColourGameScenes.h"

#include "platform/core/world.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "shell/SceneKit.h"

namespace colour::scene {

pf::Object* hintHand(pf::World& w, const std::string& name) {
  pf::Object* root = w.createTemplate(name);
  // The offset sits on the child, so code can place the root right on a target without knowing the
  // picture's shape.
  kit::WorldSprite hand = kit::worldSprite(w, "Hand", kit::spriteSpec("hint_hand", {0.12f, -0.62f, 0}, 0.55f, 200),
                                           &root->transform());
  hand.renderer->setSortingLayerName("UI");
  return root;
}

pf::Object* burst(pf::World& w, const std::string& name, const Burst& b, bool live) {
  pf::Object* t = live ? w.create(name) : w.createTemplate(name);
  kit::BurstSpec fx;
  fx.picture = b.picture;
  fx.count = b.count;
  // The given speed is the upper end: the default 5 sends pieces out at 2.5 to 5.
  fx.speed = {b.speed * 0.5f, b.speed};
  fx.lifetime = {0.6f, 1.1f};
  fx.colour = pf::ColorRange(b.from, b.to);
  fx.gravity = 0.08f;
  fx.order = b.order;
  kit::addBurst(*t, fx);
  return t;
}

NamedColour named(const std::string& name) {
  static const std::vector<NamedColour> all{
      {"red", pf::Color32{235, 64, 52, 255}},     {"orange", pf::Color32{255, 149, 0, 255}},
      {"yellow", pf::Color32{255, 214, 10, 255}}, {"green", pf::Color32{76, 187, 23, 255}},
      {"blue", pf::Color32{30, 136, 229, 255}},   {"purple", pf::Color32{142, 68, 173, 255}},
      {"pink", pf::Color32{255, 105, 180, 255}},  {"brown", pf::Color32{141, 85, 36, 255}}};
  // Names must match exactly. An unknown one gives white, and the result's name is then "white",
  // not the name asked for.
  for (const auto& c : all)
    if (name == c.name) return c;
  return {"white", pf::Color::white()};
}

}  // namespace colour::scene
