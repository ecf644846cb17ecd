/*
 * Supplies concrete tweens by overriding the protected hooks of TweenCore. ValueTween shows the
 * pattern: the constructor only stores what it is given, capture() resolves the start and end, and
 * apply() blends between them and passes the result to the setter. capture() therefore has to run
 * before apply(), or the endpoints still hold default values. The overloads of lerpValue,
 * distanceOf and plus let that one template serve float, int, Vec2, Vec3 and Color.
 */
#pragma once
// The tween kinds behind the factories in tween.h (internal to the anim library).
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/anim/tween.h"

namespace pf::detail {

class SequenceCore : public TweenCore {
 public:
  // A tween, or a callback when `tween` is null.
  struct Child {
    float start;
    // Shared ownership: the sequence keeps a child tween alive even if the caller drops its own
    // handle.
    std::shared_ptr<TweenCore> tween;
    std::function<void()> fn;
    bool fired = false;
  };
  std::vector<Child> children;  // in the order they were added
  float lastStart = 0;
  float lastLocal = 0;

  void addChild(float start, const std::shared_ptr<TweenCore>& t);
  void addCallback(float time, std::function<void()> f);
  void rewind() override;
  bool touches(const Lifetime* t) const;

 protected:
  void apply(int incLoop, float e) override;
  void loopWrapped(int newLoop) override;

