// The half-colour game's texel work on the shipped sizes: the hiding pass of a 640 x 512
// picture (colorOffset 10, eight palette entries, with its upload), one region fill (a full scan
// and an upload), and one scratch-card frame (200 x 180 texels, erSize 15, with its new sprite).
// GL is finished each time, so uploads are really done.
#include <benchmark/benchmark.h>

#include "colour/HalfColor.h"
#include "platform/host/host.h"
#include "platform/physics/physics2d.h"
#include "platform/render/gl.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/testing/harness.h"

namespace {

constexpr int kW = 640, kH = 512;
const pf::Color32 kPalette[] = {{232, 64, 58, 255}, {255, 140, 26, 255}, {255, 210, 31, 255}, {76, 187, 42, 255},
                                {46, 120, 230, 255}, {148, 72, 200, 255}, {255, 110, 180, 255}, {160, 100, 45, 255}};

// White paper with black-edged bands of region colours, two or three reds of each family.
std::shared_ptr<pf::Texture> picture() {
  auto t = pf::Texture::create(kW, kH);
  auto& px = t->pixels();
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      pf::Color32 c{255, 255, 255, 255};
      const int band = (x / 80 + y / 64) % 10;
      if (x % 80 < 4 || y % 64 < 4) c = {0, 0, 0, 255};
      else if (band < 8) c = kPalette[band], c.r = static_cast<uint8_t>(c.r - 3 * ((x / 160) % 3));
      px[static_cast<size_t>(y) * kW + static_cast<size_t>(x)] = c;
    }
  t->apply();
  return t;
}

struct Scene {
  pf::test::Harness h{1};
  HalfColorColorFill* fill = nullptr;
  bool ok = false;
  Scene() {
    pf::host::connect(h.engine());
    h.boot("bench", [](pf::World&) {});
    pf::gl::open(false);
    pf::Object* o = h.world().create("Picture");
    o->add<pf::SpriteRenderer>()->sprite = pf::Sprite::create(picture(), 100.f);
    o->add<pf::BoxCollider2D>()->setSize({6.4f, 5.12f});
    fill = o->add<HalfColorColorFill>();
    fill->allColor.assign(std::begin(kPalette), std::end(kPalette));
    h.step();
    fill->StartColorReadWork();
    ok = fill->m_Texture && pf::gl::device();
    if (ok) fill->m_Texture->glHandle();
  }
};

void BM_FadeColler(benchmark::State& state) {
  Scene s;
  if (!s.ok) return state.SkipWithError("no GL device");
  for (auto _ : state) {
    state.PauseTiming();
    s.fill->StartColorReadWork();
    state.ResumeTiming();
    s.fill->FadeColler();
    pf::gl::Finish();
  }
  state.counters["regions"] = s.fill->numberOfColorblockToFill;
}
BENCHMARK(BM_FadeColler)->Unit(benchmark::kMillisecond);

void BM_FillColor(benchmark::State& state) {
  Scene s;
  if (!s.ok) return state.SkipWithError("no GL device");
  s.fill->FadeColler();
  s.fill->selectedColor = kPalette[0];
  for (auto _ : state) {
    state.PauseTiming();
    s.fill->StartColorReadWork();
    s.fill->MakeHalfColor();
    if (s.fill->judge(40, 40) != HalfColorRegions::Tap::Right) return state.SkipWithError("the fixture's tap is not right");
    state.ResumeTiming();
    s.fill->FillColor();
    pf::gl::Finish();
  }
}
BENCHMARK(BM_FillColor)->Unit(benchmark::kMillisecond);

void BM_ScratchCardFrame(benchmark::State& state) {
  pf::test::Harness h(1);
  pf::host::connect(h.engine());
  h.boot("bench", [](pf::World&) {});
  pf::gl::open(false);
  auto face = pf::Texture::create(200, 180);
  for (auto& c : face->pixels()) c = {200, 200, 210, 255};
  pf::Object* o = h.world().create("ScratchCard");
  o->transform().setLocalScale({3.5f, 3, 1});
  o->add<pf::SpriteRenderer>()->sprite = pf::Sprite::create(face, 100.f);
  auto* box = o->add<pf::BoxCollider2D>();
  box->setSize({2, 1.8f});
  auto* card = o->add<PaintManagerTest>();
  card->maxCount = 1 << 30;
  h.step();
  if (!card->m_Texture || !pf::gl::device()) return state.SkipWithError("no GL device");
  card->m_Texture->glHandle();
  card->hit2.collider = box;
  card->hit2.point = {-2, 0};
  card->UpdateTexture();
  card->Drawing = true;
  int i = 0;
  for (auto _ : state) {
    // Back and forth over about 40 card texels, a row lower each time.
    ++i;
    card->hit2.point = {i % 2 ? -0.6f : -2.f, -2.5f + 0.017f * static_cast<float>(i % 300)};
    card->UpdateTexture();
    pf::gl::Finish();
  }
}
BENCHMARK(BM_ScratchCardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
