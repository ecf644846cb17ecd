// Scene data of the counting truck: the farm, the truck template (drive-in, "exit", the number on
// its box), four vegetable kinds half buried in their soil, ten spawn points in two rows, the
// numerals, the counting voices and the hint hand.
#include <string>

#include "number/NumberCounting.h"
#include "number/NumberSceneKit.h"
#include "number/NumberScenes.h"
#include "platform/anim/animator.h"
#include "platform/audio/source.h"
#include "platform/render/renderer.h"
#include "shell/InGameNavigation.h"
#include "shell/Movers.h"
#include "shell/SceneKit.h"

namespace number {

namespace {

// The truck: 2.56 units a side at scale 2.2; its yellow box is right of the cab.
constexpr float kTruckScale = 2.2f;
constexpr float kTruckY = 0.2f;
constexpr float kTruckStopX = 3.0f;
const pf::Vec2 kBoxOffset{0.48f, 0.21f};  // local units of the truck picture
const pf::Vec2 kBoxSize{1.28f, 1.05f};

// Drives in from the right in 4 s (while the engine sounds) and stops; "exit" drives on to the
// left and off the screen.
std::shared_ptr<pf::AnimatorController> truckMoves() {
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addParameter("exit", pf::ParamType::Trigger);
  auto in = std::make_shared<pf::AnimationClip>("drive in", false);
  in->key("", pf::AnimProperty::LocalPosition, 0, {14, kTruckY, 0})
      .key("", pf::AnimProperty::LocalPosition, 3.0f, {kTruckStopX + 0.6f, kTruckY, 0})
      .key("", pf::AnimProperty::LocalPosition, 4.0f, {kTruckStopX, kTruckY, 0});
  auto out = std::make_shared<pf::AnimationClip>("exit", false);
  out->key("", pf::AnimProperty::LocalPosition, 0, {kTruckStopX, kTruckY, 0})
      .key("", pf::AnimProperty::LocalPosition, 1.0f, {kTruckStopX - 1.5f, kTruckY, 0})
      .key("", pf::AnimProperty::LocalPosition, 3.0f, {-16, kTruckY, 0});
  ctrl->addState("drive in", in);
  ctrl->addState("exit", out);
  ctrl->addTransition("drive in", "exit").when("exit");
  return ctrl;
}

pf::Object* truckTemplate(pf::World& w) {
  pf::Object* t = w.createTemplate("Truck");
  t->tag = "Player";
  kit::SpriteSpec body = desc("vehicle_truck", {14, kTruckY, 0}, kTruckScale, 0, "Character", truckMoves());
  kit::WorldSprite truck = kit::addSprite(*t, body);
  auto* box = t->add<pf::BoxCollider2D>();
  box->setSize(kBoxSize);
  box->setOffset(kBoxOffset);
  auto* drop = t->add<NumberCountingDrop>();
  drop->anim = truck.animator;
  kit::WorldSprite number = kit::worldSprite(
      w, "Number", desc("numeral_1", {0.5f, 0.25f, 0}, 0.36f, 1, "Character"),
      &t->transform());
  drop->sp = number.renderer;
  return t;
}

// Child 0's moves: each "play" value rises out of the soil its own way and then keeps moving.
std::shared_ptr<pf::AnimatorController> vegetableMoves(float scale, float restY) {
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addParameter("play", pf::ParamType::Int, 0);
  auto hidden = std::make_shared<pf::AnimationClip>("buried", false);
  hidden->key("", pf::AnimProperty::LocalPosition, 0, {0, restY - 1.2f, 0});
  ctrl->addState("buried", hidden);
  const pf::Vec3 rest{0, restY, 0};
  const float kRise[4] = {0.5f, 0.7f, 0.6f, 0.8f};
  for (int k = 1; k <= 4; ++k) {
    std::string n = std::to_string(k);
    auto grow = std::make_shared<pf::AnimationClip>("grow " + n, false);
    float t = kRise[k - 1];
    grow->key("", pf::AnimProperty::LocalPosition, 0, {0, restY - 1.2f, 0})
        .key("", pf::AnimProperty::LocalPosition, t * 0.8f, {0, restY + 0.12f, 0})
        .key("", pf::AnimProperty::LocalPosition, t, rest);
    auto play = std::make_shared<pf::AnimationClip>("play " + n, true);
    switch (k) {
      case 1:  // sways in the wind
        play->key("", pf::AnimProperty::Rotation, 0, {0, 0, 0})
            .key("", pf::AnimProperty::Rotation, 0.5f, {0, 0, 7})
            .key("", pf::AnimProperty::Rotation, 1.5f, {0, 0, -7})
            .key("", pf::AnimProperty::Rotation, 2.0f, {0, 0, 0});
        break;
      case 2:  // bobs up and down
        play->key("", pf::AnimProperty::LocalPosition, 0, rest)
            .key("", pf::AnimProperty::LocalPosition, 0.6f, {0, restY + 0.1f, 0})
            .key("", pf::AnimProperty::LocalPosition, 1.2f, rest);
        break;
      case 3:  // stretches tall
        play->key("", pf::AnimProperty::Scale, 0, {scale, scale, 1})
            .key("", pf::AnimProperty::Scale, 0.7f, {scale * 0.94f, scale * 1.08f, 1})
            .key("", pf::AnimProperty::Scale, 1.4f, {scale, scale, 1});
        break;
      default:  // a little shiver now and then
        play->key("", pf::AnimProperty::Rotation, 0, {0, 0, 0})
            .key("", pf::AnimProperty::Rotation, 1.2f, {0, 0, 0})
            .key("", pf::AnimProperty::Rotation, 1.3f, {0, 0, 5})
            .key("", pf::AnimProperty::Rotation, 1.4f, {0, 0, -5})
            .key("", pf::AnimProperty::Rotation, 1.5f, {0, 0, 4})
            .key("", pf::AnimProperty::Rotation, 1.6f, {0, 0, 0});
        break;
    }
    ctrl->addState("grow " + n, grow);
    ctrl->addState("play " + n, play);
    ctrl->addTransition("buried", "grow " + n).whenEquals("play", k);
    ctrl->addTransition("grow " + n, "play " + n).exitAt(1);
  }
  return ctrl;
}

// A vegetable: the root stands on the soil line; child 0 is the picture, half under the line and
// clipped by the mask on its soil mound (child 1), which stays behind when it is pulled out.
pf::Object* vegetableTemplate(pf::World& w, const std::string& kind) {
  constexpr float kScale = 0.45f, kRestY = 0.4f;
  pf::Object* v = w.createTemplate("Vegetable_" + kind);
  kit::WorldSprite body = kit::worldSprite(
      w, "Body",
      desc("vegetable_" + kind, {0, kRestY, 0}, kScale, 0, "Foreground", vegetableMoves(kScale, kRestY)),
      &v->transform());
  body.renderer->maskInteraction = pf::SpriteMaskInteraction::VisibleInsideMask;
  auto* box = v->add<pf::BoxCollider2D>();
  box->setSize({1.1f, 1.1f});
  box->setOffset({0, 0.45f});
  kit::WorldSprite soil = kit::worldSprite(
      w, "Ground", desc("number_soil", {0, -0.02f, 0}, 0.45f, 50, "Foreground"),
      &v->transform());
  pf::Object* maskObj = w.create("Mask", &soil.object->transform());
  maskObj->transform().setLocalPosition({0, 2.04f, 0});
  maskObj->transform().setLocalScale({4.5f, 6.2f, 1});
  maskObj->add<pf::SpriteMask>()->sprite = pf::sprites::load("number_mask");
  auto* drag = v->add<NumberCountingDrag>();
  drag->ground = soil.object;
  return v;
}

}  // namespace

void buildNumberCounting(pf::World& w) {
  kit::mainCamera(w, {0.7f, 0.88f, 0.98f, 1});
  kit::eventSystem(w);
  kit::background(w, "number_background_farm")->setSortingLayerName("Background");

  pf::Object* gameObj = w.create("NumberCounting");
  auto* game = gameObj->add<NumberCountingController>();
  gameObj->add<pf::AudioSource>();
  game->truck = truckTemplate(w);
  for (const char* kind : {"carrot", "tomato", "eggplant", "corn", "broccoli", "onion"})
    game->allVegetable.emplace_back(vegetableTemplate(w, kind));
  // Two rows of five on the field left of the truck; the first round's few fill the front row.
  for (int i = 0; i < NumberCountingController::kMaxVegetables; ++i) {
    bool front = i < 5;
    float x = -6.3f + 1.5f * static_cast<float>(i % 5) + (front ? 0.f : 0.6f);
    pf::Object* p = w.create("SpawnPoint" + std::to_string(i));
    p->transform().setPosition({x, front ? -3.0f : -1.3f, 0});
    game->allVegetableSpwanPoint.emplace_back(p);
  }
  game->allNumber = numeralSprites(10);
  game->numberAudio = numberVoices(10);
  game->handDrag = hintHand(w, {-6.0f, -2.4f, 0}, {kTruckStopX + 1.0f, 0.8f, 0});

  shell::addInGameNavigation(w);
}

}  // namespace number
