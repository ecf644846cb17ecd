// Scene data of the dance party: a disco stage with two swinging spotlights, two disco balls
// that come down, a flashing podium and a dark hole that shrinks away; the fox of body parts
// (hat, glasses, neck, two shoes, bag, held toy, flower: ids 0 to 6) and two clothes pieces that
// an outfit replaces; twenty bubble templates (nine parts and frogs, six outfits and a star, five
// dance moves); the frog and the music box. The box sits at the right, clear of the in-game
// navigation in the top corners and of the advert band at the bottom.
#include <algorithm>

#include "music/DanceParty.h"
#include "music/MusicSceneKit.h"
#include "music/MusicScenes.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace music {

namespace {
using parts::look;

constexpr float kBubbleScale = 0.72f, kItemScale = 0.46f;

// Picture names keep to letters, digits and '_'; the emoji names they come from have '-'.
std::string pictureName(const std::string& prefix, std::string emoji) {
  // cherry-blossom with the prefix dance_part_ gives dance_part_cherry_blossom.
  std::replace(emoji.begin(), emoji.end(), '-', '_');
  return prefix + emoji;
}
std::shared_ptr<pf::Sprite> pic(const std::string& name) { return pf::sprites::load(name); }

void lights(pf::World& w, DanceMusicalSceneManager& m) {
  for (float side : {-1.f, 1.f}) {
    pf::Object* lit = w.create(side < 0 ? "LeftLight" : "RightLight");
    lit->transform().setPosition({side * 7.6f, 5.4f, 0});
    // The beam hangs below the pivot, so turning the parent sweeps it. It is made before the lamp
    // because the blink loop toggles child 0; the other way round the lamp would vanish and the
    // beam stay lit.
    kit::WorldSprite beam = kit::worldSprite(w, "Beam", look("dance_beam", {0, -3.3f, 0}, 1.1f, -20), &lit->transform());
    beam.renderer->color = side < 0 ? pf::Color{1, 0.95f, 0.4f, 1} : pf::Color{0.6f, 1, 1, 1};
    kit::worldSprite(w, "Lamp", look("dance_spot_lamp", {}, 0.7f, 5), &lit->transform());
    (side < 0 ? m.leftLit : m.rightLit) = lit;
    kit::WorldSprite disco = kit::worldSprite(w, side < 0 ? "DiscoLight1" : "DiscoLight2",
                                              look("dance_disco_ball", {side * 3.8f, 7.5f, 0}, 0.55f, 4));
    (side < 0 ? m.diskLit1 : m.diskLit2) = disco.object;
  }
}

// The dance states the move bubbles name, besides "idle"; every one goes back to "idle".
void foxAnimator(pf::Object& fox) {
  // The body must already be a child of the fox, as the lookup result is used without a test;
  // buildFox() makes it first.
  pf::Transform* body = fox.transform().find(kit::kCharacterBody);
  const kit::Rest rest = kit::Rest::of(*body, 5.5f, 0.56f);
  // jump and wiggle name their return state here; sway and hop do not, so the transitions below
  // take them back to idle.
  auto ctrl = kit::characterController({{"idle", kit::Move::IdleBob},
                                        {"jump", kit::Move::HappyJump, "idle"},
                                        {"wiggle", kit::Move::Wiggle, "idle"},
                                        {"sway", kit::Move::Talk},
                                        {"hop", kit::Move::WalkBounce}},
                                       rest, kit::kCharacterBody);
  ctrl->addTransition("sway", "idle").exitAt(4);
  ctrl->addTransition("hop", "idle").exitAt(3);
  // A turn about the upright axis, twice.
  auto spin = std::make_shared<pf::AnimationClip>("spin");
  // Nine keys 0.15 s apart add 90 degrees each: 0 at the start, 360 at 0.6 s and 720 at 1.2 s.
  // Position and scale are keyed at their rest values so that the body holds them while it turns.
  for (int k = 0; k <= 8; ++k) {
    const float t = 0.15f * static_cast<float>(k);
    spin->key(kit::kCharacterBody, pf::AnimProperty::LocalPosition, t, rest.position)
        .key(kit::kCharacterBody, pf::AnimProperty::Rotation, t, {0, 90.f * static_cast<float>(k), 0})
        .key(kit::kCharacterBody, pf::AnimProperty::Scale, t, rest.scale);
  }
  ctrl->addState("spin", spin);
  ctrl->addTransition("spin", "idle").exitAt(1);
  fox.add<pf::Animator>(ctrl);
}

// Two levels keep the motions apart: DiskLite() moves the fox object from x -11 to the centre,
// while the animator moves the body child that carries the pictures.
pf::Object* buildFox(pf::World& w, DanceMusicalSceneManager& m) {
  pf::Object* fox = w.create("Fox");
  fox->transform().setPosition({-11, 0, 0});
  pf::Object* body = w.create(kit::kCharacterBody, &fox->transform());
  pf::Transform* b = &body->transform();
  kit::worldSprite(w, "Tail", look("dance_fox_tail", {1.1f, -1.4f, 0}, 0.8f, 9), b).object->transform().setLocalEulerAngles({0, 0, 30});
  kit::worldSprite(w, "LegLeft", look("dance_fox_leg", {-0.45f, -2.1f, 0}, 0.8f, 10), b);
  kit::worldSprite(w, "LegRight", look("dance_fox_leg", {0.45f, -2.1f, 0}, 0.8f, 10), b);
  kit::worldSprite(w, "Torso", look("dance_fox_torso", {0, -0.9f, 0}, 0.9f, 11), b);
  // Shirt comes before pants because wear() pairs these renderers by index with the sprites of an
  // outfit, which outfits() lists as top, then legs.
  m.gameObjectBodyRef.emplace_back(kit::worldSprite(w, "Shirt", look("", {0, -0.75f, 0}, 0.78f, 12), b).renderer);
  m.gameObjectBodyRef.emplace_back(kit::worldSprite(w, "Pants", look("", {0, -1.95f, 0}, 0.62f, 12), b).renderer);
  kit::worldSprite(w, "Head", look("dance_fox_head", {0, 0.75f, 0}, 0.85f, 13), b);
  // Each id must equal the row of the matching entry in partPictures, since a bubble's row becomes
  // its id. Both shoes have 3, so one bubble puts on the pair.
  const struct {
    const char* name;
    int id;
    pf::Vec3 at;
    float scale;
  } parts[] = {{"Hat", 0, {0, 1.9f, 0}, 0.55f},        {"Glasses", 1, {0, 0.72f, 0}, 0.5f},
               {"Neck", 2, {0, -0.15f, 0}, 0.36f},     {"ShoeLeft", 3, {-0.5f, -3.0f, 0}, 0.36f},
               {"ShoeRight", 3, {0.5f, -3.0f, 0}, 0.36f}, {"Bag", 4, {-1.05f, -1.3f, 0}, 0.45f},
               {"Held", 5, {1.15f, -0.5f, 0}, 0.5f},    {"Flower", 6, {-0.75f, 1.55f, 0}, 0.32f}};
  for (const auto& p : parts) {
    kit::WorldSprite s = kit::worldSprite(w, p.name, look("", p.at, p.scale, 16), b);
    s.renderer->flipX = std::string(p.name) == "ShoeLeft";
    s.object->add<DanceMusicalsBodyObject>()->id = p.id;
    m.bodyGameObjectRef.emplace_back(s.object);
  }
  foxAnimator(*fox);
  m.foxAnimation = fox->get<pf::Animator>();
  return fox;
}

// The collider is on the root, where the tap handlers are added, and the item is the first child,
// which DanceMusicalBubbalObject::start() takes as the renderer whose picture may change.
pf::Object* bubble(pf::World& w, const std::string& name, const std::string& item) {
  pf::Object* t = w.createTemplate(name);
  kit::addSprite(*t, look("dance_bubble", {}, kBubbleScale, 30, kit::Collider::Circle));
  kit::worldSprite(w, "Item", look(item, {}, kItemScale, 31), &t->transform());
  return t;
}

void bubbles(pf::World& w, DanceMusicalSceneManager& m) {
  pf::Object* sparkle = parts::sparkBurst(w, "BubbleBurst", "dance_sparkle", 16, 3.5f, 0.4f, 60);
  const std::vector<std::pair<std::string, std::vector<std::string>>> partPictures = {
      {"Hat", {"top-hat", "billed-cap", "crown", "womans-hat"}},
      {"Glasses", {"glasses", "sunglasses", "goggles"}},
      {"Neck", {"necktie", "ribbon", "scarf"}},
      {"Shoes", {"running-shoe", "hiking-boot", "womans-sandal"}},
      {"Bag", {"handbag", "purse", "backpack"}},
      {"Held", {"microphone", "balloon", "lollipop"}},
      {"Flower", {"hibiscus", "sunflower", "tulip", "cherry-blossom"}}};
  // The row number is the part id, so reordering the table would put pictures on the wrong part of
  // the fox.
  for (size_t id = 0; id < partPictures.size(); ++id) {
    const auto& [name, pictures] = partPictures[id];
    pf::Object* t = bubble(w, "Bubble" + name, pictureName("dance_part_", pictures[0]));
    auto* b = t->add<DanceMusicalBubbalObject>();
    b->id = static_cast<int>(id);
    for (const auto& p : pictures) b->ownSprit.push_back(pic(pictureName("dance_part_", p)));
    b->particaleffect = sparkle;
    m.otherObjects.emplace_back(t);
    // The frogs come between the parts.
    if (id == 2 || id == 5) {
      // Rows 2 and 5 add a frog after their own bubble, so the list runs hat, glasses, neck, left
      // frog, shoes, bag, held, right frog, flower.
      pf::Object* f = bubble(w, id == 2 ? "BubbleFrogLeft" : "BubbleFrogRight", "dance_frog");
      auto* frog = f->add<DanceMusicalFrog>();
      frog->left = id == 2;
      frog->particalEffect = sparkle;
      m.otherObjects.emplace_back(f);
    }
  }
  // Outfits 7 to 11 and a star (an effect only).
  const std::pair<int, const char*> outfits[] = {
      {7, "t-shirt"}, {8, "kimono"}, {9, "coat"}, {10, "lab-coat"}, {11, "safety-vest"}, {12, ""}};
  // ownSprit stays empty here: spritChange() chooses an outfit by id alone. Id 12 has no case
  // there, so the star brings the burst but no clothes.
  for (const auto& [id, picture] : outfits) {
    const std::string item = id == 12 ? "dance_star" : pictureName("dance_wear_", picture);
    pf::Object* t = bubble(w, "BubbleOutfit" + std::to_string(id), item);
    auto* b = t->add<DanceMusicalBubbalObject>();
    b->id = id;
    b->particaleffect = sparkle;
    m.dressObjects.emplace_back(t);
  }
  // The name does two jobs: it picks the picture, and the fox plays it as an animator state, so a
  // new move also needs a state in foxAnimator().
  for (const char* move : {"jump", "wiggle", "spin", "sway", "hop"}) {
    pf::Object* t = bubble(w, std::string("BubbleDance_") + move, std::string("dance_move_") + move);
    auto* d = t->add<DanceMusicalAnimationPlay>();
    d->aniamtionName = move;
    d->particaleffect = sparkle;
    m.danceObject.emplace_back(t);
  }
}

void outfits(DanceMusicalSceneManager& m) {
  // wear() counts by row: bubble 7 takes row 0, 9 row 2, 10 row 3 and 11 row 5. Bubble 8
  // alternates the kimono (1) and the dress (4), so the dress has no bubble of its own.
  const std::pair<const char*, const char*> wear[] = {{"t-shirt", "jeans"}, {"kimono", "shorts"},
                                                      {"coat", "jeans"},    {"lab-coat", "shorts"},
                                                      {"dress", "shorts"},  {"safety-vest", "jeans"}};
  for (const auto& [top, legs] : wear)
    m.foxDress.push_back({{pic(pictureName("dance_wear_", top)), pic(pictureName("dance_wear_", legs))}});
}
}  // namespace

