// Scene data of the shape-sorting bus: the sky, three wrapping landscape pieces 20 units wide
// carrying the bus stop's three ground holders, the four check points and the three houses with
// their signs; the bus and the spare bus with three seats and two wheels each; the shape
// characters (a body with a face, six states), the sparkle, the hand and the clips.
#include <algorithm>

#include "platform/physics/physics2d.h"
#include "shape/ShapeBus.h"
#include "shape/ShapeScenes.h"
#include "shape/ShapeSceneKit.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace shape {

namespace {
using scene::clip;
using scene::sprite;
using P = pf::AnimProperty;

// The pieces are kPiece wide and start at world x 0, kPiece and 2 kPiece: their parent stands at
// x kPiece, so a piece wraps to the far end just as it has left the screen by one width.
constexpr float kPiece = 20;
constexpr float kRoadTop = -2.9f;
constexpr float kShapeSize = 1.7f;
// Where the check points and houses stand along the landscape at the start (world x). The bus
// stop comes first; piece 2 passes x 0 (building the next trip) once the last house has gone.
constexpr float kStops[4] = {1.5f, 9.f, 16.5f, 24.f};
constexpr float kHouseAfterStop = 4.6f;
const pf::Vec3 kBusStop{-3, -0.95f, 0};

// A shape character: the root takes presses and drops; its body and face move with the states.
pf::Object* shapeTemplate(pf::World& w, const std::string& name) {
  pf::Object* t = w.createTemplate("Shape_" + name);
  t->add<pf::BoxCollider2D>()->setSize({kShapeSize, kShapeSize});
  pf::Object* body = w.create("Body", &t->transform());
  auto* r = body->add<pf::SpriteRenderer>();
  r->sprite = scene::sized("shape_big_" + name, kShapeSize);
  r->setSortingOrder(30);
  sprite(w, "Face", &body->transform(), "shape_bus_face", 31, {0, 0.05f, 0}, 0.55f);
  const pf::Vec3 one{1, 1, 1}, f{0.55f, 0.55f, 1};
  auto faceAt = [](float s) { return pf::Vec3{0.55f * s, 0.55f * s, 1}; };
  auto idle = clip("idle stand", true, "Body", P::Scale, {{0, one}, {0.6f, {1.03f, 0.97f, 1}}, {1.2f, one}});
  idle->key("Body/Face", P::Scale, 0, f);
  auto noFace = clip("no face", true, "Body/Face", P::Scale, {{0, {0, 0, 1}}, {1, {0, 0, 1}}});
  noFace->key("Body", P::Scale, 0, one);
  auto reveal = clip("reveal face", false, "Body/Face", P::Scale, {{0, {0, 0, 1}}, {0.25f, faceAt(1.2f)}, {0.4f, f}});
  auto drag = clip("drag", true, "Body", P::Scale, {{0, {1.06f, 1.06f, 1}}, {0.2f, {1.12f, 1.0f, 1}}, {0.4f, {1.06f, 1.06f, 1}}});
  drag->key("Body/Face", P::Scale, 0, faceAt(1.15f));
  auto expression = clip("expression", false, "Body", P::LocalPosition,
                         {{0, {}}, {0.15f, {0, 0.5f, 0}}, {0.3f, {}}, {0.45f, {0, 0.25f, 0}}, {0.6f, {}}});
  expression->key("Body/Face", P::Scale, 0, f).key("Body/Face", P::Scale, 0.3f, faceAt(1.25f)).key("Body/Face", P::Scale, 0.6f, f);
  auto cheer = clip("cheer", true, "Body", P::LocalPosition, {{0, {}}, {0.25f, {0, 0.35f, 0}}, {0.5f, {}}});
  cheer->key("Body", P::Rotation, 0, {}).key("Body", P::Rotation, 0.25f, {0, 0, 8}).key("Body", P::Rotation, 0.5f, {});
  cheer->key("Body/Face", P::Scale, 0, faceAt(1.1f));
  // "idle stand" comes first: the states that end go back to it.
  pf::Animator* anim = scene::states(*t, {idle, noFace, reveal, drag, expression, cheer});
  auto* face2 = t->add<ShapeSortingShape>();
  face2->animator = anim;
  face2->shapeSound = kit::clip("shape_say_" + name);
  t->add<DropShapeSorting>();
  auto* d = t->add<DragShapeSorting>();
  d->collider = t->get<pf::BoxCollider2D>();
  return t;
}

struct BusLook {
  pf::Object* root;
  std::vector<pf::Ref<pf::Transform>> seats;
};

BusLook busLook(pf::World& w, const std::string& name, pf::Vec3 at) {
  pf::Object* bus = w.create(name);
  bus->transform().setPosition(at);
  sprite(w, "Body", &bus->transform(), "shape_bus_body", 20, {}, 1);
  BusLook look{bus, {}};
  for (int i = 0; i < 3; ++i) {
    pf::Object* seat = w.create("Seat" + std::to_string(i), &bus->transform());
    seat->transform().setLocalPosition({-2.35f + 1.85f * static_cast<float>(i), 0.3f, 0});
    seat->transform().setLocalScale({0.85f, 0.85f, 1});
    look.seats.emplace_back(&seat->transform());
  }
  for (float x : {-2.1f, 2.1f}) {
    pf::SpriteRenderer* wheel = sprite(w, "Wheel", &bus->transform(), "shape_bus_wheel", 22, {x, -1.45f, 0}, 0.95f);
    wheel->object().add<ShapeSortingWheel>();
  }
  return look;
}

pf::Transform* landscape(pf::World& w, ShapeSortingSceneManager& game, MoveBackroundShapeSorting& mover) {
  pf::Object* land = &mover.object();
  land->transform().setPosition({kPiece, 0, 0});
  std::vector<pf::Transform*> pieces;
  for (int k = 0; k < 3; ++k) {
    pf::Object* p = w.create("Piece" + std::to_string(k), &land->transform());
    p->transform().setLocalPosition({kPiece * static_cast<float>(k - 1), 0, 0});
    pf::SpriteRenderer* road = sprite(w, "Road", &p->transform(), "shape_bus_road", 2, {0, kRoadTop - 0.8f, 0}, 1);
    road->transform().setLocalScale({kPiece / 10.f + 0.05f, 1, 1});
    // Trees and bushes behind the road, a different row on each piece.
    for (int i = 0; i < 4; ++i) {
      const float x = -8.5f + 5.2f * static_cast<float>(i) + 1.3f * static_cast<float>(k);
      const bool tree = (i + k) % 2 == 0;
      sprite(w, tree ? "Tree" : "Bush", &p->transform(), tree ? "shape_bus_tree" : "shape_bus_bush", 1,
             {x, kRoadTop + (tree ? 1.5f : 0.55f), 0}, tree ? 1.3f : 0.6f);
    }
    mover.childs.emplace_back(&p->transform());
    pieces.push_back(&p->transform());
  }
  // Things along the road, placed by their world x at the start.
  auto onPiece = [&](float x) {
    // The piece whose left part holds x: nothing stands near the right end of its piece, so
    // nothing on screen goes with a piece that wraps.
    const int k = std::min(2, static_cast<int>((x + kPiece * 0.75f) / kPiece));
    return std::pair{pieces[static_cast<size_t>(k)], x - kPiece * static_cast<float>(k)};
  };
  for (int s = 0; s < 4; ++s) {
    auto [piece, local] = onPiece(kStops[s]);
    pf::Object* cp = w.create("CheckPoint" + std::to_string(s), piece);
    cp->transform().setLocalPosition({local, 0, 0});
    game.checkPoints.emplace_back(&cp->transform());
  }
  for (int k = 0; k < 3; ++k) {
    auto [piece, local] = onPiece(kStops[0] + 2.6f + 2.1f * static_cast<float>(k));
    pf::Object* holder = w.create("GroundHolder" + std::to_string(k), piece);
    holder->transform().setLocalPosition({local, kRoadTop + kShapeSize / 2 + 0.05f, 0});
    game.shapesHoldersLand.emplace_back(&holder->transform());
  }
  for (int j = 0; j < 3; ++j) {
    auto [piece, local] = onPiece(kStops[j + 1] + kHouseAfterStop);
    pf::Object* house = w.create("House" + std::to_string(j), piece);
    house->transform().setLocalPosition({local, kRoadTop + 1.75f, 0});
    sprite(w, "Look", &house->transform(), "house", 5, {}, 1.4f);
    sprite(w, "Board", &house->transform(), "shape_bus_sign", 6, {0, 2.55f, 0}, 0.8f);
    pf::SpriteRenderer* sign = sprite(w, "Sign", &house->transform(), "", 7, {0, 2.55f, 0}, 1);
    game.shapeHolderHouse.emplace_back(sign);
    pf::Object* door = w.create("Door", &house->transform());
    door->transform().setLocalPosition({0, -0.6f, 0});
    door->add<pf::BoxCollider2D>()->setSize({2.4f, 2.4f});
    door->add<DropShapeSorting>();
    game.shapeNearHouse.emplace_back(door);
  }
  return &land->transform();
}

}  // namespace

