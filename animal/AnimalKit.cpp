/*
 * Shared helpers that place an object under the pointer, shift sprite orders across a hierarchy
 * and build a self-destroying particle burst.
 */
#include "animal/AnimalKit.h"

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "shell/SceneKit.h"

namespace animal {

pf::Vec3 followPointer(pf::Transform& t, pf::Vec3 offset) {
  const pf::Vec3 at = kit::pointerWorld();
  pf::Vec3 p = at + offset;
  p.z = 0;
  t.setPosition(p);
  // The returned point leaves out the offset and the flattened z, so it can differ from where the
  // object lands.
  return at;
}

void addSpriteOrder(pf::Object& o, int by) {
  for (auto* r : o.getAllInChildren<pf::SpriteRenderer>(true)) r->setSortingOrder(r->sortingOrder() + by);
}

pf::Object* sparkleTemplate(pf::World& w, const std::string& name, const Sparkle& s) {
  pf::Object* t = w.createTemplate(name);
  kit::BurstSpec b;
  b.picture = "star_small";
  b.count = s.count;
  b.duration = s.lifetime;
  b.radius = s.radius;
  // The default speed of 3 spreads the stars between 1.5 and 3.
  b.speed = {s.speed / 2, s.speed};
  b.lifetime = {s.lifetime / 2, s.lifetime};
  b.size = {0.2f, 0.4f};
  b.stop = pf::ParticleStopAction::Destroy;
  b.order = s.order;
  kit::addBurst(*t, b);
  return t;
}

}  // namespace animal
