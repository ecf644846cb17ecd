/*
 * Moves tweens along their timelines once a frame. TweenSystem::afterUpdate hands the clock's
 * deltas to step, which calls gotoTime on playing top-level tweens; gotoTime turns the time into a
 * loop and an eased progress and passes them to apply. A sequence's apply sets its children to its
 * own local time, so a tween with a parent leaves the system's lists. Handles and the by-target
 * functions act on the same shared cores through flags such as playing and killed, and step drops
 * killed cores after its walk.
 */
#include "platform/anim/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/tween_kinds.h"

namespace pf {
namespace detail {

namespace {
// A callback that throws is logged and the frame goes on.
void fire(const std::function<void()>& f, const char* what) {
  if (f) World::guarded(what, nullptr, f);
}
}  // namespace

// ---- timeline --------------------------------------------------------------------------

void TweenCore::bindTarget(const Lifetime* t) {
  target_ = t;
  owner_ = nullptr;
  hasTarget_ = t != nullptr;
  token_ = t ? std::weak_ptr<char>(t->lifetimeToken()) : std::weak_ptr<char>();
  if (auto* c = dynamic_cast<const Component*>(t)) owner_ = &c->object();
}

bool TweenCore::matches(const Lifetime* t) const {
  // The token is checked before the addresses because a new object may sit at the address of a
  // destroyed one.
  return hasTarget_ && t && targetAlive() && (target_ == t || owner_ == t);
}

float TweenCore::fullDuration() const {
  return delay + duration * static_cast<float>(loops < 0 ? 1 : loops);
}

void TweenCore::applyAt(int loop, float t) {
  float tt = t;
  // The mirror comes before the ease, so the way back retraces the same curve: progress 0.25 of
  // loop 1 is eased as 0.75.
  if (loopType == LoopType::Yoyo && loop % 2 == 1) tt = 1 - t;
  apply(loopType == LoopType::Incremental ? loop : 0, evaluateEase(ease, tt, easeParam, easePeriod));
}

void TweenCore::gotoTime(float pos) {
  if (killed) return;
  if (pos < 0) pos = 0;
  position = pos;
  if (!started) {
    if (pos < delay) return;
    started = true;
    // The start value is read before onStart runs. capture may also rewrite duration for a
    // speed-based tween, so the loop arithmetic has to come after it.
    capture();
    fire(onStart, "tween start callback");
    if (killed) return;
  }
  if (pos < delay) return;
  const float active = pos - delay;
  bool done = false;
  int loop = 0;
  float t = 1;
  // With no duration t stays 1, so the end value shows at once; an endless tween stays on its
  // current loop and does not finish.
  if (duration <= 0) {
    done = loops >= 0;
    loop = loops < 0 ? loopsDone : loops - 1;
  } else {
    const float cycles = active / duration;
    // With duration 2 and 3 loops, 5 active seconds give 2.5 cycles: loop 2 at t 0.5. At 6 seconds
    // loop 2 is kept with t at 1, so the value rests on the end instead of wrapping to a start.
    if (loops >= 0 && cycles >= static_cast<float>(loops)) {
      done = true;
      loop = loops - 1;
    } else {
      loop = static_cast<int>(std::floor(cycles));
      t = cycles - static_cast<float>(loop);
    }
  }
  if (loop < loopsDone) {  // moved back (a sequence running backwards)
    loopsDone = loop;
    finished = false;
  }
  // Each loop passed ends on its own end value first; a huge step skips the loops between.
  if (loop - loopsDone > 64) loopsDone = loop - 1;
  // loopsDone still names the loop being ended while applyAt runs; SequenceCore::apply relies on
  // that to tell its direction. loopWrapped comes last so that a sequence resets its children
  // before the next loop is shown.
  while (loopsDone < loop) {
    applyAt(loopsDone, 1);
    ++loopsDone;
    fire(onStepComplete, "tween loop callback");
    if (killed) return;
    loopWrapped(loopsDone);
  }
  applyAt(loop, t);
  fire(onUpdate, "tween update callback");
  if (killed) return;
  if (done && !finished) {
    finished = true;
    fire(onStepComplete, "tween loop callback");
    if (killed) return;
    fire(onComplete, "tween completion callback");
  }
}

void TweenCore::rewind() {
  // Nothing is shown before a start value was captured. started stays set, so a second run reuses
  // that start value and does not fire onStart again.
  if (started && !killed && targetAlive()) applyAt(0, 0);
  position = 0;
  loopsDone = 0;
  finished = false;
}

void TweenCore::complete() {
  if (killed) return;
  if (!targetAlive()) {
    killed = true;
    return;
  }
  // With loopsDone at 4 this gives 5 loops, so the current one becomes the last.
  if (loops < 0) loops = loopsDone + 1;
  gotoTime(fullDuration());
}

void TweenCore::kill() {
  if (killed) return;
  // Set before the callback, so a kill from inside onKill returns at once.
  killed = true;
  if (targetAlive()) fire(onKill, "tween kill callback");
}

void restartCore(const std::shared_ptr<TweenCore>& c) {
  if (!c->targetAlive()) return;
  const bool revive = c->killed;
  // Cleared first, since TweenCore::rewind shows the start value only on a tween that is not
  // killed. A core the system still lists keeps its place; otherwise it is added again with a new
  // order.
  c->killed = false;
  c->rewind();
  c->playing = true;
  if (revive && !c->listed) tween::system().add(c);
}

// ---- sequences -------------------------------------------------------------------------

void SequenceCore::addChild(float start, const std::shared_ptr<TweenCore>& t) {
  if (!t || t.get() == this || t->parent || t->killed) return;
  t->parent = this;
  t->playing = true;
  if (t->loops < 0) t->loops = 1;
  // The sequence needs the child's length now, before any capture, so the child's duration is
  // taken as plain seconds.
  t->speedBased = false;
  children.push_back({start, t, nullptr});
  duration = std::max(duration, start + t->fullDuration());
  lastStart = start;
}

void SequenceCore::addCallback(float time, std::function<void()> f) {
  children.push_back({time, nullptr, std::move(f)});
  duration = std::max(duration, time);
}

void SequenceCore::render(float local, bool fireCallbacks) {
  const bool backward = local < lastLocal;
  auto visit = [&](Child& c) {
    if (!c.tween) {
      if (fireCallbacks && !backward && !c.fired && c.start <= local) {
        c.fired = true;
        fire(c.fn, "sequence callback");
      }
      return;
    }
    TweenCore& t = *c.tween;
    if (!t.targetAlive() || t.killed) return;
    if (local < c.start) {
      if (t.position > 0) t.rewind();
      return;
    }
    float ct = std::min(local - c.start, t.fullDuration());
    // A child past its end has ct equal to its position and is left alone, so it does not
    // overwrite a later child on the same property. started is tested too, or a fresh child at
    // time 0 would be skipped.
    if (ct != t.position || !t.started) t.gotoTime(ct);
  };
  lastLocal = local;
  if (backward) {
    // Last to first, so that of children sharing a property the earliest is written last and its
    // value stays.
    for (size_t i = children.size(); i-- > 0 && !killed;) visit(children[i]);
  } else {
    for (size_t i = 0; i < children.size() && !killed; ++i) visit(children[i]);
  }
}

void SequenceCore::apply(int /*incLoop*/, float e) {
  // At a yoyo turn the fired flags are cleared while local can still equal lastLocal, which does
  // not count as backward; this flag keeps the callbacks from firing again there.
  const bool reverseLeg = loopType == LoopType::Yoyo && loopsDone % 2 == 1;
  render(e * duration, !reverseLeg);
}

void SequenceCore::rewindChildren() {
  for (size_t i = children.size(); i-- > 0;) {
    Child& c = children[i];
    c.fired = false;
    if (c.tween && c.tween->targetAlive()) c.tween->rewind();
  }
  lastLocal = 0;
}

void SequenceCore::loopWrapped(int /*newLoop*/) {
  if (loopType != LoopType::Yoyo) {
    rewindChildren();
    return;
  }
  for (Child& c : children) c.fired = false;
}

void SequenceCore::rewind() {
  rewindChildren();
  position = 0;
  loopsDone = 0;
  finished = false;
}

bool SequenceCore::touches(const Lifetime* t) const {
  if (matches(t)) return true;
  for (auto& c : children)
    if (c.tween && c.tween->matches(t)) return true;
  return false;
}

}  // namespace detail

// ---- handles ---------------------------------------------------------------------------

Tween::Tween(const Sequence& s) : BasicTween(s.core()) {}

// The cast is unchecked, so the handle must hold a SequenceCore. An empty handle gives null and
// the builder calls do nothing.
detail::SequenceCore* Sequence::seq() const { return static_cast<detail::SequenceCore*>(core_.get()); }

Sequence& Sequence::append(const Tween& t) {
  if (auto* s = seq()) s->addChild(s->duration, t.core());
  return *this;
}
Sequence& Sequence::join(const Tween& t) {
  if (auto* s = seq()) s->addChild(s->lastStart, t.core());
  return *this;
}
Sequence& Sequence::insert(float time, const Tween& t) {
  if (auto* s = seq()) {
    // An inserted tween does not become the one that join lines up with.
    float last = s->lastStart;
    s->addChild(std::max(0.f, time), t.core());
    s->lastStart = last;
  }
  return *this;
}
Sequence& Sequence::appendInterval(float seconds) {
  if (auto* s = seq()) s->duration += std::max(0.f, seconds);
  return *this;
}
Sequence& Sequence::appendCallback(std::function<void()> f) {
  if (auto* s = seq()) s->addCallback(s->duration, std::move(f));
  return *this;
}
Sequence& Sequence::insertCallback(float time, std::function<void()> f) {
  if (auto* s = seq()) s->addCallback(std::max(0.f, time), std::move(f));
  return *this;
}

// ---- system ----------------------------------------------------------------------------

void TweenSystem::add(std::shared_ptr<detail::TweenCore> t) {
  t->order = nextOrder_++;
  t->listed = true;
  pending_.push_back(std::move(t));
}

void TweenSystem::step(std::vector<std::shared_ptr<detail::TweenCore>>& list, float dt, float udt) {
  // Tweens made by callbacks go to pending_, so the list does not grow while it is walked.
  for (size_t i = 0; i < list.size(); ++i) {
    detail::TweenCore& t = *list[i];
    if (t.killed || t.parent) continue;
    if (!t.targetAlive()) {
      t.killed = true;
      continue;
    }
    if (!t.playing) continue;
    t.gotoTime(t.position + (t.unscaled ? udt : dt));
    if (t.finished) t.kill();
  }
  std::erase_if(list, [](const auto& t) {
    if (!t->killed && !t->parent) return false;
    // Lets restartCore know that a revived tween has to be added again.
    t->listed = false;
    return true;
  });
}

void TweenSystem::afterUpdate() {
  Clock& clock = Engine::current().clock();
  const float dt = clock.deltaTime(), udt = clock.unscaledDeltaTime();
  step(active_, dt, udt);
  step(additive_, dt, udt);
  // New tweens start in the frame they were made, at time 0; rounds bound chains of
  // zero-length tweens that make each other.
  for (int round = 0; round < 16 && !pending_.empty(); ++round) {
    // Taken out whole, so tweens made by callbacks in this round collect in pending_ for the next
    // one. What is left after 16 rounds waits for the next frame.
    auto fresh = std::move(pending_);
    pending_.clear();
    std::vector<std::shared_ptr<detail::TweenCore>> plain, add;
    for (auto& t : fresh) (t->additive ? add : plain).push_back(t);
    step(plain, 0, 0);
    step(add, 0, 0);
    active_.insert(active_.end(), plain.begin(), plain.end());
    additive_.insert(additive_.end(), add.begin(), add.end());
  }
}

size_t TweenSystem::count() const {
  size_t n = 0;
  for (auto* list : {&active_, &additive_, &pending_})
    for (auto& t : *list) n += (!t->killed && !t->parent && t->targetAlive()) ? 1 : 0;
  return n;
}

int TweenSystem::forTarget(const Lifetime* target, const std::function<void(detail::TweenCore&)>& fn) {
  // Matches are collected first because fn may run callbacks that add tweens to the lists being
  // walked; the shared pointers keep the cores alive meanwhile.
  std::vector<std::shared_ptr<detail::TweenCore>> hits;
  for (auto* list : {&active_, &additive_, &pending_})
    for (auto& t : *list) {
      if (t->killed || t->parent || !t->targetAlive()) continue;
      auto* s = dynamic_cast<detail::SequenceCore*>(t.get());
      if (s ? s->touches(target) : t->matches(target)) hits.push_back(t);
    }
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
  for (auto& t : hits) fn(*t);
  return static_cast<int>(hits.size());
}

void TweenSystem::killAll(bool complete) {
  std::vector<std::shared_ptr<detail::TweenCore>> all;
  for (auto* list : {&active_, &additive_, &pending_})
    for (auto& t : *list)
      if (!t->killed && !t->parent) all.push_back(t);
  for (auto& t : all) {
    if (complete) t->complete();
    t->kill();
  }
}

namespace tween {

TweenSystem& system() { return Engine::current().ensure<TweenSystem>(); }

Sequence sequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  core->ease = Ease::Linear;
  system().add(core);
  return Sequence(core);
}

int kill(const Lifetime& target, bool complete) {
  return system().forTarget(&target, [complete](detail::TweenCore& t) {
    // complete has to come first, as it does nothing on a killed tween.
    if (complete) t.complete();
    t.kill();
  });
}
int complete(const Lifetime& target) {
  return system().forTarget(&target, [](detail::TweenCore& t) {
    t.complete();
    t.kill();
  });
}
int pause(const Lifetime& target) {
  return system().forTarget(&target, [](detail::TweenCore& t) { t.playing = false; });
}
int play(const Lifetime& target) {
  return system().forTarget(&target, [](detail::TweenCore& t) { t.playing = true; });
}
int restart(const Lifetime& target) {
  return system().forTarget(&target, [](detail::TweenCore& t) { detail::restartCore(t.shared_from_this()); });
}
bool isTweening(const Lifetime& target) {
  return system().forTarget(&target, [](detail::TweenCore&) {}) > 0;
}
void killAll(bool complete) { system().killAll(complete); }

}  // namespace tween
}  // namespace pf
