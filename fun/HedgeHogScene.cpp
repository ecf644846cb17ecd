// Scene data of the hedgehog game: the rolling ball, the hedgehog with twenty spikes on an arc over its
// back, the bubble with its burst, the cream box with its blob, the three hints and the voices.
#include <cmath>
#include <string>

#include "fun/FunScenes.h"
#include "fun/HedgeHogGame.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/Movers.h"
#include "shell/SceneKit.h"

namespace fun {

namespace {

constexpr int kBallOrder = 10, kSpikeOrder = 19, kBodyOrder = 20, kBubbleOrder = 30, kGroundOrder = 40,
              kBoxOrder = 45, kBlobOrder = 60, kHandOrder = 200;
// The body's centre above the hedgehog's origin, its radius and the arc the spikes stand on.
constexpr float kBodyUp = 1.0f, kBodyRadius = 1.25f, kSpikeRadius = 1.5f, kArc = 80;
constexpr int kSpikes = 20;
constexpr float kGroundTop = -3.0f;

pf::Object* hint(pf::World& w, const std::string& name, pf::Vec3 from, pf::Vec3 to, float time) {
  kit::WorldSprite hand = kit::worldSprite(w, name, kit::spriteSpec("hint_hand", from, 0.45f, kHandOrder));
  auto* drag = hand.object->add<HandDrag>();
  drag->startPos = from;
  drag->endPos = to;
  drag->animationTime = time;
  hand.object->setActive(false);
  return hand.object;
}

// The hedgehog: root (HedgeHog, the body's circle) > "Look" (animator) > "Body"; and "Spikes", twenty
// spikes named "spike…" on an arc, each a trigger on a body that floats (no gravity) until a shot pushes it.
pf::Object* hedgehogTemplate(pf::World& w) {
  pf::Object* root = w.createTemplate("Hedgehog");
  root->transform().setPosition({0, -7, 0});
  auto* circle = root->add<pf::CircleCollider2D>();
  circle->setRadius(kBodyRadius);
  circle->setOffset({0, kBodyUp});

  pf::Object* look = w.create("Look", &root->transform());
  look->transform().setLocalPosition({0, kBodyUp, 0});
  kit::worldSprite(w, "Body", kit::spriteSpec("fun_hedgehog_body", {}, 1, kBodyOrder), &look->transform());
  kit::animateCharacter(*look,
                        {{"hedgehog_idle", kit::Move::IdleBob},
                         {"hedgehog_touch", kit::Move::SadDroop},
                         {"hedgehog_rfelease", kit::Move::HappyJump},
                         {"hedgehodsad", kit::Move::SadDroop, "hedgehog_idle"},
                         {"hedgehogcream", kit::Move::Wiggle},
                         {"hedgehoghappy", kit::Move::HappyJump}},
                        2.56f, "Body");

  pf::Object* spikes = w.create("Spikes", &root->transform());
  spikes->transform().setLocalPosition({0, kBodyUp, 0});
  for (int i = 0; i < kSpikes; ++i) {
    float a = -kArc + 2 * kArc * static_cast<float>(i) / (kSpikes - 1);  // from upright, clockwise
    float rad = a * 3.14159265f / 180;
    kit::SpriteSpec desc = kit::spriteSpec("fun_spike", {std::sin(rad) * kSpikeRadius, std::cos(rad) * kSpikeRadius, 0},
                                           1, kSpikeOrder, kit::Collider::Box);
    kit::WorldSprite s = kit::worldSprite(w, "spike" + std::to_string(i), desc, &spikes->transform());
    s.object->transform().setLocalRotation(pf::Quat::euler(0, 0, -a));
    s.collider->setTrigger(true);
    auto* body = s.object->add<pf::Rigidbody2D>();
    body->setGravityScale(0);
    s.object->add<HedgeHogSpike>();
  }
  auto* h = root->add<HedgeHog>();
  h->spike = spikes;
  h->spikeparent = spikes;
  h->spikeSpeed = 14;
  return root;
}

pf::Object* bubbleTemplate(pf::World& w) {
  pf::Object* root = w.createTemplate("Bubble");
  kit::addSprite(*root, kit::spriteSpec("fun_hedgehog_bubble", {}, 0.8f, kBubbleOrder, kit::Collider::Circle));
  kit::WorldSprite burst =
      kit::worldSprite(w, "Burst", kit::spriteSpec("fun_bubble_burst", {}, 1.1f, kBubbleOrder + 1), &root->transform());
  burst.object->setActive(false);
  root->add<HedgeHogBubble>()->speed = 5;
  return root;
}

}  // namespace

void buildHedgeHog(pf::World& w) {
  kit::mainCamera(w, {0.6f, 0.85f, 1, 1});
  kit::eventSystem(w);
  // The backdrop stays behind the camera's climb: it is drawn over the view the camera ends on too.
  kit::SpriteSpec sky = kit::spriteSpec("fun_hedgehog_sky", {0, 0.7f, 0}, 1.6f, -100);
  kit::worldSprite(w, "Sky", sky);
  kit::ground(w, kGroundTop, "fun_grass", 3, kGroundOrder);

  pf::Object* gameObj = w.create("HedgeHog");
  auto* game = gameObj->add<HedgeHogGameManger>();

  kit::WorldSprite ball =
      kit::worldSprite(w, "RollingBall", kit::spriteSpec("fun_hedgehog_ball", {12, kGroundTop + 0.9f, 0}, 0.7f, kBallOrder));
  game->hedgeoground = ball.object;
  game->hedgehogprefab = hedgehogTemplate(w);
  game->bubbleprefab = bubbleTemplate(w);

  // The cream box waits off screen on the left, at the hedgehog's height; its blob is dragged over the slots.
  kit::WorldSprite box = kit::worldSprite(
      w, "CreamBox", kit::spriteSpec("fun_cream_box", {HedgeHogGameManger::kBoxOutX, -1.5f, 0}, 0.6f, kBoxOrder,
                                     kit::Collider::Box));
  box.collider->setEnabled(false);
  pf::Object* blob = w.createTemplate("CreamBlob");
  kit::addSprite(*blob, kit::spriteSpec("fun_cream_blob", {}, 0.6f, kBlobOrder, kit::Collider::Circle));
  blob->add<HedgeHogCreamDrag>();
  box.object->add<HedgeHogcreambox>()->cream = blob;
  game->cream = box.object;

  game->tapHand = hint(w, "TapHand", {1.3f, -1.0f, 0}, {0.8f, -0.3f, 0}, 0.7f);
  game->tapHand2 = hint(w, "TapHand2", {-2.6f, -2.0f, 0}, {-3.0f, -1.5f, 0}, 0.7f);
  game->dragHand = hint(w, "DragHand", {-3.0f, -1.5f, 0}, {0, 0.6f, 0}, 1.5f);

  game->hedgehogappearsound = kit::clip("hedgehog_here_i_come");
  game->hedgehogappearsound1 = kit::clip("hedgehog_peekaboo");
  game->spikereleaseSound = kit::clip("swipe");
  game->spikeappearsound = kit::clip("fx_pop");
  game->creamappearsound = kit::clip("fx_slide");
  game->heghogDownSound = kit::clip("ballonFill");
  game->heghogRealeseSound = kit::clip("boing");
  game->startSound = kit::clip("hedgehog_start");
  game->haiyaSound = kit::clips({"hedgehog_haiya"});
  game->hedgehogSadSound = kit::clips({"hedgehog_sad_gone", "hedgehog_sad_help"});
  game->hedgehogHappySound = kit::clips({"hedgehog_happy_back", "hedgehog_happy_thanks"});

  shell::addInGameNavigation(w);
}

}  // namespace fun
