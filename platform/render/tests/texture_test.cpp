#include <stb_image.h>

#include <filesystem>
#include <functional>

#include "fixture.h"
#include "platform/core/files.h"

namespace pf::rtest {
namespace {

TEST(Texture, TexelsAreIndexedFromTheBottomRowAndClipped) {
  Texture t(4, 3);
  EXPECT_EQ(t.getPixels32().size(), 12u);
  EXPECT_EQ(t.getPixel(0, 0), Color32(0, 0, 0, 0));  // new texels are transparent
  t.setPixel(1, 2, {10, 20, 30, 40});
  t.setPixel(3, 0, {1, 2, 3, 4});
  EXPECT_EQ(t.getPixels32()[1 + 2 * 4], Color32(10, 20, 30, 40));
  EXPECT_EQ(t.getPixels32()[3], Color32(1, 2, 3, 4));
  EXPECT_EQ(t.getPixel(1, 2), Color32(10, 20, 30, 40));
  // Outside: reads transparent, writes ignored.
  t.setPixel(4, 0, {255, 255, 255, 255});
  t.setPixel(-1, 1, {255, 255, 255, 255});
  EXPECT_EQ(t.getPixel(4, 0), Color32(0, 0, 0, 0));
  EXPECT_EQ(t.getPixel(0, 3), Color32(0, 0, 0, 0));
  std::vector<Color32> all(12, Color32(9, 9, 9, 9));
  EXPECT_TRUE(t.setPixels32(all));
  EXPECT_EQ(t.getPixels32(), all);
  EXPECT_FALSE(t.setPixels32(std::vector<Color32>(11)));
  EXPECT_EQ(t.getPixels32(), all);
}

TEST(Texture, PngRoundTripKeepsEveryTexelAndRowOrder) {
  Texture t(7, 5);  // odd sizes catch row and stride slips
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      t.setPixel(x, y, Color32(static_cast<uint8_t>(x * 36), static_cast<uint8_t>(y * 60), static_cast<uint8_t>(x * y * 7),
                               static_cast<uint8_t>((x + y) % 3 == 0 ? 0 : 40 * (x + y))));
  std::string png = t.encodeToPNG();
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  auto back = Texture::decode(png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 7);
  EXPECT_EQ(back->height(), 5);
  EXPECT_EQ(back->getPixels32(), t.getPixels32());
  // The file's first row is the top one: texel row height - 1.
  int w, h, n;
  stbi_uc* raw = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()), &w,
                                       &h, &n, 4);
  ASSERT_TRUE(raw);
  Color32 first(raw[0], raw[1], raw[2], raw[3]);
  stbi_image_free(raw);
  EXPECT_EQ(first, t.getPixel(0, 4));
}

TEST(Texture, BadImageBytesAreRefused) {
  EXPECT_EQ(Texture::decode(""), nullptr);
  EXPECT_EQ(Texture::decode("not a picture at all"), nullptr);
  Texture t(2, 2);
  t.setPixel(0, 0, {1, 2, 3, 4});
  std::string png = t.encodeToPNG();
  EXPECT_FALSE(t.loadImage(png.substr(0, png.size() / 2)));
  EXPECT_EQ(t.width(), 2);
  EXPECT_EQ(t.getPixel(0, 0), Color32(1, 2, 3, 4));
}

class TextureGL : public RenderTest {};

