/*
 * Checks the tweens that move and size a pf::RectTransform, and what becomes of them when the
 * rectangle goes away. The fixture boots a harness with a fixed frame time and builds a panel with
 * one button; the tests make tweens on the button, step frames and read the rectangle back. A new
 * tween starts in the first frame after it is made, so a test steps once before it counts time.
 * The later tests destroy or rebind the target, or end tweens through the object.
 */
#include "platform/anim/rect_tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/testing/harness.h"

namespace {

using pf::Vec2;

pf::EngineConfig config() {
  pf::EngineConfig c;
  c.fixedFrameDelta = 1.0 / 64;  // exact in binary, so times add up exactly
  return c;
}

// A parent rectangle with one child rectangle placed at (10, 20), 100 x 40.
class RectTweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.boot("T", [](pf::World&) {});
    h.step();
    pf::Object* parent = h.world().create("panel");
    pf::ui::rect(*parent).setRootRect({800, 600});
    obj = h.world().create("button");
    obj->transform().setParent(&parent->transform(), false);
    rect = &pf::ui::rect(*obj);
    rect->setSizeDelta({100, 40});
    rect->setAnchoredPosition({10, 20});
  }

  // The frame time is part of the harness from its construction, so 0.5 s is exactly 32 frames and
  // a 1 s tween ends on a frame.
  pf::test::Harness h{1, config()};
  pf::Object* obj = nullptr;
  // Belongs to obj; the tests do not use it after they have destroyed obj.
  pf::RectTransform* rect = nullptr;
};

TEST_F(RectTweenTest, EachKindAtHalfTimeAndAtItsEnd) {
  struct Case {
    std::string name;
    std::function<pf::Tween(pf::RectTransform&)> make;  // 1 s
    std::function<Vec2(pf::RectTransform&)> read;
    Vec2 half, end;
  };
  auto pos = [](pf::RectTransform& r) { return r.anchoredPosition(); };
  auto size = [](pf::RectTransform& r) { return r.sizeDelta(); };
  // Half values are the midpoints from (10, 20) or 100 x 40: anchorPos to (-90, 120) gives (-40,
  // 70). The one-axis kinds must leave the other axis alone.
  const std::vector<Case> cases = {
      {"anchorPos", [](pf::RectTransform& r) { return pf::tween::anchorPos(r, {-90, 120}, 1); }, pos, {-40, 70},
       {-90, 120}},
      {"anchorPosX", [](pf::RectTransform& r) { return pf::tween::anchorPosX(r, 30, 1); }, pos, {20, 20}, {30, 20}},
      {"anchorPosY", [](pf::RectTransform& r) { return pf::tween::anchorPosY(r, -180, 1); }, pos, {10, -80},
       {10, -180}},
      {"sizeDelta", [](pf::RectTransform& r) { return pf::tween::sizeDelta(r, {200, 0}, 1); }, size, {150, 20},
       {200, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one rectangle, so it goes back to the start values that the half values are
    // computed from.
    rect->setSizeDelta({100, 40});
    rect->setAnchoredPosition({10, 20});
    int completions = 0;
    c.make(*rect).setEase(pf::Ease::Linear).onComplete([&] { ++completions; });
    h.step();  // starts
    h.seconds(0.5);
    EXPECT_NEAR(c.read(*rect).x, c.half.x, 1e-3f);
    EXPECT_NEAR(c.read(*rect).y, c.half.y, 1e-3f);
    h.seconds(0.5);
    EXPECT_EQ(c.read(*rect), c.end);  // lands exactly
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(pf::tween::isTweening(*obj));
  }
}

TEST_F(RectTweenTest, EndsWithItsTargetWhenTheTargetIsDestroyedMidTween) {
  int updates = 0, completions = 0, kills = 0;
  pf::Tween t = pf::tween::anchorPos(*rect, {400, 0}, 1)
                    .onUpdate([&] { ++updates; })
                    .onComplete([&] { ++completions; })
                    .onKill([&] { ++kills; });
  // A second, unrelated tween in the same sequence goes on alone.
  pf::Object* other = h.world().create("other");
  pf::RectTransform& otherRect = pf::ui::rect(*other);
  pf::Sequence s = pf::tween::sequence().append(pf::tween::anchorPos(otherRect, {0, 0}, 0.25f));
  // Joined to the 0.25 s tween, so both begin together, and this 1 s tween on the doomed rectangle
  // keeps the sequence running when obj is destroyed.
  s.join(pf::tween::sizeDelta(*rect, {0, 0}, 1));
  h.step();
  h.seconds(0.25);
  ASSERT_GT(updates, 0);
  // The single tween and the sequence. Tweens inside a sequence are not counted on their own.
  EXPECT_EQ(pf::tween::system().count(), 2u);

  h.world().destroy(obj);
  h.step();  // destroyed at the end of that frame
  // Taken after the frame of the destruction, because the tween may still update in that frame.
  const int updatesAtDeath = updates;
  h.seconds(2);
  EXPECT_EQ(updates, updatesAtDeath);  // never touched again
  EXPECT_EQ(completions, 0);           // dropped silently
  // Losing the target is not a kill: onKill stays quiet as well.
  EXPECT_EQ(kills, 0);
  EXPECT_FALSE(t.isActive());
  EXPECT_FALSE(s.isActive());  // the sequence played out without the dead tween
  EXPECT_EQ(pf::tween::system().count(), 0u);
  // Asking the dead tween to do anything is harmless.
  t.complete();
  t.restart();
  h.step();
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(pf::tween::system().count(), 0u);
}

TEST_F(RectTweenTest, RebindingTheTargetStillNeverReachesADeadRectangle) {
  pf::Object* holder = h.world().create("holder");
  int updates = 0;
  // With the holder as target, destroying obj no longer drops the tween. The write to the
  // rectangle has to notice by itself that the rectangle is gone.
  pf::tween::anchorPosY(*rect, 300, 1).setTarget(&holder->transform()).onUpdate([&] { ++updates; });
  h.step();
  h.world().destroy(obj);
  h.step();
  h.seconds(2);  // the tween lives on (its target is the holder) but writes nothing
  EXPECT_GT(updates, 0);
  EXPECT_EQ(h.errorCount(), 0u);
}

TEST_F(RectTweenTest, StoppedByItsObjectLikeAnyTween) {
  pf::tween::anchorPos(*rect, {400, 0}, 1);
  pf::tween::sizeDelta(*rect, {0, 0}, 1);
  h.step();
  EXPECT_TRUE(pf::tween::isTweening(*obj));
  // Both tweens are killed by the object although they were made on its rectangle. Passing true
  // writes the end values at once, so no frame is needed before the checks.
  EXPECT_EQ(pf::tween::kill(*obj, true), 2);  // completed on the way out
  EXPECT_EQ(rect->anchoredPosition(), (Vec2{400, 0}));
  EXPECT_EQ(rect->sizeDelta(), (Vec2{0, 0}));
  EXPECT_FALSE(pf::tween::isTweening(*obj));
}

}  // namespace
