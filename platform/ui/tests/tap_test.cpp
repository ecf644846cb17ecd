// Tapping an object by name at its on-screen centre, and the reasons a tap cannot reach it.
#include "fixture.h"
#include "platform/testing/tap.h"

namespace pf::uitest {
namespace {

// Counts the clicks that reach its object. It needs no per-frame calls, so it opts out of them.
struct Clicks : Behaviour<Clicks> {
  int n = 0;
  bool wantsFrameCalls() const override { return false; }
  void onPointerClick(const PointerEventData&) override { ++n; }
};

using TapTest = UiTest;

TEST_F(TapTest, ATapReachesAButtonOrItsLabelAndNamesWhatElseTakesTheHit) {
  eventSystem();
  Canvas* c = overlayCanvas("Canvas");
  Image* b = image("Button", c->transform(), {-100, 0}, {80, 80});
  auto* clicks = b->object().add<Clicks>();
  // The label lies over the button's centre, so the tap hits it first, and the click has to pass
  // up to the parent.
  image("Label", b->transform(), {0, 0}, {40, 20});
  EXPECT_TRUE(test::tap(*h, "Button"));
  // The count is read only after a frame has run.
  h->step();
  EXPECT_EQ(clicks->n, 1);
  EXPECT_TRUE(test::tappable(*h->find("Label"))) << "a hit on the button's child still reaches the button";

  // Spans y from -10 to 30 around the canvas centre, so it covers the button's centre at y = 0. It
  // is a sibling created later, not a child, so a hit on it does not count for the button.
  image("Cover", c->transform(), {-100, 10}, {200, 40});
  auto r = test::tap(*h, "Button");
  EXPECT_FALSE(r);
  EXPECT_NE(std::string(r.message()).find("covered at (220, 180) by \"Canvas/Cover\""), std::string::npos)
      << r.message();
  h->step();
  EXPECT_EQ(clicks->n, 1) << "a failed tap presses nothing";
}

TEST_F(TapTest, InactiveOffScreenMissingAndCameraCanvasCases) {
  eventSystem();
  Canvas* c = overlayCanvas("Canvas");
  image("Far", c->transform(), {400, 0}, {80, 80});
  image("Hidden", c->transform(), {0, 0}, {80, 80})->object().setActive(false);
  // The image is active and on screen but takes no hits, and nothing else lies at that point, so
  // the message speaks of an empty hit and not of a cover.
  image("Through", c->transform(), {0, 100}, {80, 80})->raycastTarget = false;
  struct Case {
    const char* name;
    const char* says;
  } cases[] = {
      {"Far", "is off screen: its centre is at (720, 180) on a 640 x 360 screen"},
      {"Hidden", "\"Canvas/Hidden\" is inactive"},
      {"Nobody", "no object named \"Nobody\""},
      {"Through", "nothing takes the hit at (320, 280)"},
  };
  for (const auto& k : cases) {
    auto r = test::tap(*h, k.name);
    EXPECT_FALSE(r) << k.name;
    EXPECT_NE(std::string(r.message()).find(k.says), std::string::npos) << k.name << ": " << r.message();
  }

  // A camera canvas: the centre goes through its camera to the screen.
  Object* camObj = world().create("CameraCanvas");
  camObj->setLayer(Layers::kUI);
  auto* cc = camObj->add<Canvas>();
  cc->renderMode = RenderMode::ScreenSpaceCamera;
  cc->worldCamera = camera;
  // The card sits well away from the middle of the screen, where a wrong conversion through the
  // camera would miss it.
  auto* clicks = image("Card", camObj->transform(), {-200, -100}, {60, 60})->object().add<Clicks>();
  EXPECT_TRUE(test::tap(*h, "Card"));
  h->step();
  EXPECT_EQ(clicks->n, 1);
}

TEST_F(TapTest, AColliderIsTappedAtTheCentreOfItsBoundsUnlessUiCoversIt) {
  eventSystem();
  Object* ball = world().create("Ball");
  ball->transform().setPosition({2, 1, 0});
  ball->add<CircleCollider2D>()->setRadius(0.5f);
  auto* clicks = ball->add<Clicks>();
  h->step();
  test::TapPoint p = test::tapPoint(*ball);
  // Stops the test before the point is dereferenced below.
  ASSERT_TRUE(p.screen);
  // The circle is centred on its object, so the middle of its bounds is the object's position.
  Vec3 want = camera->worldToScreenPoint({2, 1, 0});
  EXPECT_NEAR(p.screen->x, want.x, 0.5f);
  EXPECT_NEAR(p.screen->y, want.y, 0.5f);
  EXPECT_TRUE(test::tap(*h, "Ball"));
  h->step();
  EXPECT_EQ(clicks->n, 1);

  Canvas* c = overlayCanvas("Canvas");
  // The wanted point counts from the screen's lower-left corner and the image's place from its
  // centre, so half of 640 x 360 is taken off to put the banner right over the ball.
  image("Banner", c->transform(), {want.x - 320, want.y - 180}, {300, 60});
  auto r = test::tap(*h, "Ball");
  EXPECT_FALSE(r);
  EXPECT_NE(std::string(r.message()).find("covered"), std::string::npos) << r.message();
}

}  // namespace
}  // namespace pf::uitest