TEST_F(TextureGL, CameraRendersIntoATextureThatReadsBack) {
  auto rt = RenderTexture::create(40, 20);
  Object* o = h->world().create("target camera");
  o->transform().setPosition({0, 0, -10});
  auto* cam = o->add<Camera>();
  cam->orthographicSize = 1;  // 2 units tall, 4 wide
  cam->backgroundColor = Color(0, 0, 1, 1);
  cam->targetTexture = rt;
  // A 1 x 1 unit red square right of the centre.
  sprite("red", solid(8, 8, {255, 0, 0, 255}), {1, 0, 0}, 8);
  cam->render();
  Texture t(40, 20);
  t.readPixels(*rt, {0, 0, 40, 20}, 0, 0);
  EXPECT_EQ(t.getPixel(1, 1), Color32(0, 0, 255, 255));
  EXPECT_EQ(t.getPixel(30, 10), Color32(255, 0, 0, 255));  // x 1 unit = texel 30
  EXPECT_EQ(t.getPixel(10, 10), Color32(0, 0, 255, 255));
  EXPECT_EQ(t.getPixel(30, 2), Color32(0, 0, 255, 255));   // below the square
  // Through the active target, into an offset place of a smaller texture.
  RenderTexture::setActive(rt);
  Texture part(5, 5);
  part.readPixels({28, 8, 10, 10}, 2, 2);
  RenderTexture::setActive(nullptr);
  EXPECT_EQ(part.getPixel(0, 0), Color32(0, 0, 0, 0));      // outside the copied box
  EXPECT_EQ(part.getPixel(2, 2), Color32(255, 0, 0, 255));  // texel (28, 8)
  EXPECT_EQ(part.getPixel(4, 4), Color32(255, 0, 0, 255));
}

TEST_F(TextureGL, ScaledCopyThroughATemporaryTarget) {
  Texture src(2, 2);
  src.setPixel(0, 0, {255, 0, 0, 255});
  src.setPixel(1, 0, {0, 255, 0, 255});
  src.setPixel(0, 1, {0, 0, 255, 255});
  src.setPixel(1, 1, {255, 255, 255, 0});  // transparent texels stay transparent: no blending
  src.setFilterMode(FilterMode::Point);
  src.apply();
  auto big = graphics::scaled(src, 6, 4);
  ASSERT_EQ(big->width(), 6);
  ASSERT_EQ(big->height(), 4);
  EXPECT_EQ(big->getPixel(0, 0), Color32(255, 0, 0, 255));
  EXPECT_EQ(big->getPixel(2, 1), Color32(255, 0, 0, 255));
  EXPECT_EQ(big->getPixel(3, 0), Color32(0, 255, 0, 255));
  EXPECT_EQ(big->getPixel(0, 3), Color32(0, 0, 255, 255));
  EXPECT_EQ(big->getPixel(5, 3), Color32(255, 255, 255, 0));
  // Bilinear shrink averages.
  Texture stripes(4, 1);
  for (int x = 0; x < 4; ++x) stripes.setPixel(x, 0, x % 2 ? Color32(0, 0, 0, 255) : Color32(200, 200, 200, 255));
  stripes.apply();
  auto small = graphics::scaled(stripes, 2, 1);
  EXPECT_NEAR(small->getPixel(0, 0).r, 100, 2);
}

TEST_F(TextureGL, RegionUploadSendsOnlyItsBox) {
  auto t = solid(16, 16, {0, 0, 255, 255});
  t->setFilterMode(FilterMode::Point);
  auto rt = RenderTexture::create(16, 16);
  graphics::blit(*t, *rt);
  for (int y = 4; y < 8; ++y)
    for (int x = 4; x < 8; ++x) t->setPixel(x, y, {255, 255, 0, 255});
  t->setPixel(12, 12, {255, 0, 0, 255});  // changed but outside the uploaded box
  t->applyRegion(4, 4, 4, 4);
  graphics::blit(*t, *rt);
  auto back = rt->toTexture();
  EXPECT_EQ(back->getPixel(5, 5), Color32(255, 255, 0, 255));
  EXPECT_EQ(back->getPixel(3, 3), Color32(0, 0, 255, 255));
  EXPECT_EQ(back->getPixel(12, 12), Color32(0, 0, 255, 255));
  t->apply();
  graphics::blit(*t, *rt);
  EXPECT_EQ(rt->toTexture()->getPixel(12, 12), Color32(255, 0, 0, 255));
  EXPECT_EQ(RenderSystem::takeGLError(), 0u);
}

TEST_F(TextureGL, ScreenshotAndFrameReadBack) {
  camera->backgroundColor = Color(0, 1, 0, 1);
  sprite("white", solid(8, 8, {255, 255, 255, 255}), {0, 0, 0}, 8);
  h->step();
  std::string path = h->engine().persistentDataPath() + "/shot.png";
  ASSERT_TRUE(h->engine().screenshot(path));
  auto bytes = fs::readFile(path);
  ASSERT_TRUE(bytes);
  auto shot = Texture::decode(*bytes);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 192);
  EXPECT_EQ(shot->height(), 108);
  EXPECT_EQ(shot->getPixel(2, 2), Color32(0, 255, 0, 255));
  EXPECT_EQ(shot->getPixel(96, 54), Color32(255, 255, 255, 255));
  // The same through readPixels with no active target.
  Texture t(4, 4);
  t.readPixels({94, 52, 4, 4}, 0, 0);
  EXPECT_EQ(t.getPixel(1, 1), Color32(255, 255, 255, 255));
}

