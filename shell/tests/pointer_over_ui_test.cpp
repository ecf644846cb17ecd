/*
 * Checks that IsPointerOverUIElement says yes just when an event system exists and the pointer is
 * on a button in the UI layer. Each case boots a scene, moves a driven pointer and compares the
 * answer, and a last check covers event data that was never filled in.
 */
#include <gtest/gtest.h>

#include "platform/host/host.h"
#include "platform/input/testing/input_harness.h"
#include "platform/physics/physics2d.h"
#include "platform/testing/harness.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SceneKit.h"

using namespace pf;

namespace {

// A sprite-sized collider at the screen's middle, and a UI button over its left half.
void buildScene(World& w, bool withEventSystem, bool buttonOnUiLayer) {
  // The sprite's collider is there as a decoy: a pointer on it alone must not count as over the
  // UI.
  kit::mainCamera(w, {1, 1, 1, 1});
  if (withEventSystem) kit::eventSystem(w);
  Object* sprite = w.create("Sprite");
  sprite->add<BoxCollider2D>()->setSize({4, 4});
  Canvas* c = kit::canvas(w, "Canvas", 0);
  Button* b = kit::button(c->object(), "Button", "", {-150, 0}, {200, 200}, nullptr);
  if (!buttonOnUiLayer) b->object().setLayer("Default");
}

struct Case {
  const char* name;
  bool eventSystem;
  bool uiLayer;
  Vec2 screen;
  bool over;
};

TEST(IsPointerOverUI, AnswersFromTheCurrentPointerAndTheUiLayer) {
  Case cases[] = {
      {"no event system", false, true, {490, 360}, false},
      {"over the button", true, true, {490, 360}, true},
      {"over the sprite only", true, true, {700, 360}, false},
      {"over a button on another layer", true, false, {490, 360}, false},
      {"over nothing", true, true, {50, 50}, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::Harness h;
    host::connect(h.engine());
    h.boot("S", [&](World& w) { buildScene(w, c.eventSystem, c.uiLayer); });
    h.step();
    test::PointerDriver pointer(h.engine());
    pointer.moveTo(c.screen);
    // The question is asked after one more step, so the move has been through a frame by then.
    h.step();
    EXPECT_EQ(IsPointerOverUI::IsPointerOverUIElement(), c.over);
  }
  PointerEventData nothing;
  EXPECT_EQ(PointerEventDataExtensions::GetWorldPointerPosition(nothing), (Vec3{0, 0, 0}));
}

}  // namespace
