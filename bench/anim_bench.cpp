// 5,000 running tweens on 5,000 objects: the tween system's share of a frame, and a whole frame.
#include <benchmark/benchmark.h>

#include "platform/anim/tween.h"
#include "platform/testing/harness.h"

namespace {

// A colour tween's target that merely stores the value, so no renderer is needed. It declines
// frame calls, having no work of its own per frame.
struct Tinted : pf::Behaviour<Tinted>, pf::Tintable {
  pf::Color c = pf::Color::white();
  pf::Color tint() const override { return c; }
  void setTint(const pf::Color& v) override { c = v; }
  bool wantsFrameCalls() const override { return false; }
};

// A mix of kinds, all endless so the count stays at 5,000.
void startTweens(pf::test::Harness& h, int n) {
  for (int i = 0; i < n; ++i) {
    std::string name = "t";
    name += std::to_string(i);
    pf::Object* o = h.world().create(name);
    pf::Transform& t = o->transform();
    // Durations run from 0.5 to 2 in steps of 0.25: i = 9 gives 9 % 7 = 2, so 1.0. As 7 and 5
    // share no factor, every kind meets every duration.
    float d = 0.5f + static_cast<float>(i % 7) * 0.25f;
    switch (i % 5) {
      case 0: pf::tween::move(t, {5, 3, 0}, d).setLoops(-1, pf::LoopType::Yoyo); break;
      case 1: pf::tween::rotate(t, {0, 0, 90}, d).setRelative().setLoops(-1, pf::LoopType::Incremental); break;
      case 2: pf::tween::scale(t, 2, d).setLoops(-1, pf::LoopType::Yoyo); break;
      case 3: pf::tween::color(*o->add<Tinted>(), pf::Color::red(), d).setLoops(-1, pf::LoopType::Yoyo); break;
      case 4: pf::tween::localMoveY(t, 4, d).setEase(pf::Ease::OutBounce).setLoops(-1); break;
    }
  }
  // One frame runs here, before either benchmark's timed loop, so first-frame work is not
  // measured.
  h.step();
}

void BM_TweenSystem5000(benchmark::State& state) {
  pf::test::Harness h;
  h.boot("Bench", [](pf::World&) {});
  startTweens(h, 5000);
  pf::TweenSystem& sys = pf::tween::system();
  // The clock is advanced once, outside the loop, so the iterations time afterUpdate alone.
  h.clock().beginFrame(1.0 / 60);
  for (auto _ : state) sys.afterUpdate();
  state.counters["tweens"] = static_cast<double>(sys.count());
}
BENCHMARK(BM_TweenSystem5000)->Unit(benchmark::kMicrosecond);

void BM_Frame5000Tweens(benchmark::State& state) {
  pf::test::Harness h;
  h.boot("Bench", [](pf::World&) {});
  startTweens(h, 5000);
  for (auto _ : state) h.step();
  // Read after the loop: a figure below 5000 would mean that tweens had ended during the run.
  state.counters["tweens"] = static_cast<double>(pf::tween::system().count());
}
BENCHMARK(BM_Frame5000Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
