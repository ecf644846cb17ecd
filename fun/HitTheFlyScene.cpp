// Scene data of hit the fly: the cow in the meadow, its tail (four bones curled up behind it, a tuft at
// the tip that hits), the tail's target, two fly templates in five colours, the dead fly, the bar and the
// cow's voices.
#include <string>

#include "fun/FunScenes.h"
#include "fun/HitTheFlyGame.h"
#include "platform/anim/ik.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace fun {

namespace {

// Higher orders draw in front: the cow at 10 covers the tail at 5 and its tuft at 6, and the
// flies, from wings at -1 to eyes at 1, pass behind them all.
constexpr int kTailOrder = 5, kCowOrder = 10, kFlyOrder = 0;
// The cow faces left; its tail grows from the rump on the right.
constexpr pf::Vec3 kCowFeet{-2.5f, -4.2f, 0};
constexpr float kCowHeight = 4;
constexpr pf::Vec3 kRump{-0.75f, -1.3f, 0};
// Four bones whose local lengths add up to the stretch factor's reach: at scale d the straight tail
// reaches d / 0.36956525 units.
constexpr float kBone = 1 / HitTheFlyController::kStretch / 4;
// Degrees about z, each relative to the bone before, so they add up along the chain: the bones
// point at 20, -20, -70 and -120. The number of entries sets the number of bones and must agree
// with the 4 in kBone.
constexpr float kBoneTurns[] = {20, -40, -50, -50};

// Builds a fly in two layers: the root holds the collider, the rigidbody and the game behaviour,
// and Look below it holds the sprites and their flutter.
pf::Object* flyTemplate(pf::World& w, const std::string& name, pf::Vec3 at, pf::Object* dead) {
  pf::Object* root = w.createTemplate(name);
  root->transform().setPosition(at);
  auto* c = root->add<pf::CircleCollider2D>();
  c->setRadius(0.45f);
  c->setTrigger(true);
  // Off in the template, so a copy has no hit area until it is switched on.
  c->setEnabled(false);
  root->add<pf::Rigidbody2D>()->setGravityScale(0);
  pf::Object* look = w.create("Look", &root->transform());
  kit::WorldSprite body =
      kit::worldSprite(w, "Body", kit::spriteSpec("fun_fly_body", {}, 0.5f, kFlyOrder), &look->transform());
  kit::worldSprite(w, "Wings", kit::spriteSpec("fun_fly_wings", {0, 0.55f, 0}, 1.1f, kFlyOrder - 1),
                   &body.object->transform());
  kit::worldSprite(w, "Eyes", kit::spriteSpec("fun_fly_eyes", {0, 0.1f, 0}, 0.9f, kFlyOrder + 1),
                   &body.object->transform());
  kit::animateCharacter(*look, {{"fly", kit::Move::FlyFlutter}}, 0.8f, "Body");
  auto* bee = root->add<HitTheFlyBee>();
  bee->deadFly = {dead};
  bee->flyColor = {{0.55f, 0.9f, 0.45f, 1}, {0.45f, 0.7f, 1, 1}, {0.8f, 0.55f, 1, 1}, {1, 0.7f, 0.35f, 1},
                   {1, 0.55f, 0.75f, 1}};
  return root;
}

pf::Object* deadFlyTemplate(pf::World& w) {
  pf::Object* root = w.createTemplate("DeadFly");
  kit::WorldSprite body = kit::worldSprite(w, "Body", kit::spriteSpec("fun_fly_body", {}, 0.5f, kFlyOrder), &root->transform());
  kit::worldSprite(w, "Eyes", kit::spriteSpec("fun_fly_dead_eyes", {0, -0.1f, 0}, 0.9f, kFlyOrder + 1),
                   &body.object->transform());
  kit::worldSprite(w, "Wings", kit::spriteSpec("fun_fly_wings", {0, 0.55f, 0}, 1.1f, kFlyOrder - 1),
                   &body.object->transform());
  // Half a turn puts the fly on its back and takes the children along: the eyes, set 0.1 below the
  // centre, end up above it, and the wings end up below.
  body.object->transform().setLocalRotation(pf::Quat::euler(0, 0, 180));
  return root;
}

}  // namespace

