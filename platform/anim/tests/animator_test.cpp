/*
 * Tests the animator through whole frames: each test builds a controller from clips, states and
 * transitions, puts an animator on an object and steps the harness. Results are read back from the
 * object's transform, from components that record what they were given, and from the animator's
 * state queries. The frame length is fixed, so times in seconds stand for whole frames in most
 * checks. The first step after an animator starts shows its clip at time 0, and several tests take
 * that step before they measure time.
 */
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/testing/harness.h"

namespace {

using pf::AnimProperty;
using pf::Vec3;

// Records the calls made by clip events: OnDone counts them, and OnArg keeps the arguments in
// order, so a test can see both a missing call and a repeated one.
struct Listener : pf::Behaviour<Listener> {
  int done = 0;
  std::vector<int> args;
  void OnDone() { ++done; }
  void OnArg(int a) { args.push_back(a); }
  bool wantsFrameCalls() const override { return false; }
};

// Receives colour, alpha and sprite keys through the two display interfaces and keeps the values
// in plain fields that tests can set and read without any rendering.
struct Picture : pf::Behaviour<Picture>, pf::Tintable, pf::SpriteDisplay {
  pf::Color c = pf::Color::white();
  std::shared_ptr<pf::Sprite> sprite;
  pf::Color tint() const override { return c; }
  void setTint(const pf::Color& v) override { c = v; }
  std::shared_ptr<pf::Sprite> displayedSprite() const override { return sprite; }
  void setDisplayedSprite(std::shared_ptr<pf::Sprite> s) override { sprite = std::move(s); }
  bool wantsFrameCalls() const override { return false; }
};

// Stand-ins for sprites: the type is opaque here, only identity matters.
std::shared_ptr<pf::Sprite> fakeSprite(int id) {
  // The aliasing constructor shares ownership of the int while pointing at it as a Sprite. The int
  // is what gets deleted in the end, and the pointer must never be dereferenced. Two sprites alive
  // together have different addresses, so comparing pointers tells them apart.
  auto owner = std::make_shared<int>(id);
  return std::shared_ptr<pf::Sprite>(owner, reinterpret_cast<pf::Sprite*>(owner.get()));
}

pf::EngineConfig config() {
  pf::EngineConfig c;
  // 1/64 is exact in binary, so summed frames land exactly on key times such as 0.25 (16 frames)
  // and 0.5 (32 frames). A step of 1/60 would miss them by rounding, and the exact comparisons
  // below could fail.
  c.fixedFrameDelta = 1.0 / 64;
  return c;
}

// A clip that holds the local x at `x` (and keys y from 0 up to `lift` over `length`).
std::shared_ptr<pf::AnimationClip> clipAt(const char* name, float x, float length, bool loop, float lift = 0) {
  auto c = std::make_shared<pf::AnimationClip>(name, loop);
  // Both keys carry the same x, so x tells which state is showing while y tells how far it has
  // played. With x = 3, lift = 4 and length = 1, time 0.5 gives (3, 2, 0).
  c->key("", AnimProperty::LocalPosition, 0, {x, 0, 0}).key("", AnimProperty::LocalPosition, length, {x, lift, 0});
  return c;
}

// Boots an empty scene for each test, as the framework makes a new fixture each time. make builds
// the animated object and leaves it in obj, which x() and y() read, so they must not be called
// before obj is set.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.boot("A", [](pf::World&) {});
    h.step();
  }
  pf::Animator* make(std::shared_ptr<pf::AnimatorController> ctrl, const char* name = "anim") {
    obj = h.world().create(name);
    // Added before the animator, so the listener is already there when clip events look for their
    // methods.
    obj->add<Listener>();
    return obj->add<pf::Animator>(std::move(ctrl));
  }
  float x() const { return obj->transform().localPosition().x; }
  float y() const { return obj->transform().localPosition().y; }

  pf::test::Harness h{1, config()};
  // Not owned here. It follows the object created last, so a second call to make within one test
  // moves x() and y() to the new object.
  pf::Object* obj = nullptr;
};

