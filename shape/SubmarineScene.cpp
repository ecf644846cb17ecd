// Scene data of submarine size sorting: the sea and its floor with nine hiding places (the chest
// last, with its three states and its crab), the submarine with its animated hull, three window
// silhouettes of three sizes and the bubbles' spout; three window templates, six shapes with
// their silhouettes, the bubble and its pop, and the clips.
#include "platform/physics/physics2d.h"
#include "shape/ShapeScenes.h"
#include "shape/ShapeSceneKit.h"
#include "shape/Submarine.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace shape {

namespace {
using scene::sprite;
using P = pf::AnimProperty;

// The order gives each shape its index in both sprite lists. The controller draws from 0 to 5, so
// a change in the count must be made there too.
const char* const kShapes[6] = {"circle", "square", "triangle", "star", "heart", "hexagon"};
// The three window sizes (world units) and how far up a window peeks out of its hiding place.
constexpr float kSizes[3] = {0.9f, 1.3f, 1.7f};
constexpr float kPeekTop = 2.1f;
// SubmarineDisappeared puts the submarine back at these same coordinates; change both together.
const pf::Vec3 kSubStart{-18, 1.07f, 0};

// Nine hiding places: five along the back, four in front; the chest is the last.
const pf::Vec3 kPlaces[9] = {{-7.2f, -1.0f, 0}, {-3.6f, -1.0f, 0}, {0, -1.0f, 0},    {3.6f, -1.0f, 0}, {7.2f, -1.0f, 0},
                             {-5.4f, -2.95f, 0}, {-1.8f, -2.95f, 0}, {1.8f, -2.95f, 0}, {5.4f, -2.95f, 0}};
// Pictures for the first eight places only, as the chest builds its own.
const char* const kPlacePictures[8] = {"shape_sea_rock", "shape_sea_coral", "shape_sea_weed", "shape_sea_rock",
                                       "shape_sea_coral", "shape_sea_weed", "shape_sea_rock", "shape_sea_coral"};

// Builds the window for size id. Its sprites stay empty here, because SetWindowsWithShape fills
// them with the round's shape; the size comes from the silhouette it is placed in.
pf::Object* windowTemplate(pf::World& w, int id) {
  pf::Object* t = w.createTemplate("Window" + std::to_string(id));
  auto* r = t->add<pf::SpriteRenderer>();
  r->setSortingOrder(60);
  t->add<pf::BoxCollider2D>()->setSize({1, 1});
  pf::Object* peek = w.create("Peek", &t->transform());
  // The offset is divided by the size because the window's scale multiplies it again. For 0.9 it
  // is (2.1 - 0.45) / 0.9, about 1.83, which is 1.65 in the world; half the window's height on top
  // makes 2.1. For 1.7 it is 1.25 plus 0.85, again 2.1, so all sizes peek equally high.
  peek->transform().setLocalPosition({0, (kPeekTop - kSizes[id] / 2) / kSizes[id], 0});
  peek->add<pf::SpriteRenderer>()->setSortingOrder(60);
  peek->setActive(false);
  auto* d = t->add<WindowItemDrag>();
  d->id = id;
  return t;
}

// Hull must be the first child of the submarine and Body the first of Hull, since
// SubmarineAppeared looks for the animator there. The spout is therefore created after them.
pf::Object* submarine(pf::World& w, SceneManagerSizeSorting& game) {
  pf::Object* sub = w.create("Submarine");
  sub->transform().setPosition(kSubStart);
  pf::Object* hull = w.create("Hull", &sub->transform());
  pf::Object* body = w.create("Body", &hull->transform());
  pf::Object* look = w.create("Look", &body->transform());
  look->transform().setLocalPosition({0, 0.85f, 0});
  auto* r = look->add<pf::SpriteRenderer>();
  r->sprite = scene::sized("shape_submarine", 8.4f);
  r->setSortingOrder(40);
  for (int i = 0; i < 3; ++i) {
    // Silhouettes hang under Look, so they and the windows in them follow the hull picture. Their
    // centres lie at x -2.55, -0.4 and 1.75.
    pf::Object* s = w.create("Silhouette" + std::to_string(i), &look->transform());
    s->transform().setLocalPosition({-2.55f + 2.15f * static_cast<float>(i), -0.2f, 0});
    s->transform().setLocalScale({kSizes[i], kSizes[i], 1});
    auto* sr = s->add<pf::SpriteRenderer>();
    sr->setSortingOrder(45);
    sr->color = {0.16f, 0.22f, 0.33f, 1};
    s->add<pf::BoxCollider2D>()->setSize({1, 1});
    // The id pairs the silhouette with the window template of the same number, and the scale set
    // above gives both the same size.
    s->add<WindowItemDrop>()->id = i;
    game.windowSilhouettes.emplace_back(s);
  }
  // IDLE and HAPPY are the names the controller passes to setTrigger, so they must match on both
  // sides.
  kit::animateCharacter(*body, {{"IDLE", kit::Move::IdleBob}, {"HAPPY", kit::Move::HappyJump, "IDLE"}}, 3.5f, "Look");
  pf::Object* spout = w.create("BubbleSpout", &sub->transform());
  spout->transform().setLocalPosition({1.2f, 3.4f, 0});
  auto* mover = sub->add<SubmarineMovement>();
  mover->bubbleParent = &spout->transform();
  mover->bubbleSpawnDelay = 2;
  return sub;
}

pf::Object* bubbleTemplate(pf::World& w) {
  pf::Object* t = w.createTemplate("Bubble");
  auto* r = t->add<pf::SpriteRenderer>();
  r->sprite = scene::sized("shape_sea_bubble", 0.8f);
  // In front of the hiding places at 70 and the crab at 72, so a bubble isn't covered by them.
  r->setSortingOrder(80);
  t->add<pf::CircleCollider2D>()->setRadius(0.4f);
  // Replaces the class default of 5, so a rise takes between 3.5 and 6 s.
  t->add<BubbleTap>()->bubbleSpeedMax = 6;
  return t;
}

pf::Object* chest(pf::World& w, pf::Vec3 at) {
  pf::Object* box = w.create("TreasureBox");
  box->transform().setPosition(at);
  auto* col = box->add<pf::BoxCollider2D>();
  col->setSize({2.8f, 2.4f});
  // Off until the controller has sent the windows to their places.
  col->setEnabled(false);
  box->add<TreasureBox>();
  // TreasureBox::Play looks for the animator on the first child, so Look must stay the first. The
  // crab is a child of Look, which lets the clips address it by the plain path "Crab".
  pf::Object* look = w.create("Look", &box->transform());
  auto* r = look->add<pf::SpriteRenderer>();
  const auto closed = scene::sized("shape_chest_closed", 3.f), open = scene::sized("shape_chest_open", 3.f);
  r->sprite = closed;
  r->setSortingOrder(70);
  pf::SpriteRenderer* crab = sprite(w, "Crab", &look->transform(), "animal_crab", 72, {0, 0.3f, 0}, 0.7f);
  crab->object().setActive(false);
  // The clip names double as state names and must equal the strings TreasureBox::Play is given.
  auto idle = std::make_shared<pf::AnimationClip>("treasure box idle", true);
  // Idle also sets the closed picture and hides the crab, so playing it in Init undoes either way
  // of opening.
  idle->keySprite("", 0, closed).keyActive("Crab", 0, false).setLength(1);
  auto opened = std::make_shared<pf::AnimationClip>("treasure box open", true);
  opened->keySprite("", 0, open).keyActive("Crab", 0, false);
  // A short squash, 8 percent wider and 6 percent lower at 0.15 s, back to normal at 0.3 s.
  opened->key("", P::Scale, 0, {1, 1, 1}).key("", P::Scale, 0.15f, {1.08f, 0.94f, 1}).key("", P::Scale, 0.3f, {1, 1, 1});
  opened->setLength(0.3f);
  opened->loop = false;
  auto crabOut = std::make_shared<pf::AnimationClip>("treasure box crab out", true);
  crabOut->keySprite("", 0, open).keyActive("Crab", 0, true);
  // The crab climbs 1.1 units in 0.35 s, then tilts 12 degrees to each side and is upright again
  // at 1.1 s.
  crabOut->key("Crab", P::LocalPosition, 0, {0, 0, 0}).key("Crab", P::LocalPosition, 0.35f, {0, 1.1f, 0});
  crabOut->key("Crab", P::Rotation, 0.35f, {0, 0, 0}).key("Crab", P::Rotation, 0.6f, {0, 0, 12});
  crabOut->key("Crab", P::Rotation, 0.85f, {0, 0, -12}).key("Crab", P::Rotation, 1.1f, {0, 0, 0});
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addState(idle->name, idle);
  ctrl->addState(opened->name, opened);
  ctrl->addState(crabOut->name, crabOut);
  look->add<pf::Animator>(ctrl);
  return box;
}

}  // namespace

