// Renderer throughput on the machine's GL (llvmpipe headless): sprites per frame and texture uploads.
#include <benchmark/benchmark.h>

#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/testing/harness.h"

namespace {

// 1,000 rotated, tinted sprites of 64 x 64 screen pixels at 1280 x 720, turning every frame.
void BM_Sprites1000(benchmark::State& state) {
  pf::Screen::setResolution(1280, 720);
  pf::test::Harness h(3);
  std::vector<pf::Transform*> spin;
  h.boot("bench", [&](pf::World& w) {
    auto* cam = w.create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().setPosition({0, 0, -10});
    cam->add<pf::Camera>();
    auto tex = pf::Texture::create(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        tex->setPixel(x, y, pf::Color32(static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), 200,
                                        (x - 32) * (x - 32) + (y - 32) * (y - 32) < 900 ? 255 : 0));
    tex->apply();
    // 72 texels per unit: 64 screen pixels with 720 pixels over 10 units.
    auto sprite = pf::Sprite::create(tex, 72.f);
    pf::Random& rnd = h.engine().random();
    for (int i = 0; i < 1000; ++i) {
      auto* o = w.create("s");
      o->transform().setPosition({rnd.range(-8.5f, 8.5f), rnd.range(-4.8f, 4.8f), 0});
      o->transform().setEulerAngles({0, 0, rnd.range(0.f, 360.f)});
      auto* r = o->add<pf::SpriteRenderer>();
      r->sprite = sprite;
      r->color = pf::Color(rnd.value(), rnd.value(), rnd.value(), rnd.range(0.5f, 1.f));
      r->setSortingOrder(i % 7);
      spin.push_back(&o->transform());
    }
  });
  auto& rs = pf::RenderSystem::get();
  rs.setDrawEveryFrame(true);
  if (!pf::RenderSystem::hasGL()) {
    state.SkipWithError("no GL");
    return;
  }
  // Arg: frames drawn between waits (1: no overlap of one frame's CPU work with the last one's GL work).
  const int framesPerWait = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int f = 0; f < framesPerWait; ++f) {
      for (auto* t : spin) t->rotate({0, 0, 1});
      h.step();
    }
    pf::RenderSystem::finish();
  }
  double frames = static_cast<double>(state.iterations()) * framesPerWait;
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Sprites1000)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// Writing every texel of a 1024 x 1024 texture and uploading it.
void BM_TextureWriteAndUpload1024(benchmark::State& state) {
  pf::test::Harness h(1);
  if (!pf::RenderSystem::hasGL()) {
    state.SkipWithError("no GL");
    return;
  }
  auto tex = pf::Texture::create(1024, 1024);
  tex->apply();
  uint8_t k = 0;
  for (auto _ : state) {
    ++k;
    auto& px = tex->pixels();
    for (size_t i = 0; i < px.size(); ++i) px[i] = pf::Color32(static_cast<uint8_t>(i + k), k, static_cast<uint8_t>(i >> 10), 255);
    tex->apply();
    pf::RenderSystem::finish();
  }
}
BENCHMARK(BM_TextureWriteAndUpload1024)->Unit(benchmark::kMillisecond)->UseRealTime();

// A painter's step: a 200 x 200 box written and uploaded alone.
void BM_TextureRegionUpload200(benchmark::State& state) {
  pf::test::Harness h(1);
  if (!pf::RenderSystem::hasGL()) {
    state.SkipWithError("no GL");
    return;
  }
  auto tex = pf::Texture::create(1024, 1024);
  tex->apply();
  uint8_t k = 0;
  for (auto _ : state) {
    ++k;
    for (int y = 400; y < 600; ++y)
      for (int x = 400; x < 600; ++x) tex->setPixel(x, y, pf::Color32(k, 0, 0, 255));
    tex->applyRegion(400, 400, 200, 200);
    pf::RenderSystem::finish();
  }
}
BENCHMARK(BM_TextureRegionUpload200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
