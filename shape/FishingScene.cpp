// Scene data of cloud-fish fishing: sky and sea, three waves 16 units apart, the lion's boat
// with its rod, line and hook, the sun and the cloud with its three shape slots, the fish, the
// starfish and the hint hand.
#include "platform/physics/physics2d.h"
#include "shape/Fishing.h"
#include "shape/ShapeScenes.h"
#include "shape/ShapeSceneKit.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace shape {

namespace {
using scene::clip;
using scene::sprite;
using P = pf::AnimProperty;
using kit::Move;

constexpr float kSurface = -0.6f;
// Where the rod's tip is on the boat, and the line's length at rest.
const pf::Vec3 kRodTip{-1.7f, 1.9f, 0};
constexpr float kLineRest = 1.4f;
constexpr float kLinePixels = 400;

pf::Object* lionBoat(pf::World& w, SceneManagerFishing& game) {
  pf::Object* root = w.create("LionBoat");
  root->transform().setPosition({-11, kSurface + 0.2f, 0});
  // Child 0 carries the lion-boat's animator; it moves the picture below it.
  pf::Object* rig = w.create("Rig", &root->transform());
  pf::Object* body = w.create(kit::kCharacterBody, &rig->transform());
  sprite(w, "Lion", &body->transform(), "shape_lion", 30, {0.2f, 1.0f, 0}, 0.85f);
  sprite(w, "Boat", &body->transform(), "shape_boat", 32, {0, 0.1f, 0}, 1);
  pf::SpriteRenderer* rodLook = sprite(w, "Rod", &body->transform(), "shape_rod", 31, {-1.0f, 1.5f, 0}, 1);
  rodLook->transform().setLocalEulerAngles({0, 0, -30});
  kit::animateCharacter(*rig,
                        {{"boat idle", Move::IdleBob},
                         {"boat animation", Move::IdleBob},
                         {"boat happy", Move::HappyJump, "boat animation"},
                         {"boat lightning", Move::SadDroop, "boat animation"},
                         {"boat no touch", Move::Wiggle, "boat animation"}},
                        2.4f);

  // The line hangs from the rod's tip; its picture runs from its right end (the pivot) to the
  // left, so its x axis points from the hook back to the rod.
  pf::Object* line = w.create("StickWire", &root->transform());
  line->transform().setLocalPosition(kRodTip);
  line->transform().setLocalEulerAngles({0, 0, 90});
  const float sx = kLineRest / (kLinePixels / 100);
  line->transform().setLocalScale({sx, 1, 1});
  auto* r = line->add<pf::SpriteRenderer>();
  r->sprite = pf::Sprite::create(pf::sprites::loadTexture("shape_line"), {0, 0, kLinePixels, 12}, {1, 0.5f}, 100);
  r->setSortingOrder(33);
  pf::Object* end = w.create("End", &line->transform());
  end->transform().setLocalPosition({-kLinePixels / 100, 0, 0});
  pf::SpriteRenderer* hook = sprite(w, "Hook", &line->transform(), "shape_hook", 40, {-kLinePixels / 100, 0, 0}, 1);
  hook->transform().setLocalScale({0.5f / sx, 0.5f, 1});
  hook->transform().setLocalEulerAngles({0, 0, -90});
  game.stickWire = line;
  game.bait = &hook->object();
  return root;
}

pf::Object* cloud(pf::World& w, SceneManagerFishing& game) {
  pf::Object* c = w.create("CloudThunder");
  c->transform().setPosition({-13, 3.2f, 0});
  pf::SpriteRenderer* dark = sprite(w, "DarkCloud", &c->transform(), "shape_cloud_dark", 60, {}, 1);
  scene::states(dark->object(),
                {clip("black cloud idle", true, "", P::LocalPosition, {{0, {0, 0, 0}}, {1, {0, 0, 0}}}),
                 clip("black cloud lighning", true, "", P::LocalPosition,
                      {{0, {0, 0, 0}}, {0.1f, {0.08f, 0.05f, 0}}, {0.2f, {-0.08f, 0, 0}}, {0.3f, {0, -0.05f, 0}},
                       {1.4f, {0, 0, 0}}, {2.4f, {0, 0, 0}}})});
  sprite(w, "HappyCloud", &c->transform(), "shape_cloud_happy", 61, {}, 1);
  for (int i = 0; i < SceneManagerFishing::kCloudShapes; ++i) {
    pf::SpriteRenderer* slot = sprite(w, "Slot" + std::to_string(i), &c->transform(), "shape_big_circle", 70,
                                      {(static_cast<float>(i) - 1.f) * 1.05f, -0.35f, 0}, 0.22f);
    slot->object().setActive(false);
    game.cloudShapes.emplace_back(slot);
  }
  return c;
}

// A fish: its look, and child 0 (a badge) whose child 0 shows the carried shape.
pf::Object* fishTemplate(pf::World& w, const std::string& name, const std::string& look, float lookScale,
                         const std::shared_ptr<pf::Sprite>& carried, float badgeScale) {
  pf::Object* t = w.createTemplate(name);
  pf::Object* badge = w.create("Badge", &t->transform());
  badge->transform().setLocalPosition({0.15f, 0.05f, 0});
  pf::SpriteRenderer* shown = sprite(w, "Shape", &badge->transform(), "", 23, {}, badgeScale);
  shown->sprite = carried;
  if (!look.empty()) {
    sprite(w, "Badge", &badge->transform(), "shape_badge", 22, {}, 0.75f);
    pf::SpriteRenderer* body = sprite(w, "Body", &t->transform(), look, 20, {}, lookScale);
    body->flipX = true;
  }
  t->add<pf::BoxCollider2D>()->setSize({2.1f, 1.6f});
  t->add<OnTouch>();
  return t;
}

}  // namespace

