/*
 * Tests the tween system by running real frames in a harness and reading objects back. Most tests
 * make tweens, call run(), which spends one frame on starting them and then lets the given time
 * pass, and compare with values worked out by hand. Linear easing is set where a value in
 * mid-flight matters, since the default curve is not linear. The tests go from single kinds of
 * tween through loops, callbacks, control and lost targets to punches, shakes, paths and
 * sequences. The fixed frame time makes the chosen times fall exactly on frames.
 */
#include "platform/anim/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing/harness.h"

namespace {

using pf::Vec3;

// The smallest component that color and fade tweens can work on: it only stores the colour. It
// asks for no frame calls, so whatever changes the colour comes from a tween.
struct Tinted : pf::Behaviour<Tinted>, pf::Tintable {
  pf::Color c = pf::Color::white();
  pf::Color tint() const override { return c; }
  void setTint(const pf::Color& v) override { c = v; }
  bool wantsFrameCalls() const override { return false; }
};

pf::EngineConfig config() {
  pf::EngineConfig c;
  c.fixedFrameDelta = 1.0 / 64;  // exact in binary, so times add up exactly
  return c;
}

void expectVec(Vec3 got, Vec3 want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

// Brings the angle into -180 to 180, so 350 reads as -10. Without this a tiny negative angle would
// read as almost 360 and fail a comparison with 0.
float zAngle(const pf::Transform& t) {
  float z = t.localEulerAngles().z;
  return z > 180 ? z - 360 : z;
}

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.boot("T", [](pf::World&) {});
    h.step();
    obj = h.world().create("o");
  }
  // Tweens made since the last frame start in the next one; then `s` seconds pass.
  void run(double s) {
    // This first frame is time zero of the new tweens. Without it the checks would see them one
    // frame, 1/64 s, behind.
    h.step();
    h.seconds(s);
  }
  pf::Transform& tr() { return obj->transform(); }

  // The first argument is the random seed, fixed so that runs repeat.
  pf::test::Harness h{1, config()};
  pf::Object* obj = nullptr;
};

// ---- kinds -----------------------------------------------------------------------------

struct KindCase {
  std::string name;
  std::function<pf::Tween(pf::Object&)> make;  // 1 s, linear after make
  // Packs the property under test into a Vec3, so one loop can compare positions, angles, scales
  // and colours.
  std::function<Vec3(pf::Object&)> read;
  Vec3 half, end;
};

