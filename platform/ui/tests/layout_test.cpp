// Rectangle layout: anchors, pivots, stretching, canvas scaling and grids.
#include "fixture.h"

namespace pf::uitest {
namespace {

using LayoutTest = UiTest;

// Corners 0 and 2 are the lower-left and upper-right ones, so their difference is the size. This
// holds only for rectangles that are not rotated. On an overlay canvas the result is in screen
// pixels.
Rect worldBox(Object& o) {
  Vec3 c[4];
  ui::rect(o).worldCorners(c);
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

TEST_F(LayoutTest, AnchorsPivotAndStretchPlaceRectanglesOnTheScreen) {
  Canvas* cv = overlayCanvas("Canvas");
  struct Case {
    Vec2 amin, amax, pivot, pos, size;
    Rect want;  // screen pixels
  };
  // The size is added to the span between the anchors. With both anchors in one point it is the
  // whole size: the third case ends 5 short of the corner, so it starts at 640 - 5 - 20 = 615 and
  // 360 - 5 - 20 = 335. With stretched anchors it is a difference: the fourth case is 640 - 20 =
  // 620 wide and 360 - 40 = 320 high.
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {270, 155, 100, 50}},
      {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {10, 20, 30, 40}},
      {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {20, 20}, {615, 335, 20, 20}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 620, 320}},
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {0, 300, 640, 60}},
  };
  for (const Case& c : cases) {
    Object* o = world().create("r", &cv->transform());
    RectTransform& r = ui::rect(*o);
    r.setAnchors(c.amin, c.amax);
    r.setPivot(c.pivot);
    r.setSizeDelta(c.size);
    r.setAnchoredPosition(c.pos);
    // The corners are read only after a layout, which has to see the new anchors, pivot and size.
    cv->layout();
    Rect got = worldBox(*o);
    EXPECT_NEAR(got.x, c.want.x, 1e-3f);
    EXPECT_NEAR(got.y, c.want.y, 1e-3f);
    EXPECT_NEAR(got.width, c.want.width, 1e-3f);
    EXPECT_NEAR(got.height, c.want.height, 1e-3f);
    // Layout must not write back a changed position, so this comparison is exact while the others
    // allow for rounding.
    EXPECT_EQ(r.anchoredPosition(), c.pos);
  }
}

TEST_F(LayoutTest, ScalerMatchesReferenceAndChildrenKeepTheirAnchoredPlace) {
  Canvas* cv = overlayCanvas("Canvas");
  auto* scaler = cv->object().add<CanvasScaler>();
  scaler->mode = CanvasScaler::Mode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 720};
  // A match of 1 looks at the height alone: 360 / 720 = 0.5. The 200 x 100 box then covers 100 x
  // 50 pixels, and its margin of 20 units becomes 10, which puts the right edge at 640 - 10 = 630.
  scaler->matchWidthOrHeight = 1;
  Object* corner = world().create("corner", &cv->transform());
  RectTransform& r = ui::rect(*corner);
  r.setAnchors({1, 0}, {1, 0});
  r.setPivot({1, 0});
  r.setSizeDelta({200, 100});
  r.setAnchoredPosition({-20, 20});
  cv->layout();
  EXPECT_FLOAT_EQ(cv->scaleFactor(), 0.5f);
  Rect got = worldBox(*corner);
  EXPECT_NEAR(got.xMax(), 630, 1e-3f);
  EXPECT_NEAR(got.y, 10, 1e-3f);
  EXPECT_NEAR(got.width, 100, 1e-3f);

  // A wider screen: the rectangle stays 20 units from the lower-right corner.
  Screen::setResolution(1280, 360);
  cv->layout();
  got = worldBox(*corner);
  EXPECT_NEAR(got.xMax(), 1270, 1e-3f);
  EXPECT_NEAR(got.y, 10, 1e-3f);
  EXPECT_EQ(r.anchoredPosition(), Vec2(-20, 20));
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
  Canvas* cv = overlayCanvas("Canvas");
  Object* o = box("panel", cv->transform(), {0, 0}, {100, 100});
  cv->layout();
  // The link works both ways and at once: no layout runs between writing one position and reading
  // the other.
  o->transform().setLocalPosition({-1100, 0, 0});
  EXPECT_EQ(ui::rect(*o).anchoredPosition(), Vec2(-1100, 0));
  ui::rect(*o).setAnchoredPosition({0, 0});
  // The panel is anchored to the middle of the canvas, so an anchored position of zero is x = 640
  // / 2 on the screen.
  EXPECT_NEAR(o->transform().position().x, 320, 1e-3f);
}

TEST_F(LayoutTest, ReparentingKeepsTheWorldPlacement) {
  Canvas* cv = overlayCanvas("Canvas");
  Object* left = box("left", cv->transform(), {-200, 0}, {100, 100});
  Object* item = box("item", left->transform(), {10, 10}, {20, 20});
  ui::rect(*item).setAnchors({0, 0}, {0, 0});  // lower-left corner of its parent
  cv->layout();
  Vec3 before = item->transform().position();
  // The anchors stay at the lower-left corner but now refer to a different parent, so the anchored
  // position has to change from (10, 10) for the item to stay where it is.
  item->transform().setParent(&cv->transform());
  cv->layout();
  EXPECT_EQ(item->transform().position(), before);
  // Now measured from the canvas's lower-left corner: (-200 - 50 + 10 + 320, -50 + 10 + 180).
  EXPECT_EQ(ui::rect(*item).anchoredPosition(), Vec2(80, 140));
}

