/*
 * Gives each test its own engine and world, and runs one frame after each pointer change, so that
 * a test can check the outcome straight after the call. Elements made by the helpers are placed
 * from their parent's centre: on an overlay canvas, position (-100, 0) is screen point (220, 180).
 * PointerLog components write the events they get into a string, which lets a test check their
 * order by comparing text.
 */
#pragma once
// A harness with a 640 x 360 logical screen, a main camera and helpers that build UI trees.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/input/testing/input_harness.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/testing/harness.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/fonts.h"
#include "platform/ui/widgets.h"

namespace pf::uitest {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::setResolution(640, 360);
    h = std::make_unique<test::Harness>(3);
    // The driver is built on the harness's engine, so it is made after the harness and released
    // before it.
    pointer = std::make_unique<test::PointerDriver>(h->engine());
    h->boot("ui", [this](World& w) {
      Object* cam = w.create("Main Camera");
      cam->tag = "MainCamera";
      cam->transform().setPosition({0, 0, -10});
      camera = cam->add<Camera>();
      camera->backgroundColor = Color(0.2f, 0.2f, 0.25f, 1);
    });
  }
  void TearDown() override {
    // The hook is global and may capture locals of the test that just ended, so it must not
    // outlive the test.
    ui::setPhysicsRaycaster(nullptr);
    pointer.reset();
    h.reset();
    // The resolution is also global and would otherwise carry over into later tests.
    Screen::setResolution(1280, 720);
  }

 public:
  World& world() { return h->world(); }

  Canvas* overlayCanvas(const std::string& name, int order = 0) {
    Object* o = world().create(name);
    // Pointer-over-UI checks go by this layer, and box() passes it on to the elements below.
    o->setLayer(Layers::kUI);
    auto* c = o->add<Canvas>();
    c->setSortingOrder(order);
    return c;
  }

  // A rectangle of `size` centred at `pos` (anchored to the parent's centre).
  Object* box(const std::string& name, Transform& parent, Vec2 pos, Vec2 size) {
    Object* o = world().create(name, &parent);
    o->setLayer(parent.object().layer());
    RectTransform& r = ui::rect(*o);
    r.setSizeDelta(size);
    r.setAnchoredPosition(pos);
    return o;
  }

  Image* image(const std::string& name, Transform& parent, Vec2 pos, Vec2 size, Color c = Color::white()) {
    auto* img = box(name, parent, pos, size)->add<Image>();
    img->color = c;
    return img;
  }

  // Each call adds another event system, so call it once per test and keep the result.
  EventSystem* eventSystem() { return world().create("EventSystem")->add<EventSystem>(); }

  // Pointer (through the input module) in screen pixels; one frame runs after each change.
  void moveTo(Vec2 p) {
    pointer->moveTo(p);
    h->step();
  }
  void press(Vec2 p) {
    pointer->press(p);
    h->step();
  }
  void release() {
    pointer->release();
    h->step();
  }
  // Press and release fall in separate frames, so the event system sees the button down in one and
  // up in the next.
  void tap(Vec2 p) {
    press(p);
    release();
  }

  std::unique_ptr<test::Harness> h;
  std::unique_ptr<test::PointerDriver> pointer;
  Camera* camera = nullptr;
};

// Counts the pointer events an object receives.
struct PointerLog : Behaviour<PointerLog> {
  // Not owned, and must outlive the component. When null, only the click count is kept.
  std::string* out = nullptr;
  int lastClickCount = 0;
  bool wantsFrameCalls() const override { return false; }
  void put(const char* what) {
    // Each entry ends in a space, so expected strings need one at the end as well.
    if (out) *out += name() + ":" + what + " ";
  }
  void onPointerDown(const PointerEventData&) override { put("down"); }
  void onPointerUp(const PointerEventData&) override { put("up"); }
  void onPointerClick(const PointerEventData& e) override {
    lastClickCount = e.clickCount;
    put("click");
  }
  void onPointerEnter(const PointerEventData&) override { put("enter"); }
  void onPointerExit(const PointerEventData&) override { put("exit"); }
};

}  // namespace pf::uitest