TEST_F(TweenTest, EachKindAtHalfTimeAndAtItsEnd) {
  auto pos = [](pf::Object& o) { return o.transform().position(); };
  auto lpos = [](pf::Object& o) { return o.transform().localPosition(); };
  auto scl = [](pf::Object& o) { return o.transform().localScale(); };
  auto eul = [](pf::Object& o) { return o.transform().localEulerAngles(); };
  // Three slots for four channels: blue is left out because it is 1 at the start and at the end of
  // both colour cases.
  auto tint = [](pf::Object& o) { auto c = o.get<Tinted>()->c; return Vec3{c.r, c.g, c.a}; };
  // Each object starts at (2, 2, 0) with scale 1 and a white tint. Half of jump is the midpoint
  // (3, 2) plus the full height of 1.5. Half of path is 3 of its 6 units: 2 along the first leg,
  // then 1 up the second, which gives (4, 3).
  const std::vector<KindCase> cases = {
      {"move", [](pf::Object& o) { return pf::tween::move(o.transform(), {4, -2, 0}, 1); }, pos, {3, 0, 0}, {4, -2, 0}},
      {"moveX", [](pf::Object& o) { return pf::tween::moveX(o.transform(), 4, 1); }, pos, {3, 2, 0}, {4, 2, 0}},
      {"moveY", [](pf::Object& o) { return pf::tween::moveY(o.transform(), 0, 1); }, pos, {2, 1, 0}, {2, 0, 0}},
      {"moveZ", [](pf::Object& o) { return pf::tween::moveZ(o.transform(), 2, 1); }, pos, {2, 2, 1}, {2, 2, 2}},
      {"localMove", [](pf::Object& o) { return pf::tween::localMove(o.transform(), {0, 0, 0}, 1); }, lpos,
       {1, 1, 0}, {0, 0, 0}},
      {"localMoveX", [](pf::Object& o) { return pf::tween::localMoveX(o.transform(), 0, 1); }, lpos, {1, 2, 0},
       {0, 2, 0}},
      {"scale", [](pf::Object& o) { return pf::tween::scale(o.transform(), 3, 1); }, scl, {2, 2, 2}, {3, 3, 3}},
      {"scaleY", [](pf::Object& o) { return pf::tween::scaleY(o.transform(), 0, 1); }, scl, {1, 0.5f, 1},
       {1, 0, 1}},
      {"rotate", [](pf::Object& o) { return pf::tween::rotate(o.transform(), {0, 0, 90}, 1); }, eul, {0, 0, 45},
       {0, 0, 90}},
      {"localRotate", [](pf::Object& o) { return pf::tween::localRotate(o.transform(), {0, 0, 60}, 1); }, eul,
       {0, 0, 30}, {0, 0, 60}},
      {"color", [](pf::Object& o) { return pf::tween::color(*o.get<Tinted>(), {0, 0.5f, 1, 0}, 1); }, tint,
       {0.5f, 0.75f, 0.5f}, {0, 0.5f, 0}},
      {"fade", [](pf::Object& o) { return pf::tween::fade(*o.get<Tinted>(), 0, 1); }, tint, {1, 1, 0.5f},
       {1, 1, 0}},
      {"jump", [](pf::Object& o) { return pf::tween::jump(o.transform(), {4, 2, 0}, 1.5f, 1, 1); }, pos,
       {3, 3.5f, 0}, {4, 2, 0}},
      {"path", [](pf::Object& o) { return pf::tween::path(o.transform(), {{4, 2, 0}, {4, 6, 0}}, 1); }, pos,
       {4, 3, 0}, {4, 6, 0}},
      {"localPath", [](pf::Object& o) { return pf::tween::localPath(o.transform(), {{0, 0, 0}}, 1); }, lpos,
       {1, 1, 0}, {0, 0, 0}},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh object per case, so no case sees values left by another.
    pf::Object* o = h.world().create(c.name);
    o->add<Tinted>();
    o->transform().setPosition({2, 2, 0});
    c.make(*o).setEase(pf::Ease::Linear);
    run(0.5);
    expectVec(c.read(*o), c.half);
    h.seconds(0.5);
    Vec3 end = c.read(*o);
    // The missing first letter makes the test match both "rotate" and "localRotate".
    if (c.name.find("otate") != std::string::npos) {
      expectVec(end, c.end, 1e-4f);  // read back through a quaternion
    } else {
      EXPECT_EQ(end, c.end);
    }
    EXPECT_FALSE(pf::tween::isTweening(*o));
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndEndIsExact) {
  tr().setPosition({0.1f, 0, 0});
  pf::tween::moveX(tr(), 0.3f, 1);
  run(0.5);
  // OutQuad has covered 0.75 of the way at half time, so x is 0.1 + 0.2 * 0.75 = 0.25.
  EXPECT_NEAR(tr().position().x, 0.1f + 0.2f * 0.75f, 1e-6f);
  h.seconds(0.75);
  EXPECT_EQ(tr().position().x, 0.3f);  // not 0.1 + 0.2 rounded
}

TEST_F(TweenTest, ValueTweensThroughSetters) {
  float f = -1;
  int i = -1;
  pf::Vec2 v;
  pf::tween::value(10.f, 20.f, 1, [&](float x) { f = x; }).setEase(pf::Ease::Linear);
  pf::tween::value(0, 10, 1, [&](int x) { i = x; }).setEase(pf::Ease::Linear);
  // Unlike value(), which is given its start, to() takes it from the getter: v is (0, 0), so a
  // quarter of the way to (2, 4) is (0.5, 1).
  pf::tween::to([&] { return v; }, [&](pf::Vec2 x) { v = x; }, pf::Vec2{2, 4}, 1).setEase(pf::Ease::Linear);
  run(0.25);
  EXPECT_FLOAT_EQ(f, 12.5f);
  EXPECT_EQ(i, 3);  // 2.5 rounds to 3
  EXPECT_FLOAT_EQ(v.x, 0.5f);
  EXPECT_FLOAT_EQ(v.y, 1);
  h.seconds(1);
  EXPECT_EQ(f, 20.f);
  EXPECT_EQ(i, 10);
}

TEST_F(TweenTest, RotateTakesTheShortWayUnlessAskedForTheWholeTurn) {
  tr().setEulerAngles({0, 0, 350});
  // From 350 to 10 the short way is +20 degrees, so half time is at 360, the same as 0. The long
  // way would be at 180 there.
  pf::tween::rotate(tr(), {0, 0, 10}, 1).setEase(pf::Ease::Linear);
  run(0.5);
  EXPECT_NEAR(zAngle(tr()), 0, 1e-3f);  // through 0, 20 degrees in all

  pf::Object* wheel = h.world().create("wheel");
  // Full mode keeps the 360 degrees as a real distance: 90 after each quarter of the time.
  pf::tween::rotate(wheel->transform(), {0, 0, 360}, 1, pf::RotateMode::Full).setEase(pf::Ease::Linear);
  run(0.25);
  EXPECT_NEAR(wheel->transform().eulerAngles().z, 90, 1e-3f);
  h.seconds(0.25);
  EXPECT_NEAR(wheel->transform().eulerAngles().z, 180, 1e-3f);
  h.seconds(0.25);
  EXPECT_NEAR(wheel->transform().eulerAngles().z, 270, 1e-3f);
  // The shortest way would not have moved at all.
  pf::Object* still = h.world().create("still");
  pf::tween::rotate(still->transform(), {0, 0, 360}, 1).setEase(pf::Ease::Linear);
  run(0.5);
  EXPECT_NEAR(zAngle(still->transform()), 0, 1e-3f);
}

TEST_F(TweenTest, EndlessIncrementalSpin) {
  // Relative and incremental together make each loop add 50 degrees to where the last one ended,
  // with no end to the count.
  pf::tween::rotate(tr(), {0, 0, 50}, 0.25f)
      .setRelative()
      .setEase(pf::Ease::Linear)
      .setLoops(-1, pf::LoopType::Incremental);
  run(1.125);  // 4.5 loops
  EXPECT_NEAR(tr().eulerAngles().z, 225, 1e-2f);
  h.seconds(10);
  // 10 s are 40 more loops, or 2000 degrees: 2225 in all, which is 65 after the full turns are
  // taken off. The tolerance is wider because the angle has grown large.
  EXPECT_NEAR(tr().eulerAngles().z, std::fmod(225.f + 2000.f, 360.f), 0.05f);
  EXPECT_TRUE(pf::tween::isTweening(*obj));
}

TEST_F(TweenTest, LookAtTurnsForwardToThePoint) {
  tr().setPosition({1, 0, 0});
  // Uses the default ease, so only the end is checked: from (1, 0, 0) the point lies along +x, and
  // forward must point there.
  pf::tween::lookAt(tr(), {5, 0, 0}, 0.5f);
  run(0.5);
  expectVec(tr().forward(), {1, 0, 0}, 1e-4f);
}

// ---- loops -----------------------------------------------------------------------------

TEST_F(TweenTest, LoopTypesAtChosenTimes) {
  struct Case {
    pf::LoopType type;
    double at;
    float want;
  };
  // Three loops of 1 s from 0 to 4. At 1.25 s the second loop is a quarter done: Restart is at 1,
  // Yoyo on its way back at 3, Incremental at 4 + 1 = 5. At 5 s the loops are over; Yoyo rests at
  // 4 because its third loop runs forward.
  const Case cases[] = {
      {pf::LoopType::Restart, 1.25, 1},     {pf::LoopType::Restart, 2.5, 2},  {pf::LoopType::Restart, 5, 4},
      {pf::LoopType::Yoyo, 1.25, 3},        {pf::LoopType::Yoyo, 2.5, 2},     {pf::LoopType::Yoyo, 5, 4},
      {pf::LoopType::Incremental, 1.25, 5}, {pf::LoopType::Incremental, 2.5, 10}, {pf::LoopType::Incremental, 5, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " at " + std::to_string(c.at));
    pf::Object* o = h.world().create("loop");
    int steps = 0, completes = 0;
    pf::tween::moveX(o->transform(), 4, 1)
        .setEase(pf::Ease::Linear)
        .setLoops(3, c.type)
        .onStepComplete([&] { ++steps; })
        .onComplete([&] { ++completes; });
    run(c.at);
    EXPECT_NEAR(o->transform().position().x, c.want, 1e-4f);
    // The last loop counts as a step too, so a finished tween has made three steps and one
    // completion.
    EXPECT_EQ(steps, std::min(3, static_cast<int>(c.at)));
    EXPECT_EQ(completes, c.at >= 3 ? 1 : 0);
    // Tweens checked at 1.25 s and 2.5 s are still running, and their callbacks refer to counters
    // that end with this pass. Without the kill they would fire into dead variables during the
    // next case.
    pf::tween::kill(*o);
  }
}

TEST_F(TweenTest, SpeedBasedRelativeAndUnscaled) {
  pf::Object* a = h.world().create("a");
  bool done = false;
  // With setSpeedBased the 2 is units per second and not a duration: 4 units take 2 s, so after 1
  // s the object is at 2 and not done.
  pf::tween::moveX(a->transform(), 4, 2).setSpeedBased().setEase(pf::Ease::Linear).onComplete([&] { done = true; });
  pf::tween::moveY(tr(), 3, 1).setRelative().setEase(pf::Ease::Linear);
  run(1);
  EXPECT_NEAR(a->transform().position().x, 2, 1e-4f);
  EXPECT_FALSE(done);
  EXPECT_EQ(tr().position().y, 3);
  h.seconds(1);
  EXPECT_TRUE(done);

  // With the game clock stopped, frames still pass, but only the tween on unscaled time gets on.
  h.clock().setTimeScale(0);
  pf::Object* b = h.world().create("b");
  pf::Object* c = h.world().create("c");
  pf::tween::moveX(b->transform(), 1, 1).setUnscaledTime().setEase(pf::Ease::Linear);
  pf::tween::moveX(c->transform(), 1, 1).setEase(pf::Ease::Linear);
  run(0.5);
  EXPECT_NEAR(b->transform().position().x, 0.5f, 1e-4f);
  EXPECT_EQ(c->transform().position().x, 0);
}

// ---- delay, callbacks, control --------------------------------------------------------

TEST_F(TweenTest, DelayThenStartCallbackAndStartValueTakenAtStart) {
  int starts = 0, updates = 0;
  float xAtStart = -1;
  pf::tween::moveX(tr(), 10, 1)
      .setDelay(0.5f)
      .setEase(pf::Ease::Linear)
      .onStart([&] { ++starts; xAtStart = tr().position().x; })
      .onUpdate([&] { ++updates; });
  run(0.25);
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(updates, 0);
  tr().setPosition({6, 0, 0});  // moved during the delay: the tween starts from here
  h.seconds(0.25);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(xAtStart, 6);
  h.seconds(0.5);
  // Half of the way from 6 to 10. Had the start been taken when the tween was made, this would
  // read 5.
  EXPECT_NEAR(tr().position().x, 8, 1e-4f);
  h.seconds(1);
  EXPECT_EQ(starts, 1);
  // 1 s is 64 frame steps, and the start frame itself counts as an update. None come during the
  // delay or after the end.
  EXPECT_EQ(updates, 65);  // every frame from the start through the end
}

TEST_F(TweenTest, KillStopsWithoutCompletionCompleteJumpsToTheEnd) {
  int completed = 0, killed = 0;
  auto t = pf::tween::moveX(tr(), 4, 1).setEase(pf::Ease::Linear).onComplete([&] { ++completed; }).onKill([&] {
    ++killed;
  });
  run(0.5);
  t.kill();
  h.seconds(1);
  // The value stays where the kill caught it, halfway to 4, though another second has passed.
  EXPECT_NEAR(tr().position().x, 2, 1e-4f);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(killed, 1);
  EXPECT_FALSE(t.isActive());

  auto u = pf::tween::moveX(tr(), 8, 1).onComplete([&] { ++completed; });
  run(0.25);
  // With true, the kill first jumps to the end value and runs onComplete, both before the call
  // returns.
  u.kill(true);
  EXPECT_EQ(tr().position().x, 8);
  EXPECT_EQ(completed, 1);

  auto w = pf::tween::moveY(tr(), 5, 1).setDelay(2).onComplete([&] { ++completed; });
  run(0.25);
  w.complete();  // also before its delay is over
  EXPECT_EQ(tr().position().y, 5);
  // One completion from the kill with true and one from complete(). The first tween, killed
  // plainly, adds none.
  EXPECT_EQ(completed, 2);
  EXPECT_FALSE(w.isActive());
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentCycle) {
  bool done = false;
  auto t = pf::tween::moveX(tr(), 1, 1)
               .setEase(pf::Ease::Linear)
               .setLoops(-1, pf::LoopType::Incremental)
               .onComplete([&] { done = true; });
  run(2.5);
  // After 2.5 s the third loop is running. Each loop adds 1, so finishing that loop ends at 3,
  // although the tween has no last loop.
  t.complete();
  EXPECT_EQ(tr().position().x, 3);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, PausePlayAndRestart) {
  auto t = pf::tween::moveX(tr(), 4, 1).setEase(pf::Ease::Linear);
  run(0.25);
  t.pause();
  h.seconds(1);
  EXPECT_NEAR(tr().position().x, 1, 1e-4f);
  t.play();
  h.seconds(0.25);
  EXPECT_NEAR(tr().position().x, 2, 1e-4f);
  // A running tween restarts without a start frame: the value is back at once, and the next 0.25 s
  // count in full.
  t.restart();
  EXPECT_EQ(tr().position().x, 0);  // back at the start value at once
  h.seconds(0.25);
  EXPECT_NEAR(tr().position().x, 1, 1e-4f);
  h.seconds(1);
  EXPECT_FALSE(t.isActive());
  t.restart();  // a finished tween can run again
  // A finished tween starts over like a new one, in the next frame, so run() is used here with its
  // extra step.
  run(0.5);
  EXPECT_NEAR(tr().position().x, 2, 1e-4f);
}

TEST_F(TweenTest, ControlByTargetCoversTheObjectAndItsComponents) {
  auto* tint = obj->add<Tinted>();
  pf::Object* other = h.world().create("other");
  int completed = 0;
  pf::tween::moveX(tr(), 4, 1).onComplete([&] { ++completed; });
  pf::tween::fade(*tint, 0, 1).onComplete([&] { ++completed; });
  // The sequence has no target of its own set here; it is found through the tween inside it and
  // counts as one.
  pf::tween::sequence().append(pf::tween::scale(tr(), 2, 1)).onComplete([&] { ++completed; });
  pf::tween::moveX(other->transform(), 4, 1);
  float anchored = 0;  // a value behind a getter and setter, tied to a component of obj
  pf::tween::to([&] { return anchored; }, [&](float v) { anchored = v; }, 100.f, 1).setTarget(tint);
  run(0.25);
  // The move, the fade, the sequence and the value tied to the tint component. The tween on the
  // other object is not touched.
  EXPECT_EQ(pf::tween::pause(*obj), 4);
  float x = tr().position().x;
  h.seconds(0.25);
  EXPECT_EQ(tr().position().x, x);
  EXPECT_GT(other->transform().position().x, 1);
  EXPECT_EQ(pf::tween::play(*obj), 4);
  h.seconds(0.25);
  EXPECT_GT(tr().position().x, x);

  // A component reaches only the tweens tied to it, here the fade and the anchored value. A plain
  // kill does not complete them.
  EXPECT_EQ(pf::tween::kill(*tint), 2);  // the component alone
  float held = anchored;
  h.step();
  EXPECT_EQ(anchored, held);
  EXPECT_EQ(pf::tween::complete(*obj), 2);
  // From the move and the sequence. The fade was killed before, so its callback never ran.
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(tr().position().x, 4);
  EXPECT_EQ(tr().localScale().x, 2);
  EXPECT_FALSE(pf::tween::isTweening(*obj));
  EXPECT_TRUE(pf::tween::isTweening(*other));
  EXPECT_EQ(pf::tween::kill(*obj), 0);
}

TEST_F(TweenTest, DestroyedTargetDropsItsTweensSilently) {
  int calls = 0;
  pf::tween::moveX(tr(), 4, 1).onComplete([&] { ++calls; }).onKill([&] { ++calls; });
  pf::tween::fade(*obj->add<Tinted>(), 0, 1).onComplete([&] { ++calls; });
  // Still in its delay when obj is destroyed at 0.25 s. A waiting tween has to be dropped too, or
  // onStart would run on a dead target.
  pf::tween::moveX(tr(), 4, 1).setDelay(0.5f).onStart([&] { ++calls; });
  run(0.25);
  size_t before = pf::tween::system().count();
  h.world().destroy(obj);
  h.seconds(2);
  EXPECT_EQ(calls, 0);
  // The two running tweens and the waiting one are gone, and any others are still counted.
  EXPECT_EQ(pf::tween::system().count(), before - 3);
  EXPECT_EQ(h.errorCount(), 0u);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheOthersGoOn) {
  pf::Object* o = h.world().create("o2");
  bool second = false;
  // The exception must not leave the frame's update: it becomes one logged error, the tween still
  // ends, and the second one completes.
  pf::tween::moveX(tr(), 1, 0.25f).onComplete([] { throw pf::NullReference("gone"); });
  pf::tween::moveX(o->transform(), 1, 0.25f).onComplete([&] { second = true; });
  run(0.5);
  EXPECT_TRUE(second);
  EXPECT_EQ(h.errorCount(), 1u);
  EXPECT_FALSE(pf::tween::isTweening(*obj));
}

TEST_F(TweenTest, TweensRunOnInactiveObjects) {
  pf::tween::moveX(tr(), 4, 1).setEase(pf::Ease::Linear);
  obj->setActive(false);
  run(0.5);
  EXPECT_NEAR(tr().position().x, 2, 1e-4f);
}

TEST_F(TweenTest, OfTwoTweensOnOnePropertyTheLaterWins) {
  pf::tween::moveX(tr(), 10, 1).setEase(pf::Ease::Linear);
  pf::tween::moveX(tr(), -10, 1).setEase(pf::Ease::Linear);
  run(0.5);
  // Both tweens write x in each frame, in the order they were made. The first writes 5, then the
  // second writes -5 over it.
  EXPECT_NEAR(tr().position().x, -5, 1e-4f);
  // A later one with a delay takes over from its start and begins from where the first has got.
  pf::Object* o = h.world().create("o2");
  pf::tween::moveX(o->transform(), 8, 1).setEase(pf::Ease::Linear);
  pf::tween::moveX(o->transform(), 0, 0.5f).setDelay(0.5f).setEase(pf::Ease::Linear);
  run(0.75);
  EXPECT_NEAR(o->transform().position().x, 2, 1e-4f);  // from 4 halfway back to 0
}

TEST_F(TweenTest, TweensMadeInCallbacksChain) {
  std::vector<double> arrivals;
  pf::tween::moveX(tr(), 1, 0.5f).onComplete([&] {
    arrivals.push_back(h.clock().time());
    pf::tween::moveX(tr(), 2, 0.5f).onComplete([&] { arrivals.push_back(h.clock().time()); });
  });
  // The time of the next frame, in which the first tween starts.
  double t0 = h.clock().time() + 1.0 / 64;
  run(1.25);
  ASSERT_EQ(arrivals.size(), 2u);
  EXPECT_NEAR(arrivals[0] - t0, 0.5, 1e-9);
  // The second tween begins at the very moment the first one ends. If it waited for the next
  // frame, each link of such a chain would lose 1/64 s.
  EXPECT_NEAR(arrivals[1] - t0, 1.0, 1e-9);
  EXPECT_EQ(tr().position().x, 2);
}

// ---- punch, shake ----------------------------------------------------------------------

TEST_F(TweenTest, PunchSwingsOutAndComesBackExactly) {
  tr().setLocalScale({1, 1, 1});
  // The last numbers are duration, vibrato and elasticity. The backward swings are scaled by the
  // elasticity.
  pf::tween::punchScale(tr(), {0.5f, 0.5f, 0}, 1, 4, 0.5f).setEase(pf::Ease::Linear);
  tr().setPosition({1, 1, 0});
  pf::tween::punchPosition(tr(), {2, 0, 0}, 1, 0, 1).setEase(pf::Ease::Linear);  // vibrato 0: one swing each way
  // The minimums begin above and the maximums below what the object can reach, so the first sample
  // replaces them.
  float maxScale = 0, minScale = 2, maxX = 0, minX = 9;
  h.step();
  // After the start frame, 64 frames are exactly 1 s, so the last sample is the end of both
  // punches.
  for (int i = 0; i < 64; ++i) {
    h.step();
    maxScale = std::max(maxScale, tr().localScale().x);
    minScale = std::min(minScale, tr().localScale().x);
    maxX = std::max(maxX, tr().position().x);
    minX = std::min(minX, tr().position().x);
  }
  EXPECT_NEAR(maxScale, 1.5f, 0.02f);
  // Strength 0.5 times elasticity 0.5 times the fading, which is down to 3/4 at the second of four
  // swings: 1 - 0.1875 = 0.8125.
  EXPECT_NEAR(minScale, 1 - 0.5f * 0.5f * 0.75f, 0.02f);  // the second swing: smaller and elastic
  EXPECT_NEAR(maxX, 3, 0.02f);
  // With two swings the second has half the strength: 2 * 0.5 = 1 below the start at 1.
  EXPECT_NEAR(minX, 0, 0.02f);
  EXPECT_EQ(tr().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(tr().position(), (Vec3{1, 1, 0}));
}

TEST_F(TweenTest, PunchRotationAddsToARunningRotationTween) {
  // The punch must add to the rotation tween whichever of the two is made first, that is,
  // whichever writes first in a frame.
  for (bool punchFirst : {false, true}) {
    SCOPED_TRACE(punchFirst);
    pf::Object* o = h.world().create("egg");
    pf::Transform& t = o->transform();
    auto spin = [&] { pf::tween::rotate(t, {0, 0, 90}, 1).setEase(pf::Ease::Linear); };
    auto punch = [&] { pf::tween::punchRotation(t, {0, 0, 20}, 0.5f, 2, 1).setEase(pf::Ease::Linear); };
    if (punchFirst) {
      punch();
      spin();
    } else {
      spin();
      punch();
    }
    run(0.125);  // a quarter of the punch: 3/4 of the way to its first peak, smoothed
    // The spin alone is at 90 * 0.125 = 11.25. Smoothing 3/4 gives 3 * 0.75^2 - 2 * 0.75^3 =
    // 0.84375 of the 20 degree peak, so the sum is 28.125.
    EXPECT_NEAR(zAngle(t), 11.25f + 20 * 0.84375f, 0.05f);
    h.seconds(0.375);  // the punch is over: the rotation tween's own value, no drift
    EXPECT_NEAR(zAngle(t), 45, 1e-3f);
    h.seconds(0.5);
    EXPECT_NEAR(zAngle(t), 90, 1e-4f);
  }
}

TEST_F(TweenTest, ShakeIsSeededBoundedAndEndsAtTheStart) {
  auto sample = [](uint64_t seed) {
    // Each sample gets its own world and seed, so two runs can differ only through the seed.
    pf::test::Harness hh(seed, config());
    hh.boot("S", [](pf::World&) {});
    pf::Object* o = hh.world().create("s");
    o->transform().setPosition({5, 5, 0});
    pf::tween::shakePosition(o->transform(), 1, Vec3{1, 0, 0}, 10, 90, true).setEase(pf::Ease::Linear);
    std::vector<Vec3> out;
    // 70 frames cover the start frame and the 64 frames of the shake, so the last samples show the
    // state after its end.
    for (int i = 0; i < 70; ++i) {
      hh.step();
      out.push_back(o->transform().position());
    }
    return out;
  };
  auto a = sample(7), b = sample(7), c = sample(8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  float spread = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].y, 5);  // strength on x only
    // The offset never exceeds the strength of 1; the small extra allows for rounding.
    EXPECT_LE(std::fabs(a[i].x - 5), 1.0001f);
    spread = std::max(spread, std::fabs(a[i].x - 5));
  }
  // A shake that does not move at all would pass the bound above, so some real movement is asked
  // for as well.
  EXPECT_GT(spread, 0.3f);
  EXPECT_EQ(a.back(), (Vec3{5, 5, 0}));
}

