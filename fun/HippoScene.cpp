// Scene data of the hippo feeding game: the hippo in the water with its moves, the floating things (food and
// not), the food bar at the top and the hint hand over the hippo.
#include "fun/FunScenes.h"
#include "fun/HippoGame.h"
#include "platform/anim/animator.h"
#include "platform/render/renderer.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/Movers.h"
#include "shell/SceneKit.h"

namespace fun {

namespace {

constexpr float kHippoHeight = 4.4f;  // the picture's height: 256 px
// The mouth, and the picture's centre from it.
constexpr pf::Vec3 kHippoMouth{-1.17f, -3.07f, 0};
constexpr pf::Vec3 kMouthToBody{1.17f, 0.37f, 0};
constexpr float kItemScale = 0.5f;  // 256 px pictures: 1.28 units

struct ItemData {
  const char* picture;
  bool food;
  const char* animation;
  const char* sound;
};

// Food goes down happily; the rest is chewed and spat out.
const ItemData kItems[] = {
    {"fruit_apple", true, "hippo_eat", "hippo_yummy"},
    {"fruit_banana", true, "hippo_eat", "hippo_delicious"},
    {"fruit_watermelon", true, "hippo_eat_big", "hippo_yummy"},
    {"vegetable_carrot", true, "hippo_eat", "hippo_crunchy"},
    {"fun_cookie", true, "hippo_eat_big", "hippo_delicious"},
    {"soccer_ball", false, "hippo_eat_yuck", "hippo_yuck"},
    {"teddy_bear", false, "hippo_eat_yuck", "hippo_not_food"},
    {"fun_shoe", false, "hippo_eat_yuck", "hippo_yuck"},
};

pf::Object* itemTemplate(pf::World& w, const ItemData& d) {
  pf::Object* t = w.createTemplate(std::string("Item_") + d.picture);
  kit::addSprite(*t, kit::spriteSpec(d.picture, {}, kItemScale, 20, kit::Collider::Circle));
  if (d.food) t->tag = "food";
  auto* m = t->add<HippoGameItemMove>();
  m->animationName = d.animation;
  m->FoodSound = kit::clip(d.sound);
  return t;
}

// One clip of several moves in a row, keyed on the hippo's body.
std::shared_ptr<pf::AnimationClip> movesInARow(const std::string& name, std::initializer_list<kit::Move> moves,
                                               const kit::Rest& rest, float atLeast) {
  auto clip = std::make_shared<pf::AnimationClip>(name, false);
  float at = 0;
  for (kit::Move m : moves) {
    auto part = kit::makeClip(m, rest, kit::kCharacterBody);
    for (const auto& track : part->vec3Tracks)
      for (const auto& k : track.keys) clip->key(track.path, track.property, at + k.time, k.value);
    at += part->length();
  }
  clip->setLength(std::max(at, atLeast));
  return clip;
}

// The hippo's states: idle, three eating states and the disgusted one. Each state a tap starts ends by
// switching the hippo's collider back on; an eating state also resumes the stream.
std::shared_ptr<pf::AnimatorController> hippoMoves(const kit::Rest& rest) {
  using kit::Move;
  // A meal: 0.2 s fly-in, the state, its sound 2.5 s in and the item gone 1 s later.
  constexpr float kMeal = 3.6f;
  auto ctrl = std::make_shared<pf::AnimatorController>();
  auto idle = kit::makeClip(Move::IdleBob, rest, kit::kCharacterBody);
  idle->name = "hippo_idle";
  ctrl->addState("hippo_idle", idle);
  auto add = [&](const std::string& name, std::initializer_list<Move> moves, float atLeast, bool eating) {
    auto clip = movesInARow(name, moves, rest, atLeast);
    clip->event(clip->length(), pf::animationEvent(&HippoGameHippoaanimation::ColliDerOn));
    if (eating) clip->event(clip->length(), pf::animationEvent(&HippoGameHippoaanimation::StartInstantiate));
    ctrl->addState(name, clip);
    ctrl->addTransition(name, "hippo_idle").exitAt(1);
  };
  add("hippo_eat", {Move::Eat, Move::Eat, Move::HappyJump}, kMeal, true);
  add("hippo_eat_big", {Move::Eat, Move::Eat, Move::Eat, Move::HappyJump}, kMeal, true);
  add("hippo_eat_yuck", {Move::Eat, Move::Wiggle, Move::SadDroop}, kMeal, true);
  add("hippo_disgusted", {Move::SadDroop, Move::Wiggle}, 0, false);
  return ctrl;
}

}  // namespace

void buildHippoGame(pf::World& w) {
  kit::mainCamera(w, {0.6f, 0.85f, 1, 1});
  kit::eventSystem(w);
  kit::background(w, "fun_sky_meadow");

  pf::Object* gameObj = w.create("HippoGame");
  auto* game = gameObj->add<HippoGmaeManger>();
  for (const ItemData& d : kItems) game->itemprefab.push_back(itemTemplate(w, d));

  // The hippo: its object sits at the mouth, where meals fly to; the picture (feet in the water,
  // above the advert band) and the box round it are placed from there.
  pf::Object* hippo = w.create("Hippo");
  hippo->transform().setPosition(kHippoMouth);
  kit::WorldSprite body =
      kit::worldSprite(w, kit::kCharacterBody, kit::spriteSpec("animal_hippo", kMouthToBody, kHippoHeight / 2.56f, 10),
                       &hippo->transform());
  kit::animateCharacter(*hippo, {{"hippo_idle", kit::Move::IdleBob}}, kHippoHeight);
  hippo->get<pf::Animator>()->setController(hippoMoves(kit::Rest::of(body.object->transform(), kHippoHeight)));
  auto* box = hippo->add<pf::BoxCollider2D>();
  box->setSize({kHippoHeight, kHippoHeight * 0.72f});
  box->setOffset({kMouthToBody.x, kMouthToBody.y - kHippoHeight * 0.1f});
  hippo->add<HippoGameHippoaanimation>();
  game->Hippo = hippo;

  // The water in front of the hippo's legs; it swells and settles.
  kit::WorldSprite water = kit::worldSprite(w, "Water", kit::spriteSpec("fun_water", {0, -5, 0}, 1, 30));
  game->water = water.object;

  // The hint hand taps the hippo.
  kit::WorldSprite hand = kit::worldSprite(w, "HandTap", kit::spriteSpec("hint_hand", {1.4f, -2.2f, 0}, 0.45f, 200));
  auto* drag = hand.object->add<HandDrag>();
  drag->startPos = {1.8f, -1.7f, 0};
  drag->endPos = {1.1f, -2.5f, 0};
  drag->animationTime = 0.7f;
  hand.object->setActive(false);
  game->handtap = hand.object;

  game->hippoHungry = kit::clip("hippo_hungry");
  game->taptofeedsound = kit::clip("hippo_tap_to_feed");
  game->happyhipposound = kit::clip("hippo_happy");
  game->uhosound = kit::clip("hippo_uh_oh");
  game->hippoChewSound = kit::clip("chewing");
  game->afterChewSound = kit::clip("hippo_mmm");
  game->foodTapSound = kit::clip("boing");
  game->allFoodSOund = kit::clip("swipe");

  game->progressBar = topBar(w, "ProgressBar", "fruit_apple");

  shell::addInGameNavigation(w);
}

}  // namespace fun
