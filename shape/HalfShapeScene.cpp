// Scene data of half-shape matching: the machine with its window, lamps, blue light and drop
// zone; the belt; four shelves of three halves each (six shapes cut in two by masks); the faces,
// the sparkle, the two hands and the clips.
#include <algorithm>

#include "platform/physics/physics2d.h"
#include "platform/render/particles.h"
#include "shape/HalfShape.h"
#include "shape/ShapeScenes.h"
#include "shape/ShapeSceneKit.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace shape {

namespace {
using scene::clip;
using scene::sprite;
using P = pf::AnimProperty;

constexpr float kHalfScale = 0.55f;
// Shelves come in from beyond the sides to these places; halves sit on them.
const std::vector<pf::Vec3> kShelfAt{{-5.6f, 0.6f, 0}, {5.6f, 0.6f, 0}, {-5.6f, -3.0f, 0}, {5.6f, -3.0f, 0}};
const std::vector<pf::Vec3> kShelfStart{{-13, 0.6f, 0}, {13, 0.6f, 0}, {-13, -3.0f, 0}, {13, -3.0f, 0}};

pf::Object* machine(pf::World& w, HalfShapeMatchingSceneManager& game) {
  pf::Object* m = w.create("Machine");
  m->transform().setPosition({0, 9, 0});
  // Child 0: the body with the machine's animator.
  pf::SpriteRenderer* body = sprite(w, "Body", &m->transform(), "shape_machine", 0, {}, 1, "Background");
  auto squash = [](const char* name, float sx, float sy) {
    return clip(name, false, "", P::Scale,
                {{0, {1, 1, 1}}, {0.12f, {sx, sy, 1}}, {0.24f, {2 - sx, 2 - sy, 1}}, {0.4f, {1, 1, 1}}});
  };
  scene::states(body->object(), {clip("half shape idle", true, "", P::Scale, {{0, {1, 1, 1}}, {1, {1, 1, 1}}}),
                                  squash("half_shape_match", 1.08f, 0.9f), squash("half shape unmatch", 0.92f, 1.1f)});
  pf::SpriteRenderer* glow = sprite(w, "MatchShape", &m->transform(), "shape_glow", -60, {0, -0.3f, 0}, 0);
  game.matchShape = &glow->object();
  game.grayColorSprit = sprite(w, "Silhouette", &m->transform(), "shape_grey_circle", -50, {0, -0.3f, 0}, kHalfScale);
  pf::Object* zone = w.create("DropZone", &m->transform());
  zone->transform().setLocalPosition({0, -0.3f, 0});
  auto* box = zone->add<pf::BoxCollider2D>();
  box->setSize({3, 3});
  zone->add<HalfShapeMachingMachineDrop>();
  game.machinCol = box;
  for (int i = 0; i < 2; ++i) {
    const pf::Vec3 at{i == 0 ? -0.45f : 0.45f, 1.75f, 0};
    sprite(w, "Lamp" + std::to_string(i), &m->transform(), "shape_lamp_off", -30, at, 0.7f);
    pf::SpriteRenderer* on = sprite(w, "Lit" + std::to_string(i), &m->transform(), "shape_lamp_on", -29, at, 0.7f);
    on->object().setActive(false);
    game.greenLit.emplace_back(&on->object());
  }
  game.blueLight = &sprite(w, "BlueLight", &m->transform(), "shape_blue_light", -28, {-1.07f, 1.049f, 0}, 0.5f)->object();
  return m;
}

pf::Object* faceTemplate(pf::World& w, const std::string& name) {
  pf::Object* t = w.createTemplate("Face_" + name);
  auto* r = t->add<pf::SpriteRenderer>();
  // At the face's scale of 0.3 it is as big as the silhouette.
  r->sprite = pf::Sprite::create(pf::sprites::loadTexture("shape_face_" + name), 400 * 0.3f / (4 * kHalfScale));
  r->setSortingOrder(300);
  return t;
}

// A half: the whole picture, cut by the mask on child 0 to its left or right side.
HalfShapeMatchingDrag* half(pf::World& w, pf::Transform& shelf, const std::string& name, bool left, pf::Vec3 local,
                            int order) {
  pf::Object* h = w.create(name, &shelf);
  h->transform().setLocalPosition(local);
  h->transform().setLocalScale({kHalfScale, kHalfScale, 1});
  auto* r = h->add<pf::SpriteRenderer>();
  r->sprite = pf::sprites::load("shape_big_circle");
  r->setSortingOrder(order);
  r->maskInteraction = pf::SpriteMaskInteraction::VisibleInsideMask;
  pf::Object* maskObj = w.create("Mask", &h->transform());
  maskObj->transform().setLocalPosition({left ? -1.f : 1.f, 0, 0});
  auto* mask = maskObj->add<pf::SpriteMask>();
  mask->sprite = pf::sprites::load("shape_half_mask");
  mask->isCustomRangeActive = true;
  mask->frontSortingOrder = order;
  mask->backSortingOrder = order - 5;
  auto* box = h->add<pf::BoxCollider2D>();
  box->setSize({2, 4});
  box->setOffset({left ? -1.f : 1.f, 0});
  box->setEnabled(false);
  auto* d = h->add<HalfShapeMatchingDrag>();
  d->leftSide = left;
  d->col = box;
  return d;
}

}  // namespace

