/*
 * Checks camera conversions, culling, the choice of main camera, the safe area and draw order
 * against numbers worked out by hand. The tests use the fixture's camera and its 192 x 108 screen,
 * and change both in place. Steps inside a test therefore depend on the ones before them, and
 * reordering them changes what is checked.
 */
#include "fixture.h"

namespace pf::rtest {
namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public RenderTest {};

TEST_F(CameraTest, PointConversionsAtTwoScreenSizes) {
  struct Case {
    int w, h;
    Vec3 camPos;
    float size;
    Vec3 world, screen, viewport;
  };
  // Half the height is the camera size and half the width is that times the aspect: 5 * 1280 / 720
  // = 8.888889, so the second case hits the top-right corner. The z result is the distance from
  // the camera, 2 + 10 = 12 in the third. In the last, half the width is 10.666667, so an offset
  // of 5.333333 gives 0.5 + 0.25 = 0.75, or pixel 1440.
  const Case cases[] = {
      {1280, 720, {0, 0, -10}, 5, {0, 0, 0}, {640, 360, 10}, {0.5f, 0.5f, 10}},
      {1280, 720, {0, 0, -10}, 5, {8.888889f, 5, 0}, {1280, 720, 10}, {1, 1, 10}},
      {1280, 720, {0, 0, -10}, 5, {-8.888889f, -5, 2}, {0, 0, 12}, {0, 0, 12}},
      {1920, 1080, {3, 2, -10}, 6, {3, 2, 0}, {960, 540, 10}, {0.5f, 0.5f, 10}},
      {1920, 1080, {3, 2, -10}, 6, {3 + 5.333333f, 2 - 3, 0}, {1440, 270, 10}, {0.75f, 0.25f, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " world " << c.world.x << "," << c.world.y);
    Screen::setResolution(c.w, c.h);
    camera->transform().setPosition(c.camPos);
    camera->orthographicSize = c.size;
    EXPECT_NEAR(camera->aspect(), static_cast<float>(c.w) / c.h, 1e-5f);
    // Pixels are world units times 72 or 90 in these cases, which scales rounding errors too,
    // hence the wider tolerance.
    expectNear(camera->worldToScreenPoint(c.world), c.screen, 0.01f);
    expectNear(camera->worldToViewportPoint(c.world), c.viewport);
    expectNear(camera->screenToWorldPoint(c.screen), c.world);
    expectNear(camera->viewportToWorldPoint(c.viewport), c.world);
    expectNear(camera->screenToViewportPoint(c.screen), c.viewport);
    expectNear(camera->viewportToScreenPoint(c.viewport), c.screen, 0.01f);
  }
}

TEST_F(CameraTest, TargetTextureAndFixedAspectDriveTheView) {
  // At aspect 2 and size 5 the view reaches 10 units sideways, so (10, 5) lands on the target's
  // corner (100, 50), not the screen's.
  camera->targetTexture = RenderTexture::create(100, 50);
  EXPECT_EQ(camera->pixelWidth(), 100);
  EXPECT_FLOAT_EQ(camera->aspect(), 2.f);
  expectNear(camera->worldToScreenPoint({10, 5, 0}), {100, 50, 10});
  camera->targetTexture = nullptr;
  // Aspect 1 makes half the width 5, putting x = 5 on the right edge. The screen's own aspect
  // would give about 0.78.
  camera->setAspect(1);
  expectNear(camera->worldToViewportPoint({5, 5, 0}), {1, 1, 10});
  camera->resetAspect();
  EXPECT_NEAR(camera->aspect(), 192.f / 108.f, 1e-5f);
}

TEST_F(CameraTest, VisibilityFromBoundsAndTheFrustum) {
  // View: x in +-8.89, y in +-5, z from -9.7 to 990.
  auto t = solid(100, 100, {255, 255, 255, 255});  // 1 x 1 unit at 100 texels per unit
  // The sprite reaches 0.5 from its centre: at x = 9.3 its edge is at 8.8, inside 8.89, while at
  // 9.6 it is at 9.1, outside. The same holds for y: -4.9 is inside and 5.1 outside.
  struct Case {
    Vec3 pos;
    bool seen;
  } cases[] = {
      {{0, 0, 0}, true},   {{9.3f, 0, 0}, true},  {{9.6f, 0, 0}, false}, {{0, -5.4f, 0}, true},
      {{0, 5.6f, 0}, false}, {{0, 0, -9.5f}, true}, {{0, 0, -11}, false},  {{0, 0, 1200}, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pos.x << "," << c.pos.y << "," << c.pos.z);
    auto* r = sprite("s", t, c.pos, 100);
    EXPECT_EQ(r->isVisibleFrom(*camera), c.seen);
    // `isVisibleFrom` answers at once, but the flag behind `isVisible` needs a drawn frame.
    h->step();
    EXPECT_EQ(r->isVisible(), c.seen);
    h->world().destroy(&r->object());
    h->step();
  }
  // Rotated bounds count, disabled renderers and empty sprites are never visible.
  auto* r = sprite("long", solid(2000, 10, {255, 255, 255, 255}), {0, 9, 0}, 100);
  EXPECT_FALSE(r->isVisibleFrom(*camera));
  // The strip is 20 x 0.1 units. Lying flat at y = 9 it ends at 8.95, above the view; at 45
  // degrees its box reaches down to 9 - 7.106 = 1.894.
  r->transform().setEulerAngles({0, 0, 45});
  EXPECT_TRUE(r->isVisibleFrom(*camera));
  r->setEnabled(false);
  EXPECT_FALSE(r->isVisibleFrom(*camera));
  auto* empty = sprite("empty", nullptr, {0, 0, 0});
  // The bounds are now a point at the origin, in the middle of the view, so position alone would
  // not hide it.
  empty->sprite = nullptr;
  h->step();
  EXPECT_FALSE(empty->isVisible());
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
  EXPECT_EQ(Camera::main(), camera);
  Object* o = h->world().create("other");
  auto* other = o->add<Camera>();
  EXPECT_EQ(Camera::main(), camera);
  camera->object().tag = "Untagged";
  EXPECT_EQ(Camera::main(), camera);  // first one made, when none is tagged
  // The tag outranks creation order, as this camera was made second.
  o->tag = "MainCamera";
  EXPECT_EQ(Camera::main(), other);
  o->setActive(false);
  EXPECT_EQ(Camera::main(), camera);
  // The other camera's object is still inactive, so no candidate is left.
  camera->setEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_TRUE(Camera::allCameras().empty());
}

TEST_F(CameraTest, SafeAreaDefaultsToTheWholeScreen) {
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 192, 108}));
  Screen::setSafeArea({10, 0, 172, 100});
  EXPECT_EQ(Screen::safeArea(), (Rect{10, 0, 172, 100}));
  Screen::resetSafeArea();
  // Changing the resolution after the reset shows that the default follows the screen rather than
  // a remembered 192 x 108.
  Screen::setResolution(1920, 1080);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1920, 1080}));
}

