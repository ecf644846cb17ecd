/*
 * Builds the animals and the hint hands in code. In both, an outer object holds the place in the
 * scene and a child named Look holds the picture and its motion. The kind is pasted into the
 * object's and the picture's names, so its spelling selects the picture.
 */
#include "animal/SpeakingAnimals.h"

#include "platform/core/world.h"
#include "platform/render/renderer.h"
#include "shell/Characters.h"
#include "shell/Movers.h"
#include "shell/SceneKit.h"

namespace animal {

// Built at the first call and shared from then on, so an index into the list keeps its meaning for
// the whole run.
const std::vector<std::string>& speakingAnimals() {
  static const std::vector<std::string> kinds{"cat",  "dog",   "cow",   "pig",      "sheep",  "hen", "duck",
                                              "horse", "lion", "tiger", "elephant", "monkey", "owl", "frog"};
  return kinds;
}

pf::Object* speakingAnimal(pf::World& w, const std::string& kind, pf::Vec3 position, pf::Vec3 feet, float height,
                           int order) {
  pf::Object* root = w.createTemplate("Animal_" + kind);
  root->transform().setPosition(position);
  kit::Character c = kit::character(w, "Look", "animal_" + kind, feet, height,
                                    {{"idle", kit::Move::IdleBob}, {"play", kit::Move::HappyJump, "idle"}},
                                    &root->transform());
  if (auto* r = c.body->get<pf::SpriteRenderer>()) r->setSortingOrder(order);
  return root;
}

pf::Object* hintHand(pf::World& w, const std::string& name, pf::Vec3 position, pf::Vec3 tip, int order) {
  pf::Object* hand = w.create(name);
  hand->transform().setPosition(position);
  kit::WorldSprite look =
      kit::worldSprite(w, "Look", kit::spriteSpec("care_hand", tip, 0.8f, order), &hand->transform());
  auto* bob = look.object->add<HandDrag>();
  // The swing starts 0.35 below the tip: for a tip at y = 1 it runs between 0.65 and 1.
  bob->startPos = tip + pf::Vec3{0, -0.35f, 0};
  bob->endPos = tip;
  bob->animationTime = 0.5f;
  hand->setActive(false);
  return hand;
}

}  // namespace animal
