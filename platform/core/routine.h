#pragma once
// Resumable routines on C++20 coroutines.
//
//   pf::Routine Blink() {
//     for (;;) { co_await pf::WaitForSeconds(0.5f); toggle(); }
//   }
//   startRoutine(Blink());
//
// A wait of t seconds resumes on the first frame whose time is at or past t (within 1e-6 s).
// A routine is resumed at most once per frame. Awaitable: WaitForSeconds, WaitForSecondsRealtime,
// NextFrame, EndOfFrame, WaitUntil, WaitWhile, another Routine (started on the same owner if it
// is not running), and any std::shared_ptr<T> whose T has `bool isDone() const`.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace pf {

class Component;
struct RoutineState;

struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
};
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};
struct NextFrame {};
struct EndOfFrame {};
// GCC 12 destroys the captures of a lambda written inside a co_await expression twice. A
// condition written in place may therefore capture only trivially destructible things (this,
// pointers, numbers, references); give a lambda that holds handles or smart pointers a name first:
//   auto landed = [car] { return car && car->parked; };
//   co_await pf::WaitUntil(landed);
template <class F>
inline constexpr bool kSafeInPlaceCondition =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;

struct WaitUntil {
  std::function<bool()> condition;
  template <class F>
    requires std::is_invocable_r_v<bool, F&>
  explicit WaitUntil(F&& c) : condition(std::forward<F>(c)) {
    static_assert(kSafeInPlaceCondition<F>, "name this condition before awaiting it (see routine.h)");
  }
};
struct WaitWhile {
  std::function<bool()> condition;
  template <class F>
    requires std::is_invocable_r_v<bool, F&>
  explicit WaitWhile(F&& c) : condition(std::forward<F>(c)) {
    static_assert(kSafeInPlaceCondition<F>, "name this condition before awaiting it (see routine.h)");
  }
};

template <class T>
concept Pollable = requires(const T& t) {
  { t.isDone() } -> std::convertible_to<bool>;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  bool valid() const { return state_ != nullptr; }
  bool done() const;
  bool running() const;
  bool operator==(const Routine& o) const { return state_ == o.state_; }
  const std::shared_ptr<RoutineState>& state() const { return state_; }

  struct Awaiter {
    RoutineState* self;
    bool ready;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    Awaiter await_transform(WaitForSeconds w);
    Awaiter await_transform(WaitForSecondsRealtime w);
    Awaiter await_transform(NextFrame);
    Awaiter await_transform(EndOfFrame);
    Awaiter await_transform(WaitUntil&& w);
    Awaiter await_transform(WaitWhile&& w);
    Awaiter await_transform(Routine r);
    template <Pollable T>
    Awaiter await_transform(std::shared_ptr<T> p) {
      auto done = [p] { return !p || p->isDone(); };
      return await_transform(WaitUntil(done));
    }
  };

 private:
  explicit Routine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  std::shared_ptr<RoutineState> state_;
};

struct RoutineState {
  enum class Wait { None, Frame, GameTime, RealTime, EndOfFrame, Until, Child };

  Routine::Handle handle;
  Component* owner = nullptr;
  std::weak_ptr<char> ownerToken;
  Wait wait = Wait::None;
  double resumeAt = 0;
  long long frameStarted = 0;
  std::function<bool()> condition;
  std::shared_ptr<RoutineState> child;
  bool scheduled = false;
  bool resuming = false;

  ~RoutineState();
  bool finished() const { return !handle || handle.done(); }
};

// Runs the routines of one engine.
class RoutineScheduler {
 public:
  // Starts or restarts `r` on `owner` and runs it at once up to its first wait.
  void start(Component* owner, const Routine& r);
  void stop(const Routine& r);
  void stopOwner(const Component* owner);
  // Resumes every routine whose wait is over. endOfFrame selects the EndOfFrame waits.
  void tick(bool endOfFrame);
  size_t runningCount() const { return running_.size(); }
  void clear();

 private:
  void resume(const std::shared_ptr<RoutineState>& s);
  bool ready(RoutineState& s, bool endOfFrame) const;
  std::vector<std::shared_ptr<RoutineState>> running_;
  std::vector<std::shared_ptr<RoutineState>> graveyard_;
  int depth_ = 0;
};

}  // namespace pf
