// Drawn frames compared with stored pictures. Set PLAYROOM_UPDATE_GOLDEN=1 to rewrite them.
#include "fixture.h"
#include "platform/testing/golden.h"

namespace pf::uitest {
namespace {

std::shared_ptr<Texture> solid(int w, int h, Color32 c) {
  auto t = Texture::create(w, h);
  for (auto& p : t->pixels()) p = c;
  t->apply();
  return t;
}

class UiGoldenTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Screen::setResolution(320, 180);
  }

  void expectGolden(const std::string& name) {
    h->step();
    ASSERT_TRUE(RenderSystem::hasGL()) << "no GL context";
    Texture frame(Screen::width(), Screen::height());
    frame.setPixels32(RenderSystem::get().readFrame());
    auto r = test::compareWithGolden(frame, PLAYROOM_UI_GOLDEN_DIR, name);
    EXPECT_TRUE(r.ok) << r.message;
  }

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
  words->setSortingOrder(1);
  words->transform().setPosition({-2.2f, 0.4f, 0});

  // An overlay canvas: a button with an outline and a label, a text, and a radial fill.
  Canvas* cv = overlayCanvas("Canvas");
  auto* scaler = cv->object().add<CanvasScaler>();
  scaler->mode = CanvasScaler::Mode::ScaleWithScreenSize;
  scaler->referenceResolution = {640, 360};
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
  pie->setFillAmount(0.7f);
  expectGolden("button_text");

  // The outline switched off is gone from the frame.
  outline->setEnabled(false);
  expectGolden("button_no_outline");
}

}  // namespace
}  // namespace pf::uitest
