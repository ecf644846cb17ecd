// Scene data of monster shapes: the monster's body above the screen with its animated picture,
// its drop zone and the sign by its mouth; the goo splash; the conveyor and its toy; the hand.
#include "platform/audio/source.h"
#include "platform/physics/physics2d.h"
#include "shape/MonsterShape.h"
#include "shape/ShapeScenes.h"
#include "shape/ShapeSceneKit.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/Movers.h"
#include "shell/SceneKit.h"

namespace shape {

namespace {
using scene::sprite;
using kit::Move;

// Toys ride just above the banner's band, inside the band a dragged piece may reach.
const pf::Vec3 kToyStart{-11, -3.15f, 0};
const pf::Vec3 kBodyStart{-1.5f, 7, 0};

pf::Object* monster(pf::World& w, MonsterShapeController& game) {
  pf::Object* body = w.create("MonsterBody");
  body->transform().setPosition(kBodyStart);
  body->transform().setLocalScale({0.5f, 0.5f, 1});
  pf::Object* m = w.create("Monster", &body->transform());
  sprite(w, "Look", &m->transform(), "shape_monster", 10);
  game.monstarAnim = &kit::animateCharacter(*m,
                                            {{"idle", Move::IdleBob},
                                             {"eating", Move::Eat, "idle"},
                                             {"sick", Move::SadDroop, "idle"},
                                             {"happy", Move::HappyJump, "idle"},
                                             {"thinking", Move::Wiggle, "idle"},
                                             {"exite", Move::HappyJump, "idle"}},
                                            4, "Look");
  // The drop zone swells while a toy hovers over it, and the sign by the mouth with it.
  pf::Object* zone = w.create("MonsterMouth", &body->transform());
  auto* box = zone->add<pf::BoxCollider2D>();
  box->setSize({4.4f, 4.4f});
  zone->add<MonsterShapeDrop>();
  pf::Object* signParent = w.create("SignParent", &zone->transform());
  signParent->transform().setLocalPosition({2.9f, 2.1f, 0});
  signParent->transform().setLocalScale(pf::Vec3::zero());
  sprite(w, "Bubble", &signParent->transform(), "shape_sign", 20, {}, 1.3f);
  game.monsterMouth = sprite(w, "Sign", &signParent->transform(), "shape_big_circle", 21, {0.1f, 0.15f, 0}, 0.45f);
  return body;
}

pf::Object* toyTemplate(pf::World& w) {
  pf::Object* t = w.createTemplate("Toy");
  t->transform().setPosition(kToyStart);
  t->transform().setLocalScale({0.34f, 0.34f, 1});
  auto* r = t->add<pf::SpriteRenderer>();
  r->sprite = pf::sprites::load("shape_big_circle");
  r->setSortingOrder(40);
  t->add<pf::BoxCollider2D>()->setSize({4, 4});
  t->add<MonsterShapeDrag>();
  return t;
}

}  // namespace

void buildMonsterShape(pf::World& w) {
  kit::mainCamera(w, {0.7f, 0.9f, 0.6f, 1});
  kit::eventSystem(w);
  kit::background(w, "shape_monster_background");
  pf::Object* gameObj = w.create("MonsterShape");
  gameObj->add<pf::AudioSource>();
  auto* game = gameObj->add<MonsterShapeController>();
  for (const std::string& name : scene::shapeNames()) game->shapeImages.push_back(pf::sprites::load("shape_big_" + name));
  game->toyPrefab = toyTemplate(w);
  monster(w, *game);
  pf::SpriteRenderer* goo = sprite(w, "Blood", nullptr, "shape_goo", 50, {-0.15f, 0.5f, 0}, 1.4f);
  goo->color = {1, 1, 1, 0};
  game->blood = goo;
  sprite(w, "Belt", nullptr, "shape_belt", 30, {0, kToyStart.y - 0.8f, 0}, 1);
  game->eatSound = kit::clip("shape_eat");
  game->happy = kit::clip("shape_happy");
  game->haha = kit::clip("shape_haha");

  game->handDrag = scene::hintHand(w, "HandDrag", {-3, -3.3f, 0}, false);
  auto* drag = game->handDrag->add<HandDrag>();
  drag->startPos = {-3, -3.3f, 0};
  drag->endPos = {-1.2f, 1.2f, 0};
  drag->animationTime = 1.5f;
  shell::addInGameNavigation(w);
}

}  // namespace shape
