/*
 * Runs coroutines in slices, one wait at a time. A co_await reaches await_transform, which records
 * the wait in the RoutineState; tick asks ready whether it is over, and resume runs the body to
 * its next wait. Stopping only clears the scheduled flag, and the outermost tick later removes
 * such entries. Routine handles and the scheduler share ownership of the state, which in turn owns
 * the coroutine frame.
 */
#include "routine.h"

#include <algorithm>

#include "engine.h"
#include "object.h"

namespace pf {

namespace {
// Lets a clock reading just short of the target end the wait: 0.9999995 passes for a resumeAt of
// 1.
constexpr double kTimeSlack = 1e-6;

Clock& clockNow() { return Engine::current().clock(); }
}  // namespace

RoutineState::~RoutineState() {
  if (handle) handle.destroy();
}

bool Routine::done() const { return !state_ || state_->finished(); }
bool Routine::running() const { return state_ && state_->scheduled; }

Routine Routine::promise_type::get_return_object() {
  auto s = std::make_shared<RoutineState>();
  s->handle = Handle::from_promise(*this);
  // A raw pointer, because the state owns the frame this promise lives in; a shared one would form
  // a cycle that is never freed.
  state = s.get();
  return Routine(std::move(s));
}

void Routine::promise_type::unhandled_exception() noexcept {
  std::string what = "unknown exception";
  try {
    // Rethrown only to learn its type. Once this returns, the coroutine goes to its final suspend
    // and resume unschedules it, so the exception ends this routine alone.
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  if (Engine::exists()) Engine::current().log().error("Exception in routine: " + what);
}

namespace {
Routine::Awaiter suspendWith(RoutineState* s, RoutineState::Wait w) {
  s->wait = w;
  s->frameStarted = clockNow().frameCount();
  return {s, false};
}
}  // namespace

Routine::Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  state->resumeAt = clockNow().time() + w.seconds;
  return suspendWith(state, RoutineState::Wait::GameTime);
}

Routine::Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  state->resumeAt = clockNow().unscaledTime() + w.seconds;
  return suspendWith(state, RoutineState::Wait::RealTime);
}

Routine::Awaiter Routine::promise_type::await_transform(NextFrame) {
  return suspendWith(state, RoutineState::Wait::Frame);
}

Routine::Awaiter Routine::promise_type::await_transform(EndOfFrame) {
  return suspendWith(state, RoutineState::Wait::EndOfFrame);
}

Routine::Awaiter Routine::promise_type::await_transform(WaitUntil&& w) {
  state->condition = std::move(w.condition);
  return suspendWith(state, RoutineState::Wait::Until);
}

Routine::Awaiter Routine::promise_type::await_transform(WaitWhile&& w) {
  auto c = std::move(w.condition);
  state->condition = [c] { return !c(); };
  return suspendWith(state, RoutineState::Wait::Until);
}

Routine::Awaiter Routine::promise_type::await_transform(Routine r) {
  // An empty or finished routine does not suspend the caller.
  if (!r.valid() || r.done()) return {state, true};
  if (!r.state()->scheduled) {
    if (!state->owner) return {state, true};
    // Runs the child at once up to its first wait; if it ends there, the parent carries on without
    // losing a frame.
    Engine::current().routines().start(state->owner, r);
    if (r.done()) return {state, true};
  }
  state->child = r.state();
  return suspendWith(state, RoutineState::Wait::Child);
}

void RoutineScheduler::start(Component* owner, const Routine& r) {
  const auto& s = r.state();
  // A stopped routine passes this check and continues from where it was suspended, with its old
  // wait dropped.
  if (!s || s->finished() || s->scheduled || !owner) return;
  s->owner = owner;
  s->ownerToken = owner->lifetimeToken();
  s->scheduled = true;
  s->wait = RoutineState::Wait::None;
  s->condition = nullptr;
  s->child = nullptr;
  // A stopped routine stays listed until the next cleanup, so adding it blindly would list it
  // twice.
  if (std::find(running_.begin(), running_.end(), s) == running_.end()) running_.push_back(s);
  // A routine that stops and restarts itself is already executing, and resuming a running
  // coroutine is undefined behaviour.
  if (!s->resuming) resume(s);
}

void RoutineScheduler::stop(const Routine& r) {
  if (r.state()) r.state()->scheduled = false;
}

void RoutineScheduler::stopOwner(const Component* owner) {
  for (auto& s : running_)
    if (s->owner == owner) s->scheduled = false;
}

void RoutineScheduler::clear() {
  for (auto& s : running_) s->scheduled = false;
  // Inside a tick or resume, freeing a state could destroy the frame being executed, so the
  // outermost tick does it instead.
  if (depth_ == 0) {
    graveyard_.insert(graveyard_.end(), running_.begin(), running_.end());
    running_.clear();
    graveyard_.clear();
  }
}

bool RoutineScheduler::ready(RoutineState& s, bool endOfFrame) const {
  using W = RoutineState::Wait;
  // EndOfFrame waits skip the frame check below, so one begun this frame can end in this frame's
  // closing tick.
  if (endOfFrame) return s.wait == W::EndOfFrame;
  if (s.wait == W::EndOfFrame) return false;
  const Clock& c = Engine::current().clock();
  // Never resume in the frame that the wait began.
  if (c.frameCount() <= s.frameStarted) return false;
  switch (s.wait) {
    case W::None:
    case W::Frame: return true;
    case W::GameTime: return c.time() + kTimeSlack >= s.resumeAt;
    case W::RealTime: return c.unscaledTime() + kTimeSlack >= s.resumeAt;
    case W::Until: return !s.condition || s.condition();
    // A child that was stopped also counts as over; otherwise its parent would wait forever.
    case W::Child: return !s.child || s.child->finished() || !s.child->scheduled;
    case W::EndOfFrame: return false;
  }
  return false;
}

void RoutineScheduler::resume(const std::shared_ptr<RoutineState>& s) {
  if (!s->handle || s->handle.done()) {
    s->scheduled = false;
    return;
  }
  // Cleared before the body runs, since its next co_await fills these fields in again.
  s->wait = RoutineState::Wait::None;
  s->condition = nullptr;
  s->child = nullptr;
  ++depth_;
  s->resuming = true;
  s->handle.resume();
  s->resuming = false;
  --depth_;
  if (s->handle.done()) s->scheduled = false;
}

void RoutineScheduler::tick(bool endOfFrame) {
  ++depth_;
  // Routines started by a resumed body are added to running_, which would invalidate iterators
  // over it. The copy also keeps each state alive through the loop.
  auto snapshot = running_;
  for (auto& s : snapshot) {
    if (!s->scheduled) continue;
    // The owner is gone, so the body must not run again with its pointers.
    if (s->ownerToken.expired()) {
      s->scheduled = false;
      continue;
    }
    bool go = false;
    try {
      go = ready(*s, endOfFrame);
    } catch (const std::exception& e) {
      Engine::current().log().error(std::string("Exception in routine wait condition: ") + e.what());
      s->scheduled = false;
    }
    if (go) resume(s);
  }
  --depth_;
  if (depth_ == 0) {
    // Stable, so the remaining routines keep their order of resumption.
    auto mid = std::stable_partition(running_.begin(), running_.end(), [](auto& s) { return s->scheduled; });
    graveyard_.insert(graveyard_.end(), std::make_move_iterator(mid), std::make_move_iterator(running_.end()));
    running_.erase(mid, running_.end());
    // Released before graveyard_, which then drops the scheduler's last references once running_
    // is already tidy.
    snapshot.clear();
    graveyard_.clear();
  }
}

}  // namespace pf