TEST_F(TextureGL, TexturesGoWhenNothingHoldsThem) {
  std::weak_ptr<Texture> weak;
  {
    auto* r = sprite("temp", solid(4, 4, {1, 1, 1, 255}), {0, 0, 0});
    weak = r->sprite->texture();
    h->step();
    h->world().destroy(&r->object());
  }
  EXPECT_FALSE(weak.expired());
  h->step();
  EXPECT_TRUE(weak.expired());
  std::weak_ptr<RenderTexture> weakRt;
  {
    auto rt = RenderTexture::getTemporary(8, 8);
    rt->clear(Color::red());
    weakRt = rt;
  }
  EXPECT_TRUE(weakRt.expired());
}

TEST_F(TextureGL, ADrawnOnlyPictureKeepsItsTexelsOnTheGpuAndGivesThemBack) {
  auto t = halves(8, 4, {255, 0, 0, 255}, {0, 0, 255, 255});
  t->setKeepCpuCopy(false);
  auto rt = RenderTexture::create(8, 4);
  graphics::blit(*t, *rt);  // still pending from apply(): uploads and lets the copy go
  EXPECT_FALSE(t->hasCpuCopy());
  // Asked for again, the texels come back from the GPU, row order and all, and stay.
  EXPECT_EQ(t->getPixel(0, 0), Color32(255, 0, 0, 255));
  EXPECT_EQ(t->getPixel(7, 0), Color32(0, 0, 255, 255));
  EXPECT_EQ(t->getPixel(0, 3), Color32(255, 255, 255, 255));
  EXPECT_TRUE(t->hasCpuCopy());
  t->setPixel(1, 0, {0, 255, 0, 255});
  t->apply();
  graphics::blit(*t, *rt);
  EXPECT_TRUE(t->hasCpuCopy());
  EXPECT_EQ(rt->toTexture()->getPixel(1, 0), Color32(0, 255, 0, 255));
  // Every other way to reach the texels gets them back too.
  auto u = halves(8, 4, {255, 0, 0, 255}, {0, 0, 255, 255});
  u->setKeepCpuCopy(false);
  graphics::blit(*u, *rt);
  ASSERT_FALSE(u->hasCpuCopy());
  EXPECT_EQ(u->getPixels32().size(), 32u);
  EXPECT_EQ(u->getPixels32()[7], Color32(0, 0, 255, 255));
  auto png = Texture::decode(u->encodeToPNG());
  ASSERT_TRUE(png);
  EXPECT_EQ(png->getPixel(7, 3), Color32(255, 255, 255, 255));
  EXPECT_EQ(RenderSystem::takeGLError(), 0u);
}

TEST_F(TextureGL, PicturesLoadByNameFromTheDataFolder) {
  std::string root = h->engine().persistentDataPath() + "/ro";
  Texture pic(3, 2);
  pic.setPixel(2, 1, {9, 8, 7, 255});
  ASSERT_TRUE(fs::writeFileAtomic(root + "/pictures/animals/cat.png", pic.encodeToPNG()));
  EngineConfig cfg;
  cfg.readOnlyDataPath = root;
  test::Harness other(1, cfg);
  const int before = Texture::liveCount();
  auto s = sprites::load("animals/cat");
  ASSERT_TRUE(s);
  EXPECT_EQ(Texture::liveCount(), before + 1);
  EXPECT_FALSE(s->texture()->decoded());  // decoded when first drawn
  EXPECT_EQ(s->rect(), (Rect{0, 0, 3, 2}));
  // Drawn only: once on the GPU its CPU copy goes, and comes back when read.
  auto rt = RenderTexture::create(3, 2);
  graphics::blit(*s->texture(), *rt);
  EXPECT_FALSE(s->texture()->hasCpuCopy());
  EXPECT_EQ(s->texture()->getPixel(2, 1), Color32(9, 8, 7, 255));
  EXPECT_EQ(s->pixelsPerUnit(), 100.f);
  EXPECT_EQ(s->rect(), (Rect{0, 0, 3, 2}));
  EXPECT_EQ(sprites::load("animals/cat"), s);  // cached while held
  EXPECT_EQ(sprites::load("missing"), nullptr);
  EXPECT_TRUE(other.logged("Picture not found"));
  EXPECT_EQ(sprites::load("../ro/pictures/animals/cat"), nullptr);
  EXPECT_EQ(sprites::load("/etc/passwd"), nullptr);
}

