/*
 * Puts ready-made scenery into the world it is given and keeps no state between calls. The floor
 * and its side walls hold the pile, with the walls as static bodies that falling pieces cannot
 * push. The monkey comes back as an animator whose "play" number the caller sets, and the confetti
 * as a template for the caller to instantiate.
 */
#include "alphabet/StackScenery.h"

#include "alphabet/AlphabetSceneKit.h"
#include "platform/audio/source.h"
#include "platform/physics/physics2d.h"
#include "platform/render/particles.h"
#include "shell/Characters.h"
#include "shell/SceneKit.h"

namespace stack {

namespace {
void wall(pf::World& w, const std::string& name, pf::Vec3 pos, pf::Vec2 size) {
  pf::Object* o = w.create(name);
  o->transform().setPosition(pos);
  o->add<pf::Rigidbody2D>()->setBodyType(pf::RigidbodyType2D::Static);
  o->add<pf::BoxCollider2D>()->setSize(size);
}

// The moves have no transitions between one another, so going from move 0 to move 2 takes a pass
// through -1. While "play0" runs, setting "play" to 2 matches no transition and the monkey stays
// in that move.
std::shared_ptr<pf::AnimatorController> monkeyMoves(const kit::Rest& rest) {
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addParameter("play", pf::ParamType::Int, -1);
  ctrl->addState("idle", kit::makeClip(kit::Move::IdleBob, rest, kit::kCharacterBody));
  const kit::Move moves[] = {kit::Move::HappyJump, kit::Move::Wiggle, kit::Move::WalkBounce};
  for (int i = 0; i < 3; ++i) {
    std::string state = "play" + std::to_string(i);
    ctrl->addState(state, kit::makeClip(moves[i], rest, kit::kCharacterBody));
    ctrl->addTransition("idle", state).whenEquals("play", i).blend(0.1f);
    ctrl->addTransition(state, "idle").whenEquals("play", -1).blend(0.1f);
  }
  return ctrl;
}
}  // namespace

void walledFloor(pf::World& w, float floorY, float wallX, const std::string& groundPicture) {
  kit::ground(w, floorY, groundPicture, 1, -10);
  wall(w, "WallLeft", {-wallX, 0, 0}, {0.5f, 20});
  wall(w, "WallRight", {wallX, 0, 0}, {0.5f, 20});
}

pf::Animator* monkeyOnBranch(pf::World& w, pf::Vec3 at) {
  alphabet::scene::sprite(w, "Branch", nullptr, "abc_branch", 1, {at.x - 0.15f, at.y - 0.13f, 0}, 0.7f);
  kit::Character monkey = kit::character(w, "Monkey", "abc_monkey", at, 1.15f, {{"idle", kit::Move::IdleBob}});
  monkey.body->get<pf::SpriteRenderer>()->setSortingOrder(2);
  // Replaces the one-state controller the character was built with. The rest pose is read after
  // the character is placed, and its 1.15 must match the scale given above.
  monkey.animator->setController(monkeyMoves(kit::Rest::of(monkey.body->transform(), 1.15f)));
  monkey.root->add<pf::AudioSource>(kit::clip("monkey_chatter"));
  return monkey.animator;
}

pf::Object* confetti(pf::World& w) {
  pf::Object* t = w.createTemplate("Confetti");
  // Sits at the top of the scene, turned half a circle about z. One play gives 160 pieces at once
  // and 30 a second for 4 seconds, so about 160 + 120 = 280.
  t->transform().setPosition({0, 5.6f, 0});
  t->transform().setEulerAngles({0, 0, 180});
  auto* ps = t->add<pf::ParticleSystem>();
  ps->sprite = pf::sprites::load("abc_confetti");
  ps->looping = false;
  ps->duration = 4;
  ps->rateOverTime = 30;
  ps->bursts = {{0, 160}};
  ps->shapeAngle = 70;
  ps->shapeRadius = 6;
  ps->startSpeed = {2, 7};
  ps->startLifetime = {3, 4.5f};
  ps->startSize = {0.15f, 0.3f};
  ps->startRotation = {0, 360};
  ps->gravityModifier = 0.15f;
  ps->startColor = pf::ColorRange({1, 0.2f, 0.3f, 1}, {0.2f, 0.5f, 1, 1});
  ps->fadeOut = true;
  ps->stopAction = pf::ParticleStopAction::Destroy;
  ps->setSortingLayerName("Foreground");
  ps->setSortingOrder(100);
  return t;
}

}  // namespace stack