TEST_F(TweenTest, ShakeRotationAndScaleReturnToTheirStart) {
  tr().setEulerAngles({0, 0, 30});
  pf::tween::shakeRotation(tr(), 0.5f, Vec3{0, 0, 20});
  pf::tween::shakeScale(tr(), 0.5f, 0.3f);
  run(0.25);
  // The two offsets are added up because either one could be close to zero at the moment of the
  // check.
  EXPECT_GT(std::fabs(zAngle(tr()) - 30) + std::fabs(tr().localScale().x - 1), 1e-3f);
  h.seconds(0.5);
  EXPECT_NEAR(zAngle(tr()), 30, 1e-4f);
  EXPECT_EQ(tr().localScale(), (Vec3{1, 1, 1}));
}

// ---- jump, path ------------------------------------------------------------------------

TEST_F(TweenTest, JumpHopsOnTheWay) {
  // Height 2, two hops, 1 s in all: each hop takes 0.5 s and covers 2 units of x.
  pf::tween::jump(tr(), {4, 0, 0}, 2, 2, 1).setEase(pf::Ease::Linear);
  run(0.25);
  expectVec(tr().position(), {1, 2, 0});  // top of the first hop
  h.seconds(0.25);
  expectVec(tr().position(), {2, 0, 0});  // landed between hops
  h.seconds(0.125);
  // A quarter into the second hop the arc is at 4 * 0.25 * 0.75 = 3/4 of its height, which is 1.5.
  expectVec(tr().position(), {2.5f, 1.5f, 0});
  h.seconds(0.375);
  EXPECT_EQ(tr().position(), (Vec3{4, 0, 0}));
}

