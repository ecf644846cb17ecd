#include "fixture.h"

namespace pf::rtest {
namespace {

class Batching : public RenderTest {};

// Draws two quads in screen pixels: one clipped to a box, one whole.
struct TwoBoxes : Overlay {
  std::shared_ptr<Texture> tex = solid(2, 2, {0, 255, 0, 255});
  void drawOverlay(Batch& b) override {
    auto q = [&](Texture* t, float x0, float y0, float x1, float y1, Color32 c) {
      DrawVertex v[4] = {{{x0, y0, 0}, {0, 0}, c}, {{x0, y1, 0}, {0, 1}, c}, {{x1, y1, 0}, {1, 1}, c},
                         {{x1, y0, 0}, {1, 0}, c}};
      b.quad(t, v);
    };
    RectInt clip{20, 0, 100, 100};
    b.setClipRect(&clip);
    q(nullptr, 10, 10, 30, 20, {255, 0, 0, 255});  // white texture times red
    b.setClipRect(nullptr);
    q(tex.get(), 40, 40, 50, 50, {255, 255, 255, 255});
    const DrawVertex tri[3] = {{{60, 60, 0}, {0, 0}, {0, 0, 255, 255}},
                               {{80, 60, 0}, {0, 0}, {0, 0, 255, 255}},
                               {{60, 80, 0}, {0, 0}, {0, 0, 255, 255}}};
    const uint16_t idx[3] = {0, 1, 2};
    b.triangles(nullptr, tri, idx);
  }
};

TEST_F(Batching, OverlaysDrawInScreenPixelsWithClipping) {
  camera->backgroundColor = Color::black();
  TwoBoxes o;
  RenderSystem::get().addOverlay(&o);
  auto frame = RenderSystem::get().readFrame();
  RenderSystem::get().removeOverlay(&o);
  auto at = [&](int x, int y) { return frame[static_cast<size_t>(x + y * 192)]; };
  EXPECT_EQ(at(15, 15), Color32(0, 0, 0, 255));  // clipped away
  EXPECT_EQ(at(25, 15), Color32(255, 0, 0, 255));
  EXPECT_EQ(at(25, 25), Color32(0, 0, 0, 255));
  EXPECT_EQ(at(45, 45), Color32(0, 255, 0, 255));
  EXPECT_EQ(at(62, 62), Color32(0, 0, 255, 255));
  EXPECT_EQ(at(78, 78), Color32(0, 0, 0, 255));
}

TEST_F(Batching, InterleavedTexturesKeepTheirOrderAndLargeRunsSplit) {
  camera->backgroundColor = Color::black();
  auto red = solid(4, 4, {255, 0, 0, 255});
  auto green = solid(4, 4, {0, 255, 0, 255});
  // Alternating textures at one spot: the last one made is on top.
  for (int i = 0; i < 9; ++i) sprite("s", i % 2 ? green : red, {-4, 0, 0}, 2);
  for (int i = 0; i < 8; ++i) sprite("t", i % 2 ? green : red, {4, 0, 0}, 2);
  // 20,000 quads with one texture: more vertices than one draw holds.
  auto blue = solid(1, 1, {0, 0, 255, 255});
  for (int i = 0; i < 20000; ++i) sprite("b", blue, {-8 + (i % 200) * 0.08f, -4.5f + (i / 200) * 0.01f, 0}, 12.5f);
  h->step();
  auto frame = RenderSystem::get().readFrame();
  auto atWorld = [&](Vec3 p) {
    Vec3 s = camera->worldToScreenPoint(p);
    return frame[static_cast<size_t>(static_cast<int>(s.x) + static_cast<int>(s.y) * 192)];
  };
  EXPECT_EQ(atWorld({-4, 0, 0}), Color32(255, 0, 0, 255));
  EXPECT_EQ(atWorld({4, 0, 0}), Color32(0, 255, 0, 255));
  EXPECT_EQ(atWorld({7.9f, -4.45f, 0}), Color32(0, 0, 255, 255));  // one of the last quads
}

TEST_F(Batching, EventListenersAndQuit) {
  auto& rs = RenderSystem::get();
  std::vector<std::string> got;
  int second = 0;
  int first = rs.addEventListener([&](const SDL_Event& e) {
    got.push_back("a" + std::to_string(e.type));
    rs.removeEventListener(second);  // removed during delivery: not called for this event
  });
  second = rs.addEventListener([&](const SDL_Event&) { got.push_back("b"); });
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  rs.dispatchEvent(e);
  EXPECT_EQ(got, (std::vector<std::string>{"a" + std::to_string(SDL_MOUSEBUTTONDOWN)}));
  rs.removeEventListener(first);
  EXPECT_FALSE(h->engine().quitRequested());
  e.type = SDL_QUIT;
  rs.dispatchEvent(e);
  EXPECT_EQ(got.size(), 1u);
  EXPECT_TRUE(h->engine().quitRequested());
  e.type = SDL_APP_DIDENTERBACKGROUND;
  rs.dispatchEvent(e);
  EXPECT_TRUE(h->engine().paused());
  e.type = SDL_APP_WILLENTERFOREGROUND;
  rs.dispatchEvent(e);
  EXPECT_FALSE(h->engine().paused());
  // Without a window, window pixels are screen pixels with y turned up.
  EXPECT_EQ(rs.windowToScreen({10, 8}), (Vec2{10, 100}));
}

}  // namespace
}  // namespace pf::rtest