// A picture stored at half its size says so in the folder's picture settings and keeps its size
// in the world; sprites made from its texture take that scale unless given their own.
TEST_F(TextureGL, PictureSettingsGiveAStoredPictureItsPixelsPerUnit) {
  std::string root = h->engine().persistentDataPath() + "/scaled";
  Texture pic(4, 2);
  ASSERT_TRUE(fs::writeFileAtomic(root + "/pictures/half.png", pic.encodeToPNG()));
  ASSERT_TRUE(fs::writeFileAtomic(root + "/pictures/whole.png", pic.encodeToPNG()));
  ASSERT_TRUE(fs::writeFileAtomic(root + "/pictures/pictures.json",
                                  R"({"half": {"pixelsPerUnit": 50}, "whole": {"pixelsPerUnit": -3}})"));
  EngineConfig cfg;
  cfg.readOnlyDataPath = root;
  test::Harness other(1, cfg);
  auto half = sprites::load("half");
  ASSERT_TRUE(half);
  EXPECT_EQ(half->pixelsPerUnit(), 50.f);
  EXPECT_EQ(half->bounds().extents, (Vec3{0.04f, 0.02f, 0}));
  EXPECT_EQ(Sprite::create(sprites::loadTexture("half"))->pixelsPerUnit(), 50.f);
  EXPECT_EQ(Sprite::create(sprites::loadTexture("half"), Rect{0, 0, 2, 2})->pixelsPerUnit(), 50.f);
  EXPECT_EQ(Sprite::create(sprites::loadTexture("half"), 10.f)->pixelsPerUnit(), 10.f);
  // A setting that is no number above 0 is ignored, and said so.
  EXPECT_EQ(sprites::load("whole")->pixelsPerUnit(), 100.f);
  EXPECT_TRUE(other.logged("Picture settings of \"whole\" ignored"));
}

// A drawn-only picture that is white wherever it shows (a mask, an outline to tint) takes one
// channel on the GPU, draws as it would with four, and gives its exact texels back when read.
TEST_F(TextureGL, AWhitePictureGoesToTheGpuAsOneChannel) {
  std::string root = h->engine().persistentDataPath() + "/masks";
  Texture mask(8, 4);  // white with alpha steps; transparent texels black, as files have them
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      mask.setPixel(x, y, x == 0 ? Color32(0, 0, 0, 0) : Color32(255, 255, 255, static_cast<uint8_t>(x * 32 + y)));
  Texture tinted(8, 4);
  for (auto& c : tinted.pixels()) c = {255, 200, 255, 200};
  ASSERT_TRUE(fs::writeFileAtomic(root + "/pictures/mask.png", mask.encodeToPNG()));
  ASSERT_TRUE(fs::writeFileAtomic(root + "/pictures/pink.png", tinted.encodeToPNG()));
  EngineConfig cfg;
  cfg.readOnlyDataPath = root;
  test::Harness other(1, cfg);
  auto t = sprites::loadTexture("mask");
  auto pink = sprites::loadTexture("pink");
  ASSERT_TRUE(t && pink);
  const Texture::Bytes before = Texture::liveBytes();
  auto rt = RenderTexture::create(8, 4);
  graphics::blit(*t, *rt);
  EXPECT_TRUE(t->alphaOnly());
  EXPECT_EQ(Texture::liveBytes().gpu - before.gpu, 32u);
  const std::vector<Color32> drawn = rt->readBack();
  for (int i = 0; i < 32; ++i) {
    const Color32 want = mask.getPixels32()[static_cast<size_t>(i)];
    EXPECT_EQ(drawn[static_cast<size_t>(i)].a, want.a) << i;
    if (want.a > 0) {
      EXPECT_EQ(drawn[static_cast<size_t>(i)], want) << i;
    }
  }
  // A picture of another colour keeps its four channels, drawn right after.
  graphics::blit(*pink, *rt);
  EXPECT_FALSE(pink->alphaOnly());
  EXPECT_EQ(rt->readBack()[5], Color32(255, 200, 255, 200));
  // Read: the file's texels, and four channels from then on, so painting shows.
  EXPECT_EQ(t->getPixels32(), mask.getPixels32());
  EXPECT_FALSE(t->alphaOnly());
  t->setPixel(0, 0, {0, 0, 255, 255});
  t->apply();
  graphics::blit(*t, *rt);
  EXPECT_EQ(rt->readBack()[0], Color32(0, 0, 255, 255));
  EXPECT_EQ(RenderSystem::takeGLError(), 0u);
}