TEST_F(TweenTest, PathMovesAtConstantSpeedAndCurvedPathsPassTheirPoints) {
  // The legs from the origin are 1, 1 and 2 long: 4 units in 2 s, so 2 units per second whatever
  // the leg. At 0.75 s that is 1.5 units, halfway up the second leg.
  pf::tween::path(tr(), {{1, 0, 0}, {1, 1, 0}, {3, 1, 0}}, 2).setEase(pf::Ease::Linear);
  run(0.5);
  expectVec(tr().position(), {1, 0, 0});
  h.seconds(0.25);
  expectVec(tr().position(), {1, 0.5f, 0});
  h.seconds(0.75);
  expectVec(tr().position(), {2, 1, 0});

  pf::Object* o = h.world().create("curve");
  const std::vector<Vec3> pts = {{2, 2, 0}, {4, 0, 1}, {6, 2, 0}};
  pf::tween::path(o->transform(), pts, 1, pf::PathType::CatmullRom).setEase(pf::Ease::Linear);
  // The start frame comes first, so prev holds the start point and the loop measures 64 real
  // steps.
  h.step();
  std::vector<float> nearest(pts.size(), 1e9f);
  Vec3 prev = o->transform().position();
  float maxStep = 0, minStep = 1e9f;
  for (int i = 0; i < 64; ++i) {
    h.step();
    Vec3 p = o->transform().position();
    maxStep = std::max(maxStep, (p - prev).length());
    minStep = std::min(minStep, (p - prev).length());
    prev = p;
    for (size_t k = 0; k < pts.size(); ++k) nearest[k] = std::min(nearest[k], (p - pts[k]).length());
  }
  // Frames rarely fall right on a point. The straight legs alone are about 8.8 units, or 0.14 per
  // frame, so the nearest sample may be a good part of 0.07 away. The last point is left out
  // because it is checked exactly below.
  for (size_t k = 0; k + 1 < pts.size(); ++k) EXPECT_LT(nearest[k], 0.15f) << k;  // passed by each point
  EXPECT_EQ(o->transform().position(), pts.back());
  // Equal time on each stretch between points, or on each part of the curve's own parameter, would
  // make the steps differ far more than 10 percent.
  EXPECT_LT(maxStep, minStep * 1.1f);  // constant speed along the curve too

  // Local path follows its parent.
  pf::Object* parent = h.world().create("parent");
  parent->transform().setPosition({10, 0, 0});
  pf::Object* child = h.world().create("child", &parent->transform());
  child->transform().setLocalPosition({0, 0, 0});
  pf::tween::localPath(child->transform(), {{0, 2, 0}}, 1).setEase(pf::Ease::Linear);
  run(1);
  // The tween writes the local position, so the parent's 10 on x is still there in the world
  // position.
  expectVec(child->transform().position(), {10, 2, 0});
}