void buildCloudeFishShape(pf::World& w) {
  kit::mainCamera(w, {0.6f, 0.85f, 1, 1});
  kit::eventSystem(w);
  kit::background(w, "shape_fishing_background");
  pf::Object* gameObj = w.create("CloudeFishShape");
  auto* game = gameObj->add<SceneManagerFishing>();

  for (const std::string& name : scene::shapeNames())
    if (name != "star") game->fishShapes.push_back(pf::sprites::load("shape_big_" + name));
  game->starFishSprite = pf::sprites::load("shape_big_star");
  // The star comes last: only the starfish carries it.
  game->fishShapes.push_back(game->starFishSprite);
  game->commonFishPrefab = fishTemplate(w, "Fish", "shape_fish", 0.85f, nullptr, 0.17f);
  game->starFishPrefab = fishTemplate(w, "StarFish", "", 1, game->starFishSprite, 0.42f);

  game->sun = &sprite(w, "Sun", nullptr, "shape_sun", -20, {-3.2f, 3.3f, 0}, 1)->object();
  game->cloudThunder = cloud(w, *game);
  pf::SpriteRenderer* rain = sprite(w, "CloudRain", nullptr, "shape_rain", 59, {-13, 1.6f, 0}, 1);
  rain->object().setActive(false);
  game->cloudRain = &rain->object();
  game->cloudHappy = &game->cloudThunder->transform().child(1)->object();

  for (int i = 0; i < 3; ++i)
    game->waves.emplace_back(
        &sprite(w, "Wave" + std::to_string(i), nullptr, "shape_wave", 15, {-16.f + 16.f * static_cast<float>(i), kSurface - 0.3f, 0}, 1)
             ->object());
  game->lionBoat = lionBoat(w, *game);
  game->fishParent = w.create("FishParent");
  game->handDrag = scene::hintHand(w, "HandDrag", {-1.2f, -3.9f, 0}, true);

  game->rod = kit::clip("shape_rod");
  game->boat = kit::clip("shape_boat");
  game->cloudeThunder = kit::clip("shape_cloud_thunder");
  game->wrongThunder = kit::clip("shape_wrong_thunder");
  shell::addInGameNavigation(w);
}

}  // namespace shape
