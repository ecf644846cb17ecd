// Scene data of rocket caps: six rockets with their caps, the rockets' and caps' places, the four
// target points and their paths, the firework bursts, the hint hand and the night sky.
#include <string>
#include <vector>

#include "colour/ColorfulFireWork.h"
#include "colour/ColourGameScenes.h"
#include "colour/ColourScenes.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace colour {

namespace {

using scene::NamedColour;

const char* const kRocketColours[] = {"red", "orange", "yellow", "green", "blue", "purple"};

// Rockets 1.6 x 2.56 units with the cap (1.28 x 1.12) on top; they rise to y -1.7 and the caps
// drop to y 2.6, both rows between the navigation buttons and above the advert band.
constexpr float kRocketsFrom = -7.7f, kCapsFrom = 6.1f;
constexpr float kColumns[] = {-4.8f, -1.6f, 1.6f, 4.8f};
constexpr float kBodyTop = 1.18f;

pf::Object* rocketTemplate(pf::World& w, const NamedColour& c, int id) {
  pf::Object* root = w.createTemplate(std::string("Rocket_") + c.name);
  kit::addSprite(*root, kit::spriteSpec(std::string("rocket_body_") + c.name, {}, 1, 10, kit::Collider::Box));
  root->get<pf::Collider2D>()->setTrigger(true);
  auto* rb = root->add<pf::Rigidbody2D>();
  rb->setGravityScale(0);
  rb->setAngularDrag(0);
  root->add<ColorfulFireDrop>()->id = id;
  kit::WorldSprite cap = kit::worldSprite(w, "Cap", kit::spriteSpec(std::string("rocket_cap_") + c.name,
                                                                     {0, kBodyTop + 0.5f, 0}, 1, 11), &root->transform());
  cap.object->setActive(false);
  kit::WorldSprite flame = kit::worldSprite(w, "Flame", kit::spriteSpec("rocket_flame", {0, -1.75f, 0}, 1.1f, 9),
                                            &root->transform());
  flame.object->setActive(false);
  return root;
}

pf::Object* capTemplate(pf::World& w, const NamedColour& c, int id) {
  pf::Object* root = w.createTemplate(std::string("RocketCap_") + c.name);
  kit::addSprite(*root, kit::spriteSpec(std::string("rocket_cap_") + c.name, {}, 1, 20, kit::Collider::Box));
  root->add<ColorfulFireDrag>()->id = id;
  return root;
}

// Six points each, inside x -6.5..6.5 and y -3..2.3, clear of the navigation's corners.
const std::vector<std::vector<pf::Vec3>>& paths() {
  static const std::vector<std::vector<pf::Vec3>> p{
      {{-5, -1, 0}, {-3, 2, 0}, {0, 1, 0}, {3, 2, 0}, {5, -1, 0}, {0, -2.5f, 0}},
      {{-2, 2, 0}, {2, 2.2f, 0}, {5, 0, 0}, {2, -2.5f, 0}, {-2, -2.5f, 0}, {-5, 0, 0}},
      {{4, -2, 0}, {5, 2, 0}, {1, 0, 0}, {-3, 2.2f, 0}, {-5, -2, 0}, {0, -1, 0}},
      {{0, 2.2f, 0}, {-4, -1, 0}, {-1, -2.8f, 0}, {4, -1, 0}, {1, 1.5f, 0}, {-2, 0, 0}}};
  return p;
}

}  // namespace

void buildRocketCaps(pf::World& w) {
  kit::mainCamera(w, {0.11f, 0.14f, 0.34f, 1});
  kit::eventSystem(w);
  kit::background(w, "rocket_sky");

  pf::Object* game = w.create("ColorfulFireWorkManager");
  auto* m = game->add<ColorfulFireWorkManager>();
  int id = 0;
  for (const char* name : kRocketColours) {
    const NamedColour c = scene::named(name);
    m->rocket.push_back(rocketTemplate(w, c, id));
    m->rocketCap.push_back(capTemplate(w, c, id));
    m->colorList.push_back(c.color);
    ++id;
  }
  for (float x : kColumns) {
    m->lowerPosition.push_back({x, kRocketsFrom, 0});
    m->upPosition.push_back({x, kCapsFrom, 0});
  }
  std::vector<pf::Ref<pf::Object>>* lists[] = {&m->movePosition, &m->movePosition1, &m->movePosition2,
                                               &m->movePosition3};
  for (size_t k = 0; k < paths().size(); ++k) {
    const auto& path = paths()[k];
    for (size_t i = 0; i < path.size(); ++i) {
      pf::Object* p = w.create("Path" + std::to_string(k) + "_" + std::to_string(i), &game->transform());
      p->transform().setPosition(path[i]);
      lists[k]->push_back(p);
    }
    pf::Object* t = w.create("Target" + std::to_string(k), &game->transform());
    t->transform().setPosition(path[0]);
    m->target.push_back(t);
  }
  m->angleChangingSpeed = 600;
  m->movementSpeed = 3;
  // White pictures: the burst takes its rocket's colour.
  m->particle = {scene::burst(w, "BurstStars", {"form_star_mask", 45, 5}),
                 scene::burst(w, "BurstDots", {"form_circle_mask", 60, 4})};
  m->music = kit::clips({"fx_firework", "fx_balloon_pop"});
  m->rightMatch = kit::clip("rocket_right");
  m->wrongMatch = kit::clip("rocket_wrong");
  m->appear = kit::clip("rocket_appear");
  m->capSound = kit::clip("rocket_cap_drop");
  m->tapSound = kit::clip("rocket_cap_tap");
  m->rocketMoveAudio = kit::clip("fx_rocket");
  m->tutoriaHand = scene::hintHand(w, "RocketHand");

  shell::addInGameNavigation(w);
}

}  // namespace colour