void buildHittheFly(pf::World& w) {
  kit::mainCamera(w, {0.6f, 0.85f, 1, 1});
  kit::eventSystem(w);
  kit::background(w, "fun_sky_meadow");

  pf::Object* gameObj = w.create("HittheFly");
  auto* game = gameObj->add<HitTheFlyController>();

  kit::Character cow = kit::character(w, "Cow", "animal_cow", kCowFeet, kCowHeight,
                                      {{"cow_idle", kit::Move::IdleBob},
                                       {"cow_moo", kit::Move::Eat},
                                       {"cow_hit", kit::Move::HappyJump},
                                       {"cow_hit2", kit::Move::Wiggle},
                                       {"cow_strange", kit::Move::SadDroop}});
  cow.body->get<pf::SpriteRenderer>()->setSortingOrder(kCowOrder);
  game->cow = cow.root;

  // The tail: bone by bone, each with its segment; the tip's tuft carries the trigger that hits.
  pf::Object* root = w.create("Tail");
  root->transform().setPosition(kRump);
  // Set before the tip's world position is read further down, because that position depends on
  // this scale.
  root->transform().setLocalScale({HitTheFlyController::kRestScale, HitTheFlyController::kRestScale, 1});
  std::vector<pf::Ref<pf::Transform>> bones;
  pf::Object* bone = root;
  // The root serves as the first bone, so only three objects are created; each is a child of the
  // bone before and starts kBone along its x axis, where that bone ends.
  for (size_t i = 0; i < std::size(kBoneTurns); ++i) {
    if (i > 0) {
      bone = w.create("Bone" + std::to_string(i), &bone->transform());
      bone->transform().setLocalPosition({kBone, 0, 0});
    }
    bone->transform().setLocalRotation(pf::Quat::euler(0, 0, kBoneTurns[i]));
    kit::WorldSprite seg = kit::worldSprite(w, "Segment", kit::spriteSpec("fun_tail_segment", {}, 1, kTailOrder),
                                            &bone->transform());
    // Centred halfway along the bone. The turn by -90 lays the sprite's y axis along the bone,
    // which is why the y scale carries the length; the extra tenth lets neighbours overlap at the
    // bends.
    seg.object->transform().setLocalPosition({kBone / 2, 0, 0});
    seg.object->transform().setLocalRotation(pf::Quat::euler(0, 0, -90));
    seg.object->transform().setLocalScale({0.6f, kBone * 1.1f, 1});
    bones.push_back(&bone->transform());
  }
  kit::WorldSprite tip = kit::worldSprite(w, "Tip", kit::spriteSpec("fun_tail_tip", {kBone, 0, 0}, 0.6f, kTailOrder + 1),
                                          &bone->transform());
  // Of the tail's parts only the tuft gets a tag and a collider here, and the collider starts off,
  // so the resting tail hits nothing.
  tip.object->tag = "Player";
  auto* hit = tip.object->add<pf::CircleCollider2D>();
  hit->setRadius(0.5f);
  hit->setTrigger(true);
  hit->setEnabled(false);

  pf::Object* target = w.create("TailTarget");
  // Starting on the tip leaves the chain nothing to reach for, so the tail keeps its curl until
  // the target moves. This needs the finished tail.
  target->transform().setPosition(tip.object->transform().position());
  auto* ik = root->add<pf::IKChain2D>();
  ik->bones = bones;
  ik->effector = &tip.object->transform();
  ik->target = &target->transform();
  ik->solveFromDefaultPose = true;

  game->tail = root;
  game->colider = tip.object;
  game->target = target;
  game->cd = ik;

  // Made first because both fly templates refer to it.
  pf::Object* dead = deadFlyTemplate(w);
  game->bee = {flyTemplate(w, "FlyLeft", {-10, 3, 0}, dead), flyTemplate(w, "FlyRight", {10, 2, 0}, dead)};

  game->hitSound = kit::clip("fx_pop");
  game->tailMoveSound = kit::clip("swipe");
  game->cowSmileSound = kit::clip("fly_cow_laugh");
  game->cowTeasingSound = kit::clip("fly_cow_tease");
  game->cowStrangeSound = kit::clip("fly_cow_strange");
  game->cowMooSound = kit::clips({"fly_cow_moo", "fly_cow_moo_moo"});

  game->fillBar = topBar(w, "FillBar", "fun_fly");

  shell::addInGameNavigation(w);
}

}  // namespace fun
