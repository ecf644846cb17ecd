// Scene data of animal decorate: eight animals at one waiting point on the right, each with its
// part renderers and reactions, the six part lists, the eye button pictures, the part buttons in
// two columns beside the animal, Next and Previous at the bottom corners and the hint hand.
#include <string>
#include <vector>

#include "animal/AnimalDecorate.h"
#include "animal/AnimalScenes.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "platform/ui/widgets.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace animal {

namespace {

constexpr float kScreenScale = 10.f / 7.2f;
// Where the animals wait before they walk in.
const pf::Vec3 kWaitingPoint{12, 0, 0};

// Calls without a picture make the renderers that replacePart fills later; torso, legs and head
// name a fixed one. A higher order is drawn in front, so shoes (3) cover legs (1) and the hat (7)
// covers the ears (5).
pf::SpriteRenderer* part(pf::World& w, pf::Object& body, const std::string& name, pf::Vec3 pos, float scale, int order,
                         const std::string& picture = "") {
  kit::SpriteSpec s;
  s.picture = picture;
  s.position = pos;
  s.scale = scale;
  s.order = order;
  return kit::worldSprite(w, name, s, &body.transform()).renderer;
}

pf::Object* animalTemplate(pf::World& w, const std::string& kind) {
  pf::Object* root = w.createTemplate("Decorate" + kind);
  // GenarateAnimal creates each copy at this position and takes animalDefPos from it, so this
  // decides where the animals walk in from.
  root->transform().setPosition(kWaitingPoint);
  root->add<pf::BoxCollider2D>()->setSize({3, 4.6f});
  auto* a = root->add<AnimalDecorateAnimal>();
  // The walk tweens move the root, and the parts under this body are carried along with it.
  pf::Object* body = w.create(kit::kCharacterBody, &root->transform());
  a->tailImg = part(w, *body, "Tail", {1.45f, -0.5f, 0}, 0.9f, 1);
  part(w, *body, "Torso", {0, -0.8f, 0}, 1, 2, "decorate_body_" + kind);
  // Leg pictures and shoes share these x values, so each shoe stays on its own leg, 0.45 below the
  // leg picture's position.
  const float legX[] = {-0.85f, -0.3f, 0.3f, 0.85f};
  for (float x : legX) part(w, *body, "LegPicture", {x, -1.9f, 0}, 1, 1, "decorate_leg_" + kind);
  a->leg1Img = part(w, *body, "Leg1", {legX[0], -2.35f, 0}, 0.75f, 3);
  a->leg2Img = part(w, *body, "Leg2", {legX[1], -2.35f, 0}, 0.75f, 3);
  a->leg3Img = part(w, *body, "Leg3", {legX[2], -2.35f, 0}, 0.75f, 3);
  a->leg4Img = part(w, *body, "Leg4", {legX[3], -2.35f, 0}, 0.75f, 3);
  part(w, *body, "Head", {0, 0.95f, 0}, 1, 4, "decorate_head_" + kind);
  a->ear1Img = part(w, *body, "Ear1", {-0.9f, 1.95f, 0}, 0.6f, 5);
  a->ear2Img = part(w, *body, "Ear2", {0.9f, 1.95f, 0}, 0.6f, 5);
  a->eyeImg = part(w, *body, "Eye", {0, 1.1f, 0}, 0.75f, 6);
  a->mouthImg = part(w, *body, "Mouth", {0, 0.35f, 0}, 0.5f, 6);
  a->hatImg = part(w, *body, "Hat", {0, 2.45f, 0}, 0.85f, 7);
  // States are played by name: sad, happy and bath must match animeArray in
  // AnimalDecorateManager::awake, and Arrived also plays bath directly.
  a->animalAnimator = &kit::animateCharacter(*root,
                                             {{"idle", kit::Move::IdleBob},
                                              {"sad", kit::Move::SadDroop, "idle"},
                                              {"happy", kit::Move::HappyJump, "idle"},
                                              {"bath", kit::Move::Wiggle, "idle"}},
                                             5);
  return root;
}

// The order of names is kept, because a picture's index is the number the animals' ids store.
// Prefix and name are simply joined: "decorate_ear_" and "bow" load "decorate_ear_bow" as picture
// 0.
SpriteList pictures(const std::string& prefix, const std::vector<std::string>& names) {
  SpriteList out;
  for (const auto& n : names) out.push_back(pf::sprites::load(prefix + n));
  return out;
}

}  // namespace

