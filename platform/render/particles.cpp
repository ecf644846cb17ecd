/*
 * Simulates and draws sprite particles. Each update first ages and moves the living ones and
 * removes the dead, then emits new ones by rate and by burst, and finally ends the system once it
 * is stopping and empty. Playing and stopping are separate flags: while both are set, nothing new
 * is emitted by the cycle but living particles run out their time.
 */
#include "platform/render/particles.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace pf {

namespace {
// The pointer is never read; its type alone picks the overload, as an empty curve has no value to
// pass.
Color unchanged(Color*) { return Color::white(); }
float unchanged(float*) { return 1; }
Color mix(const Color& a, const Color& b, float u) { return Color::lerp(a, b, u); }
float mix(float a, float b, float u) { return a + (b - a) * u; }
}  // namespace

template <class T>
KeyedCurve<T>::KeyedCurve(std::initializer_list<Key> k) : keys(k) {
  // Stable, so keys with equal times keep their given order and form a step: the curve arrives at
  // the first one's value and leaves from the last one's.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

template <class T>
T KeyedCurve<T>::evaluate(float t) const {
  if (keys.empty()) return unchanged(static_cast<T*>(nullptr));
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The two checks above leave t strictly between the end keys, so both `it` and the key before it
  // exist. With keys (0, 1) and (1, 0), t = 0.25 gives 0.75.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
  const Key& b = *it;
  const Key& a = *(it - 1);
  const float span = b.time - a.time;
  return span > 0 ? mix(a.value, b.value, (t - a.time) / span) : b.value;
}

// The member bodies live in this file, so a curve of another type needs its own instantiation
// here.
template struct KeyedCurve<Color>;
template struct KeyedCurve<float>;

Color ColorRange::pick(Random& rnd) const {
  if (fromGradient) return gradient.evaluate(rnd.value());
  if (twoColors) return Color::lerp(a, b, rnd.value());
  return a;
}

void ParticleSystem::onEnable() {
  Renderer::onEnable();
  if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
  // Cleared directly and not through stop(true), which would reach finish() and run the stop
  // action.
  rt_.particles.clear();
  rt_.playing = rt_.stopping = false;
  Renderer::onDisable();
}

void ParticleSystem::play() {
  // No effect while emitting. During a stop that is still running out, it starts a new cycle and
  // keeps the living particles.
  if (rt_.playing && !rt_.stopping) return;
  rt_.playing = true;
  rt_.stopping = false;
  rt_.cycleTime = 0;
  rt_.emitAccum = 0;
  // Leaves the bursts to the next update, so those set after play() but before it still count.
  rt_.newCycle = true;
}

void ParticleSystem::beginCycle() {
  rt_.newCycle = false;
  rt_.nextBurst = 0;
  // Works on a sorted copy because update() walks it with an index that only moves forward. Edits
  // to `bursts` during a cycle wait for the next one.
  rt_.bursts = bursts;
  std::stable_sort(rt_.bursts.begin(), rt_.bursts.end(),
                   [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
}

void ParticleSystem::stop(bool clearAll) {
  if (clearAll) rt_.particles.clear();
  if (!rt_.playing) return;
  rt_.stopping = true;
  // With particles still alive, update() calls finish() after the last one dies.
  if (rt_.particles.empty()) finish();
}

void ParticleSystem::emit(int n) {
  for (int i = 0; i < n; ++i) emitOne();
}

void ParticleSystem::emitOne() {
  // Rate, bursts and emit() all pass through this cap; particles beyond it are dropped, not
  // postponed.
  if (static_cast<int>(rt_.particles.size()) >= maxParticles) return;
  Random& rnd = Engine::current().random();
  Particle p;
  Vec2 disc = shapeRadius > 0 ? rnd.insideUnitCircle() * shapeRadius : Vec2{};
  float angle = rnd.range(-shapeAngle, shapeAngle);
  Vec3 dir = Quat::euler(0, 0, angle) * Vec3::up();
  float speed = rnd.range(startSpeed.min, startSpeed.max);
  // In world space, position and velocity are fixed at birth, so moving the object later leaves
  // its particles behind. Otherwise they stay local and are transformed when drawn.
  if (simulateInWorldSpace) {
    p.pos = transform().transformPoint(Vec3{disc.x, disc.y, 0});
    p.vel = transform().transformDirection(dir) * speed;
  } else {
    p.pos = Vec3{disc.x, disc.y, 0};
    p.vel = dir * speed;
  }
  // The lower limit keeps the division by life in age() and draw() valid.
  p.life = std::max(1e-3f, rnd.range(startLifetime.min, startLifetime.max));
  p.startSize = rnd.range(startSize.min, startSize.max);
  p.rotation = rnd.range(startRotation.min, startRotation.max);
  p.startColor = startColor.pick(rnd);
  p.age = 0;
  // Sets the current colour and size now, since a particle born in update() is drawn before it is
  // first aged there.
  age(p);
  rt_.particles.push_back(p);
}

void ParticleSystem::age(Particle& p) const {
  const float t = math::clamp01(p.age / p.life);
  p.color = colorOverLifetime.empty() ? p.startColor : p.startColor * colorOverLifetime.evaluate(t);
  p.size = p.startSize * sizeOverLifetime.evaluate(t);
}

void ParticleSystem::update() {
  if (!rt_.playing && rt_.particles.empty()) return;
  float dt = Engine::current().clock().deltaTime();
  Vec3 g{0, -9.81f * gravityModifier, 0};
  for (Particle& p : rt_.particles) {
    p.age += dt;
    p.vel += g * dt;
    p.pos += p.vel * dt;
    age(p);
  }
  std::erase_if(rt_.particles, [](const Particle& p) { return p.age >= p.life; });
  if (rt_.playing && !rt_.stopping) {
    if (rt_.newCycle) beginCycle();
    rt_.cycleTime += dt;
    // Carries fractions of a particle between frames. At 10 per second and 0.016 s a frame, 0.16
    // is added each time; the seventh frame reaches 1.12, emits one and keeps 0.12.
    rt_.emitAccum += rateOverTime * dt;
    int n = static_cast<int>(rt_.emitAccum);
    rt_.emitAccum -= static_cast<float>(n);
    emit(n);
    // A long frame may pass several bursts, and all that are due fire in order.
    while (rt_.nextBurst < rt_.bursts.size() && rt_.bursts[rt_.nextBurst].time <= rt_.cycleTime)
      emit(rt_.bursts[rt_.nextBurst++].count);
    if (rt_.cycleTime >= duration) {
      if (looping && duration > 0) {
        // Keeps the overshoot so that cycles do not drift: 5.02 with a duration of 5 continues at
        // 0.02. A duration of 0 never loops.
        rt_.cycleTime -= duration;
        rt_.newCycle = true;
      } else {
        rt_.stopping = true;
      }
    }
  }
  if (rt_.stopping && rt_.particles.empty()) finish();
}

void ParticleSystem::finish() {
  // The flags are reset before the stop action, so the system no longer counts as playing when its
  // object is destroyed or disabled.
  rt_.playing = false;
  rt_.stopping = false;
  if (stopAction == ParticleStopAction::Destroy) object().world().destroy(&object());
  else if (stopAction == ParticleStopAction::Disable) object().setActive(false);
}

Bounds ParticleSystem::bounds() const {
  if (rt_.particles.empty()) return {transform().position(), {}};
  const Mat4& m = transform().localToWorld();
  auto at = [&](const Particle& p) { return simulateInWorldSpace ? p.pos : m.transformPoint(p.pos); };
  Bounds b{at(rt_.particles.front()), {}};
  // Pads by the largest full size, not half: a square turned by 45 degrees reaches about 0.71 of
  // its size from the centre.
  float pad = 0;
  for (const Particle& p : rt_.particles) {
    b.encapsulate(at(p));
    pad = std::max(pad, p.size);
  }
  b.extents += Vec3{pad, pad, 0};
  return b;
}

void ParticleSystem::draw(Batch& batch, const Camera&) {
  const Mat4& m = transform().localToWorld();
  Texture* tex = sprite ? sprite->texture().get() : nullptr;
  Vec2 uv0 = sprite ? sprite->uvMin() : Vec2{0, 0}, uv1 = sprite ? sprite->uvMax() : Vec2{1, 1};
  for (const Particle& p : rt_.particles) {
    Vec3 c = simulateInWorldSpace ? p.pos : m.transformPoint(p.pos);
    Color col = p.color;
    // Applies on top of any alpha change from colorOverLifetime.
    if (fadeOut) col.a *= 1.f - math::clamp01(p.age / p.life);
    Color32 c32(col);
    float h = p.size / 2;
    float rad = p.rotation * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    // Turns the corner by the particle's own rotation only. In local space the object's transform
    // moves the centre but neither turns nor scales the square.
    auto corner = [&](float x, float y) { return Vec3{c.x + x * cs - y * sn, c.y + x * sn + y * cs, c.z}; };
    DrawVertex v[4] = {{corner(-h, -h), {uv0.x, uv0.y}, c32},
                       {corner(-h, h), {uv0.x, uv1.y}, c32},
                       {corner(h, h), {uv1.x, uv1.y}, c32},
                       {corner(h, -h), {uv1.x, uv0.y}, c32}};
    batch.quad(tex, v);
  }
}

}  // namespace pf
