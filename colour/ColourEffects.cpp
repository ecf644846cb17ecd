/*
 * Turns a BurstLook into a one-shot particle template. The look's single speed, size and lifetime
 * become ranges, so the pieces of one burst differ.
 */
#include "colour/ColourEffects.h"

#include "platform/core/world.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"

namespace colour {

pf::Object* burstTemplate(pf::World& w, const std::string& name, const BurstLook& look) {
  pf::Object* t = w.createTemplate(name);
  auto* ps = t->add<pf::ParticleSystem>();
  ps->sprite = pf::sprites::load(look.picture);
  ps->looping = false;
  ps->duration = look.lifetime;
  // With no steady rate, the burst at time 0 makes all the pieces.
  ps->rateOverTime = 0;
  ps->bursts = {{0, look.count}};
  ps->shapeAngle = 180;
  // The default look gives speeds of 1.5 to 3, lifetimes of 0.48 to 0.8 s and sizes of 0.21 to
  // 0.35.
  ps->startSpeed = {look.speed * 0.5f, look.speed};
  ps->startLifetime = {look.lifetime * 0.6f, look.lifetime};
  ps->startSize = {look.size * 0.6f, look.size};
  ps->startRotation = {0, 360};
  if (look.a == look.b)
    ps->startColor = pf::ColorRange(look.a);
  else
    ps->startColor = pf::ColorRange(look.a, look.b);
  ps->fadeOut = true;
  ps->stopAction = pf::ParticleStopAction::Destroy;
  ps->setSortingOrder(look.order);
  return t;
}

}  // namespace colour