TEST_F(AnimatorTest, TriggerMovesToAStateAndExitTimeBringsItBack) {
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addParameter("jump", pf::ParamType::Trigger);
  ctrl->addState("idle", clipAt("idle", 0, 1, true));
  auto jump = std::make_shared<pf::AnimationClip>("jump");
  // The jump peaks at 2 halfway and lands at 0.5 s, which is also the clip's length.
  jump->key("", AnimProperty::LocalPosition, 0, {5, 0, 0})
      .key("", AnimProperty::LocalPosition, 0.25f, {5, 2, 0})
      .key("", AnimProperty::LocalPosition, 0.5f, {5, 0, 0});
  ctrl->addState("jump", jump);
  ctrl->addTransition("idle", "jump").when("jump");
  // The exit time is in clip lengths, not seconds: 1 means one full play, here 0.5 s.
  ctrl->addTransition("jump", "idle").exitAt(1);
  pf::Animator* a = make(ctrl);
  h.seconds(0.5);
  EXPECT_TRUE(a->isInState("idle"));
  EXPECT_EQ(x(), 0);

  a->setTrigger("jump");
  // This frame takes the transition and shows the jump at time 0, so the two quarter seconds that
  // follow end exactly on the peak and on the exit.
  h.step();
  EXPECT_TRUE(a->isInState("jump"));
  EXPECT_FALSE(a->getBool("jump"));  // used up by the transition
  EXPECT_EQ(x(), 5);
  h.seconds(0.25);
  EXPECT_NEAR(y(), 2, 1e-4f);
  h.seconds(0.25);
  EXPECT_TRUE(a->isInState("idle"));
  EXPECT_EQ(x(), 0);
  // Long enough for another whole jump, so a trigger that had not been used up would show.
  h.seconds(1);
  EXPECT_TRUE(a->isInState("idle"));  // no trigger left over
}

TEST_F(AnimatorTest, IntParameterChoosesTheState) {
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addParameter("tap", pf::ParamType::Int);
  ctrl->addState("rest", clipAt("rest", 0, 1, true));
  ctrl->addState("one", clipAt("one", 1, 1, true));
  ctrl->addState("two", clipAt("two", 2, 1, true));
  // These transitions apply from whichever state is current, so the test can go from "two"
  // straight to "one" without a link between them.
  ctrl->addAnyStateTransition("one").whenEquals("tap", 1);
  ctrl->addAnyStateTransition("two").whenEquals("tap", 2);
  ctrl->addAnyStateTransition("rest").whenEquals("tap", 0);
  pf::Animator* a = make(ctrl);
  struct Step {
    int tap;
    const char* state;
    float x;
  };
  // The repeated 1 checks that a state whose condition still holds stays put. The 7 matches no
  // transition, so "rest" remains although the parameter has changed.
  for (Step s : {Step{2, "two", 2}, Step{1, "one", 1}, Step{1, "one", 1}, Step{0, "rest", 0}, Step{7, "rest", 0}}) {
    a->setInteger("tap", s.tap);
    h.step(3);
    EXPECT_TRUE(a->isInState(s.state)) << s.tap;
    EXPECT_EQ(x(), s.x) << s.tap;
    EXPECT_EQ(a->getInteger("tap"), s.tap);
  }
}

