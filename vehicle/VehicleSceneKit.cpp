/*
 * Builds reusable scene pieces: two are templates to instantiate, one an animator controller, one
 * a backdrop tied to a camera. Motion is written as looping key clips that end on their starting
 * values, so repeats don't jump. Clip paths name the animated child, and an empty path means the
 * object carrying the animator.
 */
#include "vehicle/VehicleSceneKit.h"

#include "platform/render/camera.h"
#include "platform/render/particles.h"

namespace vehicle::scene {

pf::Object* handTemplate(pf::World& w, const std::string& name, pf::Vec3 travel, float scale) {
  pf::Object* root = w.createTemplate(name);
  // The clip keys below find this child by the name Finger, so the two must change together.
  kit::WorldSprite finger = kit::worldSprite(w, "Finger", kit::spriteSpec("hint_hand", {}, scale, 60), &root->transform());
  finger.object->transform().setLocalEulerAngles({0, 0, 180});
  auto clip = std::make_shared<pf::AnimationClip>("point", true);
  const pf::Vec3 s{scale, scale, 1}, pressed{scale * 0.85f, scale * 0.85f, 1};
  // One cycle takes 2 s: glide until 0.8, rest at the far end until 1.6 with the press at its
  // deepest at 1.1, then back to the start.
  clip->key("Finger", pf::AnimProperty::LocalPosition, 0, {})
      .key("Finger", pf::AnimProperty::LocalPosition, 0.8f, travel)
      .key("Finger", pf::AnimProperty::LocalPosition, 1.6f, travel)
      .key("Finger", pf::AnimProperty::LocalPosition, 2.0f, {})
      .key("Finger", pf::AnimProperty::Scale, 0, s)
      .key("Finger", pf::AnimProperty::Scale, 0.9f, s)
      .key("Finger", pf::AnimProperty::Scale, 1.1f, pressed)
      .key("Finger", pf::AnimProperty::Scale, 1.3f, s)
      .key("Finger", pf::AnimProperty::Scale, 2.0f, s);
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addState("point", clip);
  root->add<pf::Animator>(ctrl);
  return root;
}

void cameraBackdrop(pf::World& w, pf::Camera& camera, const std::string& picture) {
  pf::SpriteRenderer* bg = kit::background(w, picture);
  pf::Vec3 c = camera.transform().position();
  // Centred on the camera before parenting, because setParent is told to keep the world position.
  bg->transform().setPosition({c.x, c.y, 0});
  bg->transform().setParent(&camera.transform(), true);
}

std::shared_ptr<pf::AnimatorController> drivingBounce(pf::Vec3 base, float rise, float period, float tilt) {
  auto drive = std::make_shared<pf::AnimationClip>("drive", true);
  // These keys set the local position outright, so base must be where the object stands or it
  // jumps there.
  drive->key("", pf::AnimProperty::LocalPosition, 0, base)
      .key("", pf::AnimProperty::LocalPosition, period / 2, base + pf::Vec3{0, rise, 0})
      .key("", pf::AnimProperty::LocalPosition, period, base)
      .key("", pf::AnimProperty::Rotation, 0, {})
      .key("", pf::AnimProperty::Rotation, period / 2, {0, 0, tilt})
      .key("", pf::AnimProperty::Rotation, period, {});
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addState("drive", drive);
  return ctrl;
}

pf::Object* sparkles(pf::World& w, const std::string& name, const std::string& picture, int count, int order,
                     float speed) {
  pf::Object* root = w.createTemplate(name);
  kit::BurstSpec b;
  b.picture = picture;
  b.count = count;
  b.duration = 0.3f;
  b.lifetime = {0.4f, 0.7f};
  // Pieces start at between half and full speed: 1.5 to 3 for the default of 3.
  b.speed = {speed / 2, speed};
  b.size = {0.25f, 0.45f};
  // An instance removes itself when its burst ends, so callers needn't destroy it.
  b.stop = pf::ParticleStopAction::Destroy;
  b.order = order;
  kit::addBurst(*root, b);
  return root;
}

}  // namespace vehicle::scene
