/*
 * Plays pointer presses, moves and clicks against the small touch components and checks what they
 * do to colours, rotations, sounds, animators and buttons. The Touches fixture boots a bare scene
 * with a camera and an event system, and its tests add the objects they need and drive them with
 * the simulated pointer. Time passes only through the harness or the pointer driver, so delays are
 * counted in frames. Many tests wait on purpose between clicks, because a second click that
 * follows too soon counts as part of a double click and is ignored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/clip.h"
#include "platform/host/host.h"
#include "platform/input/testing/input_harness.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/testing/harness.h"
#include "shell/GameManager.h"
#include "shell/SceneKit.h"
#include "shell/TouchBehaviours.h"

using namespace pf;

namespace {

struct Touches : ::testing::Test {
  test::Harness h;
  // Declared after the harness so that it is destroyed first, while the engine it was built on
  // still exists.
  std::unique_ptr<test::PointerDriver> pointer;
  void SetUp() override {
    host::connect(h.engine());
    h.boot("Touches", [](World& w) {
      kit::mainCamera(w, {1, 1, 1, 1});
      kit::eventSystem(w);
    });
    h.step();
    pointer = std::make_unique<test::PointerDriver>(h.engine());
  }
  // The collider is 2 by 2 units around the object, so a touch within 1 unit of its centre on both
  // axes hits it.
  Object* sprite(const std::string& name, Vec3 at = {}) {
    Object* o = h.world().create(name);
    o->transform().setPosition(at);
    o->add<SpriteRenderer>();
    o->add<BoxCollider2D>()->setSize({2, 2});
    return o;
  }
  void clickAt(Vec3 world) {
    pointer->clickWorld(world);
    h.seconds(0.4);  // past the double-click window
  }
};

TEST_F(Touches, TouchColorChangeTintsWithAnyColourButTheFirstAndResets) {
  Object* o = sprite("Flower");
  auto* t = o->add<TouchColorChange>();
  auto* sr = o->get<SpriteRenderer>();
  for (int i = 0; i < 20; ++i) {
    pointer->clickWorld({0, 0, 0});
    EXPECT_NE(sr->color, t->colors[0]) << i;
    // Long enough for the colour to fall back to the first one and for the next click to count as
    // a new single click.
    h.seconds(0.75);
    EXPECT_EQ(sr->color, t->colors[0]) << i;
  }
}

TEST_F(Touches, OnlyTheFirstClickOfADoubleClickActs) {
  Object* o = sprite("Flower");
  o->add<TouchColorChange>();
  auto* sr = o->get<SpriteRenderer>();
  pointer->clickWorld({0, 0, 0});
  // Black is set by hand between the two clicks, so any tint from the second one would replace it
  // and be seen.
  sr->color = {0, 0, 0, 1};
  pointer->clickWorld({0, 0, 0});
  EXPECT_EQ(sr->color, (Color{0, 0, 0, 1}));
}

TEST_F(Touches, TouchColorChangeWithFewerThanTwoColoursDoesNothing) {
  Object* o = sprite("Flower");
  auto* t = o->add<TouchColorChange>();
  auto* sr = o->get<SpriteRenderer>();
  sr->color = {0.5f, 0.5f, 0.5f, 1};
  // With no colours there is nothing to choose, and with one there is none besides the first, so
  // both lists must leave the grey alone.
  for (auto colours : {std::vector<Color>{}, std::vector<Color>{{1, 0, 0, 1}}}) {
    t->colors = colours;
    clickAt({0, 0, 0});
    // Waits longer than the tint lasts, so a late reset to the first colour would be caught too.
    h.seconds(1);
    EXPECT_EQ(sr->color, (Color{0.5f, 0.5f, 0.5f, 1}));
  }
  EXPECT_EQ(h.errorCount(), 0u);
}

TEST_F(Touches, TouchRotateSpinsForTwoSecondsFromTheFirstClick) {
  Object* o = sprite("Wheel");
  auto* t = o->add<TouchRotate>();
  t->objectToRotate = &o->transform();
  t->speed = 90;
  clickAt({0, 0, 0});
  EXPECT_TRUE(t->startRotate);
  h.seconds(1);
  clickAt({0, 0, 0});  // another wait starts; the first one's end still stops the spin
  // The first click is now about 0.4 + 1 + 0.4 + 0.3 = 2.1 s old and its 2 s wait is over, while
  // the second click's wait still has well over a second to run.
  h.seconds(0.3);
  EXPECT_FALSE(t->startRotate);
  Quat still = o->transform().rotation();
  h.seconds(0.5);
  EXPECT_EQ(o->transform().rotation(), still);
}

TEST_F(Touches, RotateObjectTurnsOnceWhenTouchedAndRestsAtZero) {
  Object* o = sprite("Star");
  auto* r = o->add<RotateObject>();
  r->singleRotate = true;
  r->speed = 2;
  h.step(5);
  EXPECT_FALSE(r->startSingleRotate);
  pointer->pressWorld({0.5f, 0.5f, 0});
  h.step();
  EXPECT_TRUE(r->startSingleRotate);
  pointer->release();
  // Speed 2 turns 2 degrees a frame. The press frame and these 89 make 90 frames, or 180 degrees;
  // the next 90 complete the 360, where the angle goes back to 0.
  h.step(89);
  EXPECT_NEAR(r->angle, 180, 1e-3);
  EXPECT_NEAR(o->transform().eulerAngles().z, 180, 0.1);
  h.step(90);
  EXPECT_FALSE(r->startSingleRotate);
  EXPECT_EQ(r->angle, 0);
  // Half a second more shows that the turn does not begin again by itself.
  h.step(30);
  EXPECT_EQ(r->angle, 0);
  EXPECT_EQ(o->transform().rotation(), Quat::identity());
  // A touch elsewhere does not start it.
  pointer->pressWorld({4, 4, 0});
  h.step();
  EXPECT_FALSE(r->startSingleRotate);
  pointer->release();
  h.step();
}

struct Spinner : Touches {
  SpinnerRotation* spinner = nullptr;
  void SetUp() override {
    // The base set-up comes first, because the world and the pointer exist only after it.
    Touches::SetUp();
    spinner = h.world().create("Spinner")->add<SpinnerRotation>();
    h.step();
  }
  // A point 2 units from the origin, where the spinner stands, at an angle measured
  // counter-clockwise from the right.
  Vec3 onCircle(float degrees) const {
    float r = degrees * kDeg2Rad;
    return {2 * std::cos(r), 2 * std::sin(r), 0};
  }
  // Through `degrees` counter-clockwise in `frames` moves, then a release frame.
  void flick(float degrees, int frames) {
    // The number of moves sets the pace, since each takes one frame: 5 moves and the release make
    // 6 frames or 0.1 s, 11 moves make 12 frames or 0.2 s.
    pointer->pressWorld(onCircle(0));
    h.step();
    for (int i = 1; i <= frames; ++i) {
      pointer->moveToWorld(onCircle(degrees * static_cast<float>(i) / static_cast<float>(frames)));
      h.step();
    }
    pointer->release();
    h.step();
  }
};

TEST_F(Spinner, FollowsTheFingerAndSpinsOnlyAfterAFastFlick) {
  flick(90, 5);  // 90 degrees in 0.1 s
  EXPECT_NEAR(spinner->transform().eulerAngles().z, 90, 0.5);
  EXPECT_NEAR(spinner->d, -90, 0.5);
  // The sign is opposite to the turn: a counter-clockwise flick gives a negative speed while the z
  // angle grows.
  EXPECT_EQ(spinner->rotationSpeed, -20);
  EXPECT_EQ(spinner->rotationTime, 20);
  h.seconds(1);
  // The time runs down from 20 as the spin goes on, and the angle moves on from the 90 degrees
  // where the finger left it.
  EXPECT_LT(spinner->rotationTime, 19.5f);
  EXPECT_GT(spinner->transform().eulerAngles().z, 100);
}

TEST_F(Spinner, ASlowFlickStartsNoSpin) {
  flick(90, 11);  // 90 degrees in 0.2 s
  EXPECT_EQ(spinner->rotationTime, 0);
  // The wheel did follow the finger, so the resting rotation is taken after the release and
  // compared with itself later.
  Quat at = spinner->transform().rotation();
  h.seconds(0.5);
  EXPECT_EQ(spinner->transform().rotation(), at);
}

TEST_F(Spinner, APressAndReleaseWithNoTimeBetweenStartNoSpin) {
  // With the time scale at 0 the press and the release carry the same time, so a speed worked out
  // as angle over time would divide by zero.
  h.clock().setTimeScale(0);
  flick(90, 1);
  EXPECT_EQ(spinner->rotationTime, 0);
  EXPECT_EQ(h.errorCount(), 0u);
}

TEST_F(Touches, SwipeReportsAMostlySidewaysMoveOnce) {
  auto* s = h.world().create("Swipe")->add<Swipe>();
  s->enableSwipe = true;
  h.step();
  EXPECT_EQ(s->swipeDistance, 150);
  // Drags in ten equal moves and counts the frames on which each direction is reported. A result
  // of 1 therefore means the swipe was reported once, although the finger kept moving past the
  // threshold.
  auto run = [&](Vec2 from, Vec2 to) {
    int left = 0, right = 0;
    pointer->press(from);
    h.step();
    for (int i = 1; i <= 10; ++i) {
      pointer->moveTo(from + (to - from) * (static_cast<float>(i) / 10));
      h.step();
      left += s->SwipeLeft();
      right += s->SwipeRight();
    }
    pointer->release();
    h.step();
    return std::pair{left, right};
  };
  // 200 pixels is beyond the 150 needed, but the move is straight up, so neither side is reported.
  EXPECT_EQ(run({600, 200}, {600, 400}), (std::pair{0, 0}));
  EXPECT_FALSE(s->isdragging);
  // 220 pixels to the left with 20 upward still counts as sideways. At 22 a move, the 150 is
  // passed on the seventh.
  EXPECT_EQ(run({600, 300}, {380, 320}), (std::pair{1, 0}));
  EXPECT_EQ(run({300, 300}, {600, 300}), (std::pair{0, 1}));
}

TEST_F(Touches, ToggleButtonGroupHighlightsOneButtonAndDimsTheOthers) {
  Canvas* c = kit::canvas(h.world(), "Canvas", 0);
  auto* group = c->object().add<ToggleButtonGroup>();
  for (int i = 0; i < 3; ++i) {
    Button* b = kit::button(c->object(), "B" + std::to_string(i), "", {i * 200.f, 0}, {100, 100}, nullptr);
    b->object().add<Outline>();
    group->buttonGroup.emplace_back(b);
  }
  group->ButtonClick(1);
  for (int i = 0; i < 3; ++i) {
    Button* b = group->buttonGroup[static_cast<size_t>(i)].get();
    EXPECT_EQ(b->transform().localScale().x, i == 1 ? 1.16f : 1.f);
    EXPECT_EQ(b->getComponent<Image>()->color.a, i == 1 ? 1.f : 0.85f);
    EXPECT_EQ(b->getComponent<Outline>()->enabled(), i == 1);
  }
  // No button has index 7, so none is highlighted and the one chosen before is dimmed as well.
  group->ButtonClick(7);
  for (auto& b : group->buttonGroup) {
    EXPECT_EQ(b->transform().localScale().x, 1.f);
    EXPECT_EQ(b->getComponent<Image>()->color.a, 0.85f);
    EXPECT_FALSE(b->getComponent<Outline>()->enabled());
  }
}

TEST_F(Touches, ButtonSoundShakesItsButtonAndButtonEffectPunchesTheClickedOne) {
  Canvas* c = kit::canvas(h.world(), "Canvas", 0);
  Object* row = kit::node(c->object(), "Row", {0, 0}, {800, 200});
  auto* effect = row->add<ButtonEffect>();
  Button* a = kit::button(*row, "A", "", {-200, 0}, {150, 150}, nullptr);
  Button* b = kit::button(*row, "B", "", {200, 0}, {150, 150}, nullptr);
  b->object().add<ButtonSound>();
  // The buttons are added after the effect, and this step lets it collect them from the row.
  h.step();
  ASSERT_EQ(effect->allButtons.size(), 2u);
  // The canvas centre is at 640, 360 on the 1280 by 720 screen, and B lies 200 to the right of it.
  pointer->click({640 + 200, 360});
  std::vector<std::string> logged;
  for (auto& e : h.log().entries()) logged.push_back(e.text);
  EXPECT_EQ(std::count(logged.begin(), logged.end(), "1"), 1) << "the index of the clicked button";
  EXPECT_EQ(std::count(logged.begin(), logged.end(), "0"), 0);
  // Two frames in, the clicked button's scale is on the move; half a second later it must be back
  // to exactly one.
  h.step(2);
  EXPECT_NE(b->transform().localScale(), Vec3::one());
  EXPECT_EQ(a->transform().localScale(), Vec3::one());
  h.seconds(0.5);
  EXPECT_EQ(b->transform().localScale(), Vec3::one());
  EXPECT_EQ(h.errorCount(), 0u) << "no sound service is no error";
}

TEST_F(Touches, TouchSoundPlaysOnceForADoubleClick) {
  Object* o = sprite("Bell");
  // 4410 samples at 44100 a second last 0.1 s. After 0.12 s the sound has ended but the
  // double-click window is still open, so a second play could not be missed.
  auto* source = o->add<AudioSource>(AudioClip::fromFloats("ding", std::vector<float>(4410, 0.1f), 1, 44100));
  o->add<TouchSound>();
  pointer->clickWorld({0, 0, 0});
  EXPECT_TRUE(source->isPlaying());
  h.seconds(0.12);
  EXPECT_FALSE(source->isPlaying());
  pointer->clickWorld({0, 0, 0});
  EXPECT_FALSE(source->isPlaying()) << "the second click of a double click";
  h.seconds(0.4);
  pointer->clickWorld({0, 0, 0});
  EXPECT_TRUE(source->isPlaying());
}

// The smallest controller the touch scripts can drive: "idle" starts as true, "hop" is a trigger,
// and the single state has an empty clip. There are no transitions, so only parameter values
// change.
std::shared_ptr<AnimatorController> idleController() {
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->addParameter("idle", ParamType::Bool, 1);
  ctrl->addParameter("hop", ParamType::Trigger);
  ctrl->addState("still", std::make_shared<AnimationClip>("still"));
  return ctrl;
}

TEST_F(Touches, TouchScriptAndAnimateTouchDriveTheirAnimators) {
  Object* o = sprite("Frog");
  auto* anim = o->add<Animator>(idleController());
  auto* script = o->add<TouchScript>();
  h.step();
  pointer->pressWorld({0, 0, 0});
  h.step();
  EXPECT_FALSE(anim->getBool("idle"));
  pointer->release();
  h.step();
  // Called by hand, because the empty clip carries no event that would report the end of an
  // animation.
  script->OnAnimationComplete();
  EXPECT_TRUE(anim->getBool("idle"));

  Object* p = sprite("Puppet", {4, 0, 0});
  auto* puppet = p->add<Animator>(idleController());
  auto* touch = p->add<animate_touch>();
  touch->animator = puppet;
  touch->triggerText = "hop";
  touch->audioSource = p->add<AudioSource>(AudioClip::fromFloats("croak", std::vector<float>(4410, 0.1f), 1, 44100));
  h.step();
  pointer->clickWorld({4, 0, 0});
  // The trigger leads to no other state here, so the sound and a log free of errors and warnings
  // are what show that the touch went through.
  EXPECT_TRUE(touch->audioSource->isPlaying());
  EXPECT_EQ(h.errorCount(), 0u);
  EXPECT_EQ(h.log().count(LogLevel::Warning), 0u) << h.logText();
}

// Four touch components share one object, so a single click tries them all, first with the gate
// set and then with it open.
TEST(TouchGate, TouchBehavioursIgnoreTouchesWhileTheInputGateIsSet) {
  EngineConfig cfg;
  test::Harness h(1, cfg);
  host::connect(h.engine());
  h.boot("Gate", [](World& w) {
    kit::mainCamera(w, {1, 1, 1, 1});
    kit::eventSystem(w);
    w.create("GameManager")->add<GameManager>();
  });
  h.step();
  ASSERT_TRUE(GameManager::instance);
  // The same flag the loading road holds while scenes change.
  GameManager::instance->disableClickOnScreen = true;
  Object* o = h.world().create("Toy");
  auto* sr = o->add<SpriteRenderer>();
  o->add<BoxCollider2D>()->setSize({2, 2});
  o->add<TouchColorChange>();
  auto* rotate = o->add<TouchRotate>();
  rotate->objectToRotate = &o->transform();
  auto* spin = o->add<RotateObject>();
  spin->singleRotate = true;
  spin->speed = 2;
  auto* anim = o->add<Animator>(idleController());
  o->add<TouchScript>();
  h.step();
  test::PointerDriver pointer(h.engine());
  pointer.clickWorld({0, 0, 0});
  EXPECT_EQ(sr->color, Color::white());
  EXPECT_FALSE(rotate->startRotate);
  EXPECT_FALSE(spin->startSingleRotate);
  EXPECT_TRUE(anim->getBool("idle"));
  GameManager::instance->disableClickOnScreen = false;
  // Waits out the double-click window, so the next click is taken as a first one and not dropped
  // for that reason.
  h.seconds(0.5);
  pointer.clickWorld({0, 0, 0});
  EXPECT_NE(sr->color, Color::white());
  EXPECT_TRUE(rotate->startRotate);
  EXPECT_TRUE(spin->startSingleRotate);
  // The other half of the proof: the same click now reaches all four components, so it was the
  // gate that held them back before.
  EXPECT_FALSE(anim->getBool("idle"));
}

}  // namespace