void buildHalfShapeMatching(pf::World& w) {
  kit::mainCamera(w, {1, 0.93f, 0.85f, 1});
  kit::eventSystem(w);
  kit::background(w, "shape_machine_background")->setSortingLayerName("Background");
  pf::Object* gameObj = w.create("HalfShapeMatching");
  auto* game = gameObj->add<HalfShapeMatchingSceneManager>();

  for (const std::string& name : scene::shapeNames()) {
    game->allShapesSprit.push_back(pf::sprites::load("shape_big_" + name));
    game->graySprit.push_back(pf::sprites::load("shape_grey_" + name));
    game->faceGameObjects.emplace_back(faceTemplate(w, name));
  }
  game->machin = machine(w, *game);
  game->particalEffect = scene::burst(w, "MatchSparkle", "star_small", 40, 400);

  pf::SpriteRenderer* belt = sprite(w, "Belt", nullptr, "shape_belt", -40, {0, -4.55f, 0}, 1);
  game->converBeltTrans = &belt->transform();
  game->beltStartPosition = w.create("BeltStart");
  game->beltStartPosition->transform().setPosition({-9, -4.55f, 0});
  game->beltEndPosition = w.create("BeltEnd");
  game->beltEndPosition->transform().setPosition({17.8f, -4.55f, 0});

  // Four shelves of three halves; each shape's two halves lie on different shelves.
  int order = 10;
  for (size_t s = 0; s < kShelfAt.size(); ++s) {
    pf::Object* shelf = w.create("Shelf" + std::to_string(s));
    shelf->transform().setPosition(kShelfStart[s]);
    sprite(w, "Board", &shelf->transform(), "shape_shelf", 1, {0, 0, 0}, 1);
    game->parentList.emplace_back(shelf);
    for (int k = 0; k < 3; ++k) {
      const int slot = static_cast<int>(s) * 3 + k;
      const bool left = slot % 2 == 0;
      // Halves are drawn a whole picture wide; the visible half is shifted so that it sits
      // over its place on the shelf.
      const pf::Vec3 at{(static_cast<float>(k) - 1.f) * 1.55f + (left ? 0.55f : -0.55f), 1.2f, 0};
      HalfShapeMatchingDrag* d = half(w, shelf->transform(), "Half" + std::to_string(slot), left, at, order);
      order += 10;
      (left ? game->leftShelvesShapes : game->rightShelvesShapes).emplace_back(d);
    }
  }
  // Each shape's right half starts on another shelf than its left half.
  std::rotate(game->rightShelvesShapes.begin(), game->rightShelvesShapes.begin() + 2, game->rightShelvesShapes.end());
  game->parentDefaultPos = kShelfStart;
  game->toMovePos = kShelfAt;
  game->orderLayer = 500;
  game->faceGameObjSpeed = 4;

  game->handOne = scene::hintHand(w, "HandOne", {-5.7f, 3, 0}, false);
  game->handTwo = scene::hintHand(w, "HandTwo", {4.5f, 2.5f, 0}, false);

  game->onEntry = kit::clip("shape_on_entry");
  game->OnTap = kit::clip("shape_on_tap");
  game->machinAnimate = kit::clip("shape_machine_shake");
  game->putOnMachin = kit::clip("shape_put_on_machine");
  game->wrongItem = kit::clip("shape_wrong_item");
  game->rightItem = kit::clip("shape_right_item");
  game->dropObject = kit::clip("shape_drop_object");
  game->conveyer = kit::clip("shape_conveyer");
  game->repailObject = kit::clip("shape_repair_object");
  game->wrong = kit::clip("shape_wrong");
  shell::addInGameNavigation(w);
}

}  // namespace shape