TEST_F(AnimatorTest, EventsCallMethodsAtTheirTimes) {
  auto show = std::make_shared<pf::AnimationClip>("show");
  show->key("", AnimProperty::Scale, 0, {0, 0, 0})
      .key("", AnimProperty::Scale, 1, {1, 1, 1})
      .event(0, pf::animationEvent(&Listener::OnArg), 10)
      .event(0.5f, pf::animationEvent(&Listener::OnArg), 7)
      .event(1, pf::animationEvent(&Listener::OnDone));
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addState("show", show);
  make(ctrl);
  auto* l = obj->get<Listener>();
  // Time 0 is shown here, and the event placed at 0 fires with it.
  h.step();
  EXPECT_EQ(l->args, (std::vector<int>{10}));
  // Stops one frame short, at 31/64, to prove that the event at 0.5 does not come early; the next
  // step reaches 32/64 and fires it.
  h.seconds(0.5 - 1.0 / 64);
  EXPECT_EQ(l->args, (std::vector<int>{10}));
  h.step();
  EXPECT_EQ(l->args, (std::vector<int>{10, 7}));
  EXPECT_EQ(l->done, 0);
  h.seconds(0.5);
  EXPECT_EQ(l->done, 1);  // at the very end of a clip that does not loop
  EXPECT_EQ(obj->transform().localScale(), (Vec3{1, 1, 1}));
  // The clip stays on its last frame, and its end event must not fire again there.
  h.seconds(2);
  EXPECT_EQ(l->done, 1);
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventsEveryLoop) {
  auto blink = std::make_shared<pf::AnimationClip>("blink", true);
  // The clip has no keys, so its length has to be set by hand for the loop to have a period.
  blink->setLength(0.5f).event(0.25f, pf::animationEvent(&Listener::OnDone));
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addState("blink", blink);
  make(ctrl);
  // The event falls at 0.25, 0.75, 1.25 and 1.75 s, which makes four calls; the fifth would come
  // at 2.25 s.
  h.seconds(2.1);
  EXPECT_EQ(obj->get<Listener>()->done, 4);
}

TEST_F(AnimatorTest, PlayNamedStateAtOnceAndStateQuery) {
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addState("idle", clipAt("idle", 0, 1, true));
  ctrl->addState("moo", clipAt("moo", 3, 1, false, 4));
  pf::Animator* a = make(ctrl);
  h.step();
  EXPECT_TRUE(a->currentState(0).isName("idle"));
  EXPECT_FALSE(a->currentState(0).isName("moo"));
  // A query for a layer that does not exist must give a state that matches no name, not fail.
  EXPECT_FALSE(a->currentState(3).isName("idle"));  // no such layer

  a->play("moo");
  EXPECT_TRUE(a->isInState("moo"));  // at once, before any frame
  // The first frame after play shows the start of the clip, so y is still 0; half a second later
  // it is half of the lift of 4.
  h.step();
  EXPECT_EQ(x(), 3);
  EXPECT_EQ(y(), 0);
  h.seconds(0.5);
  EXPECT_NEAR(y(), 2, 1e-4f);
  a->play("moo");  // already playing: goes on
  h.step();
  // One more frame adds 4/64 to the height, which shows that the clip was not restarted.
  EXPECT_NEAR(y(), 2 + 4.f / 64, 1e-4f);
  a->play("moo", 0, true);  // asked to restart
  h.step();
  EXPECT_EQ(y(), 0);
  EXPECT_NEAR(a->currentState().normalizedTime, 0, 1e-6f);

  // Counted beforehand, so that only the warning from the unknown name is measured. That call must
  // also leave the current state alone.
  size_t warnings = h.log().count(pf::LogLevel::Warning);
  a->play("nope");
  EXPECT_TRUE(a->isInState("moo"));
  EXPECT_EQ(h.log().count(pf::LogLevel::Warning), warnings + 1);
}

