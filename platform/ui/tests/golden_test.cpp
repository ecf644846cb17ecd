// Drawn frames compared with stored pictures. Set PLAYROOM_UPDATE_GOLDEN=1 to rewrite them.
#include "fixture.h"
#include "platform/testing/golden.h"

namespace pf::uitest {
namespace {

// The pixels are filled in first and apply() comes last, so it sees the finished picture.
std::shared_ptr<Texture> solid(int w, int h, Color32 c) {
  auto t = Texture::create(w, h);
  for (auto& p : t->pixels()) p = c;
  t->apply();
  return t;
}

class UiGoldenTest : public UiTest {
 protected:
  // The resolution is set after the base set-up so that it has the last word. 320 x 180 keeps the
  // frames small and is exactly half of the 640 x 360 reference used by the scaler below.
  void SetUp() override {
    UiTest::SetUp();
    Screen::setResolution(320, 180);
  }

  // Runs one frame first, so changes made to the scene since the last call are in the picture that
  // is read back. A failed ASSERT leaves only this helper, not the test that called it.
  void expectGolden(const std::string& name) {
    h->step();
    ASSERT_TRUE(RenderSystem::hasGL()) << "no GL context";
    // The texture takes the current screen size, since the pixels read back are those of the whole
    // screen.
    Texture frame(Screen::width(), Screen::height());
    frame.setPixels32(RenderSystem::get().readFrame());
    auto r = test::compareWithGolden(frame, PLAYROOM_UI_GOLDEN_DIR, name);
    EXPECT_TRUE(r.ok) << r.message;
  }

  // Returns the renderer so that a caller can still change its sorting, as the canvas test does
  // with its layer.
  SpriteRenderer* sprite(const std::string& name, std::shared_ptr<Texture> t, Vec3 pos, int order) {
    Object* o = world().create(name);
    o->transform().setPosition(pos);
    auto* r = o->add<SpriteRenderer>();
    r->sprite = Sprite::create(std::move(t), 8);
    r->setSortingOrder(order);
    return r;
  }
};

TEST_F(UiGoldenTest, ButtonWithTextOverSprites) {
  // Sprites behind, with a world text sorted between them.
  sprite("red", solid(24, 24, {220, 60, 50, 255}), {-3, 0, 0}, 0);
  sprite("green", solid(24, 24, {60, 190, 80, 255}), {-1.5f, 0.8f, 0}, 2);
  auto* words = world().create("caption")->add<TextMesh>();
  words->text = "ABC";
  words->fontSize = 40;
  words->characterSize = 0.3f;
  words->color = Color(1, 1, 0.3f, 1);
  // Order 1 lies between the red sprite's 0 and the green one's 2, so the caption covers red and
  // is covered by green wherever they overlap.
  words->setSortingOrder(1);
  words->transform().setPosition({-2.2f, 0.4f, 0});

  // An overlay canvas: a button with an outline and a label, a text, and a radial fill.
  Canvas* cv = overlayCanvas("Canvas");
  auto* scaler = cv->object().add<CanvasScaler>();
  scaler->mode = CanvasScaler::Mode::ScaleWithScreenSize;
  scaler->referenceResolution = {640, 360};
  // Width and height give the same ratio here, 320 / 640 = 180 / 360 = 0.5, so the balance between
  // them has no effect on the scale: the 200 x 90 button covers 100 x 45 pixels.
  scaler->matchWidthOrHeight = 0.5f;
  Image* btn = image("Play", cv->transform(), {60, -20}, {200, 90}, Color(0.2f, 0.5f, 0.95f, 1));
  btn->object().add<Button>();
  auto* outline = btn->object().add<Outline>();
  outline->effectColor = Color(1, 1, 1, 1);
  outline->effectDistance = {4, -4};
  auto* label = box("Label", btn->transform(), {0, 0}, {200, 90})->add<Text>();
  label->text = "Play";
  label->fontSize = 48;
  label->alignment = TextAnchor::MiddleCenter;
  label->color = Color::white();
  auto* title = box("Title", cv->transform(), {0, 140}, {600, 60})->add<Text>();
  title->text = "Press for 2 Seconds to Open";
  title->font = "DejaVuSans";
  title->fontSize = 28;
  title->alignment = TextAnchor::MiddleCenter;
  title->setColorHtml("#33a7ff");
  Image* pie = image("fill", cv->transform(), {240, -110}, {80, 80}, Color(1, 0.8f, 0.2f, 1));
  pie->type = Image::Type::Filled;
  pie->fillMethod = Image::FillMethod::Radial360;
  // 0.7 of a full turn is a wedge of 252 degrees.
  pie->setFillAmount(0.7f);
  expectGolden("button_text");

  // The outline switched off is gone from the frame.
  outline->setEnabled(false);
  expectGolden("button_no_outline");
}

TEST_F(UiGoldenTest, CameraAndWorldCanvasesSortAmongSpritesAndMasksClip) {
  // Back to front: world canvas (Background), red sprite (Default 0), camera canvas (Default 5),
  // green sprite (Character).
  Object* wObj = world().create("WorldCanvas");
  auto* wc = wObj->add<Canvas>();
  wc->renderMode = RenderMode::WorldSpace;
  wc->setSortingLayerName("Background");
  wObj->transform().setPosition({-2, 0, 0});
  // At this scale the 200 x 150 board measures 4 x 3 world units.
  wObj->transform().setLocalScale({0.02f, 0.02f, 0.02f});
  image("board", wObj->transform(), {0, 0}, {200, 150}, Color(0.9f, 0.9f, 0.85f, 1));
  auto* t = box("word", wObj->transform(), {0, 0}, {200, 150})->add<Text>();
  t->text = "Hello";
  t->fontSize = 50;
  t->alignment = TextAnchor::MiddleCenter;
  t->color = Color(0.1f, 0.1f, 0.4f, 1);
  sprite("red", solid(24, 24, {220, 60, 50, 255}), {-1, -0.5f, 0}, 0);

  Object* cObj = world().create("CameraCanvas");
  auto* cc = cObj->add<Canvas>();
  cc->renderMode = RenderMode::ScreenSpaceCamera;
  cc->worldCamera = camera;
  cc->planeDistance = 10;
  cc->setSortingOrder(5);
  image("panel", cObj->transform(), {-5, 10}, {60, 60}, Color(0.2f, 0.5f, 0.95f, 1));
  auto* g = sprite("green", solid(24, 24, {60, 190, 80, 255}), {1, -0.5f, 0}, 0);
  // The layer is compared before the order: with order 0 this sprite still comes in front of the
  // camera canvas at order 5.
  g->setSortingLayerName("Character");

  // An overlay list clipped to its viewport.
  Canvas* cv = overlayCanvas("Canvas");
  Image* view = image("viewport", cv->transform(), {110, 50}, {80, 60}, Color(0, 0, 0, 0.5f));
  // The mask has something to cut on all four sides: the items are 90 high in a 60 high viewport,
  // losing 15 at the top and bottom, and the outer two reach 58 from the centre where the viewport
  // ends at 40.
  view->object().add<RectMask2D>();
  for (int i = 0; i < 3; ++i)
    image("item" + std::to_string(i), view->transform(), {-40.f + 40.f * i, 0}, {36, 90},
          Color(1, 0.3f * i, 0.2f, 1));
  expectGolden("canvas_sorting");
}

}  // namespace
}  // namespace pf::uitest
