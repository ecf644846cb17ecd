// One painted frame of the colouring book's canvas (720 x 440 texels, erSize 12): a 100-texel
// segment in colour and in glow (six passes), its upload included (GL finished each frame, so
// the upload is really done).
#include <benchmark/benchmark.h>

#include "colour/HalfColorPaintManager.h"
#include "platform/host/host.h"
#include "platform/render/gl.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/testing/harness.h"
#include "shell/Constant.h"

namespace {

void BM_CanvasFrameWithUpload(benchmark::State& state) {
  pf::test::Harness h(1);
  pf::host::connect(h.engine());
  h.boot("bench", [](pf::World&) {});
  pf::gl::open(false);
  auto picture = pf::Texture::create(720, 440);
  for (auto& c : picture->pixels()) c = {255, 255, 255, 255};
  pf::Object* o = h.world().create("ColoringArea");
  o->add<pf::SpriteRenderer>()->sprite = pf::Sprite::create(picture, 100.f);
  auto* box = o->add<pf::BoxCollider2D>();
  box->setSize({7.2f, 4.4f});
  auto* painter = o->add<HalfColorPaintManager>();
  painter->imageType = static_cast<ImageType>(state.range(0));
  h.step();
  if (!painter->m_Texture || !pf::gl::device()) {
    state.SkipWithError("no GL device");
    return;
  }
  painter->m_Texture->glHandle();  // on the GPU once, as after its first frame
  Constant::PENCOLOR = {247, 136, 52, 255};
  painter->hit2.collider = box;
  painter->hit2.point = {-1.f, 0};
  painter->UpdateTexture();
  painter->Drawing = true;
  int i = 0;
  for (auto _ : state) {
    // Back and forth over 100 texels (one unit), a row lower each time.
    ++i;
    float y = -1.5f + 0.01f * static_cast<float>(i % 300);
    painter->hit2.point = {i % 2 ? 0.f : -1.f, y};
    painter->UpdateTexture();
    pf::gl::Finish();
  }
}
BENCHMARK(BM_CanvasFrameWithUpload)->Arg(colorImage)->Arg(GlowDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
