// Scene data of transport bubbles: nine vehicles standing on three roads as hidden silhouettes over
// faint outlines, three backgrounds, the bubble template, the pop and unlock bursts, the tap spark.
#include "platform/audio/source.h"
#include "platform/render/camera.h"
#include "shell/InGameNavigation.h"
#include "shell/Movers.h"
#include "vehicle/TransportBubbles.h"
#include "vehicle/VehicleSceneKit.h"
#include "vehicle/VehicleScenes.h"

namespace vehicle {

namespace {
using kit::spriteSpec;

// One row describes a vehicle: the picture serves both outline and vehicle, and the sound becomes
// the clip of its vehicleSound source.
struct VehicleSpot {
  const char* picture;
  pf::Vec3 at;
  const char* sound;
};

// Three roads of three; the lowest stays above the advert band.
constexpr float kRoadY[] = {-3.2f, -1.0f, 1.2f};
// The row number is the vehicle's index: buildTransportBubbles fills vehicles and vehicleSprites
// from this table in the same order, so both lists must keep matching it.
const VehicleSpot kVehicles[] = {
    {"transport_car", {-5, kRoadY[0], 0}, "fx_horn"},
    {"transport_bus", {0, kRoadY[0], 0}, "fx_horn"},
    {"transport_truck", {5, kRoadY[0], 0}, "fx_engine_start"},
    {"transport_tractor", {-5, kRoadY[1], 0}, "fx_engine_start"},
    {"transport_ambulance", {0, kRoadY[1], 0}, "fx_siren"},
    {"transport_fire_engine", {5, kRoadY[1], 0}, "fx_siren"},
    {"transport_police_car", {-5, kRoadY[2], 0}, "fx_siren"},
    {"transport_taxi", {0, kRoadY[2], 0}, "fx_horn"},
    {"transport_racing_car", {5, kRoadY[2], 0}, "fx_engine_start"},
};
constexpr float kVehicleScale = 0.32f;
// Both lie outside the standing places at -5, 0 and 5, so a drive ends beyond the left one and the
// return begins beyond the right one.
constexpr float kOffLeft = -13, kOffRight = 13;
// Alpha 0 keeps a locked vehicle invisible at first, so just its outline is seen.
const pf::Color kSilhouette{0.15f, 0.2f, 0.35f, 0};

std::shared_ptr<pf::AnimatorController> vehicleAnimator() {
  auto idle = std::make_shared<pf::AnimationClip>("idle", true);
  // Two equal keys hold the vehicle upright and give the loop a length of one second.
  idle->key("", pf::AnimProperty::Rotation, 0, {}).key("", pf::AnimProperty::Rotation, 1, {});
  // Unlocked: a small rock as if the engine were running.
  auto active = std::make_shared<pf::AnimationClip>("active", true);
  // The first and last keys are both 0 degrees, so the 0.6 s loop repeats without a jump.
  active->key("", pf::AnimProperty::Rotation, 0, {0, 0, 0})
      .key("", pf::AnimProperty::Rotation, 0.15f, {0, 0, 2})
      .key("", pf::AnimProperty::Rotation, 0.3f, {0, 0, 0})
      .key("", pf::AnimProperty::Rotation, 0.45f, {0, 0, -2})
      .key("", pf::AnimProperty::Rotation, 0.6f, {0, 0, 0});
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addParameter("isVehicleActive", pf::ParamType::Bool);
  ctrl->addState("idle", idle);
  ctrl->addState("active", active);
  // No transition leads back, so once isVehicleActive has been set the controller stays in active.
  ctrl->addTransition("idle", "active").when("isVehicleActive");
  return ctrl;
}

pf::Object* vehicleObject(pf::World& w, const VehicleSpot& v, int i,
                          const std::shared_ptr<pf::AnimatorController>& anim) {
  // A faint outline shows where the vehicle will appear.
  kit::WorldSprite outline = kit::worldSprite(w, std::string("Outline") + std::to_string(i),
                                              spriteSpec(v.picture, v.at, kVehicleScale, -20));
  // The outline is an object of its own at order -20, under the vehicle at -10, so recolouring the
  // vehicle leaves it alone.
  outline.renderer->color = {1, 1, 1, 0.18f};
  kit::WorldSprite s = kit::worldSprite(w, std::string("Vehicle") + std::to_string(i),
                                        spriteSpec(v.picture, v.at, kVehicleScale, -10, kit::Collider::Box));
  s.renderer->color = kSilhouette;
  // A locked vehicle must not take taps; MoveVehicles::CheckUnlocked switches the collider on
  // later.
  s.collider->setEnabled(false);
  s.object->add<pf::Animator>(anim);
  auto* mover = s.object->add<MoveObject>();
  mover->newPosition = v.at;
  auto* source = s.object->add<pf::AudioSource>(kit::clip(v.sound));
  source->setPlayOnAwake(false);
  auto* mv = s.object->add<MoveVehicles>();
  // Both points keep the vehicle's own height, so it stays on its road: the bus at y -3.2 leaves
  // towards (-13, -3.2) and returns from (13, -3.2).
  mv->endPosition = {kOffLeft, v.at.y, 0};
  mv->reSpawnPosition = {kOffRight, v.at.y, 0};
  mv->moveSpeed = 10;
  mv->waittime = 2;
  mv->vehicleSound = source;
  mv->move = mover;
  return s.object;
}

pf::Object* bubbleTemplate(pf::World& w) {
  pf::Object* root = w.createTemplate("VehicleBubble");
  kit::WorldSprite b = kit::worldSprite(w, "Bubble", spriteSpec("transport_bubble", {}, 0.75f, 1, kit::Collider::Circle),
                                        &root->transform());
  auto* mover = b.object->add<MoveObject>();
  mover->isMoving = true;
  auto* pop = b.object->add<pf::AudioSource>(kit::clip("fx_pop"));
  pop->setPlayOnAwake(false);
  auto* touch = b.object->add<BubbleTouch>();
  touch->buttonSound = kit::clip("vehicle_tap");
  touch->vehicleUnlockedBlastPrefab = scene::sparkles(w, "UnlockBurst", "vehicle_sparkle", 16, 30, 4);
  // As a child of the bubble the picture moves with it and takes on its 0.75 scale; order 0 puts
  // it behind the bubble at order 1.
  kit::worldSprite(w, "Vehicle", spriteSpec("transport_car", {}, 1, 0), &b.object->transform());
  return root;
}
}  // namespace

void buildTransportBubbles(pf::World& w) {
  kit::mainCamera(w, {0.5f, 0.78f, 1, 1});
  kit::eventSystem(w);

  pf::Object* game = w.create("TransportGame");
  auto* t = game->add<TransportGame>();
  const char* backdrops[] = {"transport_bg_town", "transport_bg_sunset", "transport_bg_snow"};
  for (int i = 0; i < 3; ++i) {
    pf::SpriteRenderer* bg = kit::background(w, backdrops[i]);
    bg->object().name = std::string("Background") + std::to_string(i);
    // The first backdrop alone starts active; the others wait in the list.
    bg->object().setActive(i == 0);
    t->backgrounds.emplace_back(&bg->object());
  }
  for (float y : kRoadY) {
    // The strip lies 0.55 below the vehicles' positions, at -3.75 for the lowest row, and order
    // -30 keeps it under outlines and vehicles.
    kit::WorldSprite road = kit::worldSprite(w, "Road", spriteSpec("transport_road", {0, y - 0.55f, 0}, 1, -30));
    road.object->transform().setLocalScale({8, 0.8f, 1});
  }

  auto anim = vehicleAnimator();
  for (int i = 0; i < static_cast<int>(std::size(kVehicles)); ++i) {
    pf::Object* v = vehicleObject(w, kVehicles[i], i, anim);
    t->vehicles.emplace_back(v);
    t->vehicleSprites.push_back(v->get<pf::SpriteRenderer>()->sprite);
  }
  t->bubblePrefab = bubbleTemplate(w);
  t->bubbleSprite = pf::sprites::load("transport_bubble");
  // Order 10000 draws the pop burst over the other sprites and bursts, whose highest order given
  // here is 30.
  t->blastPrefab = scene::sparkles(w, "PopBurst", "vehicle_sparkle", 8, 10000, 2.5f);
  t->vehicleClickSpark = scene::sparkles(w, "TapSpark", "vehicle_sparkle", 6, 30, 2);
  auto* unlock = game->add<pf::AudioSource>(kit::clip("transport_unlock"));
  unlock->setPlayOnAwake(false);
  t->oneVehicleUnlocked = unlock;

  shell::addInGameNavigation(w);
}

}  // namespace vehicle
