/*
 * Builds the small assets and objects that number scenes are put together from. The list functions
 * differ in where they start: the numeral 3 is entry 2 of numeralSprites but entry 3 of
 * digitSprites.
 */
#include "number/NumberSceneKit.h"

#include "platform/render/renderer.h"
#include "shell/Movers.h"
#include "shell/SceneKit.h"

namespace number {

std::vector<std::shared_ptr<pf::Sprite>> numeralSprites(int count) {
  std::vector<std::shared_ptr<pf::Sprite>> out;
  for (int i = 1; i <= count; ++i) out.push_back(pf::sprites::load("numeral_" + std::to_string(i)));
  return out;
}

std::vector<std::shared_ptr<pf::Sprite>> digitSprites() {
  std::vector<std::shared_ptr<pf::Sprite>> out;
  for (int d = 0; d <= 9; ++d) out.push_back(pf::sprites::load("numeral_" + std::to_string(d)));
  return out;
}

std::vector<pf::AudioClipPtr> numberVoices(int count) {
  std::vector<pf::AudioClipPtr> voices = kit::clipList("numberSound");
  // The result has exactly count entries: a longer list is cut, and a shorter one is filled up
  // with empty clips, so users must expect those.
  voices.resize(static_cast<size_t>(count));
  return voices;
}

kit::SpriteSpec desc(const std::string& picture, pf::Vec3 position, float scale, int order,
                     const std::string& sortingLayer, std::shared_ptr<const pf::AnimatorController> animator) {
  kit::SpriteSpec s;
  s.picture = picture;
  s.position = position;
  s.scale = scale;
  s.order = order;
  s.sortingLayer = sortingLayer;
  s.animator = std::move(animator);
  return s;
}

pf::Object* hintHand(pf::World& w, pf::Vec3 from, pf::Vec3 to) {
  // Order 30000 keeps the hand above a lifted vegetable in the same layer, which reaches about
  // 11000.
  kit::WorldSprite hand = kit::worldSprite(
      w, "HandDrag", desc("hint_hand", from, 0.7f, 30000, "Foreground"));
  auto* drag = hand.object->add<HandDrag>();
  drag->startPos = from;
  drag->endPos = to;
  drag->animationTime = 1.5f;
  drag->animationDelay = 0.4f;
  // It starts hidden; the game that owns it decides when to show it.
  hand.object->setActive(false);
  return hand.object;
}

}  // namespace number
