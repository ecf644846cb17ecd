/*
 * Keeps keyframes sorted by time, describes the states that play them, and runs that description
 * on an object. Clips and controllers are built first through chained calls; an Animator then
 * reads its controller as const and keeps its own parameter values and layer times. Once a frame
 * afterUpdate calls advance, which moves the times, fires passed events, tries transitions and
 * ends in applyPose, where the layers' values are gathered before they are written to objects.
 * bindDefaults has to read the objects before the first pose is written, because applyPose later
 * restores those values.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"

namespace pf {

// ---- clips -----------------------------------------------------------------------------

namespace {

template <class T>
void insertKey(std::vector<Keyframe<T>>& keys, float time, T v) {
  // upper_bound places the key after others of equal time, so keys at 0, 1 and 1 again are all
  // kept, the newest of the pair last. That makes a sudden jump possible at one time.
  auto it = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const Keyframe<T>& k) { return t < k.time; });
  keys.insert(it, Keyframe<T>{time, std::move(v)});
}

template <class Tracks>
auto& trackFor(Tracks& tracks, const std::string& path) {
  // The result refers into the vector, so it has to be used before another track is added, which
  // may move the elements.
  for (auto& t : tracks)
    if (t.path == path) return t;
  tracks.push_back({});
  tracks.back().path = path;
  return tracks.back();
}

// Linear between keys, held before the first and after the last.
template <class T, class Lerp>
T sampleLinear(const std::vector<Keyframe<T>>& keys, float t, Lerp lerp) {
  // The keys must not be empty, since front() is read unchecked; gather skips empty tracks before
  // it samples.
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Here t lies strictly between the first and last times, so a key exists on both sides. Keys 0
  // at time 0 and 10 at time 2 give u = 0.25 and a value of 2.5 at t = 0.5. Where two keys share a
  // time, the search lands past both, and the later one becomes the start of the next span.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe<T>& k) { return x < k.time; });
  const auto& b = *it;
  const auto& a = *(it - 1);
  float span = b.time - a.time;
  return lerp(a.value, b.value, span > 0 ? (t - a.time) / span : 1.f);
}

template <class T>
const T& sampleStep(const std::vector<Keyframe<T>>& keys, float t) {
  // A key takes effect exactly at its time: with keys at 0 and 1, t = 0.99 gives the first value
  // and t = 1 the second. Before the first key its value is used as well.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe<T>& k) { return x < k.time; });
  return it == keys.begin() ? keys.front().value : (it - 1)->value;
}

Vec3 lerp3(Vec3 a, Vec3 b, float u) { return a + (b - a) * u; }
Color lerpC(const Color& a, const Color& b, float u) {
  return {a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u, a.a + (b.a - a.a) * u};
}
float lerpF(float a, float b, float u) { return a + (b - a) * u; }

template <class I>
I* findFace(Object& o) {
  for (auto& c : o.components())
    if (!c->isDestroying())
      if (auto* f = dynamic_cast<I*>(c.get())) return f;
  return nullptr;
}

}  // namespace

template <class T>
AnimationClip& AnimationClip::addKey(std::vector<Track<T>>& tracks, const std::string& path, float time, T v) {
  insertKey(trackFor(tracks, path).keys, time, std::move(v));
  // Keys may come in any time order: the maximum keeps an early key added late from shortening the
  // clip.
  lastTime_ = std::max(lastTime_, time);
  return *this;
}

AnimationClip& AnimationClip::key(const std::string& path, AnimProperty p, float time, Vec3 v) {
  // Vector tracks are told apart by property as well as path, so one object can have position and
  // scale tracks. trackFor compares the path alone and would merge them.
  Vec3Track* track = nullptr;
  for (auto& t : vec3Tracks)
    if (t.path == path && t.property == p) track = &t;
  if (!track) {
    vec3Tracks.push_back({});
    track = &vec3Tracks.back();
    track->path = path;
    track->property = p;
  }
  insertKey(track->keys, time, v);
  lastTime_ = std::max(lastTime_, time);
  return *this;
}

AnimationClip& AnimationClip::keyColor(const std::string& path, float time, Color c) {
  return addKey(colorTracks, path, time, c);
}

AnimationClip& AnimationClip::keyAlpha(const std::string& path, float time, float a) {
  return addKey(alphaTracks, path, time, a);
}

AnimationClip& AnimationClip::keySprite(const std::string& path, float time, std::shared_ptr<Sprite> s) {
  return addKey(spriteTracks, path, time, std::move(s));
}

AnimationClip& AnimationClip::keyActive(const std::string& path, float time, bool on) {
  return addKey(activeTracks, path, time, on);
}

AnimationClip& AnimationClip::event(float time, EventFn fn, int arg) {
  // Events with equal times stay in the order they were added, which is also the order they fire
  // in.
  auto it = std::upper_bound(events.begin(), events.end(), time, [](float t, const Event& e) { return t < e.time; });
  events.insert(it, Event{time, std::move(fn), arg});
  lastTime_ = std::max(lastTime_, time);
  return *this;
}

AnimationClip& AnimationClip::setLength(float seconds) {
  length_ = seconds;
  return *this;
}

// A set length of 0 counts as set; a negative one falls back to the last key or event. With the
// last key at 0.5 and a length of 2, the final pose holds until 2, where a looping clip wraps.
float AnimationClip::length() const { return length_ >= 0 ? length_ : lastTime_; }

// ---- controller ------------------------------------------------------------------------

AnimatorTransition& AnimatorTransition::when(const std::string& p) {
  conditions.push_back({p, ConditionMode::If, 0});
  return *this;
}
AnimatorTransition& AnimatorTransition::whenNot(const std::string& p) {
  conditions.push_back({p, ConditionMode::IfNot, 0});
  return *this;
}
AnimatorTransition& AnimatorTransition::whenEquals(const std::string& p, int v) {
  conditions.push_back({p, ConditionMode::Equals, static_cast<float>(v)});
  return *this;
}
AnimatorTransition& AnimatorTransition::whenNotEqual(const std::string& p, int v) {
  conditions.push_back({p, ConditionMode::NotEqual, static_cast<float>(v)});
  return *this;
}
AnimatorTransition& AnimatorTransition::whenGreater(const std::string& p, float v) {
  conditions.push_back({p, ConditionMode::Greater, v});
  return *this;
}
AnimatorTransition& AnimatorTransition::whenLess(const std::string& p, float v) {
  conditions.push_back({p, ConditionMode::Less, v});
  return *this;
}
AnimatorTransition& AnimatorTransition::exitAt(float t) {
  hasExitTime = true;
  exitTime = t;
  return *this;
}
AnimatorTransition& AnimatorTransition::blend(float seconds) {
  // A negative time becomes 0, which tryTransitions treats as an immediate switch.
  duration = seconds < 0 ? 0 : seconds;
  return *this;
}
AnimatorTransition& AnimatorTransition::toSelf(bool on) {
  canTransitionToSelf = on;
  return *this;
}

// Asking for layer 2 of an empty controller creates layers 0, 1 and 2. The index must not be
// negative. Growing the deque at its end leaves references to earlier layers valid.
AnimatorLayer& AnimatorController::layerAt(int i) {
  while (static_cast<int>(layers_.size()) <= i) layers_.emplace_back();
  return layers_[static_cast<size_t>(i)];
}

AnimatorController& AnimatorController::addParameter(const std::string& name, ParamType type, float def) {
  // Redefining a parameter keeps its index, which is also its slot in each animator's values_.
  if (int i = parameterIndex(name); i >= 0)
    params_[static_cast<size_t>(i)] = {name, type, def};
  else
    params_.push_back({name, type, def});
  return *this;
}

AnimatorState& AnimatorController::addState(const std::string& name, std::shared_ptr<const AnimationClip> clip,
                                            int layer) {
  AnimatorLayer& L = layerAt(layer);
  // A default chosen earlier through setDefaultState is kept, even though the layer has no states
  // yet.
  if (L.states.empty() && L.defaultState.empty()) L.defaultState = name;
  // States and transitions sit in deques, so the reference returned stays valid while more are
  // added.
  L.states.push_back({name, std::move(clip), 1});
  return L.states.back();
}

AnimatorTransition& AnimatorController::addTransition(const std::string& from, const std::string& to, int layer) {
  AnimatorLayer& L = layerAt(layer);
  L.transitions.push_back({});
  L.transitions.back().from = from;
  L.transitions.back().to = to;
  return L.transitions.back();
}

AnimatorTransition& AnimatorController::addAnyStateTransition(const std::string& to, int layer) {
  // The empty source name is what the first pass of tryTransitions looks for.
  return addTransition("", to, layer);
}

// The name is looked up when an animator restarts, so it may be set before the state is added. If
// no state has it by then, the index is -1 and the layer plays nothing.
void AnimatorController::setDefaultState(const std::string& name, int layer) { layerAt(layer).defaultState = name; }

int AnimatorController::parameterIndex(const std::string& name) const {
  for (size_t i = 0; i < params_.size(); ++i)
    if (params_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::stateIndex(int layer, const std::string& name) const {
  // play passes its caller's layer number straight here, so it is checked before it is used as an
  // index.
  if (layer < 0 || layer >= layerCount()) return -1;
  const auto& states = layers_[static_cast<size_t>(layer)].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

// ---- animator --------------------------------------------------------------------------

Animator::Animator(const Animator& o) : Behaviour(o), controller_(o.controller_), speed_(o.speed_) {}

void Animator::setController(std::shared_ptr<const AnimatorController> c) {
  controller_ = std::move(c);
  bindings_.clear();
  defaults_.clear();
  defaultsBound_ = false;
  // An animator that is not registered yet binds in onEnable instead, because defaultsBound_ is
  // now false.
  if (registered_) bindDefaults();
  restartFresh();
}

void Animator::restartFresh() {
  // Values match the controller's parameters by index, so they are rebuilt together and in the
  // same order.
  values_.clear();
  if (!controller_) {
    layers_.clear();
    return;
  }
  for (auto& p : controller_->parameters()) values_.push_back(p.defaultValue);
  // Resized only when the layer count changes, so a handler that resets keeps `advance` valid.
  if (layers_.size() != static_cast<size_t>(controller_->layerCount()))
    layers_.resize(static_cast<size_t>(controller_->layerCount()));
  for (int i = 0; i < controller_->layerCount(); ++i) {
    LayerState& L = layers_[static_cast<size_t>(i)];
    enter(L, controller_->stateIndex(i, controller_->layer(i).defaultState));
  }
}

// Replaces whatever the layer was doing, including a cross-fade halfway through. A state of -1 is
// allowed and leaves the layer idle, as stateAt then returns null.
void Animator::enter(LayerState& L, int state) {
  entered_ = true;
  L.state = state;
  L.time = 0;
  L.fresh = true;
  L.next = -1;
  L.nextTime = 0;
  L.fadeElapsed = L.fadeDuration = 0;
}

const AnimatorState* Animator::stateAt(int layer, int index) const {
  if (!controller_ || index < 0 || layer < 0 || layer >= controller_->layerCount()) return nullptr;
  const auto& states = controller_->layer(layer).states;
  return index < static_cast<int>(states.size()) ? &states[static_cast<size_t>(index)] : nullptr;
}

namespace {
void warnUnknown(const char* what, const std::string& name) {
  if (Engine::exists()) Engine::current().log().warning(std::string("Animator: no ") + what + " \"" + name + "\"");
}
}  // namespace

void Animator::setBool(const std::string& name, bool v) { setFloat(name, v ? 1.f : 0.f); }
void Animator::setInteger(const std::string& name, int v) { setFloat(name, static_cast<float>(v)); }
void Animator::setFloat(const std::string& name, float v) {
  int i = controller_ ? controller_->parameterIndex(name) : -1;
  if (i < 0) return warnUnknown("parameter", name);
  // A setter can run before anything has filled values_, and the write below would then be out of
  // range. The restart also puts the layers back in their default states.
  if (values_.size() < controller_->parameters().size()) restartFresh();
  values_[static_cast<size_t>(i)] = v;
}
// A trigger is just the value 1. What clears it is the parameter's type: a Bool set this way stays
// set after a transition uses it.
void Animator::setTrigger(const std::string& name) { setFloat(name, 1); }
void Animator::resetTrigger(const std::string& name) { setFloat(name, 0); }

float Animator::getFloat(const std::string& name) const {
  int i = controller_ ? controller_->parameterIndex(name) : -1;
  // Until the values are filled, reads give 0 and not the parameter's default.
  if (i < 0 || static_cast<size_t>(i) >= values_.size()) return 0;
  return values_[static_cast<size_t>(i)];
}
bool Animator::getBool(const std::string& name) const { return getFloat(name) != 0; }
int Animator::getInteger(const std::string& name) const { return static_cast<int>(std::lround(getFloat(name))); }

void Animator::play(const std::string& state, int layer, bool restartIfPlaying) {
  if (layers_.empty()) restartFresh();
  int idx = controller_ ? controller_->stateIndex(layer, state) : -1;
  if (idx < 0) return warnUnknown("state", state);
  LayerState& L = layers_[static_cast<size_t>(layer)];
  // A layer already fading away from the requested state does not count as playing it: the fade is
  // dropped and the state starts again at 0.
  if (L.state == idx && L.next < 0 && !restartIfPlaying) return;
  enter(L, idx);
}

void Animator::rebind() {
  bindings_.clear();
  // Defaults read earlier are kept. Reading them again now would record animated values as the
  // original ones.
  if (!defaultsBound_) bindDefaults();
  restartFresh();
  applyPose();
}

AnimatorStateInfo Animator::currentState(int layer) const {
  AnimatorStateInfo info;
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return info;
  const LayerState& L = layers_[static_cast<size_t>(layer)];
  // During a cross-fade this is still the source state; the target is reported once the fade has
  // finished.
  const AnimatorState* s = stateAt(layer, L.state);
  if (!s) return info;
  info.name = s->name;
  info.length = s->clip ? s->clip->length() : 0;
  info.loop = s->clip && s->clip->loop;
  // The value is not wrapped or clamped: 3 seconds into a 2 second clip gives 1.5, looping or not.
  // A state without length counts as finished, so exitAt(1) is met at once.
  info.normalizedTime = info.length > 0 ? L.time / info.length : 1;
  return info;
}

bool Animator::inTransition(int layer) const {
  return layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[static_cast<size_t>(layer)].next >= 0;
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
  // All conditions have to hold, and an empty list does. A condition on an unknown parameter
  // blocks its transition.
  for (const auto& c : t.conditions) {
    int i = controller_->parameterIndex(c.param);
    if (i < 0) return false;
    float v = values_[static_cast<size_t>(i)];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If: ok = v != 0; break;
      case ConditionMode::IfNot: ok = v == 0; break;
      case ConditionMode::Greater: ok = v > c.threshold; break;
      case ConditionMode::Less: ok = v < c.threshold; break;
      // Both sides are rounded, so a float value of 2.4 equals 2.
      case ConditionMode::Equals: ok = std::lround(v) == std::lround(c.threshold); break;
      case ConditionMode::NotEqual: ok = std::lround(v) != std::lround(c.threshold); break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::consumeTriggers(const AnimatorTransition& t) {
  for (const auto& c : t.conditions) {
    int i = controller_->parameterIndex(c.param);
    // Bool, Int and Float parameters keep their values, so a transition that tests them can be
    // taken again later.
    if (i >= 0 && controller_->parameters()[static_cast<size_t>(i)].type == ParamType::Trigger)
      values_[static_cast<size_t>(i)] = 0;
  }
}

bool Animator::tryTransitions(int layer) {
  LayerState& L = layers_[static_cast<size_t>(layer)];
  const AnimatorState* cur = stateAt(layer, L.state);
  if (!cur) return false;
  const AnimatorLayer& def = controller_->layer(layer);
  const AnimatorStateInfo info = currentState(layer);
  // Taking the first match makes order matter: any-state transitions beat those of the current
  // state, and within a pass the one added first wins.
  for (int pass = 0; pass < 2; ++pass)  // any-state transitions first
    for (const auto& t : def.transitions) {
      if (pass == 0 ? !t.from.empty() : t.from != cur->name) continue;
      if (pass == 0 && t.to == cur->name && !t.canTransitionToSelf) continue;
      // This is a threshold and not a moment: with exitAt(0.5) a looping state may leave at 0.5
      // and at any later time, such as 1.2, once the conditions hold.
      if (t.hasExitTime && info.normalizedTime < t.exitTime) continue;
      if (!conditionsHold(t)) continue;
      // The target is checked before triggers are consumed, so a transition to an unknown state
      // does not use them up.
      int target = controller_->stateIndex(layer, t.to);
      if (target < 0) continue;
      consumeTriggers(t);
      const AnimatorState* next = stateAt(layer, target);
      if (t.duration <= 0) {
        enter(L, target);
        // Events at time 0 fire on the next line, and a fresh state would fire them again next
        // frame. The flag is cleared before that call because a handler may use play, which sets
        // it anew.
        L.fresh = false;
        fireEvents(*next, 0, 0, true);
      } else {
        // The source state stays in L.state and keeps playing under the fade until advance swaps
        // the two.
        L.next = target;
        L.nextTime = 0;
        L.fadeElapsed = 0;
        L.fadeDuration = t.duration;
        fireEvents(*next, 0, 0, true);
      }
      return true;
    }
  return false;
}

void Animator::fireEvents(const AnimatorState& s, float from, float to, bool includeFrom) {
  if (!s.clip || s.clip->events.empty() || to < from) return;
  // Copy: a handler may change the state or the controller.
  std::shared_ptr<const AnimationClip> clip = s.clip;
  // Events are matched to the stretch of unwrapped time just played, open at its start so that an
  // event on a frame boundary fires in one frame and not in two. includeFrom closes the start for
  // a state just entered.
  const float len = clip->length();
  Object& self = object();
  auto fire = [&](const AnimationClip::Event& e) {
    if (e.fn) World::guarded("animation event", this, [&] { e.fn(self, e.arg); });
  };
  auto inRange = [&](float t) { return (includeFrom ? t >= from : t > from) && t <= to; };
  // An event beyond a shortened length is moved to the end. With length 0.5, the step from 0.48 to
  // 0.52 fires it, and the next step starts past it.
  if (!clip->loop || len <= 0) {
    for (const auto& e : clip->events)
      if (inRange(std::min(e.time, len))) fire(e);
    return;
  }
  // Each loop touched by the step is checked. With length 1, a step from 0.9 to 2.1 covers loops 0
  // to 2, and an event at 0 fires for times 1 and 2.
  long first = static_cast<long>(std::floor(from / len)), last = static_cast<long>(std::floor(to / len));
  // Bounds the work when a very short clip meets a long step: the last 101 loops are checked and
  // older ones dropped.
  if (last - first > 100) first = last - 100;
  for (long k = first; k <= last; ++k)
    for (const auto& e : clip->events)
      if (inRange(static_cast<float>(k) * len + e.time)) fire(e);
}

void Animator::advance(float dt) {
  if (!controller_) return;
  // Covers the first call and layers added to the controller later; the whole animator restarts,
  // parameters included.
  if (layers_.size() != static_cast<size_t>(controller_->layerCount())) restartFresh();
  for (int li = 0; li < static_cast<int>(layers_.size()); ++li) {
    LayerState& L = layers_[static_cast<size_t>(li)];
    const AnimatorState* s = stateAt(li, L.state);
    if (!s) continue;
    if (L.fresh) {
      // Cleared before the events fire, so that a handler calling play can mark its new state
      // fresh.
      L.fresh = false;
      fireEvents(*s, 0, 0, true);
    } else {
      float prev = L.time;
      // Time runs on past the clip's end; clipTime wraps or clamps it for sampling, while
      // fireEvents and exit times need the full value.
      L.time += dt * speed_ * s->speed;
      fireEvents(*s, prev, L.time, false);
    }
    if (L.next >= 0) {
      const AnimatorState* n = stateAt(li, L.next);
      float prev = L.nextTime;
      L.nextTime += dt * speed_ * n->speed;
      fireEvents(*n, prev, L.nextTime, false);
      // The fade follows the animator's speed but not the state's: a 0.2 second blend takes 0.1
      // seconds at speed 2.
      L.fadeElapsed += dt * speed_;
      // The target is tested again because an event handler just called may have entered another
      // state and ended this fade.
      if (L.next >= 0 && L.fadeElapsed >= L.fadeDuration) {
        L.state = L.next;
        L.time = L.nextTime;
        L.next = -1;
        // The source state no longer shows, so applyPose must restore what it alone animated.
        entered_ = true;
      }
    } else {
      // Not reached during a cross-fade, so a trigger set meanwhile stays set and is tried after
      // the fade.
      tryTransitions(li);
    }
  }
  applyPose();
}

Transform* Animator::resolve(const std::string& path) {
  if (path.empty()) return &transform();
  for (auto& b : bindings_)
    if (b.path == path) {
      // A cached object is returned without checking its path again. When the reference is empty
      // the path is searched anew, so an object that appears later is picked up.
      if (Transform* t = b.transform.get()) return t;
      b.transform = transform().find(path);
      return b.transform.get();
    }
  Transform* t = transform().find(path);
  bindings_.push_back({path, t});
  return t;
}

namespace {

// One animated value, gathered from one or two states before it is written.
using PoseValue = detail::AnimatedValue;

float clipTime(const AnimationClip& clip, float t) {
  float len = clip.length();
  if (len <= 0) return 0;
  // floor also brings negative times into range: with length 1, 2.5 becomes 0.5 and -0.25 becomes
  // 0.75. Exactly at the end, a loop is back at 0.
  if (clip.loop) return t - std::floor(t / len) * len;
  return std::clamp(t, 0.f, len);
}

void gather(std::vector<PoseValue>& pose, const AnimationClip& clip, float time, float w) {
  const float t = clipTime(clip, time);
  auto slot = [&](PoseValue::Kind k, const std::string& path, AnimProperty p) -> PoseValue* {
    for (auto& v : pose)
      if (v.kind == k && v.path == path && v.prop == p) return &v;
    return nullptr;
  };
  // The first clip to supply a value sets it in full, whatever w is; later ones mix into it. A
  // property found only in a fade's target therefore shows its target value from the start of the
  // fade.
  auto put = [&](PoseValue::Kind k, const std::string& path, AnimProperty p, auto&& mix, auto&& init) {
    if (PoseValue* s = slot(k, path, p)) {
      mix(*s);
    } else {
      PoseValue v{k, path, p, {}, {}, 0, nullptr, false};
      init(v);
      pose.push_back(std::move(v));
    }
  };
  for (auto& tr : clip.vec3Tracks) {
    if (tr.keys.empty()) continue;
    Vec3 x = sampleLinear(tr.keys, t, lerp3);
    put(PoseValue::V3, tr.path, tr.property, [&](PoseValue& s) { s.v = lerp3(s.v, x, w); },
        [&](PoseValue& s) { s.v = x; });
  }
  for (auto& tr : clip.colorTracks) {
    if (tr.keys.empty()) continue;
    Color x = sampleLinear(tr.keys, t, lerpC);
    // Position is a filler for kinds without a property; it has to be the same in each call,
    // because slot compares it.
    put(PoseValue::Col, tr.path, AnimProperty::Position, [&](PoseValue& s) { s.c = lerpC(s.c, x, w); },
        [&](PoseValue& s) { s.c = x; });
  }
  for (auto& tr : clip.alphaTracks) {
    if (tr.keys.empty()) continue;
    float x = sampleLinear(tr.keys, t, lerpF);
    put(PoseValue::Alpha, tr.path, AnimProperty::Position, [&](PoseValue& s) { s.a = lerpF(s.a, x, w); },
        [&](PoseValue& s) { s.a = x; });
  }
  for (auto& tr : clip.spriteTracks) {
    if (tr.keys.empty()) continue;
    const auto& x = sampleStep(tr.keys, t);
    // Sprites cannot be mixed, so a fade switches halfway, at weight 0.5.
    put(PoseValue::Spr, tr.path, AnimProperty::Position, [&](PoseValue& s) { if (w >= 0.5f) s.sprite = x; },
        [&](PoseValue& s) { s.sprite = x; });
  }
  for (auto& tr : clip.activeTracks) {
    if (tr.keys.empty()) continue;
    bool x = sampleStep(tr.keys, t);
    put(PoseValue::Active, tr.path, AnimProperty::Position, [&](PoseValue& s) { if (w >= 0.5f) s.on = x; },
        [&](PoseValue& s) { s.on = x; });
  }
}

// World and local position are one property: the object's place.
bool sameProperty(const PoseValue& a, const PoseValue& b) {
  // Without this, a default world position would be written over the local position that a state
  // has just set.
  auto place = [](AnimProperty p) { return p == AnimProperty::LocalPosition ? AnimProperty::Position : p; };
  return a.kind == b.kind && a.path == b.path && (a.kind != PoseValue::V3 || place(a.prop) == place(b.prop));
}

void show(Transform& t, const PoseValue& v) {
  switch (v.kind) {
    case PoseValue::V3:
      switch (v.prop) {
        case AnimProperty::Position: t.setPosition(v.v); break;
        case AnimProperty::LocalPosition: t.setLocalPosition(v.v); break;
        // Angles were mixed as plain numbers, so keys at 350 and 10 degrees turn back through 180
        // and not the short way over 0.
        case AnimProperty::Rotation: t.setLocalRotation(Quat::euler(v.v)); break;
        case AnimProperty::Scale: t.setLocalScale(v.v); break;
      }
      break;
    case PoseValue::Col:
      if (auto* f = findFace<Tintable>(t.object())) f->setTint(v.c);
      break;
    case PoseValue::Alpha:
      if (auto* f = findFace<Tintable>(t.object())) {
        // The current tint is read first so that red, green and blue are kept.
        Color c = f->tint();
        c.a = v.a;
        f->setTint(c);
      }
      break;
    case PoseValue::Spr:
      if (auto* f = findFace<SpriteDisplay>(t.object()))
        if (f->displayedSprite() != v.sprite) f->setDisplayedSprite(v.sprite);
      break;
    case PoseValue::Active:
      if (t.object().activeSelf() != v.on) t.object().setActive(v.on);
      break;
  }
}

// The property's value on the object now; false when the object has nothing to hold it.
bool read(Transform& t, PoseValue& v) {
  switch (v.kind) {
    case PoseValue::V3:
      switch (v.prop) {
        case AnimProperty::Position: v.v = t.position(); break;
        case AnimProperty::LocalPosition: v.v = t.localPosition(); break;
        case AnimProperty::Rotation: v.v = t.localEulerAngles(); break;
        case AnimProperty::Scale: v.v = t.localScale(); break;
      }
      return true;
    case PoseValue::Col:
    case PoseValue::Alpha:
      if (auto* f = findFace<Tintable>(t.object())) {
        // Colour and alpha share one tint, so both fields are filled for either kind.
        v.c = f->tint();
        v.a = v.c.a;
        return true;
      }
      return false;
    case PoseValue::Spr:
      if (auto* f = findFace<SpriteDisplay>(t.object())) {
        v.sprite = f->displayedSprite();
        return true;
      }
      return false;
    case PoseValue::Active:
      v.on = t.object().activeSelf();
      return true;
  }
  return false;
}

}  // namespace

void Animator::applyPose() {
  if (!controller_) return;
  std::vector<PoseValue> pose;
  for (int li = 0; li < static_cast<int>(layers_.size()); ++li) {
    const LayerState& L = layers_[static_cast<size_t>(li)];
    const AnimatorState* s = stateAt(li, L.state);
    // Weight 1 lets a later layer replace what earlier layers gave for the same property, while
    // properties it does not animate keep their values.
    if (s && s->clip) gather(pose, *s->clip, L.time, 1);
    if (L.next >= 0) {
      const AnimatorState* n = stateAt(li, L.next);
      // At 0.05 seconds into a 0.2 second fade the target weighs 0.25.
      float w = L.fadeDuration > 0 ? std::clamp(L.fadeElapsed / L.fadeDuration, 0.f, 1.f) : 1.f;
      if (n && n->clip) gather(pose, *n->clip, L.nextTime, w);
    }
  }
  for (const PoseValue& v : pose)
    if (Transform* t = resolve(v.path)) show(*t, v);
  if (!entered_) return;
  // Write back defaults: what the states now shown leave alone goes back to its bound value.
  entered_ = false;
  // Done only after a state change, so between changes other code may move properties that the
  // current states leave alone.
  for (const PoseValue& d : defaults_) {
    bool posed = std::any_of(pose.begin(), pose.end(), [&](const PoseValue& v) { return sameProperty(v, d); });
    if (!posed)
      if (Transform* t = resolve(d.path)) show(*t, d);
  }
}

void Animator::bindDefaults() {
  defaultsBound_ = true;
  defaults_.clear();
  if (!controller_) return;
  auto keep = [&](PoseValue::Kind kind, const std::string& path, AnimProperty prop) {
    PoseValue d{kind, path, prop, {}, {}, 0, nullptr, false};
    // The first entry for a property is kept, so an object animated in both world and local
    // position gets one default.
    if (std::any_of(defaults_.begin(), defaults_.end(), [&](const PoseValue& v) { return sameProperty(v, d); }))
      return;
    // Paths that lead nowhere and objects without a matching component get no default.
    if (Transform* t = resolve(path); t && read(*t, d)) defaults_.push_back(std::move(d));
  };
  constexpr AnimProperty none = AnimProperty::Position;
  // States that may be entered much later are included, since by then their properties could
  // already have been changed by other states.
  for (int li = 0; li < controller_->layerCount(); ++li)
    for (const AnimatorState& state : controller_->layer(li).states) {
      if (!state.clip) continue;
      const AnimationClip& clip = *state.clip;
      for (const auto& tr : clip.vec3Tracks) keep(PoseValue::V3, tr.path, tr.property);
      for (const auto& tr : clip.colorTracks) keep(PoseValue::Col, tr.path, none);
      for (const auto& tr : clip.alphaTracks) keep(PoseValue::Alpha, tr.path, none);
      for (const auto& tr : clip.spriteTracks) keep(PoseValue::Spr, tr.path, none);
      for (const auto& tr : clip.activeTracks) keep(PoseValue::Active, tr.path, none);
    }
}

void Animator::awake() { Engine::current().ensure<AnimatorSystem>(); }

void Animator::onEnable() {
  // Comes before the animator is registered, so the values are read before advance can write a
  // pose.
  if (!defaultsBound_) bindDefaults();
  if (freshOnEnable_ || layers_.empty()) restartFresh();
  freshOnEnable_ = false;
  Engine::current().ensure<AnimatorSystem>().add(this);
  registered_ = true;
}

void Animator::onDisable() {
  // The flag is cleared below, so a later onDestroy does not remove the animator a second time.
  if (registered_) Engine::current().ensure<AnimatorSystem>().remove(this);
  registered_ = false;
  // Switched off itself: frozen where it is. Its object switched off: fresh next time.
  if (enabled()) freshOnEnable_ = true;
}

void Animator::onDestroy() {
  // Looks the system up without creating it, as the engine may already be gone when the object is
  // destroyed.
  if (registered_ && Engine::exists())
    if (auto* s = Engine::current().system<AnimatorSystem>()) s->remove(this);
  registered_ = false;
}

// ---- system ----------------------------------------------------------------------------

void AnimatorSystem::add(Animator* a) {
  if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimatorSystem::remove(Animator* a) {
  // The slot is emptied and not erased, because an event handler can disable an animator while
  // afterUpdate walks the list. Erasing would shift the rest down and the next animator would miss
  // its frame.
  auto it = std::find(animators_.begin(), animators_.end(), a);
  if (it != animators_.end()) {
    *it = nullptr;
    dirty_ = true;
  }
}

void AnimatorSystem::afterUpdate() {
  const float dt = Engine::current().clock().deltaTime();
  const size_t n = animators_.size();  // ones added by events start next frame
  // Goes by index because add may grow the vector during the loop, which would invalidate
  // iterators.
  for (size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i]) a->advance(dt);
  if (dirty_) {
    // The loop is over, so emptied slots can be removed without disturbing it.
    std::erase(animators_, nullptr);
    dirty_ = false;
  }
}

}  // namespace pf
