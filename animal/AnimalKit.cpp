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
  return at;
}

void addSpriteOrder(pf::Object& o, int by) {
  for (auto* r : o.getAllInChildren<pf::SpriteRenderer>(true)) r->setSortingOrder(r->sortingOrder() + by);
}

pf::Object* sparkleTemplate(pf::World& w, const std::string& name, const Sparkle& s) {
  pf::Object* t = w.createTemplate(name);
  auto* ps = t->add<pf::ParticleSystem>();
  ps->sprite = pf::sprites::load("star_small");
  ps->looping = false;
  ps->duration = s.lifetime;
  ps->rateOverTime = 0;
  ps->bursts = {{0, s.count}};
  ps->shapeAngle = 180;
  ps->shapeRadius = s.radius;
  ps->startSpeed = {s.speed / 2, s.speed};
  ps->startLifetime = {s.lifetime / 2, s.lifetime};
  ps->startSize = {0.2f, 0.4f};
  ps->fadeOut = true;
  ps->stopAction = pf::ParticleStopAction::Destroy;
  ps->setSortingOrder(s.order);
  return t;
}

}  // namespace animal
