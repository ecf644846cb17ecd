// Scene data of fish bubble pop: nine sea creatures waiting off screen on both sides, eight places, the
// shark (in view at x 7, gone at 15), the bubble it blows, the tap hint and the voices.
#include <string>

#include "fun/FishBubbleGame.h"
#include "fun/FunScenes.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/Movers.h"
#include "shell/SceneKit.h"

namespace fun {

namespace {

constexpr int kFishOrder = 20, kBubbleOrder = 30, kSharkOrder = 10, kFlyingOrder = 40, kHandOrder = 200;
constexpr float kFishScale = 0.5f;    // 256 px: 1.28 units
constexpr float kBubbleScale = 0.7f;  // 1.8 units round the fish
constexpr float kSharkY = 1.4f;

struct FishData {
  const char* picture;
  pf::Vec3 start;  // off screen
};

// The pictures face left; a fish's look is turned to face right, so that one coming from the left swims
// forwards and the mirrored ones from the right do too.
const FishData kFish[] = {
    {"animal_fish", {-11, 2, 0}},      {"fun_plain_fish", {11, -1, 0}}, {"fun_blowfish", {-11, -2, 0}},
    {"fun_squid", {11, 2.5f, 0}},      {"fun_jellyfish", {-11, 0.5f, 0}}, {"fun_shrimp", {11, -2.5f, 0}},
    {"animal_octopus", {-11, -3, 0}},  {"animal_turtle", {11, 0.5f, 0}}, {"animal_crab", {-11, 3, 0}},
};

// Clear of the navigation buttons in the top corners, the advert band at the bottom and the shark.
const pf::Vec3 kPlaces[] = {{-6, 2, 0},  {-3, 2.8f, 0},  {0, 2, 0},   {3, 2.8f, 0},
                            {-5, -1.2f, 0}, {-2, -2.6f, 0}, {1.5f, -1, 0}, {4, -2.4f, 0}};

// root > "Body" (FishPos, circle, animator) > "Bubble" (hidden), "Look" (the picture).
pf::Object* fishTemplate(pf::World& w, const FishData& d) {
  pf::Object* root = w.createTemplate(std::string("Fish_") + d.picture);
  root->transform().setPosition(d.start);
  pf::Object* body = w.create("Body", &root->transform());
  auto* c = body->add<pf::CircleCollider2D>();
  c->setRadius(0.85f);
  c->setEnabled(false);
  kit::WorldSprite bubble =
      kit::worldSprite(w, "Bubble", kit::spriteSpec("fun_fish_bubble", {}, kBubbleScale, kBubbleOrder), &body->transform());
  bubble.object->setActive(false);
  kit::WorldSprite look =
      kit::worldSprite(w, "Look", kit::spriteSpec(d.picture, {}, kFishScale, kFishOrder), &body->transform());
  look.object->transform().setLocalScale({-kFishScale, kFishScale, 1});
  auto ctrl = kit::characterController({{"fish_swim", kit::Move::FlyFlutter}, {"fish_safe", kit::Move::IdleBob}},
                                       kit::Rest::of(look.object->transform(), 1.28f), "Look");
  ctrl->addParameter("tap", pf::ParamType::Int);
  ctrl->addTransition("fish_swim", "fish_safe").whenEquals("tap", 2);
  body->add<kit::CharacterEvents>();
  body->add<pf::Animator>(ctrl);
  body->add<FishPos>();
  return root;
}

// root > "Look" (animator) > "Body".
pf::Object* sharkTemplate(pf::World& w) {
  pf::Object* root = w.createTemplate("Shark");
  root->transform().setPosition({FishBubbleManager::kSharkOut, kSharkY, 0});
  pf::Object* look = w.create("Look", &root->transform());
  kit::worldSprite(w, "Body", kit::spriteSpec("fun_shark", {}, 1.4f, kSharkOrder), &look->transform());
  kit::animateCharacter(*look, {{"shark_trap", kit::Move::Talk}, {"shark_bubble", kit::Move::Eat, "shark_trap"}},
                        3.6f, "Body");
  return root;
}

}  // namespace

void buildFishBubblePop(pf::World& w) {
  kit::mainCamera(w, {0.2f, 0.45f, 0.8f, 1});
  kit::eventSystem(w);
  kit::background(w, "fun_sea");

  pf::Object* gameObj = w.create("FishBubblePop");
  auto* game = gameObj->add<FishBubbleManager>();
  for (const FishData& d : kFish) game->fishList.push_back(fishTemplate(w, d));
  pf::Object* places = w.create("Places");
  int i = 0;
  for (pf::Vec3 p : kPlaces) {
    pf::Object* at = w.create("Place" + std::to_string(i++), &places->transform());
    at->transform().setPosition(p);
    game->fishPos.push_back(at);
  }
  game->shark = sharkTemplate(w);
  // The bubble leaves the shark's mouth, at its left when it is in view.
  pf::Object* flying = w.createTemplate("FlyingBubble");
  kit::addSprite(*flying, kit::spriteSpec("fun_fish_bubble", {FishBubbleManager::kSharkIn - 1.6f, kSharkY - 0.3f, 0},
                                          0.2f, kFlyingOrder));
  game->bubble = flying;

  kit::WorldSprite hand = kit::worldSprite(w, "TapHand", kit::spriteSpec("hint_hand", {}, 0.45f, kHandOrder));
  hand.object->add<HandDrag>()->animationTime = 0.7f;
  hand.object->setActive(false);
  game->tapHand = hand.object;

  game->sharkSmileSound = kit::clip("fish_shark_smile");
  game->sharkComingSound = kit::clip("monster_growl");
  game->saveFishSound = kit::clip("fish_save_fish");
  game->bubbleSound = kit::clip("bubbleBlast");
  game->bubblePopSound = kit::clip("fx_pop");
  game->bublleMoveSound = kit::clip("swipe");
  game->fishCatchSound = kit::clip("fx_slide");

  shell::addInGameNavigation(w);
}

}  // namespace fun