// A picture made to be decoded later is sized at once, holds only its file's bytes until it is
// drawn or read, and then gives the same texels as one decoded at once.
TEST_F(TextureGL, APictureDecodedLaterIsSizedAtOnceAndDecodedOnFirstUse) {
  auto pic = halves(8, 4, {255, 0, 0, 255}, {0, 0, 255, 255});
  const std::string png = pic->encodeToPNG();
  const std::vector<Color32> want = pic->getPixels32();
  const Texture::Bytes before = Texture::liveBytes();

  struct Case {
    const char* name;
    std::function<void(Texture&)> firstUse;
  };
  auto rt = RenderTexture::create(8, 4);
  const Case cases[] = {
      {"drawn", [&](Texture& t) { graphics::blit(t, *rt); }},
      {"one texel read", [](Texture& t) { (void)t.getPixel(0, 0); }},
      {"all texels read", [](Texture& t) { (void)t.getPixels32(); }},
      {"painted", [](Texture& t) { t.setPixel(0, 0, {255, 0, 0, 255}); }},
      {"encoded", [](Texture& t) { (void)t.encodeToPNG(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto t = Texture::decodeLater(png);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 8);
    EXPECT_EQ(t->height(), 4);
    EXPECT_FALSE(t->decoded());
    EXPECT_FALSE(t->hasCpuCopy());
    EXPECT_EQ(Texture::liveBytes().cpu - before.cpu, png.size());
    const uint64_t version = t->version();
    c.firstUse(*t);
    EXPECT_TRUE(t->decoded());
    EXPECT_EQ(t->version(), version);  // the same picture, not a changed one
    EXPECT_EQ(t->getPixels32(), want);
  }
  // Drawn only: the texels live on the GPU alone once drawn.
  auto t = Texture::decodeLater(png);
  t->setKeepCpuCopy(false);
  graphics::blit(*t, *rt);
  EXPECT_FALSE(t->hasCpuCopy());
  const Texture::Bytes drawn = Texture::liveBytes();
  EXPECT_EQ(drawn.cpu, before.cpu);
  EXPECT_EQ(drawn.gpu - before.gpu, 8u * 4u * 4u);
  EXPECT_EQ(rt->toTexture()->getPixels32(), want);
  EXPECT_EQ(RenderSystem::takeGLError(), 0u);
}

// A copy of the texels leaves the picture as it was: not decoded, or on the GPU alone (one
// channel or four), so a picture read once to make another holds no texels for it.
TEST_F(TextureGL, ACopyOfThePixelsLeavesThePictureUndecodedOrOnTheGpu) {
  auto pic = halves(8, 4, {255, 0, 0, 255}, {0, 0, 255, 255});
  Texture white(8, 4);
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 4; ++y) white.setPixel(x, y, {255, 255, 255, static_cast<uint8_t>(x * 30)});
  auto rt = RenderTexture::create(8, 4);
  struct Case {
    const char* name;
    const Texture* source;
    bool drawnFirst;
  };
  const Case cases[] = {
      {"not decoded", pic.get(), false},
      {"on the GPU only", pic.get(), true},
      {"on the GPU as one channel", &white, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Color32> want = c.source->getPixels32();
    auto t = Texture::decodeLater(c.source->encodeToPNG());
    ASSERT_TRUE(t);
    t->setKeepCpuCopy(false);
    if (c.drawnFirst) graphics::blit(*t, *rt);
    const bool oneChannel = t->alphaOnly();
    const Texture::Bytes before = Texture::liveBytes();
    EXPECT_EQ(t->copyPixels32(), want);
    EXPECT_EQ(t->decoded(), c.drawnFirst);
    EXPECT_FALSE(t->hasCpuCopy());
    EXPECT_EQ(t->alphaOnly(), oneChannel);
    EXPECT_EQ(Texture::liveBytes().cpu, before.cpu);
    EXPECT_EQ(Texture::liveBytes().gpu, before.gpu);
    EXPECT_EQ(t->getPixels32(), want) << "and read in full afterwards";
  }
  EXPECT_EQ(pic->copyPixels32(), pic->getPixels32()) << "a picture with its texels at hand copies them";
  EXPECT_EQ(RenderSystem::takeGLError(), 0u);
}

TEST_F(TextureGL, APictureDecodedLaterIsRefusedByItsHeaderOrComesOutClear) {
  const std::string png = solid(6, 6, {9, 9, 9, 255})->encodeToPNG();
  EXPECT_EQ(Texture::decodeLater(""), nullptr);
  EXPECT_EQ(Texture::decodeLater("not a picture at all"), nullptr);
  EXPECT_EQ(Texture::decodeLater(png.substr(0, 20)), nullptr);  // header cut short
  // A sound header over a broken body: sized, and transparent with an error line once used.
  std::string broken = png;
  const size_t idat = broken.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  for (size_t i = idat + 4; i < idat + 12 && i < broken.size(); ++i) broken[i] = static_cast<char>(0xff);
  auto t = Texture::decodeLater(broken);
  ASSERT_TRUE(t);
  t->name = "broken";
  EXPECT_EQ(t->width(), 6);
  EXPECT_EQ(t->getPixel(2, 2), Color32(0, 0, 0, 0));
  EXPECT_EQ(t->getPixels32().size(), 36u);
  EXPECT_TRUE(h->logged("Picture does not decode: broken"));
}

}  // namespace
}  // namespace pf::rtest

