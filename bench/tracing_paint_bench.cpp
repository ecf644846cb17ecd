// One tracing paint step (the CPU part) on a 1024 x 1024 mask, in pen colour and in tile colours.
#include <benchmark/benchmark.h>

#include "tracing/TracingPaint.h"

namespace {

TracingMask makeMask() {
  const int n = 1024;
  std::vector<pf::Color32> pic(size_t(n) * n, pf::Color32{0, 0, 0, 0});
  for (int y = 0; y < n; ++y)  // a ring: half the texels inside
    for (int x = 0; x < n; ++x) {
      int dx = x - n / 2, dy = y - n / 2, d2 = dx * dx + dy * dy;
      if (d2 > 150 * 150 && d2 < 450 * 450) pic[x + size_t(y) * n] = {200, 200, 200, 255};
    }
  return TracingMask(n, n, std::move(pic), pf::Bounds{{0, 0, 0}, {5.12f, 5.12f, 0}});
}

void BM_PaintStep(benchmark::State& state) {
  TracingMask m = makeMask();
  m.imageType = static_cast<ImageType>(state.range(0));
  std::vector<pf::Color32> tiles(size_t(1024) * 1024, pf::Color32{9, 99, 199, 255});
  float t = 0;
  for (auto _ : state) {
    t += 0.37f;
    if (t > 8.f) t -= 8.f;
    pf::Vec2 hit{-3.f + t * 0.75f, 3.f - t * 0.6f};
    benchmark::DoNotOptimize(m.doColor(hit, pf::Color32{247, 136, 52, 255}, tiles));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintStep)->Arg(colorImage)->Arg(stickerImage)->Unit(benchmark::kMicrosecond);

}  // namespace
