#pragma once
// Keyframe animation: clips, a state machine of clips with parameters and transitions, and the
// Animator component that plays it on an object.
//
//   auto clip = std::make_shared<pf::AnimationClip>("exit");
//   clip->key("", pf::AnimProperty::LocalPosition, 0, {0, 0, 0})
//       .key("", pf::AnimProperty::LocalPosition, 0.5f, {0, -10, 0})
//       .event(0.5f, pf::animationEvent(&Panel::Hide));
//   auto ctrl = std::make_shared<pf::AnimatorController>();
//   ctrl->addParameter("exit", pf::ParamType::Trigger);
//   ctrl->addState("enter", enterClip);  // the first state is the default one
//   ctrl->addState("exit", clip);
//   ctrl->addTransition("enter", "exit").when("exit");
//   obj->add<pf::Animator>(ctrl);
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/drawing.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace pf {

class Sprite;

enum class AnimProperty {
  Position,       // world position
  LocalPosition,
  Rotation,       // local Euler angles in degrees
  Scale,          // local scale
};

template <class T>
struct Keyframe {
  float time;
  T value;
};

// Keys for objects found by path from the animator's object ("" is the object itself,
// "Arm/Hand" a grandchild). Vectors, colours and alphas are interpolated linearly; sprites and
// active states hold until their next key.
class AnimationClip {
 public:
  using EventFn = std::function<void(Object& animated, int arg)>;
  template <class T>
  struct Track {
    std::string path;
    std::vector<Keyframe<T>> keys;  // sorted by time
  };
  struct Vec3Track : Track<Vec3> {
    AnimProperty property;
  };
  struct Event {
    float time;
    EventFn fn;
    int arg;
  };

  explicit AnimationClip(std::string name = {}, bool loop = false) : name(std::move(name)), loop(loop) {}

  std::string name;
  bool loop;

  AnimationClip& key(const std::string& path, AnimProperty p, float time, Vec3 v);
  AnimationClip& keyColor(const std::string& path, float time, Color c);  // pf::Tintable
  AnimationClip& keyAlpha(const std::string& path, float time, float a);  // pf::Tintable
  AnimationClip& keySprite(const std::string& path, float time, std::shared_ptr<Sprite> s);  // pf::SpriteDisplay
  AnimationClip& keyActive(const std::string& path, float time, bool on);
  // Calls fn with the animator's object when playback passes `time` (an event at the end of a
  // clip that does not loop fires once, when the end is reached).
  AnimationClip& event(float time, EventFn fn, int arg = 0);
  // Length: the last key or event time, unless set.
  AnimationClip& setLength(float seconds);
  float length() const;

  std::vector<Vec3Track> vec3Tracks;
  std::vector<Track<Color>> colorTracks;
  std::vector<Track<float>> alphaTracks;
  std::vector<Track<std::shared_ptr<Sprite>>> spriteTracks;
  std::vector<Track<bool>> activeTracks;
  std::vector<Event> events;  // sorted by time

 private:
  template <class T>
  AnimationClip& addKey(std::vector<Track<T>>& tracks, const std::string& path, float time, T v);
  float length_ = -1;
  float lastTime_ = 0;
};

// An event that calls a member function on every T of the animated object.
template <class T>
AnimationClip::EventFn animationEvent(void (T::*m)()) {
  return [m](Object& o, int) {
    for (T* c : o.getAll<T>()) (c->*m)();
  };
}
template <class T>
AnimationClip::EventFn animationEvent(void (T::*m)(int)) {
  return [m](Object& o, int arg) {
    for (T* c : o.getAll<T>()) (c->*m)(arg);
  };
}

enum class ParamType { Bool, Int, Float, Trigger };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  std::string param;
  ConditionMode mode;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;   // normalized time of the source state
  float duration = 0;   // seconds of cross-fade; 0 snaps
  bool canTransitionToSelf = false;  // any-state transitions only

  // A bool or trigger parameter is set.
  AnimatorTransition& when(const std::string& param);
  AnimatorTransition& whenNot(const std::string& param);
  AnimatorTransition& whenEquals(const std::string& param, int v);
  AnimatorTransition& whenNotEqual(const std::string& param, int v);
  AnimatorTransition& whenGreater(const std::string& param, float v);
  AnimatorTransition& whenLess(const std::string& param, float v);
  AnimatorTransition& exitAt(float normalizedTime);
  AnimatorTransition& blend(float seconds);
  AnimatorTransition& toSelf(bool on = true);
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // may be empty: a state that shows nothing
  float speed = 1;
};

struct AnimatorLayer {
  std::deque<AnimatorState> states;
  std::deque<AnimatorTransition> transitions;
  std::string defaultState;  // the first state added unless set
};