// Fills the controller's lists, which are matched by index: shape with silhouette picture, window
// template with silhouette, and drawn number with hiding place.
void buildSubmarineSizeSorting(pf::World& w) {
  kit::mainCamera(w, {0.1f, 0.45f, 0.7f, 1});
  kit::eventSystem(w);
  kit::background(w, "shape_sea_background");
  sprite(w, "SeaFloor", nullptr, "shape_sea_floor", -40, {0, -4.1f, 0}, 1)->transform().setLocalScale({1.5f, 1, 1});
  pf::Object* gameObj = w.create("SubmarineSizeSorting");
  auto* game = gameObj->add<SceneManagerSizeSorting>();

  for (const char* s : kShapes) {
    game->ShapeList.push_back(scene::sized(std::string("shape_big_") + s, 1));
    game->silhouetteSpriteList.push_back(scene::sized(std::string("form_") + s + "_mask", 1));
  }
  for (int i = 0; i < 3; ++i) game->windowsPrefab.emplace_back(windowTemplate(w, i));
  game->mySubmarine = submarine(w, *game);
  game->mySubmarine->get<SubmarineMovement>()->bubble = bubbleTemplate(w);
  game->bubbleBlustPrefab = scene::burst(w, "BubblePop", "shape_bubble", 12, 90, 0.3f);

  // Pushed in the order of kPlaces, so places 0 to 7 come first and the chest lands at index 8,
  // the value of treasureboxIndexId.
  for (int q = 0; q < 8; ++q) {
    pf::SpriteRenderer* r = sprite(w, "HidingPlace" + std::to_string(q), nullptr, kPlacePictures[q], 70, kPlaces[q], 1);
    r->sprite = scene::sized(kPlacePictures[q], 3.1f);
    game->shapeHidePlaceObjRandomList.emplace_back(&r->object());
  }
  pf::Object* box = chest(w, kPlaces[8]);
  game->tresureBox = box;
  // The chest's Look is listed instead of the box, because the controller reads the sorting order
  // from a renderer on the place itself. Look sits at the box's own position, so the window still
  // goes to the right spot.
  game->shapeHidePlaceObjRandomList.emplace_back(&box->transform().child(0)->object());

  game->submerineSnd = kit::clip("shape_sub_arrive");
  game->submerine2Snd = kit::clip("shape_sub_leave");
  game->tap1Snd = kit::clip("shape_tap");
  game->drop1Snd = kit::clip("shape_right_item");
  game->windowBreakSnd = kit::clip("shape_window_break");
  game->wrongSnd = kit::clip("shape_wrong");
  game->bubbleSnd = kit::clip("shape_sea_bubble_rise");
  game->bubble2Snd = kit::clip("shape_sea_bubble_pop");
  game->treasureOpenSnd = kit::clip("shape_chest_open");
  game->treasureCrabOpenSnd = kit::clip("shape_chest_crab");
  const auto cheers = kit::clipList("expressionSound");
  // At most three cheers are taken; a shorter or empty list is fine, as WindowPlaced draws by the
  // list's size and skips an empty one.
  for (size_t i = 0; i < 3 && i < cheers.size(); ++i) game->expressSndList.push_back(cheers[i]);
  shell::addInGameNavigation(w);
}

}  // namespace shape
