/*
 * Checks coroutine waits, stopping and restarting, delayed calls, events, fixed steps and the
 * lifetime of captured values, mostly by counting frames on a harness clock of sixty frames a
 * second. A routine runs up to its first wait inside startRoutine and continues during later
 * steps. Many tests step once before starting anything, which puts frame 0 at time 0 behind them,
 * so a wait of s seconds ends on frame 60 * s. Components record frame numbers or log entries,
 * which the test compares after stepping.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/event.h"
#include "platform/testing/harness.h"

using namespace pf;

namespace {

struct Host : Behaviour<Host> {
  std::vector<long long> marks;
  // Stores the frame number rather than the time, so the tests can compare exact integers.
  void mark() { marks.push_back(Engine::current().clock().frameCount()); }
  Routine waitThenMark(float s) {
    co_await WaitForSeconds(s);
    mark();
  }
  Routine pollEvery(float s, int times) {
    for (int i = 0; i < times; ++i) {
      co_await WaitForSeconds(s);
      mark();
    }
  }
  Routine steps() {
    mark();
    co_await WaitForSeconds(1.0f);
    mark();
    co_await WaitForSeconds(1.0f);
    mark();
  }
};

struct RoutineFixture : ::testing::Test {
  test::Harness h;
  Host* host = nullptr;
  RoutineFixture() {
    // Boots without stepping; each test takes the first step itself, to start its routines at time
    // 0.
    h.boot("S", [&](World& w) { host = w.create("host")->add<Host>(); });
  }
};

TEST_F(RoutineFixture, WaitOfPointEightSecondsAtSixtyHertzResumesOnFrame48) {
  h.step();  // frame 0, time 0
  host->startRoutine(host->waitThenMark(0.8f));
  // Runs frames 1 to 60. The wait of 0.8 s is 48 frames, well inside that span.
  h.step(60);
  ASSERT_EQ(host->marks.size(), 1u);
  EXPECT_EQ(host->marks[0], 48);
}

TEST_F(RoutineFixture, ShortPollResumesAtMostOncePerFrame) {
  h.step();
  // The wait is shorter than a frame of about 0.0167 s. Missed time is not made up, so five polls
  // take five frames.
  host->startRoutine(host->pollEvery(0.01f, 5));
  h.step(10);
  EXPECT_EQ(host->marks, (std::vector<long long>{1, 2, 3, 4, 5}));
}

TEST_F(RoutineFixture, StoppedRoutineStartedAgainGoesOnAtOnceFromWhereItStopped) {
  h.step();
  Routine r = host->startRoutine(host->steps());
  // The first mark is made inside startRoutine, before any further step, hence frame 0.
  EXPECT_EQ(host->marks, (std::vector<long long>{0}));
  h.step(10);
  host->stopRoutine(r);
  // Longer than the 60 frames the wait would have needed, so a routine still running would have
  // marked by now.
  h.step(100);
  EXPECT_EQ(host->marks.size(), 1u) << "a stopped routine does not run";
  host->startRoutine(r);
  // The restart at frame 110 continues after the interrupted wait and marks at once. The next
  // one-second wait then ends on frame 170: 59 steps reach 169, and two more pass it.
  EXPECT_EQ(host->marks.size(), 2u) << "the interrupted wait is dropped";
  host->startRoutine(r);  // already running: no second copy
  h.step(59);
  EXPECT_EQ(host->marks.size(), 2u);
  h.step(2);
  EXPECT_EQ(host->marks.size(), 3u);
  EXPECT_TRUE(r.done());
}

TEST_F(RoutineFixture, RoutinesStopOnDeactivationAndOnDestroy) {
  h.step();
  host->startRoutine(host->waitThenMark(0.1f));
  host->object().setActive(false);
  // The wait needed 6 frames, so 20 would have been enough had deactivation not stopped the
  // routine.
  h.step(20);
  EXPECT_TRUE(host->marks.empty());
  host->object().setActive(true);
  host->startRoutine(host->waitThenMark(0.1f));
  Ref<Host> ref = host;
  h.world().destroy(&host->object());
  h.step(20);
  EXPECT_FALSE(ref);
  // Destroying the owner must also take its waiting routine off the running list, not merely keep
  // it from marking.
  EXPECT_EQ(h.engine().routines().runningCount(), 0u);
}

TEST_F(RoutineFixture, WaitsForAnotherRoutineAndForConditions) {
  struct Flow : Behaviour<Flow> {
    std::vector<std::string> log;
    bool gate = false;
    Routine inner() {
      co_await WaitForSeconds(0.5f);
      log.push_back("inner");
    }
    Routine outer() {
      // Awaiting a routine runs it and resumes here once it has finished, 30 frames later.
      co_await inner();
      log.push_back("after inner");
      co_await WaitUntil([this] { return gate; });
      log.push_back("after gate");
      co_await EndOfFrame();
      log.push_back("end of frame");
    }
  };
  auto* f = h.world().create("f")->add<Flow>();
  h.step();
  f->startRoutine(f->outer());
  h.step(40);
  EXPECT_EQ(f->log, (std::vector<std::string>{"inner", "after inner"}));
  f->gate = true;
  // One step is enough for both waits: the condition is found true during the frame, and the
  // end-of-frame wait finishes in that same frame.
  h.step(1);
  EXPECT_EQ(f->log.back(), "end of frame");
}

TEST_F(RoutineFixture, RealTimeWaitsIgnoreTimeScale) {
  struct Slow : Behaviour<Slow> {
    long long at = -1;
    Routine run() {
      co_await WaitForSecondsRealtime(0.5f);
      at = Engine::current().clock().frameCount();
    }
  };
  auto* s = h.world().create("s")->add<Slow>();
  h.step();
  // Game time stops while real time still moves on by a sixtieth each step, so the 0.5 s real wait
  // ends on frame 30.
  h.clock().setTimeScale(0);
  s->startRoutine(s->run());
  host->startRoutine(host->waitThenMark(0.1f));
  h.step(40);
  EXPECT_EQ(s->at, 30);
  EXPECT_TRUE(host->marks.empty()) << "game time stands still at time scale 0";
}

TEST_F(RoutineFixture, ExceptionInARoutineIsLoggedAndEndsIt) {
  struct Bad : Behaviour<Bad> {
    Routine run() {
      // Waiting first moves the throw into a later step, so it is the frame loop that has to catch
      // it and not the startRoutine call.
      co_await NextFrame();
      throw std::runtime_error("bad routine");
    }
  };
  auto* b = h.world().create("b")->add<Bad>();
  h.step();
  Routine r = b->startRoutine(b->run());
  h.step(3);
  EXPECT_TRUE(h.log().contains("bad routine", LogLevel::Error));
  EXPECT_TRUE(r.done());
}

struct Caller : Behaviour<Caller> {
  int once = 0, repeated = 0;
  std::vector<long long> frames;
  void Once() {
    ++once;
    frames.push_back(Engine::current().clock().frameCount());
  }
  void Again() { ++repeated; }
};

TEST(DelayedCalls, RunOnTimeRepeatCancelAndSurviveDeactivationButNotDestroy) {
  test::Harness h;
  Caller* c = nullptr;
  h.boot("S", [&](World& w) { c = w.create("c")->add<Caller>(); });
  h.step();
  c->invoke(&Caller::Once, 0.5f);
  c->invokeRepeating(&Caller::Again, 0.1f, 0.1f);
  EXPECT_TRUE(c->isInvoking(&Caller::Once));
  // Unlike routines, delayed calls keep running while their object is inactive.
  c->object().setActive(false);
  h.step(30);  // frames 1..30, time 0.5 at frame 30
  EXPECT_EQ(c->once, 1);
  EXPECT_EQ(c->frames[0], 30);
  EXPECT_FALSE(c->isInvoking(&Caller::Once));
  // Calls at 0.1, 0.2, 0.3, 0.4 and 0.5 s, which are frames 6, 12, 18, 24 and 30.
  EXPECT_EQ(c->repeated, 5);
  c->cancelInvoke(&Caller::Again);
  h.step(30);
  EXPECT_EQ(c->repeated, 5);
  c->invokeRepeating(&Caller::Again, 0.f, 0.1f);
  // Destroyed with a repeating call still pending; the error count shows that later frames do not
  // trip over it.
  h.world().destroy(&c->object());
  h.step(30);
  EXPECT_EQ(h.errorCount(), 0u);
}

TEST(Events, RaiseWithoutSubscribersAndUnsubscribeWhileRaising) {
  Event<int> e;
  // Raising with no subscribers does nothing.
  e.raise(1);
  std::vector<int> got;
  // Captured by reference, so the first handler sees the id assigned after its own subscription.
  Event<int>::Id second = 0;
  e.subscribe([&](int v) {
    got.push_back(v);
    e.unsubscribe(second);
  });
  second = e.subscribe([&](int v) { got.push_back(100 + v); });
  e.raise(2);
  e.raise(3);
  // The second handler is removed before its turn in the first raise, so 102 is missing. The next
  // raise unsubscribes the same id again without effect.
  EXPECT_EQ(got, (std::vector<int>{2, 3}));
  EXPECT_EQ(e.count(), 1u);
}

}  // namespace

namespace {
TEST(FixedSteps, DeltaTimeIsTheFixedStepInsideThemAndTheFrameDeltaOutside) {
  struct Probe : Behaviour<Probe> {
    std::vector<float> fixed, frame;
    // The same clock call as in update, but during a fixed step it reports the step's length.
    void fixedUpdate() override { fixed.push_back(Engine::current().clock().deltaTime()); }
    void update() override { frame.push_back(Engine::current().clock().deltaTime()); }
  };
  test::Harness h;
  Probe* p = nullptr;
  h.boot("S", [&](World& w) { p = w.create("p")->add<Probe>(); });
  h.step(60);  // one second: fifty fixed steps of 0.02 s
  // A tolerance of one allows for a step that falls right on the edge of the second.
  EXPECT_NEAR(static_cast<double>(p->fixed.size()), 50, 1);
  for (float d : p->fixed) EXPECT_FLOAT_EQ(d, 0.02f);
  for (float d : p->frame) EXPECT_FLOAT_EQ(d, 1.f / 60.f);
}
}  // namespace

namespace {
struct Waiter : Behaviour<Waiter> {
  // Set by either routine; the reference counts in the test show that both have ended.
  bool woke = false;
  Routine waitOn(std::shared_ptr<int> token, Ref<Object> other) {
    // The named lambda lives in the coroutine frame and holds its own copy of the token, besides
    // the argument and the copy kept by the wait.
    auto ready = [token, other] { return *token > 0 && other; };
    co_await WaitUntil(ready);
    woke = true;
  }
  Routine waitWhileOn(std::shared_ptr<int> token) {
    auto unset = [token] { return *token == 0; };
    co_await WaitWhile(unset);
    woke = true;
  }
};
}  // namespace

// Values captured by a wait's condition live exactly as long as the wait.
TEST(RoutineCaptures, ConditionCapturesAreReleasedOnceWhenTheWaitEnds) {
  test::Harness h;
  Waiter* waiter = nullptr;
  Object* other = nullptr;
  h.boot("S", [&](World& w) {
    waiter = w.create("waiter")->add<Waiter>();
    other = w.create("other");
  });
  h.step();
  auto token = std::make_shared<int>(0);
  auto second = std::make_shared<int>(0);
  waiter->startRoutine(waiter->waitOn(token, Ref<Object>(other)));
  waiter->startRoutine(waiter->waitWhileOn(second));
  h.step(5);
  EXPECT_EQ(token.use_count(), 4) << "the test, the routine's argument, the named lambda, the wait";
  EXPECT_EQ(second.use_count(), 4);
  *token = 1;
  *second = 1;
  h.step(2);
  EXPECT_TRUE(waiter->woke);
  // Finishing the routine frees its argument, the lambda and the wait, leaving the test's own
  // pointer: 4 falls to 1.
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_EQ(second.use_count(), 1);

  *token = 0;
  // The token is back at 0, so the condition is false and the routine is still waiting when its
  // owner is destroyed.
  waiter->startRoutine(waiter->waitOn(token, Ref<Object>(other)));
  h.step();
  Engine::current().world().destroy(&waiter->object());
  h.step(2);
  EXPECT_EQ(token.use_count(), 1) << "a wait dropped with its owner lets go of its captures";
}