namespace pf::rtest {
namespace {

TEST(Sprite, RectanglePivotAndScale) {
  auto t = Texture::create(400, 200);
  auto s = Sprite::create(t, Rect{100, 50, 200, 100}, {0, 0}, 100);
  Bounds b = s->bounds();
  EXPECT_EQ(b.center, (Vec3{1, 0.5f, 0}));
  EXPECT_EQ(b.extents, (Vec3{1, 0.5f, 0}));
  EXPECT_EQ(s->uvMin(), (Vec2{0.25f, 0.25f}));
  EXPECT_EQ(s->uvMax(), (Vec2{0.75f, 0.75f}));
  EXPECT_EQ(s->pivotPixels(), (Vec2{0, 0}));
  auto whole = Sprite::create(t);
  EXPECT_EQ(whole->bounds().extents, (Vec3{2, 1, 0}));
  EXPECT_EQ(whole->bounds().center, (Vec3{0, 0, 0}));
}

TEST_F(TextureGL, RendererBoundsFollowTransformPivotAndFlip) {
  auto* r = sprite("s", Texture::create(200, 100), {1, 2, 0}, 100);
  r->sprite = Sprite::create(r->sprite->texture(), Rect{0, 0, 200, 100}, {0, 0}, 100);
  r->transform().setLocalScale({2, 1, 1});
  Bounds b = r->bounds();
  EXPECT_EQ(b.min(), (Vec3{1, 2, 0}));
  EXPECT_EQ(b.max(), (Vec3{5, 3, 0}));
  r->flipX = true;  // mirrored about the pivot
  EXPECT_EQ(r->bounds().min(), (Vec3{-3, 2, 0}));
  r->flipX = false;
  r->transform().setEulerAngles({0, 0, 90});
  EXPECT_NEAR(r->bounds().min().x, 0, 1e-5f);
  EXPECT_NEAR(r->bounds().max().y, 6, 1e-5f);
}

}  // namespace
}  // namespace pf::rtest
