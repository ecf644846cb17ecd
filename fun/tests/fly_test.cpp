// Hit the fly in its real scene: the flies and their limit, the lash of the tail, hits and the bar, the
// moo, and the full bar that clears the flies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fun/HitTheFlyGame.h"
#include "fun_harness.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "shell/Constant.h"
#include "shell/Utilities.h"

using namespace funtest;
namespace script = fun::script;

namespace {

// Being in the unnamed namespace, this hides funtest::game() from the harness. Code moved outside
// the namespace would find both names, and the call would be ambiguous.
HitTheFlyController& game() { return *HitTheFlyController::instance; }
std::string cowState() { return game().cowAnimation->currentState().name; }
float bar() { return game().fillBar->fillAmount(); }
// Flies already marked for destruction are skipped, but felled ones still waiting to go are
// included. The pointers are raw, so anything kept across frames belongs in a pf::Ref.
std::vector<HitTheFlyBee*> flies(pf::test::Harness& h) {
  std::vector<HitTheFlyBee*> out;
  for (HitTheFlyBee* f : h.world().findObjectsOfType<HitTheFlyBee>())
    if (!f->object().isDestroying()) out.push_back(f);
  return out;
}
// A felled fly stays in the world for a while with its renderers off, so counting objects alone
// would give too many.
size_t liveFlies(pf::test::Harness& h) {
  size_t n = 0;
  for (HitTheFlyBee* f : flies(h)) n += f->felled() ? 0 : 1;
  return n;
}
bool colliderOn(const pf::Object& o) { return o.get<pf::Collider2D>()->enabled(); }

// The scene with its spawner stopped.
std::unique_ptr<pf::test::Harness> quiet(uint64_t seed = 1) {
  // Only the controller's routines stop. A fly that came out while the scene was starting stays,
  // so tests compare with the count they find instead of assuming zero.
  auto h = start(Constant::HITTHEFLY, seed);
  game().stopAllRoutines();
  return h;
}

// A fly of the first template held still at `at`, touchable.
HitTheFlyBee& heldFly(pf::test::Harness& h, pf::Vec3 at) {
  // The fly gets one frame to start its wander, because the routine and tween stopped below exist
  // only after that. Both have to go: the tween would carry the fly off, and the routine would go
  // on steering it.
  pf::Object* o = h.world().instantiate(*game().bee[0]);
  h.step();
  auto* f = o->get<HitTheFlyBee>();
  f->stopRoutine(f->coroutine);
  pf::tween::kill(o->transform());
  o->transform().setPosition(at);
  o->get<pf::Collider2D>()->setEnabled(true);
  // This fly did not come through the spawner, so it is counted by hand. Without this, felling it
  // would take the count one too low.
  game().totalbeeCount += 1;
  // Hands the new position to physics at once, so that a press before the next physics step finds
  // the fly here and not where it was created.
  pf::Physics2D::syncTransforms();
  return *f;
}

// Waits until the lash may start again.
void waitUnlocked(pf::test::Harness& h) { ASSERT_TRUE(h.stepUntil([] { return !game().lockClick; }, 60 * 5)); }

// ---- Flies ----

TEST(FlyFlies, AtMostFiveLiveFliesComeThreeToFiveSecondsApartUntouchableForTwoSeconds) {
  auto h = start(Constant::HITTHEFLY, 4);
  // Flies already out when the road let go of input are counted but not timed.
  std::vector<pf::Ref<HitTheFlyBee>> seen;
  std::vector<double> bornAt;
  for (HitTheFlyBee* f : flies(*h)) {
    seen.push_back(f);
    // -1 marks an unknown birth time. These entries come first in the list, so a fly with a known
    // time is followed only by others with known times.
    bornAt.push_back(-1);
  }
  size_t most = 0;
  while (now(*h) < 60) {
    h->step();
    for (HitTheFlyBee* f : flies(*h)) {
      if (std::any_of(seen.begin(), seen.end(), [f](auto& r) { return r.get() == f; })) continue;
      seen.push_back(f);
      bornAt.push_back(now(*h));
    }
    most = std::max(most, liveFlies(*h));
    EXPECT_EQ(game().totalbeeCount, static_cast<int>(liveFlies(*h)));
    // Each fly's collider comes on 2 s after it appears.
    for (size_t i = 0; i < seen.size(); ++i) {
      // The reference is empty once its fly is destroyed, and a fly with an unknown birth has no
      // age to check. Between 1.95 and 2.05 s nothing is asserted, which leaves three frames of
      // tolerance either side of the switch.
      if (!seen[i] || bornAt[i] < 0) continue;
      double age = now(*h) - bornAt[i];
      if (age < 1.95) {
        EXPECT_FALSE(colliderOn(seen[i]->object())) << "fly " << i << " at " << age;
      } else if (age > 2.05) {
        EXPECT_TRUE(colliderOn(seen[i]->object())) << "fly " << i << " at " << age;
      }
    }
  }
  EXPECT_EQ(most, 5u);
  // Nothing is tapped here, so no place comes free. Five flies at most 5 s apart are all out well
  // before the 60 s end.
  EXPECT_EQ(seen.size(), 5u) << "none after the fifth while all five fly";
  for (size_t i = 1; i < bornAt.size(); ++i) {
    if (bornAt[i - 1] < 0) continue;
    EXPECT_GE(bornAt[i] - bornAt[i - 1], 2.95);
    EXPECT_LE(bornAt[i] - bornAt[i - 1], 5.05);
  }
  // Each fly above the last in drawing order, by 500; its body tinted with one of the five colours.
  for (size_t i = 0; i < seen.size(); ++i) {
    auto renderers = PellowinNameSpace::PellowinExtension::ReturnSpriteRenderOfAllChildren(seen[i]->transform());
    // Relies on the flies being listed in order of birth: the first is at 500, the second at 1000
    // and the fifth at 2500.
    EXPECT_EQ(renderers.front()->sortingOrder(), static_cast<int>(500 * (i + 1))) << i;
    const auto& colours = seen[i]->flyColor;
    pf::Color c = seen[i]->transform().child(0)->child(0)->object().get<pf::SpriteRenderer>()->color;
    EXPECT_TRUE(std::any_of(colours.begin(), colours.end(), [&](const pf::Color& k) { return k == c; }));
  }
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

// ---- The lash ----

TEST(FlyLash, TheTargetNeverGoesBelowMinusOneAndTheTailStretchesOnlyPastItsReach) {
  auto h = quiet();
  pf::test::PointerDriver finger(h->engine());
  auto& g = game();
  const pf::Vec3 root = g.tail->transform().position();
  struct Case {
    pf::Vec3 press;
    float targetY;
  };
  // The first two presses lie below the limit, so y -3 becomes -1 while x stays 2. The others keep
  // their own height, as 0.5 does.
  const Case cases[] = {{{2, -3, 0}, -1}, {{6, -1, 0}, -1}, {{-6, 2, 0}, 2}, {{1, 0.5f, 0}, 0.5f}, {{7, 3, 0}, 3}};
  for (const Case& c : cases) {
    finger.clickWorld(c.press);
    h->step();
    pf::Vec3 t = g.target->transform().position();
    EXPECT_NEAR(t.x, c.press.x, 1e-3);
    EXPECT_NEAR(t.y, c.targetY, 1e-3) << "press at y " << c.press.y;
    // The expected scale is the distance from the tail's root to the target times kStretch, but
    // never less than kRestScale, so a near target leaves the tail at its resting length.
    float d = (t - root).xy().length() * HitTheFlyController::kStretch;
    EXPECT_NEAR(g.tail->transform().localScale().x, std::max(HitTheFlyController::kRestScale, d), 1e-3);
    for (auto* r : PellowinNameSpace::PellowinExtension::ReturnSpriteRenderOfAllChildren(g.tail->transform()))
      EXPECT_EQ(r->sortingLayerName(), "fruit");
    EXPECT_FALSE(g.cd->solveFromDefaultPose);
    EXPECT_TRUE(colliderOn(*g.colider));
    // The tip reaches the target.
    EXPECT_LT((g.colider->transform().position() - t).xy().length(), 0.3f);
    waitUnlocked(*h);
    // By the time the lock opens, the scale, target, pose flag and collider are all back at rest,
    // so each case starts from the same state.
    EXPECT_NEAR(g.tail->transform().localScale().x, HitTheFlyController::kRestScale, 1e-6);
    EXPECT_LT((g.target->transform().position() - g.defaultpos).length(), 1e-4f);
    EXPECT_TRUE(g.cd->solveFromDefaultPose);
    EXPECT_FALSE(colliderOn(*g.colider));
  }
}

TEST(FlyLash, IsLockedForAFifthOfASecondAndThreeMoreSecondsAtAFullBar) {
  auto h = quiet();
  pf::test::PointerDriver finger(h->engine());
  auto& g = game();
  for (int full : {0, 10}) {
    g.flyHitCount = full;
    const double lock = full ? 3.2 : 0.2;
    finger.clickWorld({3, 2, 0});
    h->step();
    const double at = now(*h);
    // The second press comes 0.1 s before the lock ends. Had it been accepted, the target would
    // have jumped to x -3.
    h->seconds(lock - 0.1);
    finger.clickWorld({-3, 1, 0});
    h->step();
    EXPECT_GT(g.target->transform().position().x, 0) << "locked, bar " << full;
    // Also shows that an ignored press does not prolong the lock. With the 0.2 s lock, the press
    // at 0.1 s would otherwise hold it until 0.3 s, past this check at 0.25 s.
    h->seconds(at + lock + 0.05 - now(*h));
    EXPECT_FALSE(g.lockClick);
    finger.clickWorld({-3, 1, 0});
    h->step();
    EXPECT_NEAR(g.target->transform().position().x, -3, 1e-4) << "free again, bar " << full;
    waitUnlocked(*h);
  }
}

// ---- Hits ----

TEST(FlyHits, AHitFellsTheFlyLeavesATintedDeadCopyFallingAndFillsATenth) {
  auto h = quiet();
  pf::test::PointerDriver finger(h->engine());
  auto& g = game();
  HitTheFlyBee& fly = heldFly(*h, {2, 1, 0});
  // The plain reference cannot tell when the fly is destroyed; this one becomes empty, which is
  // what the check at the end needs.
  pf::Ref<HitTheFlyBee> ref = &fly;
  const pf::Color colour = fly.deadFlyColor;
  const int live = g.totalbeeCount;
  finger.clickWorld({2, 1, 0});
  h->step(2);
  ASSERT_TRUE(fly.felled());
  EXPECT_EQ(g.flyHitCount, 1);
  EXPECT_EQ(g.totalbeeCount, live - 1);
  EXPECT_NEAR(bar(), 0.1f, 1e-6);
  EXPECT_TRUE(cowState() == "cow_hit" || cowState() == "cow_hit2");
  EXPECT_TRUE(kit::test::sfxPlays(g.hitSound));
  EXPECT_FALSE(colliderOn(fly.object()));
  // The fly is hidden, not yet destroyed, and only its dead copy is seen from here on.
  for (auto* r : PellowinNameSpace::PellowinExtension::ReturnSpriteRenderOfAllChildren(fly.transform()))
    EXPECT_FALSE(r->enabled());
  ASSERT_TRUE(fly.deadFlyObj);
  pf::Object& dead = *fly.deadFlyObj;
  pf::Ref<pf::Object> deadRef = &dead;
  for (auto* r : PellowinNameSpace::PellowinExtension::ReturnSpriteRenderOfAllChildren(dead.transform())) {
    EXPECT_EQ(r->color, colour);
    EXPECT_GE(r->sortingOrder(), 499);
  }
  EXPECT_NEAR(dead.transform().position().y, 1, 1e-3);
  // The waits add up to about 0.75, 2.25, 2.55 and 3.15 s after the hit, each placed just to one
  // side of a change: the fall at 0.8, the fly's end at 2.5 and the copy's at 3.
  h->seconds(0.75);
  EXPECT_NEAR(dead.transform().position().y, 1, 1e-3) << "it starts falling at 0.8 s";
  h->seconds(1.5);
  EXPECT_LT(dead.transform().position().y, -3);
  h->seconds(0.3);
  EXPECT_FALSE(ref) << "the fly goes 2.5 s after the hit";
  h->seconds(0.6);
  EXPECT_FALSE(deadRef) << "its dead copy 3 s after";
}

TEST(FlyHits, TheCowMoosOnlyAtATapOnEmptyGroundAndNotAgainWithinOneAndAHalfSeconds) {
  auto h = quiet();
  pf::test::PointerDriver finger(h->engine());
  auto& g = game();
  auto mooPlays = [&] {
    bool any = false;
    for (auto& c : g.cowMooSound) any |= kit::test::sfxPlays(c);
    return any;
  };
  // A collider that is neither fly nor tail.
  pf::Object* post = h->world().create("Post");
  post->transform().setPosition({-5, 2, 0});
  post->add<pf::BoxCollider2D>()->setSize({1, 1});
  heldFly(*h, {5, 2, 0}).stopAllRoutines();
  pf::Physics2D::syncTransforms();
  struct Case {
    const char* what;
    pf::Vec3 at;
    double after;  // since the last moo
    bool moo;
  };
  // The times are lower bounds. The collider case waits 2 s, so the pause between moos cannot
  // explain its silence. It leaves the last moo time alone, so by the fourth case over 2 s have
  // passed and 0.1 adds no wait. That moo also shows that a silent tap starts no new pause.
  const Case cases[] = {{"empty ground", {0, 3, 0}, 2, true},
                        {"empty ground again, too soon", {1, 3, 0}, 0.5, false},
                        {"a collider", {-5, 2, 0}, 2, false},
                        {"empty ground once more", {0, 3, 0}, 0.1, true}};
  double lastMoo = -10;
  for (const Case& c : cases) {
    h->seconds(std::max(0.0, lastMoo + c.after - now(*h)));
    waitUnlocked(*h);
    // Clears the animation and sounds of the case before, which could otherwise pass for a new
    // moo.
    g.cowAnimation->play("cow_idle", 0, true);
    SoundManager::instance->StopAllSfx();
    finger.clickWorld(c.at);
    h->step();
    EXPECT_EQ(cowState() == "cow_moo", c.moo) << c.what;
    h->seconds(0.25);
    EXPECT_EQ(mooPlays(), c.moo) << c.what;
    // Takes off the quarter second spent waiting for the sound, so the time is that of the tap.
    if (c.moo) lastMoo = now(*h) - 0.25;
  }
  // A tap on a fly fells it and makes no moo.
  h->seconds(2);
  g.cowAnimation->play("cow_idle", 0, true);
  finger.clickWorld({5, 2, 0});
  h->step();
  EXPECT_NE(cowState(), "cow_moo");
  h->seconds(0.25);
  EXPECT_FALSE(mooPlays());
  EXPECT_EQ(g.flyHitCount, 1);
}

// ---- The full bar ----

TEST(FlyBar, TheTenthHitMakesTheCowLookStrangeAndFellsEverySubscribedFly) {
  auto h = quiet();
  pf::test::PointerDriver finger(h->engine());
  auto& g = game();
  g.flyHitCount = 9;
  // Any value other than 500 would do; it makes the reset checked at the end visible.
  g.layer = 3000;
  HitTheFlyBee& a = heldFly(*h, {-4, 3, 0});
  HitTheFlyBee& b = heldFly(*h, {4, 3, 0});
  // One that touched another trigger stops listening and survives the clearing.
  HitTheFlyBee& touched = heldFly(*h, {0, -3, 0});
  pf::Object* other = h->world().create("OtherTrigger");
  other->transform().setPosition({0, -3, 0});
  auto* box = other->add<pf::BoxCollider2D>();
  box->setSize({1, 1});
  box->setTrigger(true);
  h->step(2);
  EXPECT_FALSE(touched.subscribed());
  h->world().destroy(other);
  HitTheFlyBee& hit = heldFly(*h, {2, 1, 0});
  finger.clickWorld({2, 1, 0});
  h->step(2);
  ASSERT_TRUE(hit.felled());
  // Goes back one of the two frames just stepped, to the frame of the press. From there the
  // strange look must come between 1.45 and 1.55 s, and the felling between 1.55 and 1.65 s.
  const double at = now(*h) - 1.0 / 60;
  EXPECT_EQ(g.flyHitCount, 10);
  EXPECT_NEAR(bar(), 1, 1e-6);
  h->seconds(at + 1.45 - now(*h));
  EXPECT_NE(cowState(), "cow_strange");
  h->seconds(0.1);
  EXPECT_EQ(cowState(), "cow_strange");
  EXPECT_TRUE(kit::test::sfxPlays(g.cowStrangeSound));
  EXPECT_FALSE(a.felled());
  h->seconds(0.1);
  EXPECT_TRUE(a.felled());
  EXPECT_TRUE(b.felled());
  EXPECT_TRUE(a.deadFlyObj);
  EXPECT_FALSE(touched.felled());
  EXPECT_EQ(g.flyHitCount, 0);
  EXPECT_EQ(bar(), 0);
  EXPECT_EQ(g.layer, 500);
  // Zero although one fly survives: the clearing sets the count anew, so the survivor is no longer
  // in it.
  EXPECT_EQ(g.totalbeeCount, 0);
}

TEST(FlyBar, AHitPastTheTenthStartsAnotherClearing) {
  auto h = quiet();
  pf::test::PointerDriver finger(h->engine());
  auto& g = game();
  // Starting from a full bar, the next hit makes eleven, so the clearing must not depend on the
  // count being exactly ten.
  g.flyHitCount = 10;
  HitTheFlyBee& late = heldFly(*h, {2, 1, 0});
  HitTheFlyBee& waiting = heldFly(*h, {-4, 3, 0});
  finger.clickWorld({2, 1, 0});
  h->step(2);
  ASSERT_TRUE(late.felled());
  EXPECT_EQ(g.flyHitCount, 11);
  h->seconds(1.7);
  EXPECT_TRUE(waiting.felled());
  EXPECT_EQ(g.flyHitCount, 0);
}

TEST(FlyBar, AFlyFelledByTheClearingCountsNoMoreWhenItsWanderSwitchesItsColliderOn) {
  auto h = start(Constant::HITTHEFLY, 2);
  pf::test::PointerDriver finger(h->engine());
  auto& g = game();
  // Five flies, all of them touchable, then the bar full.
  ASSERT_TRUE(h->stepUntil([&] { return liveFlies(*h) == 5; }, 60 * 40));
  // Outlasts the 2 s in which the newest fly cannot be touched.
  h->seconds(2.1);
  g.flyHitCount = 10;
  // Starts the clearing directly, without a hit that would fell one of the five first.
  g.Fillbar();
  h->seconds(1.65);
  EXPECT_EQ(g.totalbeeCount, 0);
  // Those that still listened fell; those that had touched another fly live on. The spawner rests and
  // the living ones go, so that only the felled are left under the taps.
  g.stopAllRoutines();
  std::vector<pf::Ref<HitTheFlyBee>> cleared;
  for (HitTheFlyBee* f : flies(*h)) {
    if (f->felled())
      cleared.push_back(f);
    else
      h->world().destroy(&f->object());
  }
  // With no felled fly the loops below would check nothing and still pass.
  ASSERT_FALSE(cleared.empty());
  // Their wander goes on while they fall (2.5 s): taps where they are count nothing.
  for (int i = 0; i < 12; ++i) {
    for (auto& f : cleared) {
      if (f) {
        EXPECT_FALSE(colliderOn(f->object()));
      }
    }
    for (auto& f : cleared) {
      // A tap locks the lash for 0.2 s, so the remaining flies of this pass are skipped. The wait
      // that ends the pass lets the lock run out before the next one.
      if (!f || g.lockClick) continue;
      finger.clickWorld(f->transform().position());
      h->step(2);
    }
    h->seconds(0.2);
  }
  EXPECT_EQ(g.flyHitCount, 0);
  EXPECT_EQ(g.totalbeeCount, 0);
  // The spawner brings new flies again, each counted once.
  g.startRoutine(g.CreateBeeAndFly());
  // Two flies at up to 5 s each need about 10 s, so 12 is enough.
  ASSERT_TRUE(h->stepUntil([&] { return liveFlies(*h) >= 2; }, 60 * 12));
  // Holds only because the uncounted survivors were destroyed above; one left flying would make
  // the live number larger than the count.
  EXPECT_EQ(g.totalbeeCount, static_cast<int>(liveFlies(*h)));
}

}  // namespace
