// One physics step with 200 awake dynamic bodies in contact, plus 50 queries; and one step of a pile of
// static colliders on one spot (none of them heard) with a zero-length ray into it.
#include <benchmark/benchmark.h>

#include "platform/physics/physics2d.h"
#include "platform/physics/physics_system.h"
#include "platform/testing/harness.h"

using namespace pf;

namespace {

void buildPile(World& w) {
  auto wall = [&](Vec3 at, Vec2 size) {
    Object* o = w.create("wall");
    o->transform().setPosition(at);
    o->add<BoxCollider2D>()->setSize(size);
  };
  // The floor's top lies at y = 0 and the side walls' inner faces at x = -11.5 and 11.5, which
  // keeps the bodies in.
  wall({0, -0.5f, 0}, {24, 1});
  wall({-12, 5, 0}, {1, 12});
  wall({12, 5, 0}, {1, 12});
  w.create("ground")->add<EdgeCollider2D>()->setPoints({{-11, 0.5f}, {-4, 0}, {4, 0}, {11, 0.5f}});
  for (int i = 0; i < 200; ++i) {
    Object* o = w.create("body");
    // Ten rows of twenty, spaced wider than the 0.9 bodies so that none overlap at the start: body
    // 45 goes to x = -5, y = 3.2.
    o->transform().setPosition({-10.f + static_cast<float>(i % 20), 1.f + static_cast<float>(i / 20) * 1.1f, 0});
    if (i % 2) o->add<CircleCollider2D>()->setRadius(0.45f);
    else o->add<BoxCollider2D>()->setSize({0.9f, 0.9f});
    o->add<Rigidbody2D>();
  }
}

void runQueries(int n) {
  for (int q = 0; q < n; ++q) {
    // Ten x positions, -10 to 8, and five kinds of query: as 10 is a multiple of 5, each kind sees
    // just two of them, the first ray x = -10 and x = 0.
    float x = -10.f + static_cast<float>(q % 10) * 2.f;
    switch (q % 5) {
      case 0: benchmark::DoNotOptimize(Physics2D::raycast({x, 12}, {0, -1})); break;
      case 1: benchmark::DoNotOptimize(Physics2D::raycastAll({x, 2}, {0, 0}, 0)); break;
      case 2: benchmark::DoNotOptimize(Physics2D::overlapPoint({x, 1})); break;
      case 3: benchmark::DoNotOptimize(Physics2D::overlapCircleAll({x, 2}, 1)); break;
      default: benchmark::DoNotOptimize(Physics2D::circleCastAll({x, 12}, 0.3f, {0, -1}, 12)); break;
    }
  }
}

void BM_StepWithQueries(benchmark::State& state) {
  test::Harness h;
  h.boot("pile", buildPile);
  auto& sys = Physics2DSystem::get();
  // A settled pile would otherwise fall asleep, and the step would skip the contact work being
  // timed.
  sys.world().SetAllowSleeping(false);
  h.seconds(3);  // settle into a pile with resting contacts
  int queries = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // Steps physics directly, so the rest of the engine's frame stays out of the time.
    sys.step(0.02f);
    runQueries(queries);
  }
  state.counters["contacts"] = static_cast<double>(sys.world().GetContactCount());
}
// Arg 0 times the step alone; its difference from Arg 50 is the cost of the queries.
BENCHMARK(BM_StepWithQueries)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

// A silent static pile on one spot over a floor that one listener touches.
void BM_StepOverAStaticPile(benchmark::State& state) {
  class Ear : public Behaviour<Ear> {
   public:
    int heard = 0;
    void onCollisionStay2D(const Collision2D&) override { ++heard; }
  };
  test::Harness h;
  const int n = static_cast<int>(state.range(0));
  h.boot("pile", [n](World& w) {
    Object* floor = w.create("floor");
    floor->transform().setPosition({0, 0, -0.1f});
    floor->add<BoxCollider2D>()->setSize({8, 8});
    for (int i = 0; i < n; ++i) {
      Object* o = w.create("piece");
      o->transform().setRotation(Quat::euler(0, 0, static_cast<float>(i % 360)));
      o->add<CircleCollider2D>()->setRadius(0.3f);
    }
    Object* ear = w.create("ear");
    // Its box spans 2.5 to 3.5 on both axes, within the floor's -4 to 4 but clear of the pile,
    // whose circles reach 0.3 from the origin.
    ear->transform().setPosition({3, 3, 0});
    ear->add<BoxCollider2D>()->setSize({1, 1});
    ear->add<Ear>();
  });
  auto& sys = Physics2DSystem::get();
  sys.step(0.02f);  // builds the pile's fixtures
  for (auto _ : state) {
    sys.step(0.02f);
    // The ray starts at the pile's centre, inside every piece and the floor, so all of them are
    // candidates.
    benchmark::DoNotOptimize(Physics2D::raycast({0, 0}, {0, 0}));
  }
}
BENCHMARK(BM_StepOverAStaticPile)->Arg(600)->Arg(3600)->Unit(benchmark::kMicrosecond);

}  // namespace
