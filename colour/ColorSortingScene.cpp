// Scene data of colour sorting: the farm, four hens on their nests, eggs and chicks in four
// colours, the crate above the screen with its three places, the sparkle and the hint hand.
#include <string>
#include <vector>

#include "colour/ColorSorting.h"
#include "colour/ColourGameScenes.h"
#include "colour/ColourScenes.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace colour {

namespace {

// The order here is the index that the colour lists share: 0 is red and 3 is green in normalEgg,
// crackEgg and crateColor alike. Each word also completes the sprite names, as in sort_egg_red and
// sort_chick_red, and is looked up by scene::named, so a new colour has to be known in all three
// places.
const char* const kEggColours[] = {"red", "yellow", "blue", "green"};
// Nests in a row under the navigation; the crate hangs between the middle two. Chicks run at
// y -1 to -3, above the advert band.
constexpr float kNestX[] = {-6.3f, -3.7f, 3.7f, 6.3f};
constexpr float kNestY = 1.5f;
constexpr float kCrateAbove = 8;
const float kPlaceX[] = {-1.05f, 0, 1.05f};

// The root gets no position here; only the body carries an offset, 0.85 below it. The place that
// belongs to this hen is the entry of henNests with the same index.
pf::Object* hen(pf::World& w, int i) {
  pf::Object* root = w.create("Hen" + std::to_string(i));
  kit::character(w, "HenBody", "sort_hen", {0, -0.85f, 0}, 1.7f,
                 {{"Idle", kit::Move::IdleBob}, {"Lay_Egg", kit::Move::Wiggle, "Idle"}}, &root->transform());
  return root;
}

pf::Object* chickTemplate(pf::World& w) {
  pf::Object* root = w.createTemplate("Chick");
  // The collider sits on the root beside ColorSortingDrag, while shell and legs are child sprites,
  // so the three pictures move as one with the dragged object.
  auto* box = root->add<pf::BoxCollider2D>();
  box->setSize({1.1f, 1.2f});
  auto* d = root->add<ColorSortingDrag>();
  d->eggSprite = kit::worldSprite(w, "Shell", kit::spriteSpec("sort_chick_red", {0, 0.05f, 0}, 0.5f), &root->transform()).renderer;
  d->leftLeg = kit::worldSprite(w, "LeftLeg", kit::spriteSpec("sort_leg", {-0.2f, -0.68f, 0}, 0.7f), &root->transform()).renderer;
  d->rightLeg = kit::worldSprite(w, "RightLeg", kit::spriteSpec("sort_leg", {0.2f, -0.68f, 0}, 0.7f), &root->transform()).renderer;
  return root;
}

}  // namespace

void buildColorSorting(pf::World& w) {
  kit::mainCamera(w, {0.56f, 0.83f, 1, 1});
  kit::eventSystem(w);
  kit::background(w, "sort_farm");

  pf::Object* game = w.create("ColorSortingManager");
  auto* m = game->add<ColorSortingManager>();
  for (const char* c : kEggColours) {
    m->normalEgg.push_back(pf::sprites::load(std::string("sort_egg_") + c));
    m->crackEgg.push_back(pf::sprites::load(std::string("sort_chick_") + c));
    m->crateColor.push_back(scene::named(c).color);
  }
  for (int i = 0; i < 4; ++i) {
    // hens and henNests are filled in the same pass, so index i means the same hen in both. The
    // nest picture lies 0.15 below the stored point, at y 1.35 against 1.5.
    const pf::Vec3 nest{kNestX[i], kNestY, 0};
    kit::worldSprite(w, "Nest" + std::to_string(i), kit::spriteSpec("sort_nest", nest + pf::Vec3{0, -0.15f, 0}, 0.6f, 2));
    m->henNests.push_back(nest);
    m->hens.push_back(hen(w, i));
  }

  // The crate: the front (tagged, its collider round the whole crate) carries the back and the places.
  kit::WorldSprite front = kit::worldSprite(w, "Crate", kit::spriteSpec("sort_crate_front", {0, kCrateAbove, 0}, 1, 8));
  front.object->tag = "crate";
  auto* box = front.object->add<pf::BoxCollider2D>();
  box->setSize({3.6f, 2.6f});
  // With the box 2.6 high and its centre 0.5 up, it spans from 0.8 below the crate's origin to 1.8
  // above, and 1.8 to either side. That takes in the three places at y 0.95 and x up to 1.05.
  box->setOffset({0, 0.5f});
  m->crate = front.renderer;
  m->crateBack = kit::worldSprite(w, "CrateBack", kit::spriteSpec("sort_crate_back", {0, 0.7f, 0}, 1, 4),
                                  &front.object->transform()).renderer;
  for (float x : kPlaceX) {
    kit::WorldSprite place = kit::worldSprite(w, "Place", kit::spriteSpec("sort_chick_red", {x, 0.95f, 0}, 0.5f, 6),
                                              &front.object->transform());
    // Places begin hidden and enter crateEggPos from left to right, in the order of kPlaceX.
    place.object->setActive(false);
    m->crateEggPos.push_back(place.renderer);
  }

  pf::Object* egg = w.createTemplate("Egg");
  kit::addSprite(*egg, kit::spriteSpec("sort_egg_red", {}, 0.7f, 3));
  // The egg carries the chick template in runEgg and the manager is given just the egg, so a chick
  // is reached through the egg it hatches from.
  egg->add<ColorSortingEgg>()->runEgg = chickTemplate(w);
  m->circleObject = egg;

  pf::Object* sparkle = scene::burst(w, "CrateSparkle", {"form_star_mask", 30, 3.5f}, true);
  sparkle->setActive(false);
  m->particalEffect = sparkle->get<pf::ParticleSystem>();
  m->hintHand = scene::hintHand(w, "ChickHand");

  m->henAudio = kit::clip("sort_hen_cluck");
  m->eggSpawnAudio = kit::clip("sort_egg_lay");
  m->eggboingAudio = kit::clip("boing");
  m->rightAudio = kit::clip("sort_right");
  m->wrongAudio = kit::clip("sort_wrong");
  m->crateDownAudio = kit::clip("fx_slide");
  m->crateUpAudio = kit::clip("sort_crate_up");
  m->tapEgg = kit::clip("sort_chick_tap");

  shell::addInGameNavigation(w);
}

}  // namespace colour
