// Scene data of the fireworks: the night sky, the rocket template with its glow and trail, six
// rocket pictures (the fifth special), their trail colours, the bursts and the rainbow gradient.
#include "fun/FireworksGame.h"
#include "fun/FunScenes.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "shell/InGameNavigation.h"
#include "shell/Movers.h"
#include "shell/SceneKit.h"
#include "shell/SoundManager.h"

namespace fun {

namespace {

// Rockets are 120 x 300 px: 0.6 x 1.5 units.
constexpr float kRocketPixelsPerUnit = 200;
// The fun track.
constexpr int kTrack = 7;

// Builds the tree GenerateRockets expects: the root turns along the path and its first child is
// the rocket. The glow must be created before the trail, since the trail is looked up as the
// rocket's second child.
pf::Object* rocketTemplate(pf::World& w) {
  pf::Object* root = w.createTemplate("RocketRoot");
  pf::Object* r = w.create("Rocket", &root->transform());
  auto* body = r->add<pf::SpriteRenderer>();
  body->sprite = pf::Sprite::create(pf::sprites::loadTexture("fun_rocket_red"), kRocketPixelsPerUnit);
  // Larger than the 0.6 x 1.5 picture, by 0.15 at each side and 0.1 at top and bottom, so a near
  // miss still counts as a tap.
  r->add<pf::BoxCollider2D>()->setSize({0.9f, 1.7f});
  auto* mover = r->add<MoveObject>();
  // Start values only; GenerateRockets sets target and speed anew for each copy.
  mover->newPosition = {0, 9, 0};
  mover->speed = 2;
  r->add<RocketController>();
  pf::Object* glow = w.create("Glow", &r->transform());
  // Half the picture's height of 1.5, which puts the glow at the tail.
  glow->transform().setLocalPosition({0, -0.75f, 0});
  auto* g = glow->add<pf::SpriteRenderer>();
  g->sprite = pf::sprites::load("dot_yellow");
  g->color = {1, 0.8f, 0.3f, 0.7f};
  glow->transform().setLocalScale({0.9f, 0.9f, 1});
  pf::Object* trail = w.create("Trail", &r->transform());
  trail->transform().setLocalPosition({0, -0.8f, 0});
  // Turned half round so that the sparks leave backwards, away from the flight.
  trail->transform().setLocalEulerAngles({0, 0, 180});
  auto* ps = trail->add<pf::ParticleSystem>();
  ps->sprite = pf::sprites::load("dot_white");
  // At 40 a second and a life of at most 0.8 s, a trail keeps no more than about 32 sparks alive.
  ps->rateOverTime = 40;
  ps->startLifetime = {0.4f, 0.8f};
  ps->startSpeed = {1, 2};
  ps->startSize = {0.1f, 0.22f};
  ps->shapeAngle = 12;
  ps->fadeOut = true;
  ps->sizeOverLifetime = pf::Curve{{0, 1}, {1, 0.2f}};
  return root;
}

pf::Object* burst(pf::World& w, const std::string& name, const std::string& bit, int count, float speed,
                  float size) {
  pf::Object* t = w.createTemplate(name);
  auto* ps = t->add<pf::ParticleSystem>();
  ps->sprite = pf::sprites::load(bit);
  ps->looping = false;
  ps->duration = 2;
  ps->rateOverTime = 0;
  ps->bursts = {{0, count}, {0.15f, count / 2}};
  ps->shapeAngle = 180;
  ps->startSpeed = {speed * 0.6f, speed};
  ps->startLifetime = {1.2f, 2.2f};
  ps->startSize = {size * 0.6f, size};
  ps->gravityModifier = 0.08f;
  ps->fadeOut = true;
  // Far above the rockets, whose orders start at 1 and grow by one per launch.
  ps->setSortingOrder(10000);
  return t;
}

}  // namespace

void buildFireworks(pf::World& w) {
  kit::mainCamera(w, {0.05f, 0.05f, 0.2f, 1});
  kit::eventSystem(w);
  kit::background(w, "fun_night");
  pf::Object* gameObj = w.create("FireworksGame");
  auto* game = gameObj->add<FireworksGame>();
  // The order has to match trailColors, as one random index picks from both. Index 4, gold, is
  // kSpecialRocket, so moving a name also changes which rocket is special.
  for (const char* c : {"red", "sky", "lime", "purple", "gold", "pink"})
    game->rocketSprites.push_back(
        pf::Sprite::create(pf::sprites::loadTexture(std::string("fun_rocket_") + c), kRocketPixelsPerUnit));
  // Both notations; the special rocket's entry is not read.
  game->trailColors = {"#ff5050", "cyan", "#7CFC00", "fuchsia", "gold", "pink"};
  game->fireworks = {burst(w, "BurstDots", "dot_white", 90, 4.5f, 0.22f), burst(w, "BurstStars", "star_small", 60, 4, 0.35f),
                     burst(w, "BurstHearts", "heart_pink", 50, 3.5f, 0.3f)};
  // Kept out of the fireworks list, so an ordinary rocket cannot draw it.
  game->specialBlast = burst(w, "BurstSpecial", "star_yellow", 140, 6, 0.45f);
  game->gradient = pf::Gradient{{0, {1, 0.2f, 0.2f, 1}},   {0.25f, {1, 0.6f, 0.1f, 1}}, {0.5f, {1, 1, 0.2f, 1}},
                                {0.75f, {0.2f, 1, 0.4f, 1}}, {1, {0.3f, 0.5f, 1, 1}}};
  game->rocketPrefab = rocketTemplate(w);
  game->fireworksHolder = w.create("FireworksHolder");
  fallingStars(w, nullptr, 8, -10);
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(kTrack);
  shell::addInGameNavigation(w);
}

}  // namespace fun