void buildDanceParty(pf::World& w) {
  kit::mainCamera(w, {0.1f, 0.05f, 0.2f, 1});
  kit::eventSystem(w);
  kit::background(w, "dance_background");

  pf::Object* root = w.create("DanceParty");
  auto* m = root->add<DanceMusicalSceneManager>();
  kit::WorldSprite podium = kit::worldSprite(w, "Podium", look("dance_podium_1", {0, -3.25f, 0}, 1, 1));
  m->podiom = podium.renderer;
  m->podiomSp1 = pic("dance_podium_1");
  m->podiomSp2 = pic("dance_podium_2");
  m->hole = kit::worldSprite(w, "Hole", look("dance_hole", {0, -3.1f, 0}, 1.3f, 2)).object;
  lights(w, *m);
  m->fox = buildFox(w, *m);
  outfits(*m);
  bubbles(w, *m);
  m->particalEffect = parts::sparkBurst(w, "OutfitSparkle", "dance_sparkle", 30, 4.5f, 0.55f, 60);
  // Parked at the left end of the frog's path, out at x -15, until a frog bubble calls it.
  m->frog = kit::worldSprite(w, "Frog", look("dance_frog", {-15, -1.7f, 0}, 0.6f, 20)).object;

  kit::WorldSprite box = kit::worldSprite(w, "MusicBox", look("dance_music_box", {7.2f, -2.4f, 0}, 0.6f, 25, kit::Collider::Circle));
  box.object->add<DanceMusicalBox>();

  // The manager picks and swaps only indices 0 and 1, so a third tune added here would not be
  // played.
  m->danceMusics = kit::clips({"dance_tune_1", "dance_tune_2"});
  m->exprectionSound = kit::clipList("danceExpressionSound");
  m->frogClip = kit::clipList("danceFrogClip");
  m->podiem = kit::clip("dance_lights_down");

  shell::addInGameNavigation(w);
}

}  // namespace music
