#pragma once
// Sprite particles: emitted at a rate or in bursts, moving with speed and gravity, changing
// colour and size over their life.
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/core/random.h"
#include "platform/render/renderer.h"

namespace pf {

// Values along [0, 1]: straight lines between keys, the end keys held outside them. Empty, it is
// the value that changes nothing it scales (white, 1).
template <class T>
struct KeyedCurve {
  struct Key {
    float time;
    T value;
  };
  std::vector<Key> keys;  // sorted by time
  KeyedCurve() = default;
  KeyedCurve(std::initializer_list<Key> k);
  T evaluate(float t) const;
  bool empty() const { return keys.empty(); }
};
using Gradient = KeyedCurve<Color>;
using Curve = KeyedCurve<float>;
extern template struct KeyedCurve<Color>;
extern template struct KeyedCurve<float>;

// One colour, a random pick between two, or a random point along a gradient.
struct ColorRange {
  Color a = Color::white(), b = Color::white();
  bool twoColors = false;
  pf::Gradient gradient;
  bool fromGradient = false;
  ColorRange() = default;
  ColorRange(Color c) : a(c), b(c) {}
  ColorRange(Color lo, Color hi) : a(lo), b(hi), twoColors(true) {}
  ColorRange(pf::Gradient g) : gradient(std::move(g)), fromGradient(true) {}
  // Draws one colour from `rnd` (one draw, or none for a single colour).
  Color pick(Random& rnd) const;
};

struct FloatRange {
  float min = 1, max = 1;
  FloatRange() = default;
  FloatRange(float v) : min(v), max(v) {}
  FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
  float time = 0;  // seconds after the start of a cycle
  int count = 10;
};

enum class ParticleStopAction { None, Disable, Destroy };

class ParticleSystem : public Behaviour<ParticleSystem, Renderer> {
 public:
  bool wantsFrameCalls() const override { return true; }
  // Plays when enabled if playOnAwake; disabling drops the particles.
  void onEnable() override;
  void onDisable() override;
  void update() override;

  // Settings.
  float duration = 5;  // one emission cycle in seconds
  bool looping = true;
  bool playOnAwake = true;
  FloatRange startLifetime{5};
  FloatRange startSpeed{5};
  FloatRange startSize{1};
  FloatRange startRotation{0};  // degrees about z
  ColorRange startColor;
  float gravityModifier = 0;  // times 9.81 units/s^2 downward
  float rateOverTime = 10;    // particles per second
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;
  float shapeAngle = 25;   // emission cone half-angle in degrees around the object's up
  float shapeRadius = 0;   // emitted from a disc of this radius
  bool fadeOut = false;    // alpha falls to 0 over each particle's life
  // Over each particle's life (0 at birth, 1 at death): its start colour times the gradient,
  // its start size times the curve. Empty: no change.
  Gradient colorOverLifetime;
  Curve sizeOverLifetime;
  bool simulateInWorldSpace = true;
  ParticleStopAction stopAction = ParticleStopAction::None;
  std::shared_ptr<Sprite> sprite;  // null: a plain square of startSize

  void play();
  // Stops emitting; particles alive go on unless `clear`.
  void stop(bool clear = false);
  void clear() { rt_.particles.clear(); }
  // Emits n particles now.
  void emit(int n);
  bool isPlaying() const { return rt_.playing; }
  bool isEmitting() const { return rt_.playing && !rt_.stopping; }
  bool isAlive() const { return rt_.playing || !rt_.particles.empty(); }
  int particleCount() const { return static_cast<int>(rt_.particles.size()); }

  Bounds bounds() const override;
  void draw(Batch& batch, const Camera& cam) override;
  bool drawsSomething() const override { return !rt_.particles.empty(); }

  struct Particle {
    Vec3 pos, vel;
    Color color;  // now: the start colour changed over its life
    float size;   // now, likewise
    float rotation, age, life;
    Color startColor;
    float startSize;
  };
  const std::vector<Particle>& particles() const { return rt_.particles; }

 private:
  // Per-instance state: a copy of the system starts fresh.
  struct Runtime {
    std::vector<Particle> particles;
    std::vector<ParticleBurst> bursts;  // sorted by time at the start of each cycle
    bool playing = false;
    bool stopping = false;
    float cycleTime = 0;
    float emitAccum = 0;
    size_t nextBurst = 0;
    bool newCycle = false;  // bursts are taken afresh at the next update
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
  };
  void emitOne();
  void age(Particle& p) const;
  void beginCycle();
  void finish();
  Runtime rt_;
};

}  // namespace pf
