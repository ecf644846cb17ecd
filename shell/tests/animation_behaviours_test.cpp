/*
 * Checks the timing and end state of the small animation components in a world with a camera and,
 * where needed, a canvas. The tests step the harness clock, so they can compare scales, positions,
 * sprites and sounds at exact moments, mostly just before and just after a change is due. Several
 * objects are kept inactive while their fields are set, because activation starts the component
 * with the values it has then.
 */
#include <gtest/gtest.h>

#include "platform/audio/clip.h"
#include "platform/host/host.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/testing/harness.h"
#include "shell/AnimationBehaviours.h"
#include "shell/SceneKit.h"

using namespace pf;

namespace {

struct Animations : ::testing::Test {
  test::Harness h;
  void SetUp() override {
    host::connect(h.engine());
    h.boot("Animations", [](World& w) { kit::mainCamera(w, {1, 1, 1, 1}); });
    h.step();
  }
  Canvas* canvas() { return kit::canvas(h.world(), "Canvas", 0); }
};

TEST_F(Animations, AnimateButtonsPulsesAnotherButtonEveryTwoSeconds) {
  Canvas* c = canvas();
  Object* row = kit::node(c->object(), "Row", {0, 0}, {600, 100});
  for (int i = 0; i < 3; ++i) kit::button(*row, "B" + std::to_string(i), "", {i * 150.f, 0}, {100, 100}, nullptr);
  // An inactive button must not be collected, which is why the list is expected to hold three and
  // not four.
  kit::button(*row, "Hidden", "", {0, 200}, {100, 100}, nullptr)->object().setActive(false);
  auto* a = row->add<AnimateButtons>();
  h.step();
  ASSERT_EQ(a->allButtons.size(), 3u);
  // Gives the index of the one enlarged button, -1 when none is, and -2 when several are at once.
  // The margin of 0.001 ignores rounding around a scale of 1.
  auto pulsing = [&] {
    int n = 0, which = -1;
    for (size_t i = 0; i < a->allButtons.size(); ++i)
      if (a->allButtons[i]->transform().localScale().x > 1.001f) ++n, which = static_cast<int>(i);
    return n == 1 ? which : (n == 0 ? -1 : -2);
  };
  double begin = h.clock().time();
  // 400 frames are about 6.7 s, well over the expected 3 s, so a late pulse fails the time check
  // and not the wait.
  h.stepUntil([&] { return pulsing() != -1; }, 400);
  EXPECT_NEAR(h.clock().time() - begin, 3, 2.0 / 60) << "the first pulse comes 3 s after the first frame";
  // Moves 0.2 s into the pulse. Steps of 2 s then land at the same point of each later pulse,
  // while a button is still enlarged.
  h.seconds(0.2);
  int first = pulsing();
  EXPECT_GE(first, 0);
  int last = first;
  for (int k = 0; k < 20; ++k) {
    h.seconds(2);
    int now = pulsing();
    ASSERT_GE(now, 0);
    EXPECT_NE(now, last);
    last = now;
  }
  // About 0.46 s in all, back to 1.
  h.seconds(0.5);
  EXPECT_EQ(pulsing(), -1);
}

TEST_F(Animations, AnimateButtonsWithFewerThanTwoButtonsDoesNothing) {
  Canvas* c = canvas();
  Object* row = kit::node(c->object(), "Row", {0, 0}, {600, 100});
  Button* only = kit::button(*row, "Only", "", {0, 0}, {100, 100}, nullptr);
  row->add<AnimateButtons>();
  Object* empty = kit::node(c->object(), "Empty", {0, 0}, {600, 100});
  empty->add<AnimateButtons>();
  // Long enough for the pulses that a fuller row would show at about 3, 5 and 7 s.
  h.seconds(8);
  EXPECT_EQ(only->transform().localScale(), Vec3::one());
  EXPECT_EQ(h.errorCount(), 0u);
}

TEST_F(Animations, CustomAnimatorFliesInFromItsSideAndGrowsFromItsScale) {
  Canvas* c = canvas();
  Object* panel = kit::node(c->object(), "Panel", {10, 20}, {300, 200});
  Object* badge = kit::node(c->object(), "Badge", {0, 0}, {100, 100});
  // Kept inactive so that both tweens are in the list before the animator starts.
  panel->setActive(false);
  auto* anim = panel->add<CustomAnimator>();
  TweenComponent fly;
  fly.animationType = CustomAnimator::AnimationType::Position;
  fly.showingLocaion = CustomAnimator::AnimationLocation::Bottom;
  fly.rectTransform = panel->get<RectTransform>();
  fly.animationTime = 0.5f;
  TweenComponent grow;
  grow.animationType = CustomAnimator::AnimationType::Scale;
  grow.rectTransform = badge->get<RectTransform>();
  grow.animationTime = 0.5f;
  grow.delayTime = 0.2f;
  grow.fromScale = {0.2f, 0.4f};
  anim->allComponent = {fly, grow};
  panel->setActive(true);
  // Read without a step in between, so the start position must be applied on activation itself.
  // The y value lies 800 below the resting place: 20 - 800 = -780, while x stays at 10.
  EXPECT_EQ(panel->get<RectTransform>()->anchoredPosition(), (Vec2{10, -780}));
  EXPECT_EQ(badge->transform().localScale(), (Vec3{0.2f, 0.4f, 0}));
  // Still within the 0.2 s delay of the badge.
  h.seconds(0.1);
  EXPECT_EQ(badge->transform().localScale().z, 0);
  // 1.1 s have now passed, beyond the later of the two ends at 0.2 + 0.5 = 0.7 s. The scale is
  // two-dimensional, so z stays 0 to the end.
  h.seconds(1);
  EXPECT_EQ(panel->get<RectTransform>()->anchoredPosition(), (Vec2{10, 20}));
  EXPECT_EQ(badge->transform().localScale(), (Vec3{1, 1, 0}));
  EXPECT_EQ(CustomAnimator::GetPosition(CustomAnimator::AnimationLocation::TopLeft), (Vec2{-1000, 1000}));
  EXPECT_EQ(CustomAnimator::GetPosition(static_cast<CustomAnimator::AnimationLocation>(12)), (Vec2{0, 0}));
}

TEST_F(Animations, SpriteSwapShowsEachFrameThenWaitsBeforeTheFirstAgain) {
  std::vector<std::shared_ptr<Sprite>> frames;
  for (int i = 0; i < 3; ++i) frames.push_back(Sprite::create(Texture::create(10 + i, 10)));
  Object* o = h.world().create("Flipbook");
  o->setActive(false);
  auto* r = o->add<SpriteRenderer>();
  auto* a = o->add<SpriteAnimation>();
  a->isSpriteRenderer = true;
  a->spriteList = frames;
  a->changeInterval = 0.1f;
  a->inbetweenDelay = 0.5f;
  o->setActive(true);
  std::vector<std::pair<long long, int>> changes;
  std::shared_ptr<Sprite> shown;
  // Runs just past 1.0 s, so the return to the first frame is recorded as well.
  while (h.clock().time() < 1.05) {
    h.step();
    // shown begins as null, so the first sprite to appear counts as a change; a frame that keeps
    // its sprite adds nothing.
    if (r->sprite != shown) {
      shown = r->sprite;
      int index = static_cast<int>(std::find(frames.begin(), frames.end(), shown) - frames.begin());
      // Time multiplied by 60 and rounded gives the frame number, which avoids comparing fractions
      // of a second.
      changes.push_back({std::lround(h.clock().time() * 60), index});
    }
  }
  // At 0.1, 0.2 and 0.3 s, then the first again at 1.0 s (frames of 1/60 s).
  std::vector<std::pair<long long, int>> want{{6, 0}, {12, 1}, {18, 2}, {60, 0}};
  EXPECT_EQ(changes, want);
}

TEST_F(Animations, SpriteScaleBreathesBetweenItsValues) {
  Object* o = h.world().create("Heart");
  o->setActive(false);
  auto* a = o->add<SpriteAnimation>();
  a->animationType = SpriteAnimation::AnimationType::Scale;
  a->startScaleValue = 1;
  a->endScaleValue = 1.5f;
  a->changeInterval = 0.3f;
  a->inbetweenDelay = 0.2f;
  a->isPlaySound = true;
  o->setActive(true);
  EXPECT_TRUE(h.logged("play sound"));
  // Just past the 0.3 s of growth. The next check, at 0.45 s, falls in the pause that lasts until
  // 0.5 s.
  h.seconds(0.35);
  EXPECT_NEAR(o->transform().localScale().x, 1.5f, 1e-4);
  h.seconds(0.1);
  EXPECT_NEAR(o->transform().localScale().x, 1.5f, 1e-4) << "waiting before it shrinks";
  // Both start outside the range of 1 to 1.5, so the first sample replaces them. The 60 frames
  // cover a full shrink and the growth after it, so both extremes are met.
  float least = 2, most = 0;
  for (int i = 0; i < 60; ++i) {
    h.step();
    least = std::min(least, o->transform().localScale().x);
    most = std::max(most, o->transform().localScale().x);
  }
  EXPECT_NEAR(least, 1.f, 1e-4);
  EXPECT_NEAR(most, 1.5f, 1e-4);
}

TEST_F(Animations, PlaySoundOnAnimationRepeatsAfterTheClipAndThePause) {
  Object* o = h.world().create("Drum");
  // 22050 samples at 44100 per second make a clip of 0.5 s. With the pause of 1 s, the second
  // start is due at 1.5 s.
  auto* source = o->add<AudioSource>(AudioClip::fromFloats("beat", std::vector<float>(22050, 0.1f), 1, 44100));
  auto* p = o->add<PlaySoundOnAnimation>();
  h.step();
  // The component has picked up the source on its own object by the first frame; its entry is then
  // adjusted in place.
  ASSERT_EQ(p->allSounds.size(), 1u);
  p->allSounds[0].playCount = 2;
  p->allSounds[0].pauseTime = 1;
  double begin = h.clock().time();
  p->StartSound(0);
  std::vector<double> starts;
  bool was = false;
  while (h.clock().time() - begin < 3) {
    bool now = source->isPlaying();
    // Only a change from silent to playing counts as a start. The state is read before each step,
    // so a sound begun by StartSound itself is recorded at time 0.
    if (now && !was) starts.push_back(h.clock().time() - begin);
    was = now;
    h.step();
  }
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_NEAR(starts[0], 0, 1e-6);
  EXPECT_NEAR(starts[1], 1.5, 1.5 / 60);
  // The list holds one entry, so index 3 is out of range and must throw.
  EXPECT_THROW(p->StartSound(3), std::out_of_range);
}

TEST_F(Animations, ShowFPSWaitsForTimeAndSurvivesSceneLoads) {
  Canvas* c = canvas();
  Text* label = kit::text(c->object(), "Fps", "", {0, 0}, {200, 50}, 20);
  Object* o = h.world().create("Fps");
  // Inactive until the label is assigned, so the component does not start without one.
  o->setActive(false);
  auto* f = o->add<ShowFPS>();
  f->fpsText = label;
  o->setActive(true);
  h.step();
  // One frame is too short a time to average, so the label must still be empty.
  EXPECT_EQ(label->text, "");
  h.seconds(1);
  EXPECT_NEAR(f->avgFrameRate, 60, 1);
  EXPECT_EQ(label->text, std::to_string(f->avgFrameRate));
  h.addScene("Next", [](World& w) { kit::mainCamera(w, {0, 0, 0, 1}); });
  // Loading another scene removes the ordinary objects of this one; finding "Fps" afterwards shows
  // that it was kept.
  h.load("Next");
  h.step(2);
  EXPECT_TRUE(h.find("Fps"));
}

TEST_F(Animations, ScrollElementDropsInAndDestroyParticleGoes) {
  Canvas* c = canvas();
  Object* e = kit::node(c->object(), "Item", {5, 10}, {100, 100});
  e->setActive(false);
  e->add<ScrollElement>();
  e->setActive(true);
  h.step();
  // After one frame the item is still far above its resting y of 10; the 1.1 s below are enough
  // for the whole drop.
  EXPECT_GT(e->get<RectTransform>()->anchoredPosition().y, 500);
  h.seconds(1.1);
  EXPECT_EQ(e->get<RectTransform>()->anchoredPosition(), (Vec2{5, 10}));

  // The time is set straight after add(), before any frame runs. The checks at 0.4 s and 0.6 s
  // enclose the 0.5 s.
  h.world().create("Sparks")->add<DestroyParticle>()->destroyTime = 0.5f;
  h.seconds(0.4);
  EXPECT_TRUE(h.find("Sparks"));
  h.seconds(0.2);
  EXPECT_FALSE(h.find("Sparks"));
}

}  // namespace