TEST_F(AnimatorTest, RebindGoesBackToTheInitialStateAtTimeZero) {
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addParameter("exit", pf::ParamType::Trigger);
  // The default of 3 differs from the 9 set later, so the check after rebind can tell a reset from
  // a value left as it was.
  ctrl->addParameter("level", pf::ParamType::Int, 3);
  ctrl->addState("enter", clipAt("enter", 0, 1, false, 10));
  ctrl->addState("exit", clipAt("exit", -5, 1, false));
  ctrl->addTransition("enter", "exit").when("exit");
  pf::Animator* a = make(ctrl);
  h.seconds(0.5);
  a->setInteger("level", 9);
  a->setTrigger("exit");
  // Also proves that the "exit" state was reached, or the checks after rebind could pass without
  // any change of state.
  h.seconds(0.5);
  EXPECT_TRUE(a->isInState("exit"));
  EXPECT_EQ(x(), -5);
  a->rebind();
  EXPECT_TRUE(a->isInState("enter"));
  EXPECT_EQ(x(), 0);  // shown at once
  EXPECT_EQ(y(), 0);
  EXPECT_EQ(a->getInteger("level"), 3);
  h.step();
  EXPECT_EQ(y(), 0);  // plays from its start
  // Half of the lift of 10: the time played before rebind is not counted.
  h.seconds(0.5);
  EXPECT_NEAR(y(), 5, 1e-4f);
}

TEST_F(AnimatorTest, DisabledAnimatorFreezesAndResumes) {
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addState("rise", clipAt("rise", 0, 1, false, 8));
  pf::Animator* a = make(ctrl);
  h.step();
  h.seconds(0.25);
  EXPECT_NEAR(y(), 2, 1e-4f);
  a->setEnabled(false);
  // Had the clip kept running, these 0.5 s would have raised y from 2 to 6. After enabling,
  // another 0.25 s brings it to 4, half of the lift of 8.
  h.seconds(0.5);
  EXPECT_NEAR(y(), 2, 1e-4f);
  a->setEnabled(true);
  h.seconds(0.25);
  EXPECT_NEAR(y(), 4, 1e-4f);  // went on from where it stopped
}

TEST_F(AnimatorTest, ReactivatedObjectStartsFreshAndPlaysItsSequenceAgain) {
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addParameter("go", pf::ParamType::Bool);
  auto pop = clipAt("pop", 0, 1, false, 8);
  // The event sits at the very end, so it counts complete plays of the clip.
  pop->event(1, pf::animationEvent(&Listener::OnDone));
  ctrl->addState("pop", pop);
  ctrl->addState("other", clipAt("other", 9, 1, true));
  ctrl->addTransition("pop", "other").when("go");
  pf::Animator* a = make(ctrl);
  auto* l = obj->get<Listener>();
  h.step();
  h.seconds(1);
  EXPECT_EQ(l->done, 1);
  // Leaves the initial state and changes a parameter, so that reactivation has both to undo.
  a->setBool("go", true);
  h.step();
  EXPECT_TRUE(a->isInState("other"));

  obj->setActive(false);
  h.seconds(0.5);
  obj->setActive(true);
  // The state is already reset when setActive returns, before any frame has run.
  EXPECT_TRUE(a->isInState("pop"));
  EXPECT_FALSE(a->getBool("go"));  // parameters back to their defaults
  h.step();
  EXPECT_EQ(x(), 0);
  EXPECT_EQ(y(), 0);
  h.seconds(1);
  EXPECT_EQ(l->done, 2);  // the end event calls the method again
}

TEST_F(AnimatorTest, BlendedAndSnappedTransitions) {
  // The same steps run with a snap and with a fade. Both clips hold x still, so during the fade x
  // depends on the blend weight alone.
  for (float fade : {0.f, 0.5f}) {
    SCOPED_TRACE(fade);
    auto ctrl = std::make_shared<pf::AnimatorController>();
    ctrl->addParameter("go", pf::ParamType::Trigger);
    ctrl->addState("a", clipAt("a", 0, 1, true));
    ctrl->addState("b", clipAt("b", 10, 1, true));
    ctrl->addTransition("a", "b").when("go").blend(fade);
    pf::Animator* a = make(ctrl);
    h.step(2);
    a->setTrigger("go");
    h.step();
    h.seconds(0.25);
    if (fade == 0) {
      EXPECT_EQ(x(), 10);
      EXPECT_TRUE(a->isInState("b"));
    } else {
      // 0.25 s into a 0.5 s fade the weight is one half, and halfway between 0 and 10 is 5.
      EXPECT_NEAR(x(), 5, 1e-3f);
      EXPECT_TRUE(a->inTransition());
      EXPECT_TRUE(a->isInState("a"));  // the source until the fade is over
      h.seconds(0.25);
      EXPECT_EQ(x(), 10);
      EXPECT_TRUE(a->isInState("b"));
      EXPECT_FALSE(a->inTransition());
    }
  }
}

