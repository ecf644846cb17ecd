/*
 * Builds scene pieces the music scenes share: a sprite description, a hint hand and two templates.
 * The hand and the creature send their picture through look() and let the kit make the world
 * sprite, while the spark burst fills a burst description of its own. tapHand returns an object
 * made directly in the world and switched off; creature and sparkBurst return templates.
 */
#include "music/MusicSceneKit.h"

#include <memory>

#include "platform/anim/animator.h"
#include "platform/render/particles.h"
#include "shell/Characters.h"

namespace music::parts {

kit::SpriteSpec look(const std::string& picture, pf::Vec3 position, float scale, int order, kit::Collider collider,
                     const std::string& layer) {
  kit::SpriteSpec s;
  s.picture = picture;
  s.position = position;
  s.scale = scale;
  s.order = order;
  s.collider = collider;
  s.sortingLayer = layer;
  return s;
}

pf::Object* tapHand(pf::World& w, const std::string& name, pf::Vec3 at, float scale, const std::string& layer) {
  kit::WorldSprite hand = kit::worldSprite(w, name, look("piano_hand", at, scale, 60, kit::Collider::None, layer));
  auto press = std::make_shared<pf::AnimationClip>("tap", true);
  // The keys hold absolute scales, so they are built from `scale`; fixed numbers would overwrite
  // the size given to look(). With 0.7 the hand shrinks to 0.56 at 0.4 s and is back at 0.7 at 0.8
  // s, so a repeat joins without a jump.
  press->key("", pf::AnimProperty::Scale, 0, {scale, scale, 1})
      .key("", pf::AnimProperty::Scale, 0.4f, {scale * 0.8f, scale * 0.8f, 1})
      .key("", pf::AnimProperty::Scale, 0.8f, {scale, scale, 1});
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addState("tap", press);
  hand.object->add<pf::Animator>(ctrl);
  hand.object->setActive(false);
  return hand.object;
}

pf::Object* creature(pf::World& w, const std::string& name, const std::string& picture, float height, int order,
                     const std::string& layer, bool flies) {
  pf::Object* root = w.createTemplate(name);
  // The sprite scale follows from the wanted height: 5.12 gives a scale of 2.
  kit::worldSprite(w, kit::kCharacterBody, look(picture, {}, height / 2.56f, order, kit::Collider::None, layer),
                   &root->transform());
  // "appear" names "idle" as its successor, so the two names must stay in step. `flies` changes
  // only the idle move.
  kit::animateCharacter(*root,
                        {{"appear", kit::Move::Appear, "idle"},
                         {"idle", flies ? kit::Move::FlyFlutter : kit::Move::IdleBob}},
                        height);
  return root;
}

pf::Object* sparkBurst(pf::World& w, const std::string& name, const std::string& picture, int count, float speed,
                       float size, int order) {
  pf::Object* t = w.createTemplate(name);
  kit::BurstSpec b;
  b.picture = picture;
  b.count = count;
  b.duration = 0.5f;
  b.lifetime = {0.3f, 0.5f};
  // The arguments are upper bounds: speed 4 gives 2 to 4, and size 0.5 gives 0.2 to 0.5.
  b.speed = {speed / 2, speed};
  b.size = {size * 0.4f, size};
  b.colour = pf::ColorRange({1, 0.95f, 0.4f, 1}, {1, 1, 1, 1});
  b.stop = pf::ParticleStopAction::Destroy;
  b.order = order;
  kit::addBurst(*t, b);
  return t;
}

}  // namespace music::parts
