// With SDL's dummy video driver there is no GL: drawing is skipped with one warning and the rest works.
#include <cstdlib>

#include "fixture.h"

namespace {
const int kDummy = setenv("SDL_VIDEODRIVER", "dummy", 1);
}

namespace pf::rtest {
namespace {

class NoGL : public RenderTest {};

TEST_F(NoGL, RenderingIsSkippedWithOneWarning) {
  ASSERT_EQ(kDummy, 0);
  auto* r = sprite("s", solid(8, 8, {255, 0, 0, 255}), {0, 0, 0});
  h->step(3);
  EXPECT_TRUE(r->isVisible());  // culling does not need GL
  EXPECT_FALSE(RenderSystem::hasGL());
  EXPECT_FALSE(h->engine().screenshot(h->engine().persistentDataPath() + "/x.png"));
  auto frame = RenderSystem::get().readFrame();
  EXPECT_EQ(frame.size(), 192u * 108u);
  EXPECT_EQ(frame[0], Color32(0, 0, 0, 0));
  EXPECT_EQ(camera->worldToScreenPoint({0, 0, 0}), (Vec3{96, 54, 10}));
  auto rt = RenderTexture::create(4, 4);
  camera->targetTexture = rt;
  camera->render();
  h->step(2);
  EXPECT_EQ(rt->readBack()[0], Color32(0, 0, 0, 0));
  Texture t(2, 2);
  t.setPixel(1, 1, {1, 2, 3, 4});
  t.apply();
  EXPECT_EQ(Texture::decode(t.encodeToPNG())->getPixel(1, 1), Color32(1, 2, 3, 4));
  size_t warnings = 0;
  for (auto& e : h->log().entries())
    if (e.level == LogLevel::Warning && e.text.find("Rendering is off") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1u);
}

}  // namespace
}  // namespace pf::rtest