// ---- sequences -------------------------------------------------------------------------

TEST_F(TweenTest, SequenceTiming) {
  std::vector<std::pair<std::string, double>> events;
  double t0 = 0;
  // Reads t0 when an event fires, not when the lambda is made. That is why t0 can be set after the
  // start frame, before the first event is due.
  auto mark = [&](const std::string& what) { events.push_back({what, h.clock().time() - t0}); };
  pf::Object* b = h.world().create("b");
  auto seq = pf::tween::sequence();
  // The plan: moveX from 0 to 1 s with the scale joined at 0, a gap until 1.5, the callback, then
  // moveY until 2.5. The inserted parts are placed by absolute time, 0.25 and 2.25, and do not
  // push the end back.
  seq.append(pf::tween::moveX(tr(), 2, 1).setEase(pf::Ease::Linear).onComplete([&] { mark("move"); }))
      .join(pf::tween::scale(tr(), 3, 0.5f).setEase(pf::Ease::Linear))
      .appendInterval(0.5f)
      .appendCallback([&] { mark("callback"); })
      .append(pf::tween::moveY(tr(), 4, 1).setEase(pf::Ease::Linear).onStart([&] { mark("moveY start"); }))
      .insert(0.25f, pf::tween::moveX(b->transform(), 1, 0.5f).setEase(pf::Ease::Linear))
      .insertCallback(2.25f, [&] { mark("inserted"); })
      .onComplete([&] { mark("sequence"); });
  EXPECT_FLOAT_EQ(seq.fullDuration(), 2.5f);
  h.step();
  t0 = h.clock().time();
  h.seconds(0.5);
  EXPECT_NEAR(tr().position().x, 1, 1e-4f);
  EXPECT_NEAR(tr().localScale().x, 3, 1e-4f);
  // Inserted at 0.25 s and 0.5 s long, so at 0.5 s it is halfway.
  EXPECT_NEAR(b->transform().position().x, 0.5f, 1e-4f);
  h.seconds(1.25);  // 1.75 s: in the second move
  EXPECT_EQ(tr().position().x, 2);
  EXPECT_NEAR(tr().position().y, 1, 1e-4f);
  h.seconds(1);
  EXPECT_EQ(tr().position().y, 4);
  // The callback and the start of moveY share 1.5 s, and they must come in the order in which they
  // were appended.
  const std::vector<std::pair<std::string, double>> want = {
      {"move", 1}, {"callback", 1.5}, {"moveY start", 1.5}, {"inserted", 2.25}, {"sequence", 2.5}};
  ASSERT_EQ(events.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(events[i].first, want[i].first);
    EXPECT_NEAR(events[i].second, want[i].second, 1e-9) << want[i].first;
  }
  EXPECT_FALSE(seq.isActive());
}

