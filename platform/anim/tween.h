#pragma once
// Tweens: timed changes of a value from where it is when the tween starts to an end value.
//
//   pf::tween::move(obj->transform(), {3, 0, 0}, 0.5f)
//       .setEase(pf::Ease::Linear)
//       .onComplete([this] { Arrived(); });
//   pf::tween::kill(*obj);  // every tween of the object and its components
//
// Rules: the default ease is OutQuad. A tween takes its start value when it starts (after its
// delay) and lands exactly on its end value. Tweens update once a frame in creation order, so
// of two tweens on one property the later one wins. A tween whose target is destroyed is
// dropped without any callback. Tweens run on inactive objects too.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/anim/ease.h"
#include "platform/core/drawing.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pf {

enum class LoopType {
  Restart,      // each loop starts again from the start value
  Yoyo,         // every other loop runs backwards
  Incremental,  // each loop goes on from where the previous one ended
};

enum class RotateMode {
  Shortest,  // each angle turns the short way to its end (350 -> 10 turns 20 degrees)
  Full,      // angles run literally from start to end (0 -> 360 is a whole turn)
};

enum class PathType { Linear, CatmullRom };

namespace detail {

class SequenceCore;

// One tween's timeline and callbacks; the kinds override capture and apply.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
 public:
  virtual ~TweenCore() = default;

  // Settings.
  float delay = 0;
  float duration = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  float easeParam = 0, easePeriod = 0;
  bool relative = false;
  bool speedBased = false;  // `duration` holds units per second until the tween starts
  bool unscaled = false;
  bool additive = false;  // updated after the others, adding to what they wrote

  // Target (for dropping and for control by target).
  void bindTarget(const Lifetime* t);
  bool targetAlive() const { return !hasTarget_ || !token_.expired(); }
  bool matches(const Lifetime* t) const;

  // State.
  float position = 0;  // seconds into the timeline, delay included
  bool started = false;
  bool playing = true;
  bool finished = false;
  bool killed = false;
  int loopsDone = 0;
  SequenceCore* parent = nullptr;
  uint64_t order = 0;
  bool listed = false;  // held by the system

  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // Delay plus all loops (an endless tween counts one loop).
  float fullDuration() const;
  // Moves the timeline to `pos`, applying the value and firing the callbacks crossed.
  void gotoTime(float pos);
  // Back to before the delay; shows the start value when it had started.
  virtual void rewind();
  void complete();
  void kill();

 protected:
  friend class SequenceCore;
  // Reads the start value; sets up relative ends and speed-based durations.
  virtual void capture() {}
  // Shows the value at eased progress `e` of loop `incLoop` (0 unless incremental).
  virtual void apply(int incLoop, float e) = 0;
  virtual void loopWrapped(int /*newLoop*/) {}
  void applyAt(int loop, float t);

 private:
  const Lifetime* target_ = nullptr;
  const Lifetime* owner_ = nullptr;
  std::weak_ptr<char> token_;
  bool hasTarget_ = false;
};

}  // namespace detail

class Sequence;

// A handle to a tween. Copies refer to the same tween; a handle to a finished or killed tween
// stays valid and reports isActive() false.
template <class Self>
class BasicTween {
 public:
  BasicTween() = default;
  explicit BasicTween(std::shared_ptr<detail::TweenCore> c) : core_(std::move(c)) {}

  Self& setDelay(float s) { if (core_) core_->delay = s < 0 ? 0 : s; return self(); }
  Self& setEase(Ease e, float param = 0, float period = 0) {
    if (core_) { core_->ease = e; core_->easeParam = param; core_->easePeriod = period; }
    return self();
  }
  // count -1 loops without end.
  Self& setLoops(int count, LoopType type = LoopType::Restart) {
    if (core_) { core_->loops = count < 0 ? -1 : (count == 0 ? 1 : count); core_->loopType = type; }
    return self();
  }
  // The end value is an offset from the start value.
  Self& setRelative(bool on = true) { if (core_) core_->relative = on; return self(); }
  // The duration given is a speed in units (or degrees) per second.
  Self& setSpeedBased(bool on = true) { if (core_) core_->speedBased = on; return self(); }
  Self& setUnscaledTime(bool on = true) { if (core_) core_->unscaled = on; return self(); }
  // What control by target and dropping on destruction look at.
  Self& setTarget(const Lifetime* t) { if (core_) core_->bindTarget(t); return self(); }

  Self& onStart(std::function<void()> f) { if (core_) core_->onStart = std::move(f); return self(); }
  Self& onUpdate(std::function<void()> f) { if (core_) core_->onUpdate = std::move(f); return self(); }
  // After each loop, the last one included.
  Self& onStepComplete(std::function<void()> f) { if (core_) core_->onStepComplete = std::move(f); return self(); }
  Self& onComplete(std::function<void()> f) { if (core_) core_->onComplete = std::move(f); return self(); }
  // When it is killed or, once complete, removed.
  Self& onKill(std::function<void()> f) { if (core_) core_->onKill = std::move(f); return self(); }

  // Stops it; with `complete` it first jumps to the end and fires its completion.
  void kill(bool complete = false) const;
  // Jumps to the end and fires completion; an endless tween ends its current cycle.
  void complete() const;
  void pause() const { if (core_ && !core_->parent) core_->playing = false; }
  void play() const { if (core_ && !core_->parent) core_->playing = true; }
  // From the start again (delay included); brings back a finished tween.
  void restart() const;

  bool isActive() const { return core_ && !core_->killed; }
  bool isPlaying() const { return isActive() && core_->playing; }
  bool isComplete() const { return core_ && core_->finished; }
  float elapsed() const { return core_ ? core_->position : 0; }
  float fullDuration() const { return core_ ? core_->fullDuration() : 0; }
  const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

