// One paint step of the tracing painter on a 1024 x 1024 item, its texture upload included
// (GL finished each step, so the upload is really done).
#include <benchmark/benchmark.h>

#include "platform/host/host.h"
#include "platform/render/gl.h"
#include "platform/render/renderer.h"
#include "platform/testing/harness.h"
#include "shell/Constant.h"
#include "tracing/PaintManagerAlphabetAndNumber.h"

namespace {

void BM_PainterStepWithUpload(benchmark::State& state) {
  pf::test::Harness h(1);
  pf::host::connect(h.engine());
  h.boot("bench", [](pf::World&) {});
  pf::gl::open(false);
  const int n = 1024;
  auto picture = pf::Texture::create(n, n);
  for (int y = 0; y < n; ++y)  // a ring: half the texels inside
    for (int x = 0; x < n; ++x) {
      int dx = x - n / 2, dy = y - n / 2, d2 = dx * dx + dy * dy;
      picture->setPixel(x, y, d2 > 150 * 150 && d2 < 450 * 450 ? pf::Color32{200, 200, 200, 255} : pf::Color32{0, 0, 0, 0});
    }
  pf::Object* o = h.world().create("Item");
  o->add<pf::SpriteRenderer>()->sprite = pf::Sprite::create(picture, 100.f);
  auto* painter = o->add<PaintManagerAlphabetAndNumber>();
  painter->imageType = static_cast<ImageType>(state.range(0));
  h.step();
  if (!painter->m_Texture || !pf::gl::device()) {
    state.SkipWithError("no GL device");
    return;
  }
  painter->m_Texture->glHandle();  // on the GPU once, as after its first frame
  Constant::PENCOLOR = {247, 136, 52, 255};
  float t = 0;
  for (auto _ : state) {
    t += 0.37f;
    if (t > 8.f) t -= 8.f;
    painter->DoColor({-3.f + t * 0.75f, 3.f - t * 0.6f});
    pf::gl::Finish();
  }
}
BENCHMARK(BM_PainterStepWithUpload)->Arg(colorImage)->Arg(stickerImage)->Unit(benchmark::kMicrosecond);

}  // namespace
