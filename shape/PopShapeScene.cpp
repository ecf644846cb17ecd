// Scene data of pop shapes: a bright backdrop, a template per shape (collider on the root for
// half of them, on a child for the others; a hidden burst as the root's last child), the names
// and the tapping hand.
#include "platform/physics/physics2d.h"
#include "shape/PopShape.h"
#include "shape/ShapeScenes.h"
#include "shape/ShapeSceneKit.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace shape {

namespace {
using P = pf::AnimProperty;

constexpr float kSize = 1.6f;

pf::Object* popTemplate(pf::World& w, const std::string& name, bool colliderOnChild) {
  pf::Object* t = w.createTemplate("Pop_" + name);
  auto* r = t->add<pf::SpriteRenderer>();
  r->sprite = scene::sized("shape_face_" + name, kSize);
  r->setSortingOrder(10);
  pf::Object* holder = t;
  if (colliderOnChild) holder = w.create("Hit", &t->transform());
  holder->add<pf::CircleCollider2D>()->setRadius(kSize * 0.45f);
  scene::states(*t, {scene::clip("appear", false, "", P::Scale,
                                 {{0, {0.2f, 0.2f, 1}}, {0.18f, {1.15f, 1.15f, 1}}, {0.3f, {1, 1, 1}}})});
  // The pop: the last child, hidden until the shape goes.
  pf::Object* pop = w.create("Pop", &t->transform());
  scene::addBurst(*pop, "star_small", 24, 200, 0.35f);
  pop->setActive(false);
  return t;
}

}  // namespace

void buildPopShape(pf::World& w) {
  kit::mainCamera(w, {0.98f, 0.92f, 0.75f, 1});
  kit::eventSystem(w);
  kit::background(w, "shape_pop_background");
  auto* game = w.create("PopShape")->add<PopShapeController>();
  const auto& names = scene::shapeNames();
  for (size_t i = 0; i < names.size(); ++i) {
    game->allObjectPrefab.emplace_back(popTemplate(w, names[i], i % 2 == 1));
    game->shapeSound.push_back(kit::clip("shape_say_" + names[i]));
  }
  game->handDrag = scene::hintHand(w, "HandDrag", {0.4f, -0.8f, 0}, true);
  shell::addInGameNavigation(w);
}

}  // namespace shape
