/*
 * Turns eased progress into transforms, and holds the factory functions that make tweens. The
 * kinds here read their start state in capture, when the tween starts, and work out there what
 * apply later blends between; for a speed-based tween the rotation, look, jump and path kinds also
 * replace the speed in duration with seconds. Plain values go through a getter and a setter
 * instead. The factories end in make, which binds the target, queues the core in the system and
 * returns the handle. Settings that capture reads, such as relative, must therefore be set before
 * the tween starts.
 */
#include "platform/anim/tween_kinds.h"

#include <algorithm>
#include <cmath>

namespace pf {
namespace detail {

namespace {

// u runs past 1 in incremental loops.
Vec3 eulerLerp(Vec3 a, Vec3 b, float u) { return lerpValue(a, b, u); }

// Builds three perpendicular axes with z along forward, then turns that matrix into a quaternion.
Quat lookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  Vec3 r = Vec3::cross(up, f).normalized();
  // The cross product vanishes when up is parallel to f, so world forward stands in for up; if f
  // lies along that too, the right axis is used.
  if (r.sqrLength() < 1e-10f) r = Vec3::cross(Vec3::forward(), f).normalized();
  if (r.sqrLength() < 1e-10f) r = Vec3::right();
  Vec3 u = Vec3::cross(f, r);
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // The branch is picked by the largest term so that s does not come near zero as a divisor. No
  // turn has trace 3, so s is 0.25 and w is 1. A half turn about y has trace -1 and m11 as its
  // largest diagonal, so s is 4 and y is 1.
  if (trace > 0) {
    float s = 0.5f / std::sqrt(trace + 1);
    q = {(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25f / s};
  } else if (m00 > m11 && m00 > m22) {
    float s = 2 * std::sqrt(1 + m00 - m11 - m22);
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = 2 * std::sqrt(1 + m11 - m00 - m22);
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = 2 * std::sqrt(1 + m22 - m00 - m11);
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

// Compares exactly: with a tolerance, a small change written by another tween would pass for our
// own write.
bool sameQuat(const Quat& a, const Quat& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// Gives p1 at t 0 and p2 at t 1; p0 and p3 only shape the bend between them.
Vec3 catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

}  // namespace

// ---- rotation --------------------------------------------------------------------------

void RotateTween::capture() {
  from_ = local_ ? t_->localEulerAngles() : t_->eulerAngles();
  if (relative) {
    to_ = from_ + end_;
  } else if (mode_ == RotateMode::Shortest) {
    // The end may lie outside 0..360: from 350 to 10 becomes 370, so a plain blend turns 20
    // degrees forward instead of 340 back.
    to_ = {from_.x + math::deltaAngle(from_.x, end_.x), from_.y + math::deltaAngle(from_.y, end_.y),
           from_.z + math::deltaAngle(from_.z, end_.z)};
  } else {
    to_ = end_;
  }
  if (speedBased) {
    Vec3 d = to_ - from_;
    // The axis with the furthest to go sets the time: 90 degrees at a speed of 45 takes 2 seconds.
    // A speed of 0 gives duration 0, which jumps to the end.
    float most = std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)});
    duration = duration > 0 ? most / duration : 0;
  }
}

void RotateTween::apply(int incLoop, float e) {
  // Whole loops are added to the progress: with a 90 degree span, loop 2 at e 0.5 blends at 2.5,
  // which is 225 degrees from the start.
  Quat q = Quat::euler(eulerLerp(from_, to_, static_cast<float>(incLoop) + e));
  if (local_)
    t_->setLocalRotation(q);
  else
    t_->setRotation(q);
}

void LookAtTween::capture() {
  from_ = t_->rotation();
  Vec3 dir = point_ - t_->position();
  // A point at the transform's own position gives no direction, so the rotation is kept.
  to_ = dir.sqrLength() < 1e-12f ? from_ : lookRotation(dir, up_);
  if (speedBased) duration = duration > 0 ? Quat::angle(from_, to_) / duration : 0;
}

void LookAtTween::apply(int /*incLoop*/, float e) {
  // The exact end is written once e reaches 1. An ease that overshoots is held between the two
  // rotations.
  t_->setRotation(e >= 1 ? to_ : Quat::slerp(from_, to_, std::clamp(e, 0.f, 1.f)));
}

// ---- punch and shake -------------------------------------------------------------------

void OffsetTween::capture() {
  switch (prop_) {
    case Property::Position: baseVec_ = t_->localPosition(); break;
    case Property::Scale: baseVec_ = t_->localScale(); break;
    // written_ starts equal to the base, so the first apply does not see a foreign write unless
    // there was one.
    case Property::Rotation: baseRot_ = written_ = t_->localRotation(); break;
  }
  // Vibrato 10 over 0.5 seconds gives 5 swings. With a zero offset at each end that makes 7 points
  // and 6 segments.
  const int n = std::max(2, static_cast<int>(static_cast<float>(vibrato_) * duration));
  points_.assign(1, Vec3{});
  if (shape_ == Shape::Punch) {
    const float elasticity = std::clamp(param_, 0.f, 1.f);
    for (int i = 0; i < n; ++i) {
      // For 5 swings a falls through 1, 0.8, 0.6, 0.4 and 0.2. Odd swings go the other way, scaled
      // by elasticity, so elasticity 0 only returns to the start between swings.
      float a = static_cast<float>(n - i) / static_cast<float>(n);
      points_.push_back(amount_ * (i % 2 == 0 ? a : -a * elasticity));
    }
  } else {
    Random& rnd = Engine::current().random();
    float angle = rnd.range(0.f, 360.f);
    for (int i = 0; i < n; ++i) {
      float fade = fadeOut_ ? static_cast<float>(n - i) / static_cast<float>(n) : 1.f;
      float a = angle * kDeg2Rad;
      // y and z share the sine; the strength of each axis then scales them apart.
      Vec3 dir{std::cos(a), std::sin(a), std::sin(a)};
      points_.push_back(Vec3::scale(dir, amount_) * fade);
      // From angle 30 with randomness 90 the next jump points somewhere between 120 and 300. The
      // points are drawn once in capture, so later loops repeat the same shake.
      angle += 180 + rnd.range(-param_, param_);
    }
  }
  points_.push_back(Vec3{});
}

Vec3 OffsetTween::offsetAt(float e) const {
  const size_t segs = points_.size() - 1;
  float s = std::clamp(e, 0.f, 1.f) * static_cast<float>(segs);
  // With 6 segments, e 0.25 gives s 1.5: halfway from point 1 to point 2. The cap matters at e 1,
  // where s is 6 and point 7 does not exist.
  size_t i = std::min(static_cast<size_t>(s), segs - 1);
  float f = s - static_cast<float>(i);
  // Smoothing each segment makes a punch slow down at its peaks; a shake moves straight from point
  // to point.
  if (shape_ == Shape::Punch) f = f * f * (3 - 2 * f);
  return Vec3::lerp(points_[i], points_[i + 1], f);
}

void OffsetTween::apply(int /*incLoop*/, float e) {
  const bool end = e >= 1;
  const Vec3 off = end ? Vec3{} : offsetAt(e);
  switch (prop_) {
    // Position and scale keep the base read in capture, so what other tweens write to them
    // meanwhile is overwritten.
    case Property::Position: t_->setLocalPosition(end ? baseVec_ : baseVec_ + off); break;
    case Property::Scale: t_->setLocalScale(end ? baseVec_ : baseVec_ + off); break;
    case Property::Rotation:
      if (additive) {
        // Another tween wrote the rotation since our last write: that is the new base.
        Quat cur = t_->localRotation();
        // If nobody else wrote, the current rotation already holds our last offset; taking it as
        // the base would pile offsets up frame after frame.
        if (!sameQuat(cur, written_)) baseRot_ = cur;
      }
      t_->setLocalRotation(end ? baseRot_ : baseRot_ * Quat::euler(off));
      // Read back from the transform, so the next exact compare is against what its getter
      // returns.
      written_ = t_->localRotation();
      break;
  }
}

// ---- jump ------------------------------------------------------------------------------

void JumpTween::capture() {
  from_ = t_->position();
  to_ = relative ? from_ + end_ : end_;
  // Speed is measured along the straight line; the height of the hops does not count.
  if (speedBased) duration = duration > 0 ? (to_ - from_).length() / duration : 0;
}

void JumpTween::apply(int incLoop, float e) {
  Vec3 p = lerpValue(from_, to_, static_cast<float>(incLoop) + e);
  if (e > 0 && e < 1) {
    // With 2 hops, e 0.25 gives f 0.5 and a lift of exactly power_, the top of the first hop. At e
    // 0.5 f is 0 again, on the line between start and end.
    float hops = e * static_cast<float>(count_);
    float f = hops - std::floor(hops);
    p.y += power_ * 4 * f * (1 - f);
  }
  t_->setPosition(p);
}

// ---- path ------------------------------------------------------------------------------

Vec3 PathTween::pointOn(size_t seg, float u) const {
  const size_t last = knots_.size() - 1;
  Vec3 p1 = knots_[seg], p2 = knots_[seg + 1];
  if (type_ == PathType::Linear) return Vec3::lerp(p1, p2, u);
  // The first and last segments lack an outer neighbour, so their own end knot is used twice.
  Vec3 p0 = seg > 0 ? knots_[seg - 1] : p1;
  Vec3 p3 = seg + 2 <= last ? knots_[seg + 2] : p2;
  return catmullRom(p0, p1, p2, p3, u);
}

void PathTween::capture() {
  Vec3 start = local_ ? t_->localPosition() : t_->position();
  knots_.assign(1, start);
  // Relative points are offsets from the start, not from the point before: start x 1 and point x 2
  // give x 3.
  for (Vec3 p : points_) knots_.push_back(relative ? start + p : p);
  samples_.assign(1, start);
  lengths_.assign(1, 0.f);
  // A straight segment needs one sample; a curve is measured as 24 short chords.
  const int per = type_ == PathType::Linear ? 1 : 24;
  for (size_t s = 0; s + 1 < knots_.size(); ++s)
    for (int k = 1; k <= per; ++k) {
      Vec3 p = k == per ? knots_[s + 1] : pointOn(s, static_cast<float>(k) / static_cast<float>(per));
      // lengths_ runs parallel to samples_ and holds the distance travelled up to each sample, so
      // it does not decrease and can be searched.
      lengths_.push_back(lengths_.back() + (p - samples_.back()).length());
      samples_.push_back(p);
    }
  if (speedBased) duration = duration > 0 ? lengths_.back() / duration : 0;
}

void PathTween::apply(int /*incLoop*/, float e) {
  Vec3 p;
  if (e >= 1 || samples_.size() == 1) {
    p = samples_.back();
  } else {
    // Progress is taken as distance, which gives constant speed however the points are spaced.
    // With lengths 0, 3 and 4, e 0.5 means distance 2, so i is 1 and f is 2/3.
    float d = std::max(0.f, e) * lengths_.back();
    size_t i = static_cast<size_t>(std::upper_bound(lengths_.begin(), lengths_.end(), d) - lengths_.begin());
    // A path of zero length makes the search run off the end; the clamp and the segLen check then
    // hold it in place.
    i = std::clamp<size_t>(i, 1, samples_.size() - 1);
    float segLen = lengths_[i] - lengths_[i - 1];
    float f = segLen > 0 ? (d - lengths_[i - 1]) / segLen : 0;
    p = Vec3::lerp(samples_[i - 1], samples_[i], f);
  }
  if (local_)
    t_->setLocalPosition(p);
  else
    t_->setPosition(p);
}

}  // namespace detail

// ---- factories -------------------------------------------------------------------------

namespace tween {
namespace {

template <class K, class... A>
Tween make(const Lifetime* target, float duration, A&&... args) {
  auto c = std::make_shared<K>(std::forward<A>(args)...);
  c->duration = duration < 0 ? 0 : duration;
  if (target) c->bindTarget(target);
  system().add(c);
  return Tween(c);
}

// Callers name T themselves, since it cannot be deduced from a lambda passed as a std::function.
template <class T>
Tween valueOf(const Lifetime* target, float duration, std::function<T()> get, std::function<void(T)> set, T end) {
  return make<detail::ValueTween<T>>(target, duration, std::move(get), std::move(set), end);
}

// One axis of a vector property: 0 x, 1 y, 2 z.
float& axis(Vec3& v, int a) { return a == 0 ? v.x : (a == 1 ? v.y : v.z); }

Tween axisTween(Transform& t, int a, float to, float duration, Vec3 (Transform::*get)() const,
                void (Transform::*set)(Vec3)) {
  // The lambdas hold a bare pointer. Binding t as the target stops the calls once it is destroyed,
  // so a later setTarget must not name something that outlives it.
  Transform* p = &t;
  return valueOf<float>(
      &t, duration, [p, a, get] { Vec3 v = (p->*get)(); return axis(v, a); },
      [p, a, get, set](float x) {
        // The whole vector is read again at each write, so tweens on x and y of one property can
        // run together.
        Vec3 v = (p->*get)();
        axis(v, a) = x;
        (p->*set)(v);
      },
      to);
}

// Gives null for a Tintable that is not a Lifetime; its tween is then not bound, so destruction
// does not drop it and control by target does not find it.
Lifetime* lifetimeOf(Tintable& t) { return dynamic_cast<Lifetime*>(&t); }

}  // namespace

Tween move(Transform& t, Vec3 to, float duration) {
  Transform* p = &t;
  return valueOf<Vec3>(&t, duration, [p] { return p->position(); }, [p](Vec3 v) { p->setPosition(v); }, to);
}
Tween moveX(Transform& t, float to, float d) { return axisTween(t, 0, to, d, &Transform::position, &Transform::setPosition); }
Tween moveY(Transform& t, float to, float d) { return axisTween(t, 1, to, d, &Transform::position, &Transform::setPosition); }
Tween moveZ(Transform& t, float to, float d) { return axisTween(t, 2, to, d, &Transform::position, &Transform::setPosition); }

Tween localMove(Transform& t, Vec3 to, float duration) {
  Transform* p = &t;
  return valueOf<Vec3>(&t, duration, [p] { return p->localPosition(); }, [p](Vec3 v) { p->setLocalPosition(v); }, to);
}
Tween localMoveX(Transform& t, float to, float d) {
  return axisTween(t, 0, to, d, &Transform::localPosition, &Transform::setLocalPosition);
}
Tween localMoveY(Transform& t, float to, float d) {
  return axisTween(t, 1, to, d, &Transform::localPosition, &Transform::setLocalPosition);
}
Tween localMoveZ(Transform& t, float to, float d) {
  return axisTween(t, 2, to, d, &Transform::localPosition, &Transform::setLocalPosition);
}

Tween rotate(Transform& t, Vec3 to, float duration, RotateMode mode) {
  return make<detail::RotateTween>(&t, duration, t, to, false, mode);
}
Tween localRotate(Transform& t, Vec3 to, float duration, RotateMode mode) {
  return make<detail::RotateTween>(&t, duration, t, to, true, mode);
}
Tween lookAt(Transform& t, Vec3 point, float duration, Vec3 up) {
  return make<detail::LookAtTween>(&t, duration, t, point, up);
}

Tween scale(Transform& t, Vec3 to, float duration) {
  Transform* p = &t;
  return valueOf<Vec3>(&t, duration, [p] { return p->localScale(); }, [p](Vec3 v) { p->setLocalScale(v); }, to);
}
Tween scale(Transform& t, float uniform, float duration) { return scale(t, Vec3{uniform, uniform, uniform}, duration); }
Tween scaleX(Transform& t, float to, float d) { return axisTween(t, 0, to, d, &Transform::localScale, &Transform::setLocalScale); }
Tween scaleY(Transform& t, float to, float d) { return axisTween(t, 1, to, d, &Transform::localScale, &Transform::setLocalScale); }
Tween scaleZ(Transform& t, float to, float d) { return axisTween(t, 2, to, d, &Transform::localScale, &Transform::setLocalScale); }

using Offset = detail::OffsetTween;

Tween punchPosition(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
  // Elasticity travels in the slot that a shake uses for randomness; the punch shape does not read
  // the final fade flag.
  return make<Offset>(&t, d, t, Offset::Property::Position, Offset::Shape::Punch, punch, vibrato, elasticity, true);
}
Tween punchRotation(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
  Tween tw = make<Offset>(&t, d, t, Offset::Property::Rotation, Offset::Shape::Punch, punch, vibrato, elasticity, true);
  // Setting this after make has queued the tween is in time: afterUpdate reads the flag when it
  // takes the tween out of pending_.
  tw.core()->additive = true;
  return tw;
}
Tween punchScale(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
  return make<Offset>(&t, d, t, Offset::Property::Scale, Offset::Shape::Punch, punch, vibrato, elasticity, true);
}

Tween shakePosition(Transform& t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  return make<Offset>(&t, d, t, Offset::Property::Position, Offset::Shape::Shake, strength, vibrato, randomness, fadeOut);
}
Tween shakePosition(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return shakePosition(t, d, Vec3{strength, strength, strength}, vibrato, randomness, fadeOut);
}
Tween shakeRotation(Transform& t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  return make<Offset>(&t, d, t, Offset::Property::Rotation, Offset::Shape::Shake, strength, vibrato, randomness, fadeOut);
}
Tween shakeScale(Transform& t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  return make<Offset>(&t, d, t, Offset::Property::Scale, Offset::Shape::Shake, strength, vibrato, randomness, fadeOut);
}
Tween shakeScale(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return shakeScale(t, d, Vec3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

Tween jump(Transform& t, Vec3 to, float power, int count, float duration) {
  return make<detail::JumpTween>(&t, duration, t, to, power, count);
}

Tween path(Transform& t, std::vector<Vec3> points, float duration, PathType type) {
  return make<detail::PathTween>(&t, duration, t, std::move(points), false, type);
}
Tween localPath(Transform& t, std::vector<Vec3> points, float duration, PathType type) {
  return make<detail::PathTween>(&t, duration, t, std::move(points), true, type);
}

Tween color(Tintable& t, Color to, float duration) {
  Tintable* p = &t;
  return valueOf<Color>(lifetimeOf(t), duration, [p] { return p->tint(); }, [p](Color c) { p->setTint(c); }, to);
}
Tween fade(Tintable& t, float alpha, float duration) {
  Tintable* p = &t;
  return valueOf<float>(
      lifetimeOf(t), duration, [p] { return p->tint().a; },
      [p](float a) {
        // The colour is read again at each write, so a tween on the other channels keeps its
        // effect.
        Color c = p->tint();
        c.a = a;
        p->setTint(c);
      },
      alpha);
}

Tween to(std::function<float()> get, std::function<void(float)> set, float end, float d) {
  // Without a target, whatever the two functions capture must live as long as the tween, unless
  // setTarget ties it to something.
  return valueOf<float>(nullptr, d, std::move(get), std::move(set), end);
}
Tween to(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float d) {
  return valueOf<Vec2>(nullptr, d, std::move(get), std::move(set), end);
}
Tween to(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float d) {
  return valueOf<Vec3>(nullptr, d, std::move(get), std::move(set), end);
}
Tween to(std::function<Color()> get, std::function<void(Color)> set, Color end, float d) {
  return valueOf<Color>(nullptr, d, std::move(get), std::move(set), end);
}

Tween value(float from, float to, float d, std::function<void(float)> set) {
  // The getter returns a fixed number, so the tween starts at from whatever the setter's variable
  // holds.
  return valueOf<float>(nullptr, d, [from] { return from; }, std::move(set), to);
}
Tween value(int from, int to, float d, std::function<void(int)> set) {
  return valueOf<int>(nullptr, d, [from] { return from; }, std::move(set), to);
}

}  // namespace tween
}  // namespace pf