void buildAnimalDecorate(pf::World& w) {
  kit::mainCamera(w, {1, 0.93f, 0.96f, 1});
  kit::eventSystem(w);
  kit::SpriteSpec bg;
  bg.picture = "decorate_background";
  bg.scale = kScreenScale;
  bg.order = -100;
  kit::worldSprite(w, "Background", bg);

  pf::Object* game = w.create("AnimalDecorateManager");
  auto* m = game->add<AnimalDecorateManager>();
  pf::Ref<AnimalDecorateManager> mr = m;

  const std::vector<std::string> kinds{"cat", "dog", "panda", "pig", "rabbit", "bear", "tiger", "cow"};
  // A kind is the ending of its asset names, so "cat" needs decorate_body_cat, decorate_leg_cat,
  // decorate_head_cat and the clip decorate_hello_cat. Adding template and clip in the same pass
  // pairs the two lists by index.
  for (const auto& k : kinds) {
    m->animalList.push_back(animalTemplate(w, k));
    m->animalAudioList.push_back(kit::clip("decorate_hello_" + k));
  }
  m->earsList = pictures("decorate_ear_", {"bow", "flower", "hibiscus", "tulip", "star", "heart"});
  // One list of names feeds both the worn and the button pictures, which keeps them equal in
  // length and order as replacePart needs; index 2 is goggles in both.
  const std::vector<std::string> eyes{"glasses", "sunglasses", "goggles", "hearts", "stars"};
  m->eyesList = pictures("decorate_eye_", eyes);
  m->eyesBtnList = pictures("decorate_eyebtn_", eyes);
  m->hatsList = pictures("decorate_hat_", {"tophat", "cap", "sunhat", "crown", "graduation", "helmet"});
  m->legsList = pictures("decorate_shoe_", {"sneaker", "heel", "boot", "shoe", "hiker", "ballet"});
  m->mouthList = pictures("decorate_mouth_", {"kiss", "tongue", "lollipop", "bone", "mouth"});
  m->tailsList = pictures("decorate_tail_", {"feather", "ribbon", "balloon", "star", "rainbow", "butterfly"});
  m->animalAnimeAudioList = kit::clips({"decorate_sad", "decorate_happy", "decorate_bath"});
  m->animalComeSound = kit::clip("decorate_come");
  m->buttonTapAudio = kit::clip("buttonSound1");
  m->changePartsAudio = kit::clip("decorate_change");

  pf::Canvas* c = kit::canvas(w, "DecorateCanvas", 100);
  pf::Object& root = c->object();
  // Two columns beside the animal, clear of the top corners' navigation and the bottom band.
  struct PartButton {
    const char* name;
    pf::Vec2 pos;
    void (AnimalDecorateManager::*tap)();
  } buttons[] = {{"EarButton", {-420, 150}, &AnimalDecorateManager::ReplaceEar},
                 {"EyeButton", {-420, 10}, &AnimalDecorateManager::ReplaceEye},
                 {"HatButton", {-420, -130}, &AnimalDecorateManager::ReplaceHat},
                 {"LegButton", {420, 150}, &AnimalDecorateManager::ReplaceLeg},
                 {"MouthButton", {420, 10}, &AnimalDecorateManager::ReplaceMouth},
                 {"TailButton", {420, -130}, &AnimalDecorateManager::Replacetail}};
  // The table's order becomes the order of buttonList, which AllButton and the index in each
  // Replace method rely on: ear is 0, eye 1, and so on to tail at 5.
  for (const PartButton& b : buttons) {
    // The handler runs long after this table is gone, so it captures a copy of the method pointer
    // and not a reference to b.
    auto tap = b.tap;
    pf::Button* btn = kit::button(root, b.name, "decorate_button_bg", b.pos, {130, 130}, [mr, tap] {
      if (mr) (mr.get()->*tap)();
    });
    // Made a child of the button because buttonOf finds the button as the picture's parent. Its
    // raycast is turned off so that taps reach the button behind it.
    pf::Image* pic = kit::image(btn->object(), "Part", "", {0, 0}, {96, 96});
    pic->raycastTarget = false;
    m->buttonList.push_back(pic);
  }
  m->nextBtn = &kit::button(root, "NextButton", "decorate_next", {560, -235}, {120, 120}, [mr] {
                 if (mr) mr->NextAnimalOnClick();
               })->object();
  m->prevoiusBtn = &kit::button(root, "PreviousButton", "decorate_previous", {-560, -235}, {120, 120}, [mr] {
                     if (mr) mr->PreviousAnimalOnClick();
                   })->object();
  pf::Image* hand = kit::image(root, "Hand", "care_hand", {0, 0}, {110, 110});
  hand->raycastTarget = false;
  // Stays hidden as a template; GenarateButton activates a copy instead. That copy overlaps the
  // ear button, and with raycasts off it does not take the tap it points at.
  hand->object().setActive(false);
  m->hand = &hand->object();

  shell::addInGameNavigation(w);
}

}  // namespace animal