namespace pf::rtest {
namespace {

class FrameSignature : public RenderTest {};

// A window keeps a frame on screen while its signature stays: every change that shows must
// change it, and a frame that is drawn the same must not.
TEST_F(FrameSignature, ChangesWithEverythingThatShowsAndOnlyThen) {
  auto* a = sprite("a", checker(8, 8, 2, {255, 0, 0, 255}, {0, 0, 255, 255}), {0, 0, 0});
  auto* b = sprite("b", solid(4, 4, {0, 255, 0, 255}), {1, 1, 0});
  auto overlay = std::make_unique<TwoBoxes>();
  h->step();
  RenderSystem& rs = RenderSystem::get();
  uint64_t base = rs.frameSignature();
  h->step(3);
  EXPECT_EQ(rs.frameSignature(), base) << "nothing moved";

  struct Case {
    const char* what;
    std::function<void()> change, undo;
  } cases[] = {
      {"a sprite moves", [&] { a->transform().setPosition({0.5f, 0, 0}); }, [&] { a->transform().setPosition({0, 0, 0}); }},
      {"a tint", [&] { b->color = Color(1, 1, 1, 0.5f); }, [&] { b->color = Color::white(); }},
      {"a sprite hides", [&] { b->setEnabled(false); }, [&] { b->setEnabled(true); }},
      {"the draw order", [&] { b->setSortingOrder(-5); }, [&] { b->setSortingOrder(0); }},
      {"the camera moves", [&] { camera->transform().setPosition({1, 0, -10}); }, [&] { camera->transform().setPosition({0, 0, -10}); }},
      {"the background", [&] { camera->backgroundColor = Color::red(); }, [&] { camera->backgroundColor = Color(0.1f, 0.1f, 0.1f, 1); }},
      {"an overlay comes", [&] { rs.addOverlay(overlay.get()); }, [&] { rs.removeOverlay(overlay.get()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    h->step();
    EXPECT_NE(rs.frameSignature(), base);
    c.undo();
    h->step();
    EXPECT_EQ(rs.frameSignature(), base) << "back as it was";
  }

  // New texels count once they are applied, whatever their values.
  a->sprite->texture()->setPixel(0, 0, {1, 2, 3, 255});
  EXPECT_EQ(rs.frameSignature(), base) << "not uploaded yet";
  a->sprite->texture()->apply();
  EXPECT_NE(rs.frameSignature(), base);
}

}  // namespace
}  // namespace pf::rtest

namespace pf::rtest {
namespace {

// The screen is 192 x 108 pixels under a camera of size 5: 10.8 pixels a world unit.
TEST_F(Batching, DrawnSizesGiveEachTexturesLargestSizeOnScreen) {
  struct Case {
    const char* name;
    Vec3 scale;
    float degrees;
    bool flipX;
    Rect part;  // empty: the whole texture
    Vec2 want;  // pixels the whole 16 x 8 texture would cover
  };
  const Case cases[] = {
      {"as it is", {1, 1, 1}, 0, false, {}, {21.6f, 10.8f}},
      {"scaled", {2, 3, 1}, 0, false, {}, {43.2f, 32.4f}},
      {"turned a quarter", {2, 1, 1}, 90, false, {}, {43.2f, 10.8f}},
      {"turned at a slant", {1, 1, 1}, 30, false, {}, {21.6f, 10.8f}},
      {"mirrored", {1, 1, 1}, 0, true, {}, {21.6f, 10.8f}},
      {"left half drawn", {1, 1, 1}, 0, false, {0, 0, 8, 8}, {21.6f, 10.8f}},
  };
  std::vector<std::shared_ptr<Texture>> textures;
  for (const Case& c : cases) {
    auto t = solid(16, 8, {255, 255, 255, 255});
    textures.push_back(t);
    auto* r = sprite(c.name, t, {0, 0, 0});
    if (c.part.width > 0) r->sprite = Sprite::create(t, c.part, {0.5f, 0.5f}, 8);
    r->transform().setLocalScale(c.scale);
    r->transform().setEulerAngles({0, 0, c.degrees});
    r->flipX = c.flipX;
  }
  // One texture drawn small and large counts at its largest; one off screen not at all.
  auto twice = solid(16, 8, {255, 255, 255, 255});
  sprite("small", twice, {-3, 0, 0});
  sprite("large", twice, {3, 0, 0})->transform().setLocalScale({4, 4, 1});
  auto away = solid(16, 8, {255, 255, 255, 255});
  sprite("away", away, {100, 0, 0});
  // An overlay in screen pixels: a 2 x 2 texture over 10 x 10 pixels.
  TwoBoxes o;
  RenderSystem::get().addOverlay(&o);
  h->step();
  const auto sizes = RenderSystem::get().drawnSizes();
  RenderSystem::get().removeOverlay(&o);
  for (size_t i = 0; i < textures.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    ASSERT_TRUE(sizes.count(textures[i].get()));
    EXPECT_NEAR(sizes.at(textures[i].get()).x, cases[i].want.x, 0.01f);
    EXPECT_NEAR(sizes.at(textures[i].get()).y, cases[i].want.y, 0.01f);
  }
  ASSERT_TRUE(sizes.count(twice.get()));
  EXPECT_NEAR(sizes.at(twice.get()).x, 86.4f, 0.01f);
  EXPECT_FALSE(sizes.count(away.get()));
  ASSERT_TRUE(sizes.count(o.tex.get()));
  EXPECT_NEAR(sizes.at(o.tex.get()).x, 10.f, 0.01f);
  EXPECT_NEAR(sizes.at(o.tex.get()).y, 10.f, 0.01f);
}

}  // namespace
}  // namespace pf::rtest

#include <malloc.h>

namespace pf::rtest {
namespace {

double heapMiB() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// Offscreen frames drawn one after another, nothing reading them: the GL driver may run behind,
// but what it holds must not grow with the number of frames drawn. Many large blended quads
// make each frame slow to fill and heavy to queue.
TEST_F(Batching, OffscreenFramesDrawnInARowHoldNoMoreMemoryThanTheFirstFew) {
  Screen::setResolution(640, 360);
  auto glass = solid(64, 64, {200, 220, 255, 40});
  for (int i = 0; i < 24; ++i) sprite("glass", glass, {0.01f * static_cast<float>(i), 0, 0}, 3);
  auto& rs = RenderSystem::get();
  rs.setDrawEveryFrame(true);
  for (int i = 0; i < 20; ++i) h->step();
  RenderSystem::finish();
  const double settled = heapMiB();
  for (int i = 0; i < 150; ++i) h->step();
  RenderSystem::finish();
  EXPECT_LT(heapMiB() - settled, 4.0) << "MiB more after 150 frames";
  EXPECT_EQ(RenderSystem::takeGLError(), 0u);
}

}  // namespace
}  // namespace pf::rtest
