// Scene data of the half-colour game: the paper and the picture frame on the left, eight colour
// buttons in two columns on the right, the gift box and its scratch card, effects and clips.
#include <string>
#include <vector>

#include "colour/ColourGameScenes.h"
#include "colour/ColourScenes.h"
#include "colour/HalfColor.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/render/sprite.h"
#include "platform/ui/widgets.h"
#include "shell/InGameNavigation.h"
#include "shell/Movers.h"
#include "shell/SceneKit.h"

namespace colour {

namespace {

// The picture (640 x 512 texels, 6.4 x 5.12 units) sits left of the middle; the card (200 x 180
// texels scaled 3.5 x 3) covers it.
constexpr pf::Vec3 kPictureAt{-1, 0, 0};

struct Swatch {
  const char* name;
  pf::Color32 colour;  // the palette entry
};
// In the palette file's order; each button speaks its colour.
const std::vector<Swatch>& swatches() {
  static const std::vector<Swatch> s{
      {"red", {232, 64, 58}},   {"orange", {255, 140, 26}}, {"yellow", {255, 210, 31}}, {"green", {76, 187, 42}},
      {"blue", {46, 120, 230}}, {"purple", {148, 72, 200}}, {"pink", {255, 110, 180}},  {"brown", {160, 100, 45}}};
  return s;
}

const std::vector<std::string>& pictureNames() {
  static const std::vector<std::string> n{"house", "flower", "fish", "rocket", "car", "tree"};
  return n;
}

// Stretches on the tap, bursts wide and fades: the box opening.
std::shared_ptr<pf::AnimatorController> giftBoxAnimation() {
  auto idle = std::make_shared<pf::AnimationClip>("idle");
  idle->key("", pf::AnimProperty::Scale, 0, {1, 1, 1});
  auto open = std::make_shared<pf::AnimationClip>("gift_box_stretch_open");
  open->key("", pf::AnimProperty::Scale, 0, {1, 1, 1})
      .key("", pf::AnimProperty::Scale, 0.25f, {0.85f, 1.25f, 1})
      .key("", pf::AnimProperty::Scale, 0.5f, {1.25f, 0.8f, 1})
      .key("", pf::AnimProperty::Scale, 0.9f, {1.6f, 1.6f, 1})
      .keyAlpha("", 0, 1)
      .keyAlpha("", 0.6f, 1)
      .keyAlpha("", 0.95f, 0);
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addState("idle", idle);
  ctrl->addState("gift_box_stretch_open", open);
  return ctrl;
}

pf::Object* scratchCardTemplate(pf::World& w) {
  pf::Object* card = w.createTemplate("ScratchCard");
  kit::addSprite(*card, kit::spriteSpec("halfcolor_card_0", {}, 1, 20, kit::Collider::Box));
  auto* painter = card->add<PaintManagerTest>();
  painter->imageType = Eraser;
  painter->erSize = 15;
  // Each painted frame counts every texel inside its stroke, so a steady wipe over the card's
  // 36000 texels counts some 150000: this clears it about three quarters wiped.
  painter->maxCount = 110000;
  return card;
}

pf::Object* giftBoxTemplate(pf::World& w, pf::Object* card) {
  pf::Object* box = w.createTemplate("GiftBox");
  auto* col = box->add<pf::BoxCollider2D>();
  col->setSize({3.4f, 3.4f});
  kit::WorldSprite look = kit::worldSprite(w, "Box", kit::spriteSpec("halfcolor_gift_box", {}, 1.5f, 30), &box->transform());
  look.object->add<pf::Animator>(giftBoxAnimation());
  box->add<halfColoringGiftBox>()->scrachCard = card;
  return box;
}

}  // namespace

void buildHalfColor(pf::World& w) {
  kit::mainCamera(w, {1, 0.97f, 0.9f, 1});
  kit::eventSystem(w);
  kit::background(w, "halfcolor_paper");
  kit::worldSprite(w, "Frame", kit::spriteSpec("halfcolor_frame", kPictureAt, 1, -10));

  pf::Object* gameObj = w.create("SceneManagerHalfColor");
  auto* game = gameObj->add<SceneManagerHalfColor>();
  pf::Ref<SceneManagerHalfColor> g = game;

  pf::Object* drawing = w.create("Drawing");
  game->drawingParent = drawing;
  kit::WorldSprite shade =
      kit::worldSprite(w, "PictureShade", kit::spriteSpec("halfcolor_picture_house", kPictureAt, 1, 1), &drawing->transform());
  // Behind the picture, pale: a faded region shows its colour faintly through.
  shade.renderer->color = {1, 1, 1, 0.3f};
  kit::WorldSprite picture = kit::worldSprite(
      w, "Picture", kit::spriteSpec("halfcolor_picture_house", kPictureAt, 1, 2, kit::Collider::Box), &drawing->transform());
  game->imagePart1 = picture.renderer;
  game->imagePart2 = shade.renderer;
  game->colorFill = picture.object->add<HalfColorColorFill>();
  // Nothing shows and nothing takes a tap until the first card has settled over the picture.
  shade.renderer->sprite = nullptr;
  picture.renderer->sprite = nullptr;
  picture.collider->setEnabled(false);
  for (const std::string& n : pictureNames()) game->lodeSprite.push_back(pf::sprites::load("halfcolor_picture_" + n));
  for (int i = 0; i < 6; ++i) game->scrachCard.push_back(pf::sprites::load("halfcolor_card_" + std::to_string(i)));
  game->giftBox = giftBoxTemplate(w, scratchCardTemplate(w));

  game->particle = scene::burst(w, "FillSparkle", {.picture = "star_small", .count = 24, .speed = 3});
  game->particalEffect = scene::burst(w, "FillRing", {.picture = "form_circle_outline", .count = 8, .speed = 1.5f});
  game->giftBoxPartical = scene::burst(
      w, "GiftConfetti", {.picture = "form_square_mask", .count = 40, .from = {1, 0.3f, 0.4f, 1}, .to = {0.3f, 0.6f, 1, 1}});
  game->endParticalEffect =
      scene::burst(w, "EndStars", {.count = 30, .speed = 4, .from = {1, 0.85f, 0.2f, 1}, .to = {1, 0.5f, 0.8f, 1}});

  game->rigtfilSound = kit::clip("halfcolor_right");
  game->wrongFillSound = kit::clip("halfcolor_wrong");
  game->giftBoxCame = kit::clip("halfcolor_box_came");
  game->giftBoxTap = kit::clip("halfcolor_box_tap");
  game->giftBoxOpen = kit::clip("halfcolor_box_open");
  game->colorComplete = kit::clip("halfcolor_complete");
  game->picMove = kit::clip("halfcolor_pic_move");
  game->shake = kit::clip("halfcolor_shake");
  game->ohOn = kit::clip("halfcolor_oh");
  game->wow = kit::clip("halfcolor_wow");

  // The hint: a finger wiping across the card.
  kit::WorldSprite hand = kit::worldSprite(w, "Hand", kit::spriteSpec("hint_hand", {-2.5f, -1, 0}, 0.6f, 150));
  auto* wipe = hand.object->add<HandDrag>();
  wipe->startPos = {-3, -0.6f, 0};
  wipe->endPos = {1, 0.6f, 0};
  wipe->animationTime = 1;
  hand.object->setActive(false);
  game->hand = hand.object;

  // Eight buttons in two columns right of the picture, clear of the menu button above and of
  // the advert band below.
  pf::Canvas* c = kit::canvas(w, "HalfColorCanvas", 10);
  const auto& s = swatches();
  for (size_t i = 0; i < s.size(); ++i) {
    const pf::Vec2 at{i % 2 == 0 ? 465.f : 570.f, 150.f - 100.f * static_cast<float>(i / 2)};
    pf::Button* b = kit::button(c->object(), "ColourButton" + std::to_string(i), "form_circle_mask", at, {90, 90}, nullptr);
    auto* spawn = b->object().add<HalfColorColorButtonSpawn>();
    spawn->index = static_cast<int>(i);
    pf::Ref<HalfColorColorButtonSpawn> ref = spawn;
    b->onClick.subscribe([ref] {
      if (ref) ref->ColorBtnOnClick();
    });
    b->object().get<pf::Image>()->color = pf::Color(s[i].colour);
    pf::Image* ring = kit::image(b->object(), "Ring", "form_circle_outline", {0, 0}, {96, 96});
    ring->raycastTarget = false;
    ring->color = {0.25f, 0.25f, 0.3f, 1};
    game->allColorButton.emplace_back(&b->object());
    game->colorSoundList.push_back(kit::clip(std::string("colour_") + s[i].name));
  }

  shell::addInGameNavigation(w);
  kit::addButtonSounds(w);
}

}  // namespace colour