TEST_F(LayoutTest, AnUnchangedLayoutLeavesTransformsUntouched) {
  Canvas* cv = overlayCanvas("Canvas");
  Object* content = box("content", cv->transform(), {0, 0}, {300, 300});
  content->add<GridLayoutGroup>()->fitContent = true;
  Object* tile = box("tile", content->transform(), {0, 0}, {10, 10});
  cv->layout();
  // Taken after the first layout, which may still move and size the tile. The two later passes
  // must find everything in place; a write of equal values that raised the version would fail
  // here.
  uint64_t v = tile->transform().version();
  cv->layout();
  cv->layout();
  EXPECT_EQ(tile->transform().version(), v);
}

TEST_F(LayoutTest, ScreenSpaceCameraCanvasFillsTheCameraView) {
  Object* o = world().create("Canvas");
  auto* cv = o->add<Canvas>();
  cv->renderMode = RenderMode::ScreenSpaceCamera;
  cv->worldCamera = camera;
  cv->planeDistance = 5;
  Object* full = world().create("full", &o->transform());
  // Anchors in opposite corners with no extra size make the child exactly as large as the canvas,
  // so measuring it measures the canvas.
  ui::rect(*full).setAnchors({0, 0}, {1, 1});
  ui::rect(*full).setSizeDelta({0, 0});
  cv->layout();
  Rect got = worldBox(*full);
  // Size 5 camera at 16:9: 10 units high, 17.78 wide, on the plane z = -5.
  EXPECT_NEAR(got.height, 10, 1e-3f);
  EXPECT_NEAR(got.width, 10 * 640.f / 360.f, 1e-3f);
  // The view is centred on x = 0, so its left edge lies half a width to the left.
  EXPECT_NEAR(got.x, -got.width / 2, 1e-3f);
  EXPECT_NEAR(full->transform().position().z, -5, 1e-3f);
}

TEST_F(LayoutTest, GraphicsAndCanvasesBringTheirRectTransform) {
  Object* c = world().create("Canvas");
  c->add<Canvas>();
  Object* o = world().create("img", &c->transform());
  o->add<Image>();
  // Neither object was given a RectTransform by hand; adding the Canvas and the Image brought it.
  ASSERT_NE(c->get<RectTransform>(), nullptr);
  ASSERT_NE(o->get<RectTransform>(), nullptr);
  EXPECT_EQ(o->getAll<RectTransform>().size(), 1u);
  // Template copies keep one each.
  Object* t = world().createTemplate("tile");
  t->add<Image>();
  ui::rect(*t).setSizeDelta({30, 40});
  Object* copy = world().instantiate(*t, &c->transform());
  // A copy that gained a fresh rectangle beside the copied one would count two here. The size
  // check then shows that the template's own values came through.
  EXPECT_EQ(copy->getAll<RectTransform>().size(), 1u);
  EXPECT_EQ(ui::rect(*copy).sizeDelta(), Vec2(30, 40));
}

TEST_F(LayoutTest, GridPlacesTilesRowByRowAndFitsItsHeight) {
  Canvas* cv = overlayCanvas("Canvas");
  Object* content = box("content", cv->transform(), {0, 0}, {300, 10});
  // With the pivot on the top edge, fitting the height from 10 to 170 extends the content
  // downwards.
  ui::rect(*content).setPivot({0.5f, 1});
  auto* grid = content->add<GridLayoutGroup>();
  grid->cellSize = {80, 50};
  grid->spacing = {10, 5};
  grid->padding.left = 10;
  grid->padding.top = 10;
  grid->fitContent = true;
  // The tiles start at 1 x 1, so the 80 x 50 checked below can come only from the grid.
  for (int i = 0; i < 7; ++i) box("tile" + std::to_string(i), content->transform(), {0, 0}, {1, 1});
  cv->layout();
  // (300 - 10 + 10) / 90 = 3 columns, 3 rows.
  EXPECT_NEAR(ui::rect(*content).rect().height, 10 + 3 * 50 + 2 * 5, 1e-3f);
  Rect top = worldBox(*content);
  // Tiles are found by child index, which here is the order they were created in.
  auto tile = [&](int i) { return worldBox(content->transform().child(i)->object()); };
  struct Case {
    int index;
    float x, yMax;
  };
  // Offsets are from the content's top-left corner, with a step of 80 + 10 = 90 across and 50 + 5
  // = 55 down. Tile 3 opens the second row at -10 - 55 = -65, and tile 6 the third at -120.
  const Case cases[] = {{0, 10, -10}, {1, 100, -10}, {2, 190, -10}, {3, 10, -65}, {6, 10, -120}};
  for (const Case& c : cases) {
    Rect t = tile(c.index);
    EXPECT_NEAR(t.x - top.x, c.x, 1e-3f) << c.index;
    EXPECT_NEAR(t.yMax() - top.yMax(), c.yMax, 1e-3f) << c.index;
    EXPECT_NEAR(t.width, 80, 1e-3f);
    EXPECT_NEAR(t.height, 50, 1e-3f);
  }
}

}  // namespace
}  // namespace pf::uitest
