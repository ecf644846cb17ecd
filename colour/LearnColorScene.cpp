// Scene data of learn colours: the lion with its bubble, the bubble-gum machine, the ball, the
// two hint hands and the scenery the scene colour tints (floor, rug, bunting, balloons).
#include <string>
#include <vector>

#include "colour/ColourScenes.h"
#include "colour/LearnColor.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/Movers.h"
#include "shell/SceneKit.h"

namespace colour {

namespace {

constexpr pf::Vec3 kLion{-3.6f, -0.3f, 0}, kMachine{3.8f, -0.4f, 0}, kBall{1.6f, -2.75f, 0};
constexpr float kLionHeight = 3.6f;
// Used twice: as the bubble's place under the lion and, added to kLion, as the point the ball
// flies to, here (-3.6, -1.15).
const pf::Vec3 kMouth{0, -0.85f, 0};  // from the lion's centre

// The lion's moves: waiting, waving hello, and three ways of chewing and blowing the bubble
// (it grows from 2.2 s and bursts at 4 s, as the game's sounds do).
std::shared_ptr<pf::AnimatorController> lionController(const kit::Rest& rest) {
  auto ctrl = std::make_shared<pf::AnimatorController>();
  auto idle = kit::makeClip(kit::Move::IdleBob, rest, kit::kCharacterBody);
  ctrl->addState("idle", idle);
  auto hello = kit::makeClip(kit::Move::HappyJump, rest, kit::kCharacterBody);
  ctrl->addParameter("playhello", pf::ParamType::Trigger);
  ctrl->addState("playhello", hello);
  // Hello can start from any state; the transition after it returns to idle when the clip has
  // played through.
  ctrl->addAnyStateTransition("playhello").when("playhello").blend(0.15f);
  ctrl->addTransition("playhello", "idle").exitAt(1);
  // A scale of 0.55 makes the bubble about 1.41 units wide.
  const float sizes[] = {0.55f, 0.65f, 0.75f};  // of a 2.56-unit picture
  const kit::Move chews[] = {kit::Move::Eat, kit::Move::Talk, kit::Move::Eat};
  for (int k = 0; k < 3; ++k) {
    const std::string name = "blast" + std::to_string(k + 1);
    auto clip = kit::makeClip(chews[k], rest, kit::kCharacterBody);
    clip->name = name;
    // Played once, so the bubble bursts a single time before the lion goes back to idle.
    clip->loop = false;
    const float s = sizes[k];
    // The path names a child of the animated object, so the sprite made in lion() must keep the
    // name "Bubble". For s = 0.55 it grows from 0.05 at 2.2 s to 0.55 at 3.9 s, swells to 0.605 at
    // 4 s and is gone at 4.02 s.
    clip->key("Bubble", pf::AnimProperty::Scale, 0, {0, 0, 1})
        .key("Bubble", pf::AnimProperty::Scale, 2.2f, {0.05f, 0.05f, 1})
        .key("Bubble", pf::AnimProperty::Scale, 3.9f, {s, s, 1})
        .key("Bubble", pf::AnimProperty::Scale, 4.0f, {s * 1.1f, s * 1.1f, 1})
        .key("Bubble", pf::AnimProperty::Scale, 4.02f, {0, 0, 1});
    // Ends after the last key at 4.02 s, so the exit to idle does not cut off the burst.
    clip->setLength(4.1f);
    ctrl->addParameter(name, pf::ParamType::Trigger);
    ctrl->addState(name, clip);
    ctrl->addAnyStateTransition(name).when(name).blend(0.1f);
    ctrl->addTransition(name, "idle").exitAt(1);
  }
  return ctrl;
}

// The root takes the taps and its first child carries the animator, which is where animatorOf
// looks. Any further child of the root has to come after LionAnim.
pf::Object* lion(pf::World& w, LearnColorController& c) {
  pf::Object* root = w.create("Lion");
  root->transform().setPosition(kLion);
  root->add<LearnColorTapOnObject>()->id = 0;
  root->add<pf::BoxCollider2D>()->setSize({3.2f, 3.4f});
  pf::Object* anim = w.create("LionAnim", &root->transform());
  // The factor 3.6 / 5.12, about 0.70, brings a picture 5.12 units high down to kLionHeight.
  kit::WorldSprite body = kit::worldSprite(w, kit::kCharacterBody, kit::spriteSpec("learn_lion", {}, kLionHeight / 5.12f, 10),
                                           &anim->transform());
  kit::WorldSprite bubble = kit::worldSprite(w, "Bubble", kit::spriteSpec("learn_gum_bubble", kMouth, 0, 12), &anim->transform());
  // Flat at first, so no bubble shows before a blast clip scales it up.
  bubble.object->transform().setLocalScale({0, 0, 1});
  // BlastBubble tints this renderer at its start, well before the bubble is large enough to see.
  c.bubbleColor = bubble.renderer;
  anim->add<pf::Animator>(lionController(kit::Rest::of(body.object->transform(), kLionHeight)));
  return root;
}

// Built like the lion, with the tap target on the root and the animated object as child 0; "play"
// is the trigger that a machine tap sets.
pf::Object* machine(pf::World& w) {
  pf::Object* root = w.create("BubbleGumMachine");
  root->transform().setPosition(kMachine);
  root->add<LearnColorTapOnObject>()->id = 1;
  root->add<pf::BoxCollider2D>()->setSize({2.8f, 4.3f});
  pf::Object* anim = w.create("MachineAnim", &root->transform());
  kit::worldSprite(w, kit::kCharacterBody, kit::spriteSpec("learn_machine", {}, 1, 10), &anim->transform());
  kit::animateCharacter(*anim, {{"idle", kit::Move::IdleBob}, {"play", kit::Move::Wiggle, "idle"}}, 4.4f);
  return root;
}

// A hint hand tapping at `at`.
pf::Object* tapHand(pf::World& w, const std::string& name, pf::Vec3 at) {
  pf::Object* root = w.create(name);
  kit::WorldSprite hand = kit::worldSprite(w, "Hand", kit::spriteSpec("hint_hand", {0.12f, -0.62f, 0}, 0.55f, 200),
                                           &root->transform());
  hand.renderer->setSortingLayerName("UI");
  auto* drag = root->add<HandDrag>();
  // The hand moves between a point half a unit right of and below the target and the target
  // itself.
  drag->startPos = at + pf::Vec3{0.5f, -0.5f, 0};
  drag->endPos = at;
  drag->animationTime = 0.6f;
  // Hidden until needed: the machine's hand is switched on by the machine's start(), the ball's
  // when a new ball has grown.
  root->setActive(false);
  return root;
}

}  // namespace

void buildLearnColor(pf::World& w) {
  kit::mainCamera(w, pf::Color::white());
  kit::eventSystem(w);

  pf::Object* game = w.create("LearnColorController");
  auto* c = game->add<LearnColorController>();
  // Each sprite made through this helper joins spriteForColoring, so paint() recolours it together
  // with the camera background. Scenery that should keep its own colours must be made without it.
  auto tinted = [&](const std::string& name, const std::string& picture, pf::Vec3 at, float scale, int order) {
    c->spriteForColoring.push_back(kit::worldSprite(w, name, kit::spriteSpec(picture, at, scale, order)).renderer);
  };
  // The negative orders keep the scenery behind the lion and machine at 10 and the ball at 20.
  tinted("Floor", "learn_floor", {0, -4.2f, 0}, 1.3f, -50);
  tinted("Rug", "learn_rug", {kLion.x, -2.1f, 0}, 1, -45);
  tinted("Bunting", "learn_bunting", {0, 4.35f, 0}, 1, -40);
  tinted("BalloonLeft", "learn_balloon", {-7.4f, 0.9f, 0}, 0.9f, -42);
  tinted("BalloonMiddle", "learn_balloon", {0.2f, 1.6f, 0}, 0.7f, -42);
  tinted("BalloonRight", "learn_balloon", {7.3f, 0.4f, 0}, 0.9f, -42);

  c->lion = lion(w, *c);
  pf::Object* mouth = w.create("LionMouth");
  mouth->transform().setPosition(kLion + kMouth);
  c->lionMouthPos = mouth;
  machine(w);

  // The ball is a template that each machine tap copies. The copy takes its place from kBall and
  // starts at scale 0.2, from which the tap's tween grows it to 1.
  pf::Object* ball = w.createTemplate("BubbleGum");
  ball->transform().setPosition(kBall);
  ball->transform().setLocalScale({0.2f, 0.2f, 1});
  ball->add<LearnColorTapOnObject>()->id = 2;
  ball->add<pf::BoxCollider2D>()->setSize({1.3f, 1.3f});
  // Has to be the template's first child, since the machine tap tints the renderer found on child
  // 0.
  kit::worldSprite(w, "Ball", kit::spriteSpec("learn_ball", {}, 1, 20), &ball->transform());
  c->bubbleGum = ball;

  // Points 0.6 above the machine's centre, at (3.8, 0.2).
  c->handTapOnMachine = tapHand(w, "MachineHand", kMachine + pf::Vec3{0, 0.6f, 0});
  c->handTapOnBubble = tapHand(w, "BallHand", kBall);

  shell::addInGameNavigation(w);
}

}  // namespace colour
