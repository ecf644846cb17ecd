// Scene data of scene design: four levels (farm, sea, jungle, pond), each a backdrop with seven
// spots and their seven pieces, four tray slots above the advert band; the replay and next
// buttons, the hint hand, the sparkle and the cover.
#include <string>
#include <vector>

#include "animal/AnimalKit.h"
#include "animal/AnimalScenes.h"
#include "animal/AnimalSceneDesign.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/Movers.h"
#include "shell/SceneKit.h"

namespace animal {

namespace {

// A 1280 x 720 picture at 100 px a unit, stretched over the 17.8 x 10 view.
constexpr float kScreenScale = 10.f / 7.2f;
constexpr float kPictureUnits = 2.56f;  // a 256 px picture at scale 1
constexpr float kTrayScale = 0.58f;     // a piece in the tray is 1.5 units across
constexpr float kTrayY = -3.15f;
// Draw order from back to front. The gaps leave room for orders set elsewhere: a held piece is
// drawn at kHeldOrder, 2000, so it passes over spots, pieces and buttons yet stays under the hand
// and the cover.
constexpr int kBackdropOrder = -90, kSlotOrder = -80, kSpotOrder = 10, kPieceOrder = 100, kButtonOrder = 300,
              kHandOrder = 6000, kCoverOrder = 9000;

// One target place in a level, which is also the source of its tray piece: the picture is shared,
// while x, y and scale apply to the spot alone. Positions are in world units around the centre of
// the view.
struct Spot {
  const char* picture;
  float x, y, scale;
  bool animated;
  const char* sound;  // empty: a boing
};

// Everything that differs between two levels. Adding a level means adding an entry to the list
// below; the loops that build the spots and pieces follow the length of the lists.
struct LevelData {
  const char* name;
  const char* backdrop;
  std::vector<Spot> spots;  // the tray offers them in this order
};

// Built on the first call and kept for the whole run, so references to its entries stay valid. The
// order here becomes the order of the manager's all_level.
const std::vector<LevelData>& levels() {
  static const std::vector<LevelData> all{
      {"Farm", "design_farm",
       {{"animal_cow", -2.2f, -0.6f, 1.0f, true, "design_moo"},
        {"sun", 5.8f, 2.6f, 0.6f, false, ""},
        {"animal_pig", 1.2f, -1.2f, 0.8f, true, "dot_voice_pig"},
        {"design_tree", -5.4f, 1.3f, 1.1f, false, ""},
        {"animal_hen", 4.0f, -1.3f, 0.6f, true, "design_cluck"},
        {"animal_horse", 3.6f, 1.1f, 1.0f, true, "design_neigh"},
        {"animal_dog", -5.6f, -1.4f, 0.7f, true, "dog"},
        {"vehicle_tractor", 0.3f, 1.5f, 0.9f, true, "fx_horn"}}},
      {"Sea", "design_sea",
       {{"animal_whale", -3.0f, 0.6f, 1.1f, true, "dot_voice_whale"},
        {"sun", -5.8f, 2.7f, 0.6f, false, ""},
        {"animal_fish", 0.8f, -0.2f, 0.6f, true, "fish"},
        {"vehicle_sailboat", 3.0f, 1.9f, 0.9f, true, "yacht"},
        {"animal_octopus", 4.8f, -0.6f, 0.8f, true, ""},
        {"animal_crab", -5.3f, -1.5f, 0.6f, true, ""},
        {"animal_turtle", -1.0f, -1.6f, 0.7f, true, ""}}},
      {"Jungle", "design_jungle",
       {{"animal_lion", -2.0f, -0.8f, 1.0f, true, "lion"},
        {"design_palm", -5.6f, 1.0f, 1.2f, false, ""},
        {"animal_elephant", 2.2f, -0.6f, 1.1f, true, "elephant"},
        {"animal_monkey", -1.0f, 2.2f, 0.7f, true, "design_monkey"},
        {"animal_giraffe", 5.5f, 0.4f, 1.2f, true, ""},
        {"design_parrot", 1.8f, 2.3f, 0.6f, true, "bird"},
        {"animal_snake", -5.2f, -1.6f, 0.6f, true, ""}}},
      {"Pond", "design_pond",
       {{"animal_duck", 1.0f, -1.0f, 0.8f, true, "dot_voice_duck"},
        {"design_sunflower", -6.0f, 0.6f, 1.0f, false, ""},
        {"animal_frog", -2.4f, -1.3f, 0.8f, true, "design_ribbit"},
        {"animal_butterfly", -2.0f, 2.0f, 0.6f, true, ""},
        {"animal_snail", 4.6f, -1.5f, 0.6f, true, ""},
        {"animal_bird", 2.6f, 2.2f, 0.6f, true, "bird"},
        {"vegetable_mushroom", 5.2f, 0.6f, 0.7f, false, ""}}},
  };
  return all;
}

// The slot pictures and the controller's allPosition are both taken from this list, so a piece
// cannot drift away from its slot. The slots lie 3.6 units apart, symmetric about x = 0.
const std::vector<pf::Vec3>& traySlots() {
  static const std::vector<pf::Vec3> slots{{-5.4f, kTrayY, 0}, {-1.8f, kTrayY, 0}, {1.8f, kTrayY, 0}, {5.4f, kTrayY, 0}};
  return slots;
}

// A spot: a collider the size of its picture, the picture ("Body") and, for animals, the
// animator that brings it to life once placed.
pf::Object* spot(pf::World& w, pf::Object& level, const Spot& s, int id) {
  // Parented to the level template, so the spot belongs to the level and is copied along with it.
  pf::Object* o = w.create(std::string("Spot_") + s.picture, &level.transform());
  o->transform().setLocalPosition({s.x, s.y, 0});
  o->transform().setLocalScale({s.scale, s.scale, 1});
  // The body keeps scale 1 because the spot above it already carries the size: at 0.6 a 2.56 unit
  // picture shows about 1.54 units across. Scaling the body as well would apply the size twice.
  kit::WorldSprite body = kit::worldSprite(w, kit::kCharacterBody, kit::spriteSpec(s.picture, {}, 1, kSpotOrder),
                                           &o->transform());
  auto* box = o->add<pf::BoxCollider2D>();
  // Without a loaded sprite there is nothing to measure, and the collider keeps its default size.
  if (body.renderer->sprite) kit::fitCollider(*box, *body.renderer->sprite);
  auto* d = o->add<AnimalSceneDesignDrop>();
  // Must equal the id of the matching piece; levelTemplate passes the same number to both.
  d->id = id;
  d->has_no_animation = !s.animated;
  // An empty sound name leaves tap_sound null, and this flag records that, so the two are set
  // together.
  d->dont_have_Sound = std::string(s.sound).empty();
  if (!d->dont_have_Sound) d->tap_sound = kit::clip(s.sound);
  if (s.animated) {
    pf::Animator& a = kit::animateCharacter(
        *o, {{"idle", kit::Move::IdleBob}, {"tap", kit::Move::HappyJump, "idle"}}, kPictureUnits);
    // Off from the start, so that an unfilled spot does not move. The pointer kept in anim is how
    // the spot reaches the animator later.
    a.setEnabled(false);
    d->anim = &a;
  }
  return o;
}

// Makes a template rather than a live object, from which the controller takes copies for the tray.
// The level name is part of the object's name because a picture may occur in two levels: the sun
// gives Piece_Farm_sun and Piece_Sea_sun.
pf::Object* piece(pf::World& w, const LevelData& l, const Spot& s, int id) {
  pf::Object* t = w.createTemplate(std::string("Piece_") + l.name + "_" + s.picture);
  kit::addSprite(*t, kit::spriteSpec(s.picture, {}, kTrayScale, kPieceOrder, kit::Collider::Box));
  t->add<AnimalSceneDesignDrag>()->id = id;
  return t;
}

// Both buttons are built alike; the replay flag alone tells the button's component which of the
// two it is.
pf::Object* button(pf::World& w, const std::string& name, const std::string& picture, bool replay) {
  pf::Object* t = w.createTemplate(name);
  kit::WorldSprite s = kit::addSprite(*t, kit::spriteSpec(picture, {}, 1, kButtonOrder, kit::Collider::Circle));
  auto* b = t->add<AnimalSceneDesignLodingScene>();
  b->replay = replay;
  b->ScaleSize = 1;
  b->col = s.collider;
  // It takes a finger once it has grown in.
  s.collider->setEnabled(false);
  return t;
}

// Puts a whole level together as a template. The two buttons come in from outside and are shared
// by the levels, so they must exist before the first call.
pf::Object* levelTemplate(pf::World& w, const LevelData& l, pf::Object& replay, pf::Object& next) {
  pf::Object* root = w.createTemplate(std::string("Level_") + l.name);
  auto* c = root->add<AnimalSceneDesignLevelController>();
  kit::worldSprite(w, "Backdrop", kit::spriteSpec(l.backdrop, {}, kScreenScale, kBackdropOrder), &root->transform());
  for (const pf::Vec3& at : traySlots())
    kit::worldSprite(w, "Slot", kit::spriteSpec("design_slot", at, 0.85f, kSlotOrder), &root->transform());
  // Ids run from 1 along the list, the same number for a spot and its piece: in Farm the cow is 1
  // and the sun 2. Starting at 1 keeps them apart from 0, the default id of a component nobody has
  // set up.
  int id = 1;
  for (const Spot& s : l.spots) {
    spot(w, *root, s, id);
    // Pushed in list order, since the controller hands out the first remaining piece.
    c->all_menu_obj_prefab.push_back(piece(w, l, s, id));
    ++id;
  }
  c->allPosition = traySlots();
  c->replay_Button = &replay;
  c->next_Button = &next;
  return root;
}


}  // namespace

void buildAnimalSceneDesign(pf::World& w) {
  kit::mainCamera(w, {0.62f, 0.86f, 1, 1});
  kit::eventSystem(w);

  pf::Object* game = w.create("AnimalSceneDesignSceneManager");
  auto* m = game->add<AnimalSceneDesignSceneManager>();
  pf::Object* replay = button(w, "ReplayButton", "design_replay", true);
  pf::Object* next = button(w, "NextButton", "design_next", false);
  // These are templates too, so no level stands in the scene yet when the builder returns.
  for (const LevelData& l : levels()) m->all_level.push_back(levelTemplate(w, l, *replay, *next));
  m->boing = kit::clips({"boing", "fx_pop", "fx_slide"});
  // The sparkle is drawn at 400, over the tray pieces and buttons but under a held piece.
  m->particalEffect = sparkleTemplate(w, "DesignSparkle", {24, 0.5f, 3.5f, 0.8f, kButtonOrder + 100});
  m->match_sound = kit::clip("design_match");
  m->tap = kit::clip("design_pick");

  // The hand shows a piece taken from the first slot up into the scene.
  kit::WorldSprite hand = kit::worldSprite(w, "Hand", kit::spriteSpec("design_hand", {}, 0.8f, kHandOrder));
  auto* drag = hand.object->add<HandDrag>();
  // Offset from the slot's centre: the hand starts at (-5.1, -3.55) for a slot at (-5.4, -3.15).
  // Taking the slot from traySlots keeps the hint right if the tray is moved.
  drag->startPos = traySlots().front() + pf::Vec3{0.3f, -0.4f, 0};
  drag->endPos = {-3, 0.4f, 0};
  drag->animationTime = 1.2f;
  drag->animationDelay = 0.3f;
  m->hand = hand.object;

  kit::WorldSprite cover = kit::worldSprite(w, "Cover", kit::spriteSpec("form_circle_mask", {}, 1, kCoverOrder));
  cover.renderer->color = pf::Color{0.98f, 0.85f, 0.45f, 1};
  // Zero width and height hide the cover without switching it off; the manager only has to grow
  // it. Drawn at 9000, it then lies over the pieces, the buttons and the hand.
  cover.object->transform().setLocalScale({0, 0, 1});
  m->loading_Screen = cover.object;

  shell::addInGameNavigation(w);
}

}  // namespace animal