TEST_F(TweenTest, SequenceLoopsRestartAndYoyo) {
  int callbacks = 0;
  pf::tween::sequence()
      .append(pf::tween::moveX(tr(), 2, 0.5f).setEase(pf::Ease::Linear))
      .append(pf::tween::moveY(tr(), 2, 0.5f).setEase(pf::Ease::Linear))
      .appendCallback([&] { ++callbacks; })
      .setLoops(2, pf::LoopType::Restart);
  // Restarting the sequence has to put back the values of its later tweens too. If y kept its 2,
  // the second loop would run along the wrong line.
  run(1.25);  // second loop, first half: y is back at its start
  expectVec(tr().position(), {1, 0, 0});
  EXPECT_EQ(callbacks, 1);
  h.seconds(1);
  expectVec(tr().position(), {2, 2, 0});
  EXPECT_EQ(callbacks, 2);

  pf::Object* o = h.world().create("yoyo");
  pf::tween::sequence()
      .append(pf::tween::moveX(o->transform(), 2, 0.5f).setEase(pf::Ease::Linear))
      .append(pf::tween::moveY(o->transform(), 2, 0.5f).setEase(pf::Ease::Linear))
      .setLoops(2, pf::LoopType::Yoyo);
  // The way back plays the tweens in reverse order: 0.25 s into it y has gone from 2 to 1, while x
  // still waits at 2.
  run(1.25);  // on the way back: y first
  expectVec(o->transform().position(), {2, 1, 0});
  h.seconds(0.5);
  expectVec(o->transform().position(), {1, 0, 0});
  h.seconds(0.5);
  // Two yoyo loops end where the first began, exactly and not just nearly.
  EXPECT_EQ(o->transform().position(), (Vec3{0, 0, 0}));
}

