// Scene data of learn shapes: the ten shapes with their names, patterns, colours and buttons,
// the hint hand, and the templates of the ten activities.
#include "platform/physics/physics2d.h"
#include "shape/LearnShape.h"
#include "shape/ShapeScenes.h"
#include "shape/ShapeSceneKit.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/Movers.h"
#include "shell/SceneKit.h"

namespace shape {

namespace {
using scene::clip;
using scene::piece;
using scene::sprite;
using scene::states;
using P = pf::AnimProperty;

// The shape stands a little below the middle, under the row of buttons.
const pf::Vec3 kShapeAt{0, -0.3f, 0};

// The type is what TapOnItem switches on: 0 to 9 for the big shapes, 10 to 19 for the items of the
// activities. A new item needs both a number here and a case there.
LearnShapeTapOnItem* tapItem(pf::Object& o, int type) {
  auto* t = o.add<LearnShapeTapOnItem>();
  t->itemType = type;
  return t;
}

// Only x and y take the scale; z stays 1. A scale of 0 is allowed and is used for the honeycomb,
// which grows after it is spawned.
pf::Object* templateRoot(pf::World& w, const std::string& name, pf::Vec3 at = {}, float scale = 1) {
  pf::Object* t = w.createTemplate(name);
  t->transform().setPosition(at);
  t->transform().setLocalScale({scale, scale, 1});
  return t;
}

// A gentle sway of the child "Look", so the root's own scale and position stay free for tweens.
std::shared_ptr<pf::AnimationClip> sway(float degrees, float seconds) {
  // With 8 degrees and 2.4 s the look leans to 8 at 0.6 s, to -8 at 1.8 s and is upright again at
  // 2.4 s. First and last key are equal, so the loop has no jump. The child is found by its name,
  // which a template using this must keep.
  return clip("sway", true, "Look", P::Rotation,
              {{0, {0, 0, 0}}, {seconds / 4, {0, 0, degrees}}, {seconds * 3 / 4, {0, 0, -degrees}}, {seconds, {0, 0, 0}}});
}

// The id is an index into the shape names and must lie within them; the name then selects the
// picture.
pf::Object* shapeTemplate(pf::World& w, int id) {
  const std::string& name = scene::shapeNames()[static_cast<size_t>(id)];
  pf::Object* t = templateRoot(w, "Shape_" + name, kShapeAt);
  pf::SpriteRenderer* look = sprite(w, "Look", &t->transform(), "shape_big_" + name, 10, {}, 1);
  auto* box = t->add<pf::BoxCollider2D>();
  // The box sits on the root, next to the tap component, and takes its size from the picture. When
  // the picture did not load it keeps the collider's default size.
  if (look->sprite) kit::fitCollider(*box, *look->sprite);
  tapItem(*t, id);
  // The look swells by 6 percent and returns within 1.8 s. The root and its collider keep their
  // size, so the area that takes taps does not pulse.
  states(*t, {clip("breathe", true, "Look", P::Scale,
                   {{0, {1, 1, 1}}, {0.9f, {1.06f, 1.06f, 1}}, {1.8f, {1, 1, 1}}})});
  return t;
}

// A bubble or heart balloon: a mover, the tinted look (child 0, with a shine), the burst (child 1).
pf::Object* floater(pf::World& w, const std::string& name, const std::string& picture, int type, bool circle) {
  // Look must be created before Burst, because BalloonStream and TapOnItem reach them by child
  // index. The shine hangs under the look and so disappears with it when the floater bursts.
  pf::Object* t = templateRoot(w, name, {}, 0.75f);
  pf::SpriteRenderer* look = sprite(w, "Look", &t->transform(), picture, 1);
  sprite(w, "Shine", &look->transform(), "shape_bubble_shine", 2, {-0.45f, 0.45f, 0}, 0.6f);
  pf::SpriteRenderer* burst = sprite(w, "Burst", &t->transform(), "sparkles", 1, {}, 1.2f);
  burst->object().setActive(false);
  // These sizes are in the root's own units. At scale 0.75 the circle has a radius of 0.75 in the
  // world and the box is 1.5 wide.
  if (circle)
    t->add<pf::CircleCollider2D>()->setRadius(1);
  else
    t->add<pf::BoxCollider2D>()->setSize({2, 2});
  // BalloonStream overwrites speed and target on each copy, so the values here are only defaults;
  // isMoving is set nowhere else in the spawner.
  auto* mover = t->add<MoveObject>();
  mover->isMoving = true;
  mover->speed = 1.5f;
  mover->newPosition = {0, 8, 0};
  tapItem(*t, type);
  states(*t, {sway(8, 2.4f)});
  return t;
}

pf::Object* kiteTemplate(pf::World& w) {
  pf::Object* t = templateRoot(w, "Kite", {}, 0.9f);
  // The picture gets no collider of its own. The box goes on the root, where the tap component
  // sits and where disableBox looks for it.
  kit::WorldSprite look = piece(w, "Look", &t->transform(), "shape_kite", 5, {}, 1, kit::Collider::None);
  auto* box = t->add<pf::BoxCollider2D>();
  if (look.renderer->sprite) kit::fitCollider(*box, *look.renderer->sprite);
  // The tail is a child of the look, so it swings with the kite.
  sprite(w, "Tail", &look.object->transform(), "shape_line", 4, {0.2f, -2.2f, 0}, 0.6f)
      ->object()
      .transform()
      .setLocalEulerAngles({0, 0, 80});
  tapItem(*t, 11);
  states(*t, {sway(10, 2)});
  return t;
}

// Seven cells round a middle one, in the comb picture's pixels (420 x 380).
pf::Object* honeyCombTemplate(pf::World& w) {
  // Scale 0 hides the comb until CreateHoneyComb grows it to full size.
  pf::Object* t = templateRoot(w, "HoneyComb", {0, -0.2f, 0}, 0);
  auto* look = t->add<pf::SpriteRenderer>();
  look->sprite = pf::sprites::load("shape_comb");
  look->setSortingOrder(5);
  // Each entry is the top left corner of a cell, the middle cell first. The order is also the
  // order in which taps reveal them.
  static const pf::Vec2 kCells[] = {{140, 130}, {140, 10}, {140, 250}, {35, 70}, {245, 70}, {35, 190}, {245, 190}};
  int i = 0;
  for (pf::Vec2 c : kCells) {
    // Adds half a cell, 70 by 60, to reach its centre, subtracts the picture's centre (210, 190),
    // flips y because pixels count downwards, and divides by 100 pixels per unit. Cell (140, 130)
    // lands on (0, 0) and cell (140, 10) on (0, 1.2).
    pf::Vec3 at{(c.x + 70 - 210) / 100, (190 - (c.y + 60)) / 100, 0};
    sprite(w, "Cell" + std::to_string(i++), &t->transform(), "shape_comb_cell", 4, at, 0.92f)->object().setActive(false);
  }
  // Must stay the last child: TapOnHoneyComb treats every child before the last as a cell.
  sprite(w, "HoneyPot", &t->transform(), "shape_honey_pot", 6, {1.9f, -1.6f, 0}, 0.9f);
  auto* box = t->add<pf::BoxCollider2D>();
  box->setSize({4.2f, 3.8f});
  // Stays off while the comb grows; CreateHoneyComb switches it on at full size.
  box->setEnabled(false);
  tapItem(*t, 13);
  return t;
}

pf::Object* beeTemplate(pf::World& w) {
  pf::Object* t = templateRoot(w, "Bee", {}, 0.2f);
  auto* r = t->add<pf::SpriteRenderer>();
  r->sprite = pf::sprites::load("animal_honeybee");
  // Above the comb at 5 and the pot at 6, so bees fly in front of both.
  r->setSortingOrder(50);
  t->add<BeeController>();
  return t;
}

pf::Object* eggTemplate(pf::World& w) {
  pf::Object* t = templateRoot(w, "Egg", {}, 0.85f);
  // The chick has to be child 0 and the whole egg child 1, as the tap swaps them by index. They
  // can share a sorting order because only one of them is active at a time.
  sprite(w, "Chick", &t->transform(), "shape_chick", 1, {0, -0.1f, 0})->object().setActive(false);
  sprite(w, "Whole", &t->transform(), "shape_egg", 1, {}, 1);
  t->add<pf::BoxCollider2D>()->setSize({1.5f, 2});
  tapItem(*t, 14);
  return t;
}

pf::Object* birdHouseTemplate(pf::World& w) {
  pf::Object* t = templateRoot(w, "BirdHouse", {}, 0.85f);
  // The bird sits in the hole (child 0, behind the house) and comes out in one of three ways.
  pf::SpriteRenderer* bird = sprite(w, "Bird", &t->transform(), "animal_bird", 4, {0, 0.1f, 0}, 0.5f);
  auto ctrl = std::make_shared<pf::AnimatorController>();
  // Chosen by TapOnItem from 1 to 3. No state has a transition back to "inside", so a bird keeps
  // its way of moving until the house is destroyed.
  ctrl->addParameter("play", pf::ParamType::Int);
  // Two equal keys hold the bird in the hole, at the same local position it is created with and
  // from which the other three clips start.
  ctrl->addState("inside", clip("inside", true, "", P::LocalPosition, {{0, {0, 0.1f, 0}}, {1, {0, 0.1f, 0}}}));
  ctrl->addState("peek", clip("peek", true, "", P::LocalPosition,
                              {{0, {0, 0.1f, 0}}, {0.5f, {0, 1.7f, 0}}, {1.2f, {0, 1.5f, 0}}, {1.9f, {0, 1.7f, 0}}}));
  ctrl->addState("hop", clip("hop", true, "", P::LocalPosition,
                             {{0, {0, 0.1f, 0}}, {0.4f, {-1.2f, 1.8f, 0}}, {0.8f, {-1.6f, 1.4f, 0}},
                              {1.2f, {-1.2f, 1.8f, 0}}, {1.6f, {-1.6f, 1.4f, 0}}}));
  ctrl->addState("fly", clip("fly", true, "", P::LocalPosition,
                             {{0, {0, 0.1f, 0}}, {0.5f, {1.3f, 2, 0}}, {1, {0, 2.6f, 0}}, {1.5f, {-1.3f, 2, 0}},
                              {2, {0, 1.5f, 0}}, {2.5f, {1.3f, 2, 0}}}));
  ctrl->addTransition("inside", "peek").whenEquals("play", 1);
  ctrl->addTransition("inside", "hop").whenEquals("play", 2);
  ctrl->addTransition("inside", "fly").whenEquals("play", 3);
  bird->object().add<pf::Animator>(ctrl);
  sprite(w, "House", &t->transform(), "shape_birdhouse", 5);
  t->add<pf::BoxCollider2D>()->setSize({2.4f, 2.4f});
  tapItem(*t, 15);
  return t;
}

// Ten bricks (child 0) in front of the hidden animals (child 1).
pf::Object* brickWallTemplate(pf::World& w) {
  pf::Object* t = templateRoot(w, "BrickWall", {0, -0.6f, 0});
  pf::Object* bricks = w.create("Bricks", &t->transform());
  // Four bricks on top and two rows of three below. TapOnItem waits for exactly ten taps, so the
  // number of bricks is tied to that test.
  static const pf::Vec2 kBricks[10] = {{-3, 1}, {-1, 1}, {1, 1}, {3, 1}, {-2, 0}, {0, 0}, {2, 0}, {-2, -1}, {0, -1}, {2, -1}};
  for (int i = 0; i < 10; ++i) {
    // Here the collider belongs to the brick itself, since each brick is tapped and shrinks
    // separately. The scale of 0.98 leaves a thin gap between neighbours.
    kit::WorldSprite b = piece(w, "Brick" + std::to_string(i), &bricks->transform(), "shape_brick", 20,
                               {kBricks[i].x, kBricks[i].y, 0}, 0.98f, kit::Collider::Box);
    tapItem(*b.object, 16);
  }
  // Each animal is hidden behind the bricks; its picture (child 0) jumps for joy when it is freed.
  pf::Object* animals = w.create("Animals", &t->transform());
  // The wall picks by the number of children, so a further animal needs only an entry in this
  // list.
  for (const char* a : {"animal_cat", "animal_dog", "animal_rabbit", "animal_panda", "animal_monkey"}) {
    pf::Object* holder = w.create(a, &animals->transform());
    pf::SpriteRenderer* r = sprite(w, "Body", &holder->transform(), a, 5, {0, 0, 0}, 0.8f);
    kit::animateCharacter(r->object(), {{"cheer", kit::Move::HappyJump, "cheer"}}, 2.f, "");
    // All the animals start hidden; CreateBricksWall activates one of them.
    holder->setActive(false);
  }
  return t;
}

pf::Object* giftBoxTemplate(pf::World& w) {
  pf::Object* t = templateRoot(w, "GiftBox", {}, 0.9f);
  // The lid is child 0 and the toys' holder child 1, the indices used by the tap, so the box
  // picture comes after both.
  pf::SpriteRenderer* lid = sprite(w, "Lid", &t->transform(), "shape_gift_lid", 3, {0, 1.15f, 0}, 0.95f);
  auto lidCtrl = std::make_shared<pf::AnimatorController>();
  lidCtrl->addParameter("play", pf::ParamType::Trigger);
  // Holds the lid at the height it is created with, so the opening clip starts without a jump.
  lidCtrl->addState("shut", clip("shut", true, "", P::LocalPosition, {{0, {0, 1.15f, 0}}, {1, {0, 1.15f, 0}}}));
  // Does not loop, so the lid comes to rest beside the box instead of closing again.
  lidCtrl->addState("open", clip("open", false, "", P::LocalPosition,
                                 {{0, {0, 1.15f, 0}}, {0.3f, {0.6f, 2.4f, 0}}, {0.8f, {1.6f, 1.6f, 0}}}));
  lidCtrl->addTransition("shut", "open").when("play");
  lid->object().add<pf::Animator>(lidCtrl);
  pf::Object* toys = w.create("Toys", &t->transform());
  // TapOnItem draws from exactly six toys. They sit behind the box and lid at a tenth of their
  // size, hidden, until one is chosen, grown and raised.
  for (const char* toy : {"teddy_bear", "soccer_ball", "balloon", "star", "lollipop", "crown"})
    sprite(w, toy, &toys->transform(), toy, 1, {0, 0.6f, 0}, 0.1f)->object().setActive(false);
  sprite(w, "Box", &t->transform(), "shape_gift_box", 2);
  t->add<pf::BoxCollider2D>()->setSize({2.2f, 2.6f});
  tapItem(*t, 17);
  return t;
}

pf::Object* starFishTemplate(pf::World& w) {
  pf::Object* t = templateRoot(w, "StarFish", {}, 0.6f);
  sprite(w, "Look", &t->transform(), "shape_starfish", 1);
  t->add<pf::BoxCollider2D>()->setSize({2, 2});
  tapItem(*t, 18);
  // Turns the look to 15 degrees and back in 2 s, leaving the root to the tween that carries the
  // fish across.
  states(*t, {clip("spin", true, "Look", P::Rotation, {{0, {0, 0, 0}}, {1, {0, 0, 15}}, {2, {0, 0, 0}}})});
  return t;
}

// Children: 0 whole, 1 open, 2 splash, 3-5 pieces flying apart (two parts each).
pf::Object* watermelonTemplate(pf::World& w) {
  pf::Object* t = templateRoot(w, "Watermelon", {}, 0.9f);
  sprite(w, "Whole", &t->transform(), "shape_melon", 1);
  sprite(w, "Open", &t->transform(), "shape_melon_open", 1)->object().setActive(false);
  sprite(w, "Splash", &t->transform(), "shape_splash_red", 0, {}, 1.1f)->object().setActive(false);
  // Three pairs fill child indices 3 to 5, the range from which the tap draws. Both parts of a
  // pair start at the same point and are moved apart by the tweens.
  for (const char* c : {"red", "pink", "orange"}) {
    pf::Object* pair = w.create(std::string("Pieces_") + c, &t->transform());
    sprite(w, "A", &pair->transform(), std::string("shape_melon_piece_") + c, 2, {}, 0.8f);
    sprite(w, "B", &pair->transform(), std::string("shape_melon_piece_") + c, 2, {}, 0.8f);
    pair->setActive(false);
  }
  auto* box = t->add<pf::BoxCollider2D>();
  box->setSize({2, 2});
  // As a trigger the box still takes taps, but melons in the air pass through one another instead
  // of colliding.
  box->setTrigger(true);
  // Needed for the impulse in CreateWatermelonBaloon, and removed again when the melon is split.
  t->add<pf::Rigidbody2D>();
  tapItem(*t, 19);
  states(*t, {sway(12, 1.6f)});
  return t;
}

// Makes an empty parent with one child for each position. LayOut reads both the number of items
// and their order from these children.
pf::Object* places(pf::World& w, const std::string& name, const std::vector<pf::Vec3>& at) {
  pf::Object* p = w.create(name);
  for (size_t i = 0; i < at.size(); ++i) w.create("Place" + std::to_string(i), &p->transform())->transform().setPosition(at[i]);
  return p;
}

}  // namespace

void buildLearnShape(pf::World& w) {
  kit::mainCamera(w, {0.6f, 0.85f, 1, 1});
  kit::eventSystem(w);
  pf::Object* gameObj = w.create("LearnShape");
  auto* game = gameObj->add<LearnShapeController>();
  // The button callbacks outlive this function, so they capture this Ref and test it before use.
  pf::Ref<LearnShapeController> g = game;
  game->bgPattern = kit::background(w, "shape_pattern_circle");

  // One colour for each shape, in the order of the shape names.
  static const pf::Color32 kBg[LearnShapeController::kShapes] = {
      {150, 210, 255}, {200, 240, 150}, {255, 190, 220}, {255, 230, 120}, {255, 245, 200},
      {170, 230, 160}, {150, 220, 230}, {240, 190, 240}, {60, 80, 160},   {180, 235, 150}};
  for (int i = 0; i < LearnShapeController::kShapes; ++i) {
    // Prefab, sound, pattern and colour are pushed once in each pass, so the same index finds all
    // four for a shape. Skipping one push would shift the later shapes.
    const std::string& name = scene::shapeNames()[static_cast<size_t>(i)];
    game->allShapePrefab.emplace_back(shapeTemplate(w, i));
    game->shapeSound.push_back(kit::clip("shape_say_" + name));
    game->allBgPattern.push_back(pf::sprites::load("shape_pattern_" + name));
    game->allBgColor.push_back(kBg[i]);
  }
  game->tapOnShape = kit::clip("shape_tap");
  game->bubble = floater(w, "Bubble", "shape_bubble", 10, true);
  game->heartBallonPrefab = floater(w, "HeartBalloon", "shape_heart_balloon", 12, false);
  game->kite = kiteTemplate(w);
  game->honeyComb = honeyCombTemplate(w);
  game->bee = beeTemplate(w);
  game->egg = eggTemplate(w);
  game->birdHouse = birdHouseTemplate(w);
  game->brickswall = brickWallTemplate(w);
  game->giftBox = giftBoxTemplate(w);
  game->starFish = starFishTemplate(w);
  game->watermelonPrefab = watermelonTemplate(w);
  // Nine places in three rows, filled from left to right and from top to bottom; the count is
  // repeated in the egg's ItemFinished call.
  game->eggPos = places(w, "EggPlaces", {{-4, 1.6f, 0}, {0, 1.6f, 0}, {4, 1.6f, 0}, {-4, -0.6f, 0}, {0, -0.6f, 0},
                                         {4, -0.6f, 0}, {-4, -2.8f, 0}, {0, -2.8f, 0}, {4, -2.8f, 0}});
  // Two rows low enough that a toy rising out of the top row stays clear of the buttons.
  game->giftbospos = places(w, "GiftBoxPlaces", {{-4.8f, 0.6f, 0}, {-1.6f, 0.6f, 0}, {1.6f, 0.6f, 0}, {4.8f, 0.6f, 0},
                                                 {-4.8f, -2.5f, 0}, {-1.6f, -2.5f, 0}, {1.6f, -2.5f, 0}, {4.8f, -2.5f, 0}});
  game->referenceHolder = w.create("ReferenceHolder");
  // The offset puts the hand at (0.9, -1.4), to the lower right of the shape's centre.
  game->handDrag = scene::hintHand(w, "HandDrag", kShapeAt + pf::Vec3{0.9f, -1.1f, 0}, true);

  // The shape buttons: one row between the navigation buttons.
  pf::Canvas* c = kit::canvas(w, "ShapeButtons", 10);
  for (int i = 0; i < LearnShapeController::kShapes; ++i) {
    const std::string& name = scene::shapeNames()[static_cast<size_t>(i)];
    // Centres ten buttons: 4.5 is half of the nine steps between them, so x runs from -423 to 423.
    // The step of 94 leaves 6 between buttons 88 wide.
    float x = (static_cast<float>(i) - 4.5f) * 94.f;
    pf::Button* b = kit::button(c->object(), "ShapeButton_" + name, "shape_button_" + name, {x, 288}, {88, 88}, [g, i] {
      if (g) g->ClickOnShapeBtn(i);
    });
    // Stored in the order of the ids, so the index in this list equals the id the button passes to
    // ClickOnShapeBtn.
    game->shapeBtn.emplace_back(&b->object());
  }
  kit::addButtonSounds(w);
  shell::addInGameNavigation(w);
}

}  // namespace shape