TEST_F(AnimatorTest, KeysColourAlphaSpriteActiveRotationAndChildrenByPath) {
  auto s1 = fakeSprite(1), s2 = fakeSprite(2);
  auto clip = std::make_shared<pf::AnimationClip>("all");
  // Paths start at the animated object: an empty one is the object itself, and "Body/Eye" is a
  // child of a child. Numbers are interpolated between keys, while sprites and active flags switch
  // when their key is reached.
  clip->keyColor("", 0, pf::Color::white())
      .keyColor("", 1, pf::Color{0, 0, 1, 1})
      .keyAlpha("Body/Eye", 0, 1)
      .keyAlpha("Body/Eye", 1, 0)
      .keySprite("", 0, s1)
      .keySprite("", 0.5f, s2)
      .keyActive("Hat", 0, true)
      .keyActive("Hat", 0.75f, false)
      .key("Body", AnimProperty::Rotation, 0, {0, 0, 0})
      .key("Body", AnimProperty::Rotation, 1, {0, 0, 90})
      .key("Body", AnimProperty::Position, 0, {10, 0, 0})
      .key("Body", AnimProperty::Position, 1, {10, 4, 0});
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addState("all", clip);
  obj = h.world().create("root");
  // Moves the parent off the origin so that world and local positions of the body differ: world x
  // = 10 is local x = 7.
  obj->transform().setPosition({3, 0, 0});
  auto* pic = obj->add<Picture>();
  pf::Object* body = h.world().create("Body", &obj->transform());
  pf::Object* eye = h.world().create("Eye", &body->transform());
  auto* eyePic = eye->add<Picture>();
  pf::Object* hat = h.world().create("Hat", &obj->transform());
  // Starts inactive, so the key at time 0 has to switch it on, even though the object is inactive.
  hat->setActive(false);
  obj->add<pf::Animator>(ctrl);
  h.step();
  EXPECT_TRUE(hat->activeSelf());
  EXPECT_EQ(pic->sprite, s1);
  h.seconds(0.5);
  // Halfway from white to blue, red has fallen from 1 to 0.5 while blue stays at 1 in both keys.
  EXPECT_NEAR(pic->c.r, 0.5f, 1e-4f);
  EXPECT_NEAR(pic->c.b, 1, 1e-4f);
  EXPECT_NEAR(eyePic->c.a, 0.5f, 1e-4f);
  EXPECT_EQ(pic->sprite, s2);
  EXPECT_NEAR(body->transform().localEulerAngles().z, 45, 1e-3f);
  EXPECT_NEAR(body->transform().position().y, 2, 1e-4f);
  EXPECT_NEAR(body->transform().position().x, 10, 1e-4f);  // world position, not local
  EXPECT_TRUE(hat->activeSelf());
  // Reaches 0.75 s, where the hat's second key switches it off.
  h.seconds(0.25);
  EXPECT_FALSE(hat->activeSelf());
}

