// Scene data of letter matching: the two columns of slots, the 26 capitals, small letters and
// pictures, the line, the spark, the burst, the confetti and the hint hand.
#include <algorithm>
#include <cmath>

#include "alphabet/AlphabetSceneKit.h"
#include "alphabet/AlphabetScenes.h"
#include "alphabet/LetterMatching.h"
#include "alphabet/StackScenery.h"
#include "shell/InGameNavigation.h"
#include "shell/Movers.h"
#include "shell/SceneKit.h"

namespace alphabet {

namespace {

// Columns 10 units apart: a line to a partner is 85 points or more.
constexpr float kColumnX = 5;
// Rows lie 1.8 apart, more than the 1.6 width of an item's circle collider, so neighbours in a
// column do not overlap.
const float kRowY[4] = {2.7f, 0.9f, -0.9f, -2.7f};

// Turns a hue from 0 up to 1 into a soft colour whose channels run from 0.25 to 1. For h = 0, f(5)
// clamps to 0 and gives 1, while f(3) and f(1) clamp to 1 and give 0.25, so the result is a light
// red.
pf::Color hue(float h) {
  auto f = [h](float n) {
    float k = std::fmod(n + h * 6, 6.f);
    return 1 - 0.75f * std::max(0.f, std::min({k, 4 - k, 1.f}));
  };
  return {f(5), f(3), f(1), 1};
}

std::shared_ptr<pf::AnimatorController> wobble() {
  auto clip = std::make_shared<pf::AnimationClip>("play", true);
  // The first and last keys hold the same -8 degrees, so the swing has no jump where the clip
  // starts again.
  clip->key("", pf::AnimProperty::Rotation, 0, {0, 0, -8})
      .key("", pf::AnimProperty::Rotation, 0.15f, {0, 0, 8})
      .key("", pf::AnimProperty::Rotation, 0.3f, {0, 0, -8});
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addState("play", clip);
  return ctrl;
}

// Builds 26 templates in letter order. The id equals the index, so the same id means the same
// letter in the capital, small and picture sets, and the sets must keep this order to be paired.
SceneManagerLetterMaching::Templates items(pf::World& w, const std::string& kind,
                                           const std::function<std::string(int)>& picture, float scale) {
  SceneManagerLetterMaching::Templates out;
  auto moves = wobble();
  for (int i = 0; i < 26; ++i) {
    pf::Object* t = w.createTemplate(kind + static_cast<char>('A' + i));
    auto* item = t->add<LetterMatchObj>();
    item->id = i;
    item->sprite = scene::sprite(w, "Card", &t->transform(), "abc_match_card", 2, {}, 0.8f);
    scene::sprite(w, "Face", &t->transform(), picture(i), 3, {}, scale);
    t->add<pf::CircleCollider2D>()->setRadius(0.8f);
    auto* anim = t->add<pf::Animator>(moves);
    // The animator starts switched off, so an item stays still until its wobble is enabled through
    // item->anim.
    anim->setEnabled(false);
    item->anim = anim;
    out.emplace_back(t);
  }
  return out;
}

// The letter is wrapped in a string because adding a char to a const char* would move the pointer.
// letter("small_", 2) gives "small_c".
std::string letter(const char* prefix, int i) { return prefix + std::string(1, static_cast<char>('a' + i)); }

}  // namespace

void buildLetterMatching(pf::World& w) {
  kit::mainCamera(w, {1, 0.92f, 0.95f, 1});
  kit::eventSystem(w);
  kit::background(w, "abc_background_match");

  pf::Object* gameObj = w.create("LetterMatching");
  auto* game = gameObj->add<SceneManagerLetterMaching>();
  for (int row = 0; row < 4; ++row) {
    for (int side = 0; side < 2; ++side) {
      pf::Object* slot = w.create((side ? "RightSlot" : "LeftSlot") + std::to_string(row));
      // Both lists are filled row by row, so index n is the same height on either side.
      slot->transform().setPosition({side ? kColumnX : -kColumnX, kRowY[row], 0});
      (side ? game->right_side_All_Position : game->left_side_All_Position).emplace_back(&slot->transform());
    }
  }
  // 7 and 26 share no factor, so the 26 hues are distinct, and letters next to each other lie far
  // apart: A gets 0, B 7/26, C 14/26.
  for (int i = 0; i < 26; ++i) game->all_letter_color.push_back(hue(static_cast<float>(i * 7 % 26) / 26.f));
  game->all_Caps_letter_prefab = items(w, "Capital", [](int i) { return letter("capital_", i); }, 0.45f);
  game->all_Small_letter_prefab = items(w, "Small", [](int i) { return letter("small_", i); }, 0.45f);
  // pageWords() has to hold a word at indices 0 to 25, in letter order.
  game->all_letter_Obj_prefab =
      items(w, "Picture", [](int i) { return "abc_word_" + pageWords()[static_cast<size_t>(i)]; }, 0.5f);

  pf::Object* lineObj = w.create("Line");
  auto* line = lineObj->add<pf::LineRenderer>();
  line->startWidth = line->endWidth = 0.22f;
  // Order 1 is below the cards at 2 and the faces at 3, so the ends of the line are hidden under
  // the items.
  line->setSortingOrder(1);
  game->line = line;

  pf::ParticleSystem* spark = scene::burst(w, "Spark", nullptr, "star_small", 0);
  // The burst count is 0, so the sparks come from the steady rate of 40 a second, and the object
  // stays inactive until it is wanted.
  spark->looping = true;
  spark->rateOverTime = 40;
  spark->startSpeed = {0.3f, 1.2f};
  spark->object().setActive(false);
  game->sparkParticle = &spark->object();
  pf::ParticleSystem* pop = scene::burst(w, "MatchBurst", nullptr, "star_yellow", 24);
  // Without this the burst would go off as soon as the scene loads.
  pop->playOnAwake = false;
  game->particle_effect = pop;
  game->blast_particle = stack::confetti(w);

  pf::SpriteRenderer* hand = scene::sprite(w, "HintHand", nullptr, "abc_hand", 200, {}, 0.7f, "UI");
  hand->object().add<HandDrag>()->animationTime = 1.5f;
  hand->object().setActive(false);
  game->handDrag = &hand->object();

  game->colorFillSound = kit::clip("colorFill");
  game->colorRemoveSound = kit::clip("eraser");
  game->right_sound = kit::clip("colorFill");
  game->wrong_sound = kit::clip("shake");
  game->jump_sound = kit::clip("swipe");
  game->match_sound = kit::clip("fx_pop");
  game->cheer_Sound = kit::clip("fx_cheer");
  // "Twinkle, twinkle", one note a hop.
  for (const char* note : {"c5", "c5", "g5", "g5", "a5", "a5", "g5", "f5", "f5", "e5", "e5", "d5", "d5", "c5"})
    game->piano_Sound.push_back(kit::clip(std::string("abc_note_") + note));
  game->win_sound = kit::clips({"very_good", "you_are_the_best", "well_done_letters"});
  game->letter_Sound = scene::letterNames();

  shell::addInGameNavigation(w);
}

}  // namespace alphabet