TEST_F(TweenTest, EmptyHandlesDoNothing) {
  pf::Tween t;
  pf::Sequence s;
  // Appending to an empty handle changes nothing, and the chain can go on. The tween that was
  // passed in stays on its own and plays as usual.
  s.append(pf::tween::moveX(tr(), 1, 0.25f)).appendInterval(1).appendCallback([] {});
  t.kill();
  s.complete();
  EXPECT_FALSE(t.isActive());
  EXPECT_FALSE(s.isActive());
  run(0.5);
  EXPECT_EQ(tr().position().x, 1);  // the tween was not taken into the empty handle
}

TEST_F(TweenTest, SequenceSkipsTweensOfDestroyedTargets) {
  pf::Object* gone = h.world().create("gone");
  bool done = false;
  pf::tween::sequence()
      .append(pf::tween::moveX(gone->transform(), 2, 0.5f))
      .append(pf::tween::moveX(tr(), 2, 0.5f))
      .onComplete([&] { done = true; });
  run(0.25);
  h.world().destroy(gone);
  // The lost tween keeps its place in the timing or is skipped, but either way the second one
  // plays to its end and the sequence still completes, without an error in the log.
  h.seconds(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(tr().position().x, 2);
  EXPECT_EQ(h.errorCount(), 0u);
}

}  // namespace
