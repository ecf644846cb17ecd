/*
 * Builds the sprites, particle bursts and animations that the shape scenes are made of, on top of
 * the kit's own builders. Sprites go through piece(), which fills a kit spec, while clip() keys
 * one property over time and states() binds such clips to an object. The hint hand puts a looping
 * clip on a kit sprite of its own.
 */
#include "shape/ShapeSceneKit.h"

#include <algorithm>

#include "platform/render/particles.h"
#include "shell/AnimationBehaviours.h"

namespace shape::scene {

// Built on the first call and kept for the whole run, so the reference stays valid. The position
// is the id: 0 is circle, 9 is triangle.
const std::vector<std::string>& shapeNames() {
  static const std::vector<std::string> names{"circle", "diamond",   "heart",  "hexagon", "oval",
                                              "pentagon", "rectangle", "square", "star",    "triangle"};
  return names;
}

pf::SpriteRenderer* sprite(pf::World& w, const std::string& name, pf::Transform* parent, const std::string& picture,
                           int order, pf::Vec3 pos, float scale, const std::string& sortingLayer) {
  pf::SpriteRenderer* r = piece(w, name, parent, picture, order, pos, scale, kit::Collider::None).renderer;
  if (r && !sortingLayer.empty()) r->setSortingLayerName(sortingLayer);
  return r;
}

kit::WorldSprite piece(pf::World& w, const std::string& name, pf::Transform* parent, const std::string& picture,
                       int order, pf::Vec3 pos, float scale, kit::Collider collider) {
  kit::SpriteSpec desc;
  desc.picture = picture;
  desc.position = pos;
  desc.scale = scale;
  desc.order = order;
  desc.collider = collider;
  return kit::worldSprite(w, name, desc, parent);
}

std::shared_ptr<pf::AnimationClip> clip(const std::string& name, bool loop, const std::string& path, pf::AnimProperty p,
                                        const std::vector<std::pair<float, pf::Vec3>>& poses) {
  auto c = std::make_shared<pf::AnimationClip>(name, loop);
  for (const auto& [t, v] : poses) c->key(path, p, t, v);
  return c;
}

pf::Animator* states(pf::Object& o, const std::vector<std::shared_ptr<pf::AnimationClip>>& clips) {
  auto ctrl = std::make_shared<pf::AnimatorController>();
  for (const auto& c : clips) ctrl->addState(c->name, c);
  // The first state gets no exit, even when it does not loop, since it is where the others return.
  // An empty list skips the loop, so clips[0] is not touched.
  for (size_t i = 1; i < clips.size(); ++i)
    if (!clips[i]->loop) ctrl->addTransition(clips[i]->name, clips[0]->name).exitAt(1);
  return o.add<pf::Animator>(ctrl);
}

std::shared_ptr<pf::Sprite> sized(const std::string& picture, float units) {
  auto tex = pf::sprites::loadTexture(picture);
  if (!tex || units <= 0) return pf::sprites::load(picture);
  // Pixels per unit follow the longer side: 512 by 256 at 2 units gives 256, so the sprite
  // measures 2 by 1.
  const float side = static_cast<float>(std::max(tex->width(), tex->height()));
  return pf::Sprite::create(tex, side / units);
}

pf::Object* burst(pf::World& w, const std::string& name, const std::string& picture, int count, int order,
                  float size) {
  pf::Object* t = w.createTemplate(name);
  addBurst(*t, picture, count, order, size);
  return t;
}

void addBurst(pf::Object& t, const std::string& picture, int count, int order, float size) {
  kit::BurstSpec b;
  b.picture = picture;
  b.count = count;
  b.speed = {2, 5};
  b.lifetime = {0.6f, 1.2f};
  b.size = {size * 0.6f, size * 1.3f};
  b.order = order;
  kit::addBurst(t, b);
  // Longer than the longest lifetime above, 1.2, so the particles are gone before the object is.
  t.add<DestroyParticle>()->destroyTime = 1.5f;
}

pf::Object* hintHand(pf::World& w, const std::string& name, pf::Vec3 pos, bool tapping) {
  kit::SpriteSpec desc;
  desc.picture = "hint_hand";
  desc.position = pos;
  desc.scale = 0.8f;
  desc.order = 900;
  desc.sortingLayer = "UI";
  pf::Object* hand = kit::worldSprite(w, name, desc).object;
  // The keys are absolute scales, so they start and end at desc.scale to keep the loop free of
  // jumps.
  if (tapping)
    states(*hand, {clip("tap", true, "", pf::AnimProperty::Scale,
                        {{0, {0.8f, 0.8f, 1}}, {0.4f, {0.65f, 0.65f, 1}}, {0.8f, {0.8f, 0.8f, 1}}})});
  hand->setActive(false);
  return hand;
}

}  // namespace shape::scene
