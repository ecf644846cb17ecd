// One frame of a scene with 2,000 objects, 2,000 updating components and 500 waiting routines.
#include <benchmark/benchmark.h>

#include "platform/testing/harness.h"

namespace {

struct Spinner : pf::Behaviour<Spinner> {
  float angle = 0;
  void update() override {
    angle += 90.f * pf::Engine::current().clock().deltaTime();
    // One subtraction is enough while a frame turns less than a full circle, which at 90 degrees a
    // second means any frame shorter than four seconds.
    if (angle > 360.f) angle -= 360.f;
  }
};

struct Waiter : pf::Behaviour<Waiter> {
  // Opts out of frame calls, so these objects add waiting routines and the updating load stays
  // with the Spinners.
  bool wantsFrameCalls() const override { return false; }
  pf::Routine loop(float period) {
    for (;;) co_await pf::WaitForSeconds(period);
  }
};

void BM_CoreFrame(benchmark::State& state) {
  pf::test::Harness h;
  h.boot("Bench", [](pf::World& w) {
    for (int i = 0; i < 2000; ++i) {
      std::string name = "o";
      name += std::to_string(i);
      pf::Object* o = w.create(name);
      o->add<Spinner>();
      if (i < 500) o->add<Waiter>();
    }
  });
  h.step();
  int k = 0;
  // Ten periods from 1.0 to 4.33 seconds spread the wake-ups over many frames: the fourth Waiter
  // gets 1.0 + 3 * 0.37 = 2.11.
  for (auto* wt : h.world().findObjectsOfType<Waiter>()) wt->startRoutine(wt->loop(1.0f + (k++ % 10) * 0.37f));
  for (auto _ : state) h.step();
  state.counters["routines"] = static_cast<double>(h.engine().routines().runningCount());
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