TEST_F(AnimatorTest, EachLayerHasItsOwnCurrentState) {
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addParameter("blink", pf::ParamType::Trigger);
  ctrl->addState("walk", clipAt("walk", 2, 1, true), 0);
  auto open = std::make_shared<pf::AnimationClip>("open", true);
  open->key("", AnimProperty::Scale, 0, {1, 1, 1});
  auto shut = std::make_shared<pf::AnimationClip>("shut");
  // Two equal keys hold the eyes shut and give the clip its length of 0.25 s, after which the exit
  // time of 1 opens them again.
  shut->key("", AnimProperty::Scale, 0, {1, 0.1f, 1}).key("", AnimProperty::Scale, 0.25f, {1, 0.1f, 1});
  ctrl->addState("eyesOpen", open, 1);
  ctrl->addState("eyesShut", shut, 1);
  ctrl->addTransition("eyesOpen", "eyesShut", 1).when("blink");
  ctrl->addTransition("eyesShut", "eyesOpen", 1).exitAt(1);
  pf::Animator* a = make(ctrl);
  h.step();
  a->setTrigger("blink");
  h.step();
  EXPECT_TRUE(a->isInState("walk", 0));
  EXPECT_TRUE(a->isInState("eyesShut", 1));
  EXPECT_FALSE(a->isInState("eyesShut", 0));
  // Layer 0 writes position and layer 1 writes scale, so neither hides the other's result.
  EXPECT_EQ(x(), 2);  // both layers write
  EXPECT_NEAR(obj->transform().localScale().y, 0.1f, 1e-6f);
  h.seconds(0.25);
  EXPECT_TRUE(a->isInState("eyesOpen", 1));
  EXPECT_EQ(obj->transform().localScale().y, 1);
}

TEST_F(AnimatorTest, CopiesShareTheControllerAndStartFresh) {
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addParameter("go", pf::ParamType::Bool);
  ctrl->addState("a", clipAt("a", 0, 1, true));
  ctrl->addState("b", clipAt("b", 4, 1, true));
  ctrl->addTransition("a", "b").when("go");
  pf::Object* tpl = h.world().createTemplate("tpl");
  tpl->add<pf::Animator>(ctrl);
  pf::Object* one = h.world().instantiate(*tpl);
  pf::Object* two = h.world().instantiate(*tpl);
  // Set on one copy only. The controller is shared, so the other copy would also move to "b" if
  // parameter values were kept there.
  one->get<pf::Animator>()->setBool("go", true);
  h.step(2);
  EXPECT_TRUE(one->get<pf::Animator>()->isInState("b"));
  EXPECT_TRUE(two->get<pf::Animator>()->isInState("a"));
  EXPECT_EQ(one->transform().localPosition().x, 4);
  EXPECT_EQ(two->transform().localPosition().x, 0);
}

