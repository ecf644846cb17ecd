// Scene data of animal bubble pop: twelve animals (outline, head bubble, finished animal), eight
// places in two rows above the advert band, the pop effect, the sparkle and the hint hand.
#include <string>
#include <vector>

#include "animal/AnimalBubblePop.h"
#include "animal/AnimalKit.h"
#include "animal/AnimalScenes.h"
#include "platform/anim/tween.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace animal {

namespace {

constexpr float kAnimalScale = 0.75f;  // a 300 px picture: 2.25 units tall
// Half of 2.25 below the centre, which is the picture's lower edge.
constexpr float kFeet = -1.125f;

// The pop effect: a ring that grows, fades and removes itself.
class BubbleBlust : public pf::Behaviour<BubbleBlust> {
 public:
  bool wantsFrameCalls() const override { return false; }
  void start() override {
    pf::tween::scale(transform(), 1.6f, 0.3f);
    // The 0.35 s delay outlasts the 0.3 s growth, so the tween is over before its object goes.
    object().world().destroy(&object(), 0.35f);
  }
};

// Stacks three copies of one picture: a faint ghost at order 5, a black shadow at 10 and the
// coloured fill at 20. AnimalBubblePopShape hides the shadow on enable, so an untouched outline
// shows just the ghost.
pf::Object* outline(pf::World& w, const std::string& kind, int id) {
  pf::Object* root = w.createTemplate("Outline_" + kind);
  auto* shape = root->add<AnimalBubblePopShape>();
  shape->id = id;
  const std::string pic = "care_patient_" + kind;
  kit::WorldSprite shadow = kit::worldSprite(w, "Shadow", kit::spriteSpec(pic, {}, kAnimalScale, 10), &root->transform());
  shadow.renderer->color = pf::Color{0, 0, 0, 1};
  shape->shadow = shadow.renderer ? &shadow.renderer->object() : nullptr;
  kit::WorldSprite ghost = kit::worldSprite(w, "Ghost", kit::spriteSpec(pic, {}, kAnimalScale, 5), &root->transform());
  ghost.renderer->color = pf::Color{0.2f, 0.2f, 0.3f, 0.25f};
  // Parented to the shadow, so the fill is switched on and off with it and cannot show before the
  // first pop.
  kit::WorldSprite fill = kit::worldSprite(w, "Fill", kit::spriteSpec(pic, {}, kAnimalScale, 20), &shadow.renderer->object().transform());
  fill.renderer->maskInteraction = pf::SpriteMaskInteraction::VisibleInsideMask;
  // The mask grows up from the feet; at a vertical scale of 1.6 it covers the animal.
  pf::Object* mask = w.create("Mask", &root->transform());
  mask->transform().setLocalPosition({0, kFeet, 0});
  // Zero height hides the whole fill; TapOnAnimalHeadBubble changes only y and counts up from this
  // 0.
  mask->transform().setLocalScale({1, 0, 1});
  pf::Object* box = w.create("MaskBox", &mask->transform());
  // The offset scales with the parent: at 1.6 the box centre is 1.152 above the feet, at y 0.027,
  // close to the picture's middle.
  box->transform().setLocalPosition({0, 0.72f, 0});
  box->transform().setLocalScale({1.1f, 0.56f, 1});
  auto* m = box->add<pf::SpriteMask>();
  m->sprite = pf::sprites::load("form_square_mask");
  // The custom range has to reach order 20, where the fill is drawn; the shadow at 10 and the
  // ghost at 5 lie below it.
  m->isCustomRangeActive = true;
  m->frontSortingOrder = 20;
  m->backSortingOrder = 15;
  shape->mask = mask;
  return root;
}

// The circle collider sits on the root beside AnimalBubblePopTap, so a press on the bubble reaches
// it. Orders 50 and 51 keep bubbles in front of outlines and finished animals, with the face over
// the bubble.
pf::Object* head(pf::World& w, const std::string& kind, int id) {
  pf::Object* root = w.createTemplate("Head_" + kind);
  kit::WorldSprite bubble = kit::addSprite(*root, kit::spriteSpec("form_circle_mask", {}, 0.7f, 50, kit::Collider::Circle));
  bubble.renderer->color = pf::Color{0.75f, 0.92f, 1, 0.6f};
  kit::worldSprite(w, "Face", kit::spriteSpec("care_patient_" + kind, {}, 0.5f, 51), &root->transform());
  root->add<AnimalBubblePopTap>()->id = id;
  return root;
}

pf::Object* finished(pf::World& w, const std::string& kind, int id, bool right) {
  pf::Object* root = w.createTemplate("Animal_" + kind);
  kit::addSprite(*root, kit::spriteSpec("care_patient_" + kind, {}, kAnimalScale, 30, kit::Collider::Box));
  auto* a = root->add<AnimalBubblePopAnimation>();
  a->animationId = id;
  // Has to follow addSprite, which puts the box collider on the root.
  a->coll = root->get<pf::Collider2D>();
  a->animalSound = kit::clip("care_name_" + kind);
  if (right) root->tag = "right";
  return root;
}


}  // namespace

void buildAnimalBubblePop(pf::World& w) {
  kit::mainCamera(w, {0.82f, 0.93f, 1, 1});
  kit::eventSystem(w);
  kit::background(w, "bubblepop_sky");

  pf::Object* game = w.create("AnimalBubblePopManager");
  auto* m = game->add<AnimalBubblePopManager>();
  const std::vector<std::string> kinds{"tiger", "cow", "dog", "lion", "elephant", "hen",
                                       "deer", "sheep", "raccoon", "cat", "pig", "panda"};
  // One index gives the id of the finished animal, the outline and the head, and puts them in the
  // same slot of the three lists; Shuffle relies on that. Even indexes, such as tiger 0 and dog 2,
  // get the "right" tag.
  for (size_t i = 0; i < kinds.size(); ++i) {
    const int id = static_cast<int>(i);
    m->shapes.push_back(finished(w, kinds[i], id, i % 2 == 0));
    m->shapesShadow.push_back(outline(w, kinds[i], id));
    m->animalHead.push_back(head(w, kinds[i], id));
  }
  // Two rows of four, under the navigation and above the advert band.
  for (float y : {1.6f, -1.6f})
    for (float x : {-5.4f, -1.8f, 1.8f, 5.4f}) m->shapePosition.push_back({x, y, 0});
  m->step = 3;
  pf::Object* blust = w.createTemplate("Blust");
  kit::addSprite(*blust, kit::spriteSpec("form_circle_outline", {}, 0.6f, 60));
  blust->add<BubbleBlust>();
  m->blust = blust;
  m->particle = sparkleTemplate(w, "BubbleSparkle", {30, 0, 4, 1, 400});
  m->completeAudio = kit::clip("care_sparkle");
  pf::Object* hand = w.createTemplate("BubbleHand");
  kit::addSprite(*hand, kit::spriteSpec("care_hand", {0.3f, -0.6f, 0}, 0.8f, 100));
  m->tutorialHand = hand;

  shell::addInGameNavigation(w);
}

}  // namespace animal
