// Rendered frames compared with stored pictures. Set PLAYROOM_UPDATE_GOLDEN=1 to rewrite them.
#include <cstdlib>
#include <fstream>

#include "fixture.h"
#include "platform/core/files.h"
#include "platform/render/line.h"
#include "platform/render/particles.h"

namespace pf::rtest {
namespace {

// Each test sets up a scene and ends with expectGolden, which draws it and compares it with the
// picture stored under that name.
class GoldenTest : public RenderTest {
 protected:
  // Call it last in a test: the ASSERT and FAIL macros return from this helper only, so the caller
  // would carry on after a failure.
  void expectGolden(const std::string& name) {
    // Draws the scene as it now stands, and also moves time on by one frame, which matters for
    // anything that animates.
    h->step();
    ASSERT_TRUE(RenderSystem::hasGL()) << "no GL context";
    Texture frame(Screen::width(), Screen::height());
    frame.setPixels32(RenderSystem::get().readFrame());
    // Asked after the frame is read back, so an error raised by the drawing or by the reading is
    // caught here.
    EXPECT_EQ(RenderSystem::takeGLError(), 0u);
    std::string path = std::string(PLAYROOM_GOLDEN_DIR) + "/" + name + ".png";
    auto stored = fs::readFile(path);
    // A missing picture is written but still fails the test, so a new one cannot pass unseen. With
    // the variable set it is rewritten and the test passes without comparing anything.
    if (std::getenv("PLAYROOM_UPDATE_GOLDEN") || !stored) {
      ASSERT_TRUE(fs::writeFileAtomic(path, frame.encodeToPNG()));
      if (!std::getenv("PLAYROOM_UPDATE_GOLDEN")) FAIL() << "golden written, check it by eye: " << path;
      return;
    }
    auto want = Texture::decode(*stored);
    ASSERT_TRUE(want);
    // The loop below indexes both pictures with one counter, so the sizes must match first.
    ASSERT_EQ(want->width(), frame.width());
    ASSERT_EQ(want->height(), frame.height());
    int off = 0;
    const auto& a = frame.getPixels32();
    const auto& b = want->getPixels32();
    for (size_t i = 0; i < a.size(); ++i) {
      // The largest difference in any one channel decides, so small errors in several channels do
      // not add up.
      int d = std::max({std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b),
                        std::abs(a[i].a - b[i].a)});
      // Up to 3 levels out of 255 count as equal.
      if (d > 3) ++off;
    }
    // A few edge texels may round differently on another GL.
    EXPECT_LE(off, static_cast<int>(a.size() / 200)) << name << ": " << off << " texels differ";
    // The limit is half a percent of the texels: 20736 / 200 = 103 on the 192 x 108 screen.
    if (off > static_cast<int>(a.size() / 200)) {
      // Beside the test binary, for a look.
      fs::writeFileAtomic(name + ".actual.png", frame.encodeToPNG());
    }
  }
};

TEST_F(GoldenTest, SortingLayersOrdersDistanceAndCreation) {
  auto red = solid(16, 16, {220, 40, 40, 255});
  auto green = solid(16, 16, {40, 200, 60, 255});
  auto blue = solid(16, 16, {50, 80, 230, 255});
  auto yellow = solid(16, 16, {240, 220, 40, 255});
  // A later layer beats any order.
  auto* r = sprite("red", red, {-1, 0, 0});
  r->setSortingLayerName("fruit");
  // Far below yellow's 10, and the two squares overlap between x -1 and 0, so comparing order
  // before layer would put yellow on top.
  r->setSortingOrder(-100);
  auto* y = sprite("yellow", yellow, {0, 0.5f, 0});
  y->setSortingOrder(10);
  // Same layer and order: the farther one first, whatever the creation order.
  auto* g = sprite("green near", green, {1, 1, -1});
  g->setSortingOrder(5);
  // With the camera at z -10, blue is 12 away and green 9, so blue is drawn first although it was
  // created second.
  auto* b = sprite("blue far", blue, {1.5f, 1.5f, 2});
  b->setSortingOrder(5);
  // Same key and distance: creation order.
  auto* g2 = sprite("green first", green, {-5, -2, 0});
  // Overlaps a corner of the first green and is created after it, so blue comes out on top.
  auto* b2 = sprite("blue second", blue, {-4.5f, -1.5f, 0});
  (void)g2;
  (void)b2;
  // A layer before "Default" is behind it.
  auto* back = sprite("back", solid(48, 16, {150, 150, 150, 255}), {3, -2, 0});
  back->setSortingLayerName("Background");
  sprite("front", red, {3, -2, 0});
  expectGolden("sorting");
}

TEST_F(GoldenTest, TintAndAlpha) {
  // At 8 texels a unit the bar is 8 units wide and reaches behind the two translucent sprites,
  // which therefore blend with both blue and bare background.
  sprite("blue bar", solid(64, 12, {50, 80, 230, 255}), {0, 0, 0});
  auto* half = sprite("half red", solid(16, 32, {255, 255, 255, 255}), {-3, 0, 0});
  half->color = Color(1, 0, 0, 0.5f);
  half->setSortingOrder(1);
  // Two greys show that the tint multiplies the texels: white becomes about (51, 255, 51) and 128
  // grey about (26, 128, 26).
  auto* tinted = sprite("tinted checker", checker(16, 16, 4, {255, 255, 255, 255}, {128, 128, 128, 255}), {0, 0, 0});
  tinted->color = Color(0.2f, 1, 0.2f, 1);
  tinted->setSortingOrder(1);
  auto* faint = sprite("faint", solid(16, 32, {255, 255, 0, 255}), {3, 0, 0});
  faint->color = Color(1, 1, 1, 0.25f);
  faint->setSortingOrder(1);
  // Stands clear of the other sprites, so any magenta that got drawn would show.
  auto* gone = sprite("invisible", solid(16, 16, {255, 0, 255, 255}), {5, 2, 0});
  gone->color = Color(1, 1, 1, 0);
  expectGolden("tint");
}

TEST_F(GoldenTest, MaskInsideAndOutside) {
  Object* m = h->world().create("mask");
  m->transform().setPosition({-2, 0, 0});
  auto* mask = m->add<SpriteMask>();
  // A disc 4 units across under a sprite 6 wide and 3 high, so the disc's edge cuts the sides and
  // the sprite's own edge the top and bottom.
  mask->sprite = Sprite::create(disc(32), 8);
  Object* m2 = h->world().create("second mask");
  m2->transform().setPosition({2.5f, 1, 0});
  auto* mask2 = m2->add<SpriteMask>();
  mask2->sprite = Sprite::create(disc(16), 8);

  auto* inside = sprite("inside", checker(48, 24, 4, {240, 200, 40, 255}, {200, 80, 20, 255}), {-2, 0, 0});
  inside->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  // Spans x -1 to 5, so both discs take a part of it: the second one near its middle and the first
  // one at its left end.
  auto* outside = sprite("outside", checker(48, 24, 4, {60, 200, 240, 255}, {20, 60, 180, 255}), {2, 0, 0});
  outside->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  // Sets no mask interaction, so it should stay whole behind the others although it crosses the
  // first disc.
  auto* plain = sprite("plain", solid(8, 40, {255, 255, 255, 255}), {0, 0, 0});
  plain->setSortingOrder(-1);
  // A mask with a custom range that excludes this renderer does not cut it.
  Object* m3 = h->world().create("ranged mask");
  m3->transform().setPosition({-6, 2, 0});
  auto* ranged = m3->add<SpriteMask>();
  ranged->sprite = Sprite::create(disc(16), 8);
  ranged->isCustomRangeActive = true;
  ranged->frontSortingOrder = 50;
  ranged->backSortingOrder = 40;
  auto* cutByRange = sprite("in range", solid(24, 24, {255, 120, 200, 255}), {-6, 2, 0});
  // Within the mask's 40 to 50, so this 3 unit square may show only inside the 2 unit disc.
  cutByRange->setSortingOrder(45);
  cutByRange->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  auto* outOfRange = sprite("out of range", solid(24, 24, {120, 255, 120, 255}), {-6, -2.5f, 0});
  // Above the mask's range of 40 to 50; none of the discs overlaps this spot either.
  outOfRange->setSortingOrder(60);
  outOfRange->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  expectGolden("mask");
}

TEST_F(GoldenTest, EdgeOnMirroredAndFlipped) {
  auto t = halves(16, 16, {220, 40, 40, 255}, {40, 200, 60, 255});
  sprite("plain", t, {-6, 0, 0});
  // Half a turn about y shows the quad from behind, so it must be drawn from both sides, with the
  // two colours swapped.
  sprite("mirrored", t, {-3, 0, 0})->transform().setEulerAngles({0, 180, 0});
  // A quad seen exactly from the side has no width on screen.
  sprite("edge on", t, {0, 0, 0})->transform().setEulerAngles({0, 90, 0});
  // cos 60 is 0.5, so the 2 unit square appears 1 unit wide.
  sprite("tilted", t, {3, 0, 0})->transform().setEulerAngles({0, 60, 0});
  sprite("turned", t, {6, 0, 0})->transform().setEulerAngles({0, 0, 45});
  auto* fx = sprite("flip x", t, {-3, -3, 0});
  fx->flipX = true;
  auto* fy = sprite("flip y", t, {0, -3, 0});
  fy->flipY = true;
  // Turned about x, the white stripe ends up at the bottom, as it does with flipY.
  sprite("upside down", t, {3, -3, 0})->transform().setEulerAngles({180, 0, 0});
  expectGolden("rotation");
}

TEST_F(GoldenTest, LinesWithSharedMaterial) {
  auto mat = Material::create(Color::white());
  Object* a = h->world().create("zigzag");
  auto* line = a->add<LineRenderer>();
  // World space points, so the object's transform plays no part; width and colour run from the
  // start values to the end values along the path.
  line->positions = {{-7, -3, 0}, {-4, 2, 0}, {-1, -3, 0}, {2, 2, 0}};
  line->startWidth = 0.2f;
  line->endWidth = 0.8f;
  line->startColor = Color(1, 0, 0, 1);
  line->endColor = Color(0, 0, 1, 1);
  line->sharedMaterial = mat;
  Object* b = h->world().create("local line");
  b->transform().setPosition({5, 0, 0});
  // The quarter turn stands the local x axis upright, so the line runs from y -3 to 3 at x 5.
  b->transform().setEulerAngles({0, 0, 90});
  auto* local = b->add<LineRenderer>();
  local->useWorldSpace = false;
  local->positions = {{-3, 0, 0}, {3, 0, 0}};
  local->startWidth = local->endWidth = 0.5f;
  local->sharedMaterial = mat;
  // One change of the shared material recolours both lines.
  mat->color = Color(1, 1, 0.3f, 1);
  expectGolden("line");
}

TEST_F(GoldenTest, ParticlesBurstWithTwoColoursAndASprite) {
  Object* o = h->world().create("sparks");
  o->transform().setPosition({-3, -2, 0});
  auto* ps = o->add<ParticleSystem>();
  ps->rateOverTime = 0;
  // All 25 start at once and live 3 s, so every one is still there when the picture is taken.
  ps->bursts = {{0, 25}};
  // The random starts come from the fixture's harness with its fixed seed 7. A change in the
  // number or order of random draws therefore changes this picture even when drawing itself is
  // unaltered.
  ps->startSpeed = FloatRange(2, 5);
  ps->startSize = FloatRange(0.3f, 0.8f);
  ps->startRotation = FloatRange(0, 90);
  ps->startLifetime = FloatRange(3);
  ps->shapeAngle = 40;
  ps->gravityModifier = 0.3f;
  ps->startColor = ColorRange(Color(1, 0.2f, 0.2f, 1), Color(0.2f, 0.4f, 1, 1));
  Object* o2 = h->world().create("discs");
  o2->transform().setPosition({4, 0, 0});
  o2->transform().setEulerAngles({0, 0, -90});  // emits along +x
  auto* discs = o2->add<ParticleSystem>();
  // About 4 discs exist after half a second, the oldest some 1.5 units out and, at half its 1 s
  // life, partly faded.
  discs->rateOverTime = 8;
  discs->startSize = FloatRange(0.4f);
  discs->startSpeed = FloatRange(3);
  discs->startLifetime = FloatRange(1);
  discs->shapeAngle = 10;
  discs->fadeOut = true;
  discs->sprite = Sprite::create(disc(16), 16);
  // expectGolden steps once more, so the picture shows the moment one frame after this half
  // second.
  h->seconds(0.5);
  expectGolden("particles");
}

}  // namespace
}  // namespace pf::rtest
