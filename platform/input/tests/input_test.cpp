/*
 * These tests run pointer input end to end: a PointerDriver or handleSdlEvent queues events, a
 * step of the harness lets them take effect, and the checks read Input's state or a journal of
 * collider messages. The objects of a test share one journal string, so comparing all of it checks
 * both which messages came and their order. Queued events show nothing until a step, so the number
 * of steps between two checks is part of what is tested.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/sdl_input.h"
#include "platform/input/testing/input_harness.h"
#include "platform/physics/physics2d.h"
#include "platform/testing/harness.h"

using namespace pf;

namespace {

// Writes every pointer message it gets as one letter into a shared journal.
class Journal : public Behaviour<Journal> {
 public:
  std::string* out = nullptr;
  std::string tag;
  long long lastDownFrame = -1, lastUpdateFrame = -1;
  bool downBeforeUpdate = false;
  void update() override { lastUpdateFrame = time::frameCount(); }
  void note(const char* what) {
    // The trailing space ends each entry, so a press on "piece" reads as "piece.down ".
    if (out) *out += tag + what + " ";
  }
  void onMouseDown() override {
    note("down");
    // If update() has not yet run in the current frame, the last frame it noted is an older one,
    // or -1 when it has never run.
    downBeforeUpdate = lastUpdateFrame < time::frameCount();
  }
  void onMouseDrag() override { note("drag"); }
  void onMouseUp() override { note("up"); }
  void onMouseUpAsButton() override { note("button"); }
  void onMouseEnter() override { note("enter"); }
  void onMouseOver() override { note("over"); }
  void onMouseExit() override { note("exit"); }
};

// A draggable piece: switches its own collider off when pressed and follows the pointer.
class Piece : public Behaviour<Piece> {
 public:
  int drags = 0, ups = 0;
  bool wantsFrameCalls() const override { return false; }
  // With the collider off, later hit tests go past this piece to whatever lies under it, while
  // drag and up must still arrive because the press began here.
  void onMouseDown() override { getComponent<BoxCollider2D>()->setEnabled(false); }
  void onMouseDrag() override {
    ++drags;
    transform().setPosition(Input::screenToWorld(Input::mousePosition()));
  }
  void onMouseUp() override { ++ups; }
};

// Makes an object with a box collider and a Journal tagged with its name. The journal string is
// held by pointer, so it must stay alive while messages can still arrive.
Object* sprite(World& w, const std::string& name, Vec3 at, std::string* journal) {
  Object* o = w.create(name);
  o->transform().setPosition(at);
  o->add<BoxCollider2D>();
  auto* j = o->add<Journal>();
  j->out = journal;
  j->tag = name + ".";
  return o;
}

// Matches plain substrings, so a bare "down" counts the entries of every tag while "left.down"
// counts those of one object.
int count(const std::string& text, const std::string& word) {
  int n = 0;
  for (size_t p = text.find(word); p != std::string::npos; p = text.find(word, p + 1)) ++n;
  return n;
}

}  // namespace

TEST(Input, DefaultCameraAndPlatform) {
  test::Harness h;
  EXPECT_EQ(app::platform(), RuntimePlatform::Android);
  EXPECT_TRUE(app::isPhonePlatform());
  app::setPlatform(RuntimePlatform::WindowsEditor);
  EXPECT_FALSE(app::isPhonePlatform());
  // size 5 at 1280 x 720 centred at 0: the screen spans x +-8.889, y +-5
  Vec3 w = Input::screenToWorld({1280, 720});
  EXPECT_NEAR(w.x, 8.8889f, 1e-3);
  EXPECT_NEAR(w.y, 5, 1e-4);
  Vec3 c = Input::screenToWorld({640, 360});
  EXPECT_NEAR(c.x, 0, 1e-5);
  // A round trip through both conversions must return the starting point, which catches a wrong
  // scale or flip in just one of them.
  Vec2 s = Input::worldToScreen({1, -2, 0});
  Vec3 back = Input::screenToWorld(s);
  EXPECT_NEAR(back.x, 1, 1e-4);
  EXPECT_NEAR(back.y, -2, 1e-4);
}

TEST(Input, PieceSwitchesItsColliderOffAndStillGetsDragAndRelease) {
  test::Harness h;
  std::string journal;
  Object *piece = nullptr, *target = nullptr;
  h.boot("s", [&](World& w) {
    piece = sprite(w, "piece", {-3, 0, 0}, &journal);
    piece->add<Piece>();
    target = sprite(w, "target", {3, 0, 0}, &journal);
  });
  test::PointerDriver ptr(h.engine());
  ptr.pressWorld({-3, 0, 0});
  h.step();
  EXPECT_FALSE(piece->get<BoxCollider2D>()->enabled());
  EXPECT_TRUE(piece->get<Journal>()->downBeforeUpdate);  // input messages come before updates
  // There is no enter or over here: hover messages follow the down within a frame, and by then the
  // piece has switched its collider off.
  EXPECT_EQ(journal, "piece.down ");
  journal.clear();
  // drags come every frame while held, moved or not
  h.step(3);
  // Three steps give three drags because the frame of the press sent none.
  EXPECT_EQ(piece->get<Piece>()->drags, 3);
  // Thirty moves of 0.2 units carry the pointer from x -3 to 3, one drag each, which brings the
  // count from 3 to 33.
  for (int i = 1; i <= 30; ++i) {
    ptr.moveToWorld({-3 + 6.f * i / 30, 0, 0});
    h.step();
  }
  EXPECT_EQ(piece->get<Piece>()->drags, 33);
  EXPECT_NEAR(piece->transform().position().x, 3, 1e-3);
  // the target below the dragged piece sees the pointer arrive
  EXPECT_EQ(count(journal, "target.enter"), 1);
  EXPECT_GE(count(journal, "target.over"), 3);
  EXPECT_EQ(count(journal, "target.exit"), 0);
  EXPECT_EQ(count(journal, "target.down"), 0);
  journal.clear();
  ptr.releaseWorld({3, 0, 0});
  h.step();
  // released over the target, not over the piece's own (switched off) collider
  EXPECT_EQ(journal, "piece.up target.over ");
  // The up goes to the object that was pressed, wherever the pointer is by then.
  EXPECT_EQ(piece->get<Piece>()->ups, 1);
  journal.clear();
  ptr.moveToWorld({6, 4, 0});
  h.step();
  EXPECT_EQ(journal, "target.exit ");
  h.step(3);
  // The count stays at 33, so moving after the release no longer drags.
  EXPECT_EQ(piece->get<Piece>()->drags, 33);
}

// A press and a move queued before one step must not merge, or the hit test would use the later
// position and press the wrong object. The rule is checked for the mouse and for a real touch.
TEST(Input, APressIsTestedWhereItWasMadeEvenWhenTheFingerMovesInTheSameFrame) {
  for (bool touch : {false, true}) {
    test::Harness h;
    std::string journal;
    h.boot("s", [&](World& w) {
      sprite(w, "left", {-1, 0, 0}, &journal);
      sprite(w, "right", {1, 0, 0}, &journal);
    });
    test::PointerDriver ptr(h.engine());
    if (touch) {
      ptr.touchBeginWorld(7, {-1, 0, 0});
      ptr.touchMoveWorld(7, {1, 0, 0});
    } else {
      ptr.pressWorld({-1, 0, 0});
      ptr.moveToWorld({1, 0, 0});
    }
    h.step();
    EXPECT_EQ(count(journal, "left.down"), 1) << (touch ? "touch" : "mouse");
    EXPECT_EQ(count(journal, "right.down"), 0) << (touch ? "touch" : "mouse");
    // The pointer still stands at the press point after the first step, since the move has been
    // held back.
    EXPECT_NEAR(Input::screenToWorld(Input::mousePosition()).x, -1, 1e-3);
    h.step();
    EXPECT_NEAR(Input::screenToWorld(Input::mousePosition()).x, 1, 1e-3) << "the move follows a frame later";
  }
}

TEST(Input, ClickOnTheSameColliderIsAButtonAndTopmostWins) {
  test::Harness h;
  std::string journal;
  Object *back = nullptr, *front = nullptr;
  h.boot("s", [&](World& w) {
    back = sprite(w, "back", {0, 0, 0}, &journal);
    front = sprite(w, "front", {0.2f, 0, -1}, &journal);  // nearer the camera
  });
  test::PointerDriver ptr(h.engine());
  // At x 0.1 the two boxes overlap, so the order in depth decides which one is hit.
  ptr.clickWorld({0.1f, 0, 0});
  // The first frame gives down, enter and over; the second gives button, up and over. There is no
  // second enter because the pointer never left.
  EXPECT_EQ(journal, "front.down front.enter front.over front.button front.up front.over ");
  journal.clear();
  // pressed on one, released on the other: up to the pressed one only
  ptr.dragWorld({0.6f, 0, 0}, {-0.4f, 0, 0}, 2);
  EXPECT_EQ(count(journal, "front.down"), 1);
  EXPECT_EQ(count(journal, "front.up"), 1);
  EXPECT_EQ(count(journal, "front.button"), 0);
  EXPECT_EQ(count(journal, "back.up"), 0);
  EXPECT_EQ(count(journal, "back.enter"), 1);
  EXPECT_EQ(count(journal, "front.exit"), 1);
}

TEST(Input, MessagesReachDisabledComponentsButNotInactiveObjects) {
  test::Harness h;
  std::string journal;
  Object* o = nullptr;
  h.boot("s", [&](World& w) { o = sprite(w, "o", {0, 0, 0}, &journal); });
  // Only the component is disabled, not its object, so the collider can still be hit and the
  // messages still come.
  o->get<Journal>()->setEnabled(false);
  test::PointerDriver ptr(h.engine());
  ptr.clickWorld({0, 0, 0});
  EXPECT_EQ(count(journal, "o.down"), 1);
  EXPECT_EQ(count(journal, "o.button"), 1);
  journal.clear();
  ptr.pressWorld({0, 0, 0});
  h.step();
  // Deactivating the object in the middle of a press ends its messages: neither drags nor the
  // later up may show in the journal.
  o->setActive(false);
  h.step(2);
  ptr.release();
  h.step();
  // This second press has no enter because the pointer was already over the object from the click
  // before.
  EXPECT_EQ(journal, "o.down o.over ");
}

TEST(Input, PauseWhileHeldReleasesOnResume) {
  test::Harness h;
  std::string journal;
  Object* o = nullptr;
  h.boot("s", [&](World& w) {
    o = sprite(w, "o", {0, 0, 0}, &journal);
    o->add<Piece>();
  });
  test::PointerDriver ptr(h.engine());
  ptr.pressWorld({0, 0, 0});
  h.step(2);
  // Two steps give one drag, as the first of them is the press itself.
  EXPECT_EQ(o->get<Piece>()->drags, 1);
  h.engine().setPaused(true);
  ptr.moveToWorld({1, 1, 0});  // nothing arrives while paused
  h.step(3);
  EXPECT_EQ(o->get<Piece>()->drags, 1);
  EXPECT_EQ(o->get<Piece>()->ups, 0);
  h.engine().setPaused(false);
  h.step();
  // The driver never released the button, so this up comes from the resume.
  EXPECT_EQ(o->get<Piece>()->ups, 1);
  // Input now reports the button as up although the driver still counts it as held, so the
  // driver's later release has nothing left to end.
  EXPECT_FALSE(Input::getMouseButton(0));
  h.step(3);
  EXPECT_EQ(o->get<Piece>()->drags, 1);
  EXPECT_EQ(o->get<Piece>()->ups, 1);
  // the release after the return does not send a second up
  ptr.release();
  h.step(2);
  EXPECT_EQ(o->get<Piece>()->ups, 1);
}

TEST(Input, TouchPhasesAndTheMouseAsTouchZero) {
  test::Harness h;
  h.boot("s", [](World&) {});
  test::PointerDriver ptr(h.engine());
  // Writes each touch as "id:phase" with the phase as a number. The checks below expect 0 when a
  // touch starts, 1 when it has moved, 2 when it rests, 3 when it lifts and 4 when it is
  // cancelled.
  auto phases = [] {
    std::string s;
    for (auto& t : Input::touches()) s += std::to_string(t.fingerId) + ":" + std::to_string(static_cast<int>(t.phase)) + " ";
    return s;
  };
  // mouse as touch 0
  ptr.press({100, 100});
  h.step();
  EXPECT_EQ(phases(), "0:0 ");
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  h.step();
  EXPECT_EQ(phases(), "0:2 ");
  EXPECT_TRUE(Input::getMouseButton(0));
  EXPECT_FALSE(Input::getMouseButtonDown(0));
  ptr.moveTo({110, 100});
  h.step();
  EXPECT_EQ(phases(), "0:1 ");
  // The delta covers one frame: from 100 to 110 is 10.
  EXPECT_FLOAT_EQ(Input::getTouch(0).deltaPosition.x, 10);
  ptr.release();
  h.step();
  EXPECT_EQ(phases(), "0:3 ");
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  h.step();
  // An ended touch is reported for one frame and is gone in the next.
  EXPECT_EQ(Input::touchCount(), 0);
  // press and release within one frame: the press shows first, the release a frame later
  ptr.press({50, 50});
  ptr.release();
  h.step();
  EXPECT_EQ(phases(), "0:0 ");
  h.step();
  EXPECT_EQ(phases(), "0:3 ");
  h.step();

  // real touches: ids are the lowest free, the pointer follows the first
  ptr.touchBegin(77, {200, 300});
  ptr.touchBegin(78, {400, 300});
  h.step();
  // Fingers 77 and 78 are reported as 0 and 1, so game code never sees the device's own ids.
  EXPECT_EQ(phases(), "0:0 1:0 ");
  EXPECT_EQ(Input::mousePosition(), (Vec2{200, 300}));
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  ptr.touchMove(78, {420, 300});
  h.step();
  EXPECT_EQ(phases(), "0:2 1:1 ");
  ptr.touchEnd(77, {200, 300});
  ptr.touchCancel(78, {420, 300});
  h.step();
  EXPECT_EQ(phases(), "0:3 1:4 ");
  h.step();
  EXPECT_EQ(Input::touchCount(), 0);
  // The index is checked against the current touches, so asking for touch 0 when there are none
  // throws.
  EXPECT_THROW(Input::getTouch(0), std::out_of_range);

  // multi-touch off: a second finger is never reported, even after the first lifts
  Input::setMultiTouchEnabled(false);
  ptr.touchBegin(1, {10, 10});
  ptr.touchBegin(2, {20, 20});
  h.step();
  EXPECT_EQ(phases(), "0:0 ");
  ptr.touchEnd(1, {10, 10});
  // Finger 2 is still down and moving as finger 1 lifts, which would expose an ignored finger
  // being taken up late.
  ptr.touchMove(2, {30, 30});
  h.step();
  EXPECT_EQ(phases(), "0:3 ");
  h.step();
  EXPECT_EQ(Input::touchCount(), 0);
  ptr.touchEnd(2, {30, 30});
  // Finger 3 starts after the first has gone, so it is accepted and takes id 0 again.
  ptr.touchBegin(3, {40, 40});
  h.step();
  EXPECT_EQ(phases(), "0:0 ");
  EXPECT_EQ(Input::getTouch(0).position, (Vec2{40, 40}));
  // switching it off with two down keeps the first
  Input::setMultiTouchEnabled(true);
  // Finger 3 is still down from above, so this one makes two.
  ptr.touchBegin(4, {50, 50});
  h.step();
  EXPECT_EQ(Input::touchCount(), 2);
  Input::setMultiTouchEnabled(false);
  // The extra touch goes at once, without a step.
  EXPECT_EQ(Input::touchCount(), 1);
  h.step();
  EXPECT_EQ(phases(), "0:2 ");
}

// Plays the same random session twice in fresh harnesses and compares the journals letter by
// letter. No seed is passed to monkey(), so it draws one from the engine's random source, and the
// test covers that source as well as the handling of input.
TEST(Input, MonkeyRunsTheSameTwice) {
  auto run = [](std::string& journal) {
    test::Harness h(7);
    std::vector<Object*> objs;
    h.boot("s", [&](World& w) {
      for (int i = 0; i < 6; ++i) {
        Object* o = sprite(w, "o" + std::to_string(i), {-6.f + 2.4f * i, (i % 2) * 2.f - 1, 0}, &journal);
        o->get<BoxCollider2D>()->setSize({2, 2});
        // Every second object is a Piece, so the layout changes as the pointer drags things about,
        // and a small difference early on would spread through the rest of the journal.
        if (i % 2) o->add<Piece>();
      }
    });
    test::PointerDriver ptr(h.engine());
    auto st = ptr.monkey(20);
    // 20 seconds at 60 frames a second make 1200 steps. The few extra allow for rounding in the
    // clock and for the frame monkey() adds to let go of a held pointer.
    EXPECT_GE(st.frames, 1200);
    EXPECT_LE(st.frames, 1203);
    EXPECT_GT(st.presses, 10);
    // The monkey presses only while the pointer is up and lets go at the end, so the two counts
    // must match.
    EXPECT_EQ(st.presses, st.releases);
    EXPECT_EQ(h.errorCount(), 0u);
    EXPECT_FALSE(Input::getMouseButton(0));
  };
  std::string a, b;
  run(a);
  run(b);
  // Two empty journals would also be equal, so this makes sure that something was pressed.
  EXPECT_GT(count(a, "down"), 3);
  EXPECT_EQ(a, b);
}

TEST(Input, SdlEventsFeedThePointerAndTouches) {
  test::Harness h;
  h.boot("s", [](World&) {});
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 20;  // window rows run downward
  EXPECT_TRUE(handleSdlEvent(e));
  h.step();
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  // The event names no window, so the position is only flipped, not scaled: 720 - 20 = 700.
  EXPECT_EQ(Input::mousePosition(), (Vec2{100, 700}));
  EXPECT_EQ(Input::touchCount(), 1);
  // mouse events SDL makes from touches are left out
  e.type = SDL_MOUSEBUTTONUP;
  e.button.which = SDL_TOUCH_MOUSEID;
  EXPECT_TRUE(handleSdlEvent(e));
  h.step();
  // The button is still down, which shows that the made-up release was accepted but not passed on.
  EXPECT_TRUE(Input::getMouseButton(0));
  e.button.which = 0;
  handleSdlEvent(e);
  h.step();
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  // This frame clears the ended mouse touch, so that the finger below is the only one counted.
  h.step();
  // a real finger, in normalised window coordinates
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.touchId = 1;
  f.tfinger.fingerId = 5;
  f.tfinger.x = 0.25f;
  f.tfinger.y = 0.75f;
  handleSdlEvent(f);
  h.step();
  ASSERT_EQ(Input::touchCount(), 1);
  // On the 1280 x 720 screen, 0.25 * 1280 = 320 and (1 - 0.75) * 720 = 180.
  EXPECT_EQ(Input::getTouch(0).position, (Vec2{320, 180}));
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::mousePosition(), (Vec2{320, 180}));
  f.type = SDL_FINGERUP;
  handleSdlEvent(f);
  h.step();
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  // A key event is left to the caller, which the false result tells it.
  EXPECT_FALSE(handleSdlEvent(k));
}

TEST(Input, SdlEventsThroughAWindowMapping) {
  test::Harness h;
  h.boot("s", [](World&) {});
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 10;
  e.motion.y = 20;
  handleSdlEvent(e, [](Vec2 p) { return Vec2{p.x * 2, 720 - p.y * 2}; });
  h.step();
  // The mapping gives 10 * 2 = 20 and 720 - 20 * 2 = 680. Its result is used as it stands, so a
  // second flip would show here.
  EXPECT_EQ(Input::mousePosition(), (Vec2{20, 680}));
}

TEST(Input, RealTouchesPressCollidersAndACancelReleases) {
  test::Harness h;
  std::string journal;
  h.boot("s", [&](World& w) { sprite(w, "key", {2, 1, 0}, &journal); });
  test::PointerDriver ptr(h.engine());
  ptr.touchBeginWorld(9, {2, 1, 0});
  h.step();
  ptr.touchMoveWorld(9, {2.2f, 1, 0});
  h.step();
  ptr.touchCancelWorld(9, {2.2f, 1, 0});
  h.step();
  // One frame each for the touch, the move and the cancel. The cancel sends an up but no button,
  // although the finger is still over the key, so it can't pass for a click.
  EXPECT_EQ(journal, "key.down key.enter key.over key.drag key.over key.up key.over ");
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Canceled);
}