void buildShapeSortingBus(pf::World& w) {
  kit::mainCamera(w, {0.62f, 0.84f, 0.98f, 1});
  kit::eventSystem(w);
  kit::background(w, "shape_bus_sky");
  pf::Object* gameObj = w.create("ShapeSortingBus");
  auto* game = gameObj->add<ShapeSortingSceneManager>();

  for (const std::string& name : scene::shapeNames()) {
    game->allShapesPrefabs.emplace_back(shapeTemplate(w, name));
    game->shapeSprites.push_back(scene::sized("shape_big_" + name, 1.15f));
  }

  pf::Object* startPos = w.create("BusStopPlace");
  startPos->transform().setPosition(kBusStop);
  game->startPos = &startPos->transform();

  BusLook bus = busLook(w, "Bus", {-14, kBusStop.y, 0});
  game->bus = bus.root;
  game->busShapesHolder = bus.seats;
  BusLook spare = busLook(w, "SpareBus", kBusStop);
  spare.root->setActive(false);
  game->tempBus = spare.root;
  game->tempBusShapesHolder = spare.seats;

  auto* mover = w.create("Landscape")->add<MoveBackroundShapeSorting>();
  mover->speed = 5.5f;
  mover->dir = -1;
  mover->bus = &bus.root->transform();
  landscape(w, *game, *mover);
  game->movingBG = mover;

  game->Sparkle = scene::burst(w, "Sparkle", "star_small", 30, 400);
  game->hintHand = scene::hintHand(w, "HintHand", {}, false);
  game->tap = kit::clip("shape_tap");
  game->carHorn = kit::clip("fx_horn");
  game->wrongOneSound = kit::clip("shape_wrong");
  game->completeSound = kit::clip("fx_cheer");
  shell::addInGameNavigation(w);
}

}  // namespace shape
