// Scene data of shape balloon popping: the sky, the platform carrying the container (its empty
// shape, the mask and the filling), nine floaters (ids 1 to 9) with their faces and colours, the
// two lanes' spawn and exit points, the particles, the pulsing hand and the clips.
#include "platform/physics/physics2d.h"
#include "shape/ShapeBalloon.h"
#include "shape/ShapeScenes.h"
#include "shape/ShapeSceneKit.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace shape {

namespace {
using scene::sprite;

// The nine shapes with the colours of their pictures.
struct Floater {
  const char* name;
  pf::Color colour;
};
const std::vector<Floater>& floaters() {
  static const std::vector<Floater> list{
      {"circle", {0.9f, 0.25f, 0.25f, 1}},   {"diamond", {0.6f, 0.35f, 0.85f, 1}}, {"heart", {1, 0.45f, 0.7f, 1}},
      {"hexagon", {0.95f, 0.75f, 0.2f, 1}},  {"oval", {0.35f, 0.7f, 0.95f, 1}},    {"pentagon", {0.2f, 0.7f, 0.65f, 1}},
      {"square", {0.35f, 0.75f, 0.3f, 1}},   {"star", {1, 0.85f, 0.2f, 1}},        {"triangle", {0.25f, 0.45f, 0.9f, 1}},
  };
  return list;
}

constexpr float kContainer = 3;
constexpr float kFaceScale = 0.35f;

pf::Object* floaterTemplate(pf::World& w, const std::string& name, int id) {
  pf::Object* t = w.createTemplate("Floater_" + name);
  auto* r = t->add<pf::SpriteRenderer>();
  r->sprite = scene::sized("shape_floater_" + name, 2.f);
  r->setSortingOrder(50);
  auto* box = t->add<pf::BoxCollider2D>();
  box->setSize({1.5f, 1.5f});
  box->setOffset({0, 0.25f});
  auto* f = t->add<ShapeBaloonPoppingTapGameObject>();
  f->id = id;
  f->col = box;
  return t;
}

pf::Object* faceTemplate(pf::World& w, const std::string& name) {
  pf::Object* t = w.createTemplate("Face_" + name);
  auto* r = t->add<pf::SpriteRenderer>();
  // As big as the container at the face's scale.
  r->sprite = scene::sized("shape_face_" + name, kContainer / kFaceScale);
  r->setSortingOrder(30);
  return t;
}

pf::Object* handTemplate(pf::World& w) {
  pf::Object* t = w.createTemplate("Hand");
  auto* r = t->add<pf::SpriteRenderer>();
  r->sprite = pf::sprites::load("hint_hand");
  r->setSortingOrder(900);
  r->setSortingLayerName("UI");
  t->add<ShapeBaloonPopingHandHint>();
  return t;
}

pf::Transform* point(pf::World& w, const std::string& name, pf::Vec3 at, pf::Transform* parent = nullptr) {
  pf::Object* o = w.create(name, parent);
  o->transform().setPosition(at);
  return &o->transform();
}

}  // namespace

void buildShapeBalloonPopping(pf::World& w) {
  kit::mainCamera(w, {0.65f, 0.85f, 1, 1});
  kit::eventSystem(w);
  kit::background(w, "shape_balloon_background");
  pf::Object* gameObj = w.create("ShapeBalloonPopping");
  gameObj->transform().setPosition({0, 0, 0});
  auto* game = gameObj->add<ShapeBaloonPoppingSceneManager>();

  int id = 1;
  for (const Floater& f : floaters()) {
    game->flotingObjectPrefabes.emplace_back(floaterTemplate(w, f.name, id));
    game->fillingShapesSprit.push_back(scene::sized(std::string("shape_grey_") + f.name, kContainer));
    game->spritesForSpriteMask.push_back(scene::sized(std::string("form_") + f.name + "_mask", kContainer));
    game->colorList.push_back(f.colour);
    game->faceItem.emplace_back(faceTemplate(w, f.name));
    game->shapesIntId.push_back(id);
    ++id;
  }

  // The platform waits below the screen and rises to y -4.2; the container stands on it.
  pf::Object* platform = w.create("Platform");
  platform->transform().setPosition({0, -9, 0});
  sprite(w, "Look", &platform->transform(), "shape_platform", 20, {}, 1);
  game->platform = platform;
  pf::Object* filler = w.create("ParentFiller", &platform->transform());
  filler->transform().setLocalPosition({0, 1.0f, 0});
  game->parentFiller = filler;
  game->fillGameObjectCointener = sprite(w, "Container", &filler->transform(), "", 21, {0, 1.2f, 0}, 1);
  pf::Object* maskObj = w.create("Mask", &filler->transform());
  maskObj->transform().setLocalPosition({0, 1.2f, 0});
  auto* mask = maskObj->add<pf::SpriteMask>();
  mask->isCustomRangeActive = true;
  mask->frontSortingOrder = 22;
  mask->backSortingOrder = 21;
  game->FillGameObjectSpritMask = mask;
  // Empty, the filling's top is at the container's bottom; full, at its top.
  game->waveEndPoint = 1.2f - kContainer / 2 - 1.6f;
  game->waveStartPoint = game->waveEndPoint + kContainer;
  pf::Object* fill = w.create("Fill", &filler->transform());
  fill->transform().setLocalPosition({0, game->waveEndPoint, 0});
  pf::Object* wave = w.create("Wave", &fill->transform());
  pf::SpriteRenderer* water = sprite(w, "Water", &wave->transform(), "shape_fill_water", 22, {}, 1);
  water->maskInteraction = pf::SpriteMaskInteraction::VisibleInsideMask;
  game->fillGameObject = fill;
  game->instanceFillObject = point(w, "FillPoint", {0, -1.7f, 0});

  game->spawnPosOne = point(w, "SpawnLeft", {-11.5f, 2.1f, 0});
  game->destroyPosOne = point(w, "ExitRight", {11.5f, 2.1f, 0});
  game->spawnPosTwo = point(w, "SpawnRight", {11.5f, 0.5f, 0});
  game->destroyPosTwo = point(w, "ExitLeft", {-11.5f, 0.5f, 0});
  game->flotingGameObjectSpeed = 10;
  game->spawnGameObjectSpeed = 3;
  // The jump into the container lasts half the controller's distance to it.
  gameObj->transform().setPosition({0, -0.2f, 0});

  game->matchParticalEffect = scene::burst(w, "MatchEffect", "star_small", 20, 300);
  game->particalEffectAtEnd = scene::burst(w, "FullEffect", "star_yellow", 50, 300, 0.45f);
  game->hand = handTemplate(w);
  game->tap = {kit::clip("shape_tap"), kit::clip("fx_pop")};
  game->drag_right = kit::clip("shape_right_item");
  game->bubbleSound = kit::clip("shape_balloon_in");
  game->faceClip = kit::clip("fx_cheer");
  game->effecSwitch = kit::clip("shape_platform_move");
  shell::addInGameNavigation(w);
}

}  // namespace shape
