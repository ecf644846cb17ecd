// Scene data of the caterpillar game: the sky and the scrolling hills, the log, the caterpillar
// (head, ten hidden segments with legs and their number, wings for the flight), six fruits and
// four obstacles entering from the right, the body colours, the voices and the hint hand.
#include <string>

#include "number/LearningGame.h"
#include "number/NumberSceneKit.h"
#include "number/NumberScenes.h"
#include "platform/anim/animator.h"
#include "platform/audio/source.h"
#include "platform/render/renderer.h"
#include "shell/InGameNavigation.h"
#include "shell/Movers.h"
#include "shell/SceneKit.h"

namespace number {

namespace {

using ItemType = LearningGameTapOnObject::ItemType;

constexpr float kGround = -2.5f;
constexpr float kSegmentStep = 0.85f;  // caterpillar units, head to tail
constexpr float kEnterX = 12.8f;

// The caterpillar's moves, all on its child "Body" (the root is moved and shrunk by the game):
// breathing, a chomp when it eats and the flight away with its wings out.
std::shared_ptr<pf::AnimatorController> wormMoves() {
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addParameter("eat", pf::ParamType::Trigger);
  ctrl->addParameter("fly", pf::ParamType::Trigger);
  auto idle = std::make_shared<pf::AnimationClip>("worm idle", true);
  idle->key("Body", pf::AnimProperty::Scale, 0, {1, 1, 1})
      .key("Body", pf::AnimProperty::Scale, 0.8f, {1.03f, 0.96f, 1})
      .key("Body", pf::AnimProperty::Scale, 1.6f, {1, 1, 1});
  auto eat = std::make_shared<pf::AnimationClip>("worm eating", false);
  eat->key("Body", pf::AnimProperty::Scale, 0, {1, 1, 1})
      .key("Body", pf::AnimProperty::Scale, 0.15f, {1.08f, 0.9f, 1})
      .key("Body", pf::AnimProperty::Scale, 0.3f, {0.96f, 1.06f, 1})
      .key("Body", pf::AnimProperty::Scale, 0.45f, {1.06f, 0.92f, 1})
      .key("Body", pf::AnimProperty::Scale, 0.6f, {1, 1, 1});
  auto fly = std::make_shared<pf::AnimationClip>("fly", false);
  fly->keyActive("Body/Wings", 0, true)
      .key("Body", pf::AnimProperty::Scale, 0, {1, 1, 1})
      .key("Body", pf::AnimProperty::LocalPosition, 0, {0, 0, 0})
      .key("Body", pf::AnimProperty::LocalPosition, 1.5f, {2, 2.5f, 0})
      .key("Body", pf::AnimProperty::LocalPosition, 4.0f, {8, 5, 0})
      .key("Body", pf::AnimProperty::LocalPosition, 7.0f, {30, 14, 0})
      .key("Body", pf::AnimProperty::Rotation, 0, {0, 0, 0})
      .key("Body", pf::AnimProperty::Rotation, 1.5f, {0, 0, 12})
      .key("Body", pf::AnimProperty::Rotation, 7.0f, {0, 0, 20});
  ctrl->addState("worm idle", idle);
  ctrl->addState("worm eating", eat);
  ctrl->addState("fly", fly);
  ctrl->addTransition("worm idle", "worm eating").when("eat");
  ctrl->addTransition("worm eating", "worm idle").exitAt(1);
  ctrl->addAnyStateTransition("fly").when("fly");
  return ctrl;
}

pf::Object* wormTemplate(pf::World& w) {
  pf::Object* root = w.createTemplate("Caterpillar");
  root->transform().setPosition({-5.2f, kGround, 0});
  pf::Object* body = w.create("Body", &root->transform());
  auto* worm = root->add<LearningGameWorm>();
  worm->anim = root->add<pf::Animator>(wormMoves());
  kit::WorldSprite wings = kit::worldSprite(
      w, "Wings", desc("number_wings", {-2.5f, 1.6f, 0}, 1.2f, 1, "Character"),
      &body->transform());
  wings.object->setActive(false);
  // The head faces right, where the fruits come from.
  kit::worldSprite(w, "Head", desc("number_caterpillar_head", {0.1f, 0.8f, 0}, 0.7f, 40, "Character"), &body->transform())
      .renderer->flipX = true;
  pf::Object* mouth = w.create("Mouth", &body->transform());
  mouth->transform().setLocalPosition({0.6f, 0.6f, 0});
  worm->head = mouth;
  for (int k = 1; k <= LearningGameController::kSegments; ++k) {
    int order = 30 - 2 * k;
    kit::WorldSprite seg = kit::worldSprite(
        w, "Segment" + std::to_string(k),
        desc("number_segment", {-kSegmentStep * static_cast<float>(k), 0.5f, 0}, 0.4f, order, "Character"),
        &body->transform());
    // Children: two legs, then the segment's number (shown once it has been said).
    for (float side : {-0.8f, 0.8f})
      kit::worldSprite(w, "Leg", desc("number_leg", {side, -1.25f, 0}, 0.5f, order - 1, "Character"),
                       &seg.object->transform());
    kit::WorldSprite n = kit::worldSprite(
        w, "Number", desc("numeral_" + std::to_string(k), {}, 0.75f, order + 1, "Character"),
        &seg.object->transform());
    n.object->setActive(false);
    seg.object->setActive(false);
    worm->allBodyPart.emplace_back(seg.object);
  }
  return root;
}

pf::Object* logTemplate(pf::World& w) {
  pf::Object* log = w.createTemplate("WoodLog");
  log->transform().setPosition({-4.8f, 8, 0});
  kit::worldSprite(w, "Wood", desc("number_log", {0, 0.9f, 0}, 1.3f, 10, "Foreground"),
                   &log->transform());
  return log;
}

// A travelling item: the root has the renderer, the box and the item's own sound; child 0 is the
// pop of a fruit (hidden) or the obstacle's picture with its "tap" reaction; then the glow.
pf::Object* itemTemplate(pf::World& w, const std::string& name, ItemType type, const std::string& picture, float y,
                         const std::string& soundName) {
  pf::Object* item = w.createTemplate(name);
  item->transform().setPosition({kEnterX, y, 0});
  bool fruit = type == ItemType::fruits;
  kit::WorldSprite self = kit::addSprite(
      *item, desc(fruit ? picture : "", {kEnterX, y, 0}, fruit ? 0.5f : 1.f, 10, "fruit"));
  auto* box = item->add<pf::BoxCollider2D>();
  box->setSize(fruit ? pf::Vec2{2.4f, 2.4f} : pf::Vec2{1.3f, 1.2f});
  item->add<pf::AudioSource>(kit::clip(soundName));
  auto* tap = item->add<LearningGameTapOnObject>();
  tap->itemType = type;
  if (fruit) {
    kit::WorldSprite pop = kit::worldSprite(
        w, "Pop", desc("sparkles", {}, 1.1f, 11, "fruit"), &item->transform());
    pop.object->setActive(false);
  } else {
    auto ctrl = std::make_shared<pf::AnimatorController>();
    ctrl->addParameter("tap", pf::ParamType::Trigger);
    auto still = std::make_shared<pf::AnimationClip>("still", false);
    still->key("", pf::AnimProperty::Scale, 0, {0.5f, 0.5f, 1});
    auto away = std::make_shared<pf::AnimationClip>("tap", false);
    if (type == ItemType::hole) {  // closes up
      away->key("", pf::AnimProperty::Scale, 0, {0.5f, 0.5f, 1})
          .key("", pf::AnimProperty::Scale, 0.2f, {0.6f, 0.4f, 1})
          .key("", pf::AnimProperty::Scale, 0.8f, {0, 0, 1});
    } else {  // hops up and away, getting smaller
      float dx = type == ItemType::ladybug ? -1.5f : 1.5f;
      away->key("", pf::AnimProperty::LocalPosition, 0, {0, 0, 0})
          .key("", pf::AnimProperty::LocalPosition, 0.3f, {dx * 0.2f, 0.8f, 0})
          .key("", pf::AnimProperty::LocalPosition, 1.2f, {dx, 4.5f, 0})
          .key("", pf::AnimProperty::Scale, 0, {0.5f, 0.5f, 1})
          .key("", pf::AnimProperty::Scale, 0.3f, {0.6f, 0.6f, 1})
          .key("", pf::AnimProperty::Scale, 1.2f, {0, 0, 1})
          .key("", pf::AnimProperty::Rotation, 0, {0, 0, 0})
          .key("", pf::AnimProperty::Rotation, 1.2f, {0, 0, dx * 20});
    }
    ctrl->addState("still", still);
    ctrl->addState("tap", away);
    ctrl->addTransition("still", "tap").when("tap");
    kit::worldSprite(w, "Picture", desc(picture, {}, 0.5f, 10, "fruit", ctrl),
                     &item->transform());
  }
  kit::WorldSprite glow = kit::worldSprite(
      w, "Glow", desc("number_glow", {}, fruit ? 1.6f : 0.8f, 9, "fruit"), &item->transform());
  tap->glow = glow.object;
  (void)self;
  return item;
}

// Three wide strips of hills and meadow side by side, wrapped round as they scroll.
Parallax* scrollingHills(pf::World& w) {
  pf::Object* strip = w.create("ScrollingBackground");
  auto* parallax = strip->add<Parallax>();
  parallax->speed = {1.2f, 0};
  parallax->isLooping = true;
  for (int i = 0; i < 3; ++i)
    kit::worldSprite(w, "Hills" + std::to_string(i),
                     desc("number_hills", {-9 + 18 * static_cast<float>(i), kGround, 0}, 1, -50 + i, "Background"),
                     &strip->transform());
  return parallax;
}

}  // namespace

void buildLearningGame(pf::World& w) {
  kit::mainCamera(w, {0.62f, 0.85f, 0.98f, 1});
  kit::eventSystem(w);
  kit::background(w, "number_background_sky", -100)->setSortingLayerName("Background");

  pf::Object* gameObj = w.create("LearningGame");
  auto* game = gameObj->add<LearningGameController>();
  for (int i = 0; i < 3; ++i) gameObj->add<pf::AudioSource>();
  game->bg = scrollingHills(w);
  game->worm = wormTemplate(w);
  game->woodLog = logTemplate(w);
  for (const char* fruit : {"apple", "banana", "strawberry", "grapes", "orange", "cherries"})
    game->fruitsPrefab.emplace_back(
        itemTemplate(w, std::string("Fruit_") + fruit, ItemType::fruits, std::string("fruit_") + fruit, -1.5f, "fx_pop"));
  game->obstracalPrefab = {
      itemTemplate(w, "Bird", ItemType::bird, "animal_bird", 1.6f, "bird"),
      itemTemplate(w, "Ladybug", ItemType::ladybug, "animal_ladybird", -2.0f, "fx_pop"),
      itemTemplate(w, "Bee", ItemType::bee, "animal_honeybee", 0.6f, "honeybee"),
      itemTemplate(w, "Hole", ItemType::hole, "number_hole", -2.3f, "fx_slide"),
  };
  game->wormsColor = {{124, 204, 74, 255}, {255, 170, 51, 255}, {92, 170, 255, 255},
                      {240, 98, 146, 255}, {170, 120, 230, 255}, {255, 214, 64, 255}};
  game->numberAudio = numberVoices(LearningGameController::kSegments);
  // A tap on the fruits' way in.
  game->handDrag = hintHand(w, {5.4f, -2.4f, 0}, {4.8f, -1.5f, 0});

  shell::addInGameNavigation(w);
}

}  // namespace number