TEST_F(CameraTest, DrawOrderIsLayerOrderDistanceThenCreation) {
  auto t = solid(4, 4, {255, 255, 255, 255});
  auto* a = sprite("a", t, {0, 0, 5});
  auto* b = sprite("b", t, {0, 0, 0});
  auto* c = sprite("c", t, {0, 0, 0});
  auto* d = sprite("d", t, {0, 0, 9});
  d->setSortingOrder(1);
  auto* e = sprite("e", t, {0, 0, 0});
  e->setSortingLayerName("UI");
  e->setSortingOrder(-2000000000);
  auto* f = sprite("f", t, {0, 0, 0});
  f->setSortingLayerName("Background");
  f->setSortingOrder(2000000000);
  auto* g = sprite("g", t, {0, 0, 0});
  g->setSortingLayerName("no such layer");
  EXPECT_EQ(g->sortingLayerName(), "Default");
  auto names = [&] {
    std::string s;
    // The list is asked for without a step in between, so the changes below must show at once.
    for (Renderer* r : RenderSystem::get().drawList(*camera)) s += r->object().name;
    return s;
  };
  (void)a, (void)b, (void)c, (void)d, (void)e, (void)f, (void)g;
  // f and e show that the layer outranks even extreme orders, and d that order outranks distance.
  // Within the rest a is farthest and comes first; b, c and g tie and keep creation order.
  EXPECT_EQ(names(), "fabcgde");
  // Culled ones are left out.
  c->transform().setPosition({50, 0, 0});
  EXPECT_EQ(names(), "fabgde");
  // So are objects on layers the camera does not draw.
  b->object().setLayer(Layers::kUI);
  // Clears one bit, leaving out b by its object layer. e stays, because its "UI" is a sorting
  // layer, which the mask does not look at.
  camera->cullingMask = ~(1u << Layers::kUI);
  EXPECT_EQ(names(), "fagde");
}

}  // namespace
}  // namespace pf::rtest