// Write back defaults: entering a state puts every property that only other states animate back
// to its value when the animator bound, however the default state is reached again.
TEST_F(AnimatorTest, EnteringAStateWritesBackWhatOnlyOtherStatesAnimate) {
  enum class Back { Transition, Rebind, Reactivate };
  // Three ways back to the default state, each on newly built objects, must give the same result.
  for (Back back : {Back::Transition, Back::Rebind, Back::Reactivate}) {
    SCOPED_TRACE(static_cast<int>(back));
    auto s1 = fakeSprite(1), s2 = fakeSprite(2);
    auto enter = std::make_shared<pf::AnimationClip>("enter");
    enter->key("Panel", AnimProperty::Scale, 0, {0.5f, 0.5f, 1})
        .key("Panel", AnimProperty::Scale, 0.5f, {1, 1, 1})
        .keyAlpha("Panel", 0, 0)
        .keyAlpha("Panel", 0.5f, 1);
    auto exit = std::make_shared<pf::AnimationClip>("exit");
    // Position, rotation, sprite and the badge's active flag are animated by "exit" alone, so
    // these must be written back. Alpha is animated by both states and scale by "enter" alone, so
    // these follow the "enter" clip on return.
    exit->key("Panel", AnimProperty::LocalPosition, 0, {2, 3, 0})
        .key("Panel", AnimProperty::LocalPosition, 0.5f, {2, 800, 0})
        .key("Panel", AnimProperty::Rotation, 0.5f, {0, 0, 90})
        .keySprite("Panel", 0, s2)
        .keyActive("Badge", 0, false)
        .keyAlpha("Panel", 0.5f, 0);
    auto ctrl = std::make_shared<pf::AnimatorController>();
    ctrl->addParameter("exit", pf::ParamType::Trigger);
    ctrl->addParameter("again", pf::ParamType::Trigger);
    ctrl->addState("enter", enter);
    ctrl->addState("exit", exit);
    ctrl->addTransition("enter", "exit").when("exit");
    ctrl->addTransition("exit", "enter").when("again");

    obj = h.world().create("Loading");
    pf::Object* panel = h.world().create("Panel", &obj->transform());
    panel->transform().setLocalPosition({2, 3, 0});
    // A rest rotation of 10 degrees, not 0, tells a restored value from a plain reset to identity.
    panel->transform().setLocalRotation(pf::Quat::euler(0, 0, 10));
    auto* pic = panel->add<Picture>();
    pic->sprite = s1;
    pf::Object* badge = h.world().create("Badge", &obj->transform());
    pf::Animator* a = obj->add<pf::Animator>(ctrl);
    h.seconds(0.6);
    // Moves the panel after binding. The value 50 must survive while "enter" keeps playing, yet
    // the return must give 3, the value at binding, not 50.
    panel->transform().setLocalPosition({2, 50, 0});
    h.step(3);
    EXPECT_EQ(panel->transform().localPosition().y, 50) << "between entries it is left alone";

    a->setTrigger("exit");
    h.seconds(0.6);
    // Fatal checks: without the changes made by "exit" there would be nothing to restore, and the
    // later expectations would prove nothing.
    ASSERT_TRUE(a->isInState("exit"));
    ASSERT_EQ(panel->transform().localPosition().y, 800);
    ASSERT_EQ(pic->sprite, s2);
    ASSERT_FALSE(badge->activeSelf());

    switch (back) {
      case Back::Transition:
        a->setTrigger("again");
        // Few frames, so that the clip is still near its start when the scale and alpha are
        // checked.
        h.step(2);
        break;
      case Back::Rebind:
        a->rebind();  // shown at once
        break;
      case Back::Reactivate:
        obj->setActive(false);
        h.step();
        obj->setActive(true);
        h.step();
        break;
    }
    EXPECT_TRUE(a->isInState("enter"));
    EXPECT_EQ(panel->transform().localPosition().x, 2);
    EXPECT_EQ(panel->transform().localPosition().y, 3) << "where it was when the animator bound";
    EXPECT_NEAR(panel->transform().localEulerAngles().z, 10, 1e-3f);
    EXPECT_EQ(pic->sprite, s1);
    EXPECT_TRUE(badge->activeSelf());
    // At most two frames in, 2/64 s of a 0.5 s ramp from 0.5 to 1 gives about 0.53, and alpha
    // about 0.06.
    EXPECT_LT(panel->transform().localScale().x, 0.6f) << "what the state animates follows its clip";
    EXPECT_LT(pic->c.a, 0.2f);
    // Removes this round's objects before the next round creates others with the same names.
    h.world().destroy(obj);
    h.step();
  }
}

// A new controller binds again: its defaults are the values when it was set.
TEST_F(AnimatorTest, ANewControllerBindsItsOwnDefaults) {
  auto away = std::make_shared<pf::AnimatorController>();
  away->addParameter("go", pf::ParamType::Trigger);
  // A clip with no keys writes nothing itself, so y can return to -2 only from the defaults taken
  // at binding.
  away->addState("still", std::make_shared<pf::AnimationClip>("still"));
  away->addState("up", clipAt("up", 0, 0.25f, false, 6));
  away->addTransition("still", "up").when("go");
  away->addTransition("up", "still").exitAt(1);
  pf::Animator* a = make(std::make_shared<pf::AnimatorController>());
  h.step();
  // Moved after the first controller was bound and before the second is set, so y = -2 tells the
  // new defaults from the old value of 0.
  obj->transform().setLocalPosition({0, -2, 0});
  a->setController(away);
  h.step();
  a->setTrigger("go");
  h.seconds(0.3);  // up to 6, then back to the still state
  h.step(2);
  EXPECT_TRUE(a->isInState("still"));
  EXPECT_EQ(y(), -2);
}

}  // namespace
