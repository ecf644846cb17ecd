// Scene data of screen cleaning: a toy computer whose window is covered with dirt (the object "screen",
// a sprite with a box collider), the clean picture under it, the sponge, the soap bubble, six germs and
// their places, the shower, the UFO, the burst, the two hints and the sounds.
#include <string>

#include "fun/FunScenes.h"
#include "fun/ScreenCleaningGame.h"
#include "platform/physics/physics2d.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/Movers.h"
#include "shell/SceneKit.h"

namespace fun {

namespace {

constexpr int kCleanOrder = 1, kGermOrder = 10, kDirtOrder = 20, kFrameOrder = 25, kBubbleOrder = 30,
              kSpongeOrder = 50, kUfoOrder = 60, kShowerOrder = 70, kBurstOrder = 80, kHandOrder = 200;
constexpr float kComputerY = 0.2f;
// The computer's window: 11.08 x 5.58 units, its centre 0.8 above the computer's.
constexpr pf::Vec3 kWindow{0, kComputerY + 0.8f, 0};
// Nearer the camera than the bubbles (z 0), so the sponge's ray finds the dirt under them.
constexpr float kDirtZ = -0.005f;
// Germs lie nearer still, so a tap finds them on the rinsed dirt, which keeps its collider.
constexpr float kGermZ = -0.008f;

const pf::Color kGermTints[] = {{1, 1, 1, 1},         {1, 0.6f, 0.6f, 1}, {0.6f, 0.7f, 1, 1},
                                {1, 0.85f, 0.4f, 1}, {0.9f, 0.6f, 1, 1}, {0.6f, 1, 0.8f, 1}};
const pf::Vec3 kGermPlaces[] = {{-4, 2.8f, 0}, {-1.2f, 2.2f, 0}, {2.6f, 2.9f, 0},
                                {-3.2f, -0.6f, 0}, {0.4f, 0.2f, 0}, {3.8f, -0.4f, 0}};

pf::Object* germTemplate(pf::World& w, int i) {
  pf::Object* t = w.createTemplate("Germ" + std::to_string(i));
  kit::WorldSprite s = kit::addSprite(*t, kit::spriteSpec("fun_microbe", {}, 0.5f, kGermOrder, kit::Collider::Circle));
  s.renderer->color = kGermTints[i];
  s.collider->setEnabled(false);
  t->add<ScreenCleaningGermsRemove>();
  return t;
}

pf::Object* burstTemplate(pf::World& w) {
  pf::Object* t = w.createTemplate("GermBurst");
  auto* ps = t->add<pf::ParticleSystem>();
  ps->sprite = pf::sprites::load("fun_soap_bubble");
  ps->looping = false;
  ps->duration = 1;
  ps->rateOverTime = 0;
  ps->bursts = {{0, 24}};
  ps->shapeAngle = 180;
  ps->startSpeed = {1.5f, 4};
  ps->startLifetime = {0.4f, 0.8f};
  ps->startSize = {0.15f, 0.4f};
  ps->fadeOut = true;
  ps->stopAction = pf::ParticleStopAction::Destroy;
  ps->setSortingOrder(kBurstOrder);
  return t;
}

// The shower head over the computer and the water falling from it on the window.
pf::Object* shower(pf::World& w) {
  pf::Object* root = w.create("Shower");
  root->transform().setPosition({0, 4.2f, 0});
  kit::worldSprite(w, "Head", kit::spriteSpec("fun_shower", {0, 0, 0}, 0.45f, kShowerOrder + 1), &root->transform());
  pf::Object* water = w.create("Water", &root->transform());
  water->transform().setLocalPosition({0, -0.5f, 0});
  water->transform().setLocalRotation(pf::Quat::euler(0, 0, 180));
  auto* ps = water->add<pf::ParticleSystem>();
  ps->sprite = pf::sprites::load("fun_droplet");
  ps->rateOverTime = 90;
  ps->shapeAngle = 30;
  ps->startSpeed = {3, 6};
  ps->startLifetime = {0.8f, 1.2f};
  ps->startSize = {0.2f, 0.35f};
  ps->gravityModifier = 0.4f;
  ps->fadeOut = true;
  ps->setSortingOrder(kShowerOrder);
  root->setActive(false);
  return root;
}

}  // namespace

void buildScreenCleaning(pf::World& w) {
  kit::mainCamera(w, {0.95f, 0.85f, 0.8f, 1});
  kit::eventSystem(w);
  kit::background(w, "fun_room_wall");

  pf::Object* gameObj = w.create("ScreenCleaning");
  auto* game = gameObj->add<ScreenCleaningManager>();

  kit::worldSprite(w, "Computer", kit::spriteSpec("fun_computer", {0, kComputerY, 0}, 1, kFrameOrder));
  kit::worldSprite(w, "Clean", kit::spriteSpec("fun_screen_clean", kWindow, 1, kCleanOrder));
  kit::WorldSprite dirt =
      kit::worldSprite(w, "screen", kit::spriteSpec("fun_screen_dirt", {kWindow.x, kWindow.y, kDirtZ}, 1, kDirtOrder,
                                                    kit::Collider::Box));
  game->screen = dirt.object;

  pf::Object* bubble = w.createTemplate("SoapBubble");
  kit::addSprite(*bubble, kit::spriteSpec("fun_soap_bubble", {}, 0.6f, kBubbleOrder, kit::Collider::Circle));
  bubble->add<ScreenCleaningBubble>();

  kit::WorldSprite sponge = kit::worldSprite(
      w, "Sponge", kit::spriteSpec("fun_sponge", ScreenCleaningManager::kSpongeHome, 0.55f, kSpongeOrder,
                                   kit::Collider::Box));
  sponge.object->add<ScreenCleaningCleanSponge>()->bubbleprfab = bubble;
  game->spong = sponge.object;

  game->showereffects = shower(w);

  pf::Object* germs = w.create("Germs");
  game->germparent = germs;
  pf::Object* places = w.create("GermPlaces");
  int i = 0;
  for (pf::Vec3 p : kGermPlaces) {
    pf::Object* at = w.create("Place" + std::to_string(i), &places->transform());
    at->transform().setPosition({p.x, p.y, kGermZ});
    game->germsposition.push_back(at);
    game->germsprefab.push_back(germTemplate(w, i));
    ++i;
  }
  game->germamount = 6;

  pf::Object* ufo = w.create("Ufo");
  ufo->transform().setPosition({0, 3.1f, 0});
  kit::worldSprite(w, kit::kCharacterBody, kit::spriteSpec("fun_ufo", {}, 0.9f, kUfoOrder), &ufo->transform());
  kit::animateCharacter(*ufo, {{"ufo_hover", kit::Move::FlyFlutter}}, 2.3f);
  ufo->setActive(false);
  game->ufo = ufo;

  game->particaleefect = burstTemplate(w);

  kit::WorldSprite tap = kit::worldSprite(w, "TapHand", kit::spriteSpec("hint_hand", {}, 0.45f, kHandOrder));
  tap.object->add<HandDrag>()->animationTime = 0.7f;
  tap.object->setActive(false);
  game->tapHand = tap.object;
  // The drag hint strokes from the sponge across the dirt.
  kit::WorldSprite drag = kit::worldSprite(w, "DragHand", kit::spriteSpec("hint_hand", {}, 0.45f, kHandOrder));
  auto* stroke = drag.object->add<HandDrag>();
  stroke->startPos = {ScreenCleaningManager::kSpongeHome.x + 0.2f, ScreenCleaningManager::kSpongeHome.y - 0.3f, 0};
  stroke->endPos = {-2.5f, 1.8f, 0};
  stroke->animationTime = 1.4f;
  drag.object->setActive(false);
  game->dragHand = drag.object;

  game->spongeSound = kit::clip("fx_scrub");
  game->ufoSound = kit::clip("fx_ufo");
  game->showerSound = kit::clip("fun_rinse_water");

  shell::addInGameNavigation(w);
}

}  // namespace fun