 private:
  void render(float local, bool fireCallbacks);
  void rewindChildren();
};

// Returning b at u == 1 makes the end value exact. The formula alone can miss it through rounding:
// from 1e8 to 1 in float, b - a rounds to -1e8 and the sum is 0. Values of u above 1 extrapolate,
// which ValueTween uses for incremental loops.
inline float lerpValue(float a, float b, float u) { return u == 1 ? b : a + (b - a) * u; }
inline Vec2 lerpValue(Vec2 a, Vec2 b, float u) { return u == 1 ? b : a + (b - a) * u; }
inline Vec3 lerpValue(Vec3 a, Vec3 b, float u) { return u == 1 ? b : a + (b - a) * u; }
inline Color lerpValue(const Color& a, const Color& b, float u) {
  if (u == 1) return b;
  return {a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u, a.a + (b.a - a.a) * u};
}
inline int lerpValue(int a, int b, float u) {
  // Rounds to the nearest integer, halves away from zero, so 0 to 5 at u = 0.5 gives 3. A plain
  // cast would truncate and reach each step late.
  return u == 1 ? b : static_cast<int>(std::lround(static_cast<float>(a) + static_cast<float>(b - a) * u));
}

inline float distanceOf(float a, float b) { return std::fabs(b - a); }
inline float distanceOf(Vec2 a, Vec2 b) { return (b - a).length(); }
inline float distanceOf(Vec3 a, Vec3 b) { return (b - a).length(); }
inline float distanceOf(const Color& a, const Color& b) {
  float r = b.r - a.r, g = b.g - a.g, bl = b.b - a.b, al = b.a - a.a;
  return std::sqrt(r * r + g * g + bl * bl + al * al);
}
inline float distanceOf(int a, int b) { return static_cast<float>(std::abs(b - a)); }

inline Vec3 plus(Vec3 a, Vec3 b) { return a + b; }
inline Vec2 plus(Vec2 a, Vec2 b) { return a + b; }
inline float plus(float a, float b) { return a + b; }
inline int plus(int a, int b) { return a + b; }
inline Color plus(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// Any value through a getter (read at start) and a setter.
template <class T>
class ValueTween : public TweenCore {
 public:
  ValueTween(std::function<T()> get, std::function<void(T)> set, T end)
      : get_(std::move(get)), set_(std::move(set)), end_(end) {}
  // A fixed start value instead of the getter's.
  void setFrom(T from) { from_ = from; fixedFrom_ = true; }

 protected:
  void capture() override {
    if (!fixedFrom_) from_ = get_();
    // end_ stays as given and the sum goes to to_, so capturing again does not add the offset
    // twice.
    to_ = relative ? plus(from_, end_) : end_;
    // When speedBased is set, duration comes in as units per second and is replaced by seconds: 0
    // to 10 at speed 5 becomes 2. This needs to_, so it comes last. A speed of zero or less gives
    // duration 0 instead of a division by zero.
    if (speedBased) duration = duration > 0 ? distanceOf(from_, to_) / duration : 0;
  }
  void apply(int incLoop, float e) override {
    if (incLoop == 0) {
      set_(lerpValue(from_, to_, e));
    } else {
      // Each incremental loop carries on where the last one ended: from 0 to 10, incLoop 2 and e
      // 0.5 make u 2.5 and the value 25.
      set_(lerpValue(from_, to_, static_cast<float>(incLoop) + e));
    }
  }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T end_{}, from_{}, to_{};
  bool fixedFrom_ = false;
};

// Euler rotation, world or local, the short way or literally.
class RotateTween : public TweenCore {
 public:
  RotateTween(Transform& t, Vec3 end, bool local, RotateMode mode)
      : t_(&t), end_(end), local_(local), mode_(mode) {}

 protected:
  void capture() override;
  void apply(int incLoop, float e) override;

 private:
  // Not owned: the Transform has to outlive any use the tween makes of it.
  Transform* t_;
  Vec3 end_, from_, to_;
  bool local_;
  RotateMode mode_;
};

class LookAtTween : public TweenCore {
 public:
  LookAtTween(Transform& t, Vec3 point, Vec3 up) : t_(&t), point_(point), up_(up) {}

 protected:
  void capture() override;
  void apply(int incLoop, float e) override;

 private:
  Transform* t_;
  Vec3 point_, up_;
  Quat from_, to_;
};

// Punches and shakes: a list of offsets from the start value, walked over the duration.
class OffsetTween : public TweenCore {
 public:
  enum class Property { Position, Rotation, Scale };
  enum class Shape { Punch, Shake };
  OffsetTween(Transform& t, Property p, Shape s, Vec3 amount, int vibrato, float elasticityOrRandomness,
              bool fadeOut)
      : t_(&t), prop_(p), shape_(s), amount_(amount), vibrato_(vibrato), param_(elasticityOrRandomness),
        fadeOut_(fadeOut) {}

 protected:
  void capture() override;
  void apply(int incLoop, float e) override;

 private:
  Vec3 offsetAt(float e) const;
  Transform* t_;
  Property prop_;
  Shape shape_;
  Vec3 amount_;
  int vibrato_;
  float param_;
  bool fadeOut_;
  std::vector<Vec3> points_;
  Vec3 baseVec_;
  Quat baseRot_, written_;
};

class JumpTween : public TweenCore {
 public:
  // A count of 0 or below becomes 1, so the other methods can rely on count_ being at least 1.
  JumpTween(Transform& t, Vec3 end, float power, int count)
      : t_(&t), end_(end), power_(power), count_(count < 1 ? 1 : count) {}

 protected:
  void capture() override;
  void apply(int incLoop, float e) override;

 private:
  Transform* t_;
  Vec3 end_, from_, to_;
  float power_;
  int count_;
};

class PathTween : public TweenCore {
 public:
  PathTween(Transform& t, std::vector<Vec3> points, bool local, PathType type)
      : t_(&t), points_(std::move(points)), local_(local), type_(type) {}

 protected:
  void capture() override;
  void apply(int incLoop, float e) override;

 private:
  Vec3 pointOn(size_t seg, float u) const;
  Transform* t_;
  std::vector<Vec3> points_, knots_;
  bool local_;
  PathType type_;
  // Arc-length table: samples along the whole path and their distances from its start.
  std::vector<Vec3> samples_;
  std::vector<float> lengths_;
};

}  // namespace pf::detail