// The shared description of states and parameters; animators (and their copies) share it.
class AnimatorController {
 public:
  struct Parameter {
    std::string name;
    ParamType type;
    float defaultValue;
  };
  AnimatorController& addParameter(const std::string& name, ParamType type, float defaultValue = 0);
  AnimatorState& addState(const std::string& name, std::shared_ptr<const AnimationClip> clip, int layer = 0);
  AnimatorTransition& addTransition(const std::string& from, const std::string& to, int layer = 0);
  AnimatorTransition& addAnyStateTransition(const std::string& to, int layer = 0);
  void setDefaultState(const std::string& name, int layer = 0);

  const std::vector<Parameter>& parameters() const { return params_; }
  int parameterIndex(const std::string& name) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }
  const AnimatorLayer& layer(int i) const { return layers_.at(static_cast<size_t>(i)); }
  int stateIndex(int layer, const std::string& name) const;

 private:
  AnimatorLayer& layerAt(int i);
  std::vector<Parameter> params_;
  std::deque<AnimatorLayer> layers_;
};

// What a layer plays now.
struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;
  float length = 0;
  bool loop = false;
  bool isName(const std::string& n) const { return !name.empty() && name == n; }
};

class AnimatorSystem;

namespace detail {
// One animated property of an object found by path, with a value of its kind.
struct AnimatedValue {
  enum Kind { V3, Col, Alpha, Spr, Active } kind;
  std::string path;
  AnimProperty prop = AnimProperty::Position;  // vectors only
  Vec3 v;
  Color c;
  float a = 0;
  std::shared_ptr<Sprite> sprite;
  bool on = false;
};
}  // namespace detail

class Animator final : public Behaviour<Animator> {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> c) : controller_(std::move(c)) {}
  // A copy shares the controller and starts fresh.
  Animator(const Animator& o);
  bool wantsFrameCalls() const override { return false; }

  void setController(std::shared_ptr<const AnimatorController> c);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  // Parameters. Unknown names write a warning to the log and change nothing.
  void setBool(const std::string& name, bool v);
  void setInteger(const std::string& name, int v);
  void setFloat(const std::string& name, float v);
  // Stays set until a transition uses it.
  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  bool getBool(const std::string& name) const;
  int getInteger(const std::string& name) const;
  float getFloat(const std::string& name) const;

  // Switches to a state at once, from its start, with no transition. A state already playing
  // is left alone unless `restartIfPlaying`. Unknown names write a warning.
  void play(const std::string& state, int layer = 0, bool restartIfPlaying = false);
  // Back to the initial state: parameters to their defaults, each layer's default state at
  // time 0, shown at once.
  void rebind();

  AnimatorStateInfo currentState(int layer = 0) const;
  bool isInState(const std::string& name, int layer = 0) const { return currentState(layer).isName(name); }
  bool inTransition(int layer = 0) const;

  float speed() const { return speed_; }
  void setSpeed(float s) { speed_ = s; }

  // One frame of playback (the animator system calls it).
  void advance(float dt);

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  struct LayerState {
    int state = -1;
    float time = 0;
    bool fresh = true;  // entered since the last frame: shown at time 0, events at 0 fire
    int next = -1;      // cross-fade target
    float nextTime = 0;
    float fadeElapsed = 0, fadeDuration = 0;
  };
  struct Binding {
    std::string path;
    Ref<Transform> transform;
  };

  void restartFresh();
  void bindDefaults();
  void enter(LayerState& L, int state);
  bool conditionsHold(const AnimatorTransition& t) const;
  void consumeTriggers(const AnimatorTransition& t);
  bool tryTransitions(int layer);
  void fireEvents(const AnimatorState& s, float from, float to, bool includeFrom);
  void applyPose();
  Transform* resolve(const std::string& path);
  const AnimatorState* stateAt(int layer, int index) const;

  std::shared_ptr<const AnimatorController> controller_;
  float speed_ = 1;
  // Per-instance playback state (reset on copies).
  std::vector<float> values_;
  std::vector<LayerState> layers_;
  std::vector<Binding> bindings_;
  // Every property some clip of the controller animates, as it was when the animator bound.
  std::vector<detail::AnimatedValue> defaults_;
  bool defaultsBound_ = false;
  bool entered_ = false;  // a state was entered since the pose was last shown
  bool freshOnEnable_ = true;
  bool registered_ = false;
};

// Plays every enabled animator on an active object once a frame, after the tweens.
class AnimatorSystem : public System {
 public:
  int order() const override { return 10; }
  void afterUpdate() override;
  void add(Animator* a);
  void remove(Animator* a);

 private:
  std::vector<Animator*> animators_;
  bool dirty_ = false;
};

}  // namespace pf