 protected:
  Self& self() { return static_cast<Self&>(*this); }
  std::shared_ptr<detail::TweenCore> core_;
};

class Tween : public BasicTween<Tween> {
 public:
  Tween() = default;
  using BasicTween::BasicTween;
  Tween(const Sequence& s);
};

// Tweens and callbacks on one timeline. A tween put in a sequence is driven by it (and is
// controlled through it); nested endless loops count as one loop.
class Sequence : public BasicTween<Sequence> {
 public:
  // An empty handle; pf::tween::sequence() makes a running sequence.
  Sequence() = default;
  using BasicTween::BasicTween;
  // After everything so far.
  Sequence& append(const Tween& t);
  // At the same time as the last appended or joined tween.
  Sequence& join(const Tween& t);
  Sequence& insert(float time, const Tween& t);
  Sequence& appendInterval(float seconds);
  Sequence& appendCallback(std::function<void()> f);
  Sequence& insertCallback(float time, std::function<void()> f);

 private:
  detail::SequenceCore* seq() const;
};

// Runs every tween of one engine, after the frame's update.
class TweenSystem : public System {
 public:
  int order() const override { return 0; }
  void afterUpdate() override;
  void sceneUnloading() override {}

  void add(std::shared_ptr<detail::TweenCore> t);
  // Live top-level tweens (a sequence counts once).
  size_t count() const;
  // Calls fn on every live top-level tween touching `target` (a sequence touches it when
  // any of its tweens does); returns how many.
  int forTarget(const Lifetime* target, const std::function<void(detail::TweenCore&)>& fn);
  void killAll(bool complete = false);

 private:
  void step(std::vector<std::shared_ptr<detail::TweenCore>>& list, float dt, float udt);
  std::vector<std::shared_ptr<detail::TweenCore>> active_, additive_, pending_;
  uint64_t nextOrder_ = 1;
};

namespace tween {

TweenSystem& system();

// Position in world space, or local to the parent.
Tween move(Transform& t, Vec3 to, float duration);
Tween moveX(Transform& t, float to, float duration);
Tween moveY(Transform& t, float to, float duration);
Tween moveZ(Transform& t, float to, float duration);
Tween localMove(Transform& t, Vec3 to, float duration);
Tween localMoveX(Transform& t, float to, float duration);
Tween localMoveY(Transform& t, float to, float duration);
Tween localMoveZ(Transform& t, float to, float duration);

// Euler angles in degrees. Relative rotations with incremental loops make endless spins.
Tween rotate(Transform& t, Vec3 to, float duration, RotateMode mode = RotateMode::Shortest);
Tween localRotate(Transform& t, Vec3 to, float duration, RotateMode mode = RotateMode::Shortest);
// Turns the forward (+z) axis toward a world point.
Tween lookAt(Transform& t, Vec3 point, float duration, Vec3 up = Vec3::up());

// Local scale.
Tween scale(Transform& t, Vec3 to, float duration);
Tween scale(Transform& t, float uniform, float duration);
Tween scaleX(Transform& t, float to, float duration);
Tween scaleY(Transform& t, float to, float duration);
Tween scaleZ(Transform& t, float to, float duration);

// Swings around the start value and comes back to it: vibrato x duration swings (at least 2),
// each smaller than the last; elasticity (0..1) is how far a swing goes back past the start.
// A rotation punch adds to whatever other tweens write to the rotation.
Tween punchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween punchRotation(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween punchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Random jumps around the start value (local), vibrato x duration of them (at least 2), each
// turned from the last by 180 degrees +- up to `randomness`; ends at the start value.
Tween shakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween shakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween shakeRotation(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween shakeScale(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween shakeScale(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);

// `count` hops of height `power` (world y) on the way to `to`.
Tween jump(Transform& t, Vec3 to, float power, int count, float duration);

// Through the points in order at constant speed, from where it stands.
Tween path(Transform& t, std::vector<Vec3> points, float duration, PathType type = PathType::Linear);
Tween localPath(Transform& t, std::vector<Vec3> points, float duration, PathType type = PathType::Linear);

// Colour and alpha of anything tintable (sprites, UI images, texts).
Tween color(Tintable& t, Color to, float duration);
Tween fade(Tintable& t, float alpha, float duration);

// Any value through a getter and a setter (bind a target with setTarget to tie it to a thing).
Tween to(std::function<float()> get, std::function<void(float)> set, float to, float duration);
Tween to(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration);
Tween to(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
Tween to(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);
// A value from `from` to `to`, handed to the setter each frame.
Tween value(float from, float to, float duration, std::function<void(float)> set);
Tween value(int from, int to, float duration, std::function<void(int)> set);

Sequence sequence();

// Control by target: every live tween whose target is `target` or, for an object, one of its
// components. Return how many tweens were touched.
int kill(const Lifetime& target, bool complete = false);
int complete(const Lifetime& target);
int pause(const Lifetime& target);
int play(const Lifetime& target);
int restart(const Lifetime& target);
bool isTweening(const Lifetime& target);
void killAll(bool complete = false);

}  // namespace tween

// ---- handle operations -----------------------------------------------------------------

namespace detail {
void restartCore(const std::shared_ptr<TweenCore>& c);
}

template <class Self>
void BasicTween<Self>::kill(bool complete) const {
  if (!core_ || core_->killed || core_->parent) return;
  if (complete) core_->complete();
  core_->kill();
}
template <class Self>
void BasicTween<Self>::complete() const {
  if (!core_ || core_->killed || core_->parent) return;
  core_->complete();
  core_->kill();
}
template <class Self>
void BasicTween<Self>::restart() const {
  if (core_ && !core_->parent) detail::restartCore(core_);
}

}  // namespace pf
