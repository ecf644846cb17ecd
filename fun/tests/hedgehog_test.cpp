// The hedgehog in its real scene: the intro, aiming, shots and the bubbles they pop, the sad hedgehog
// and the cream that regrows its spikes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fun/HedgeHogGame.h"
#include "fun_harness.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "shell/Constant.h"

using namespace funtest;
namespace script = fun::script;

namespace {

HedgeHogGameManger& game() { return *HedgeHogGameManger::instance; }
HedgeHog& hog() { return *game().heggehogScript; }
std::string hogState() { return game().hedgehoganimation->currentState().name; }
float boxX() { return game().cream->transform().position().x; }
bool boxOn() { return game().cream->get<pf::Collider2D>()->enabled(); }

std::unique_ptr<pf::test::Harness> ready(uint64_t seed = 1) {
  auto h = start(Constant::HEDGEHOG, seed);
  EXPECT_TRUE(script::waitForHedgehog(h->engine()));
  return h;
}

// The pointer at `turn` degrees from the body centre's direction, seen from the hedgehog.
pf::Vec3 turned(float turn) {
  pf::Vec3 at = hog().transform().position();
  pf::Vec3 from = at + pf::Vec3{0, 1, 0};
  float a = std::atan2(from.y - at.y, from.x - at.x) + turn * 3.14159265f / 180;
  return {at.x + std::cos(a), at.y + std::sin(a), 0};
}

std::vector<HedgeHogBubble*> bubbles(pf::test::Harness& h) { return h.world().findObjectsOfType<HedgeHogBubble>(); }

// A bubble held still at `at` (its wander stopped).
HedgeHogBubble& holdBubble(HedgeHogBubble& b, pf::Vec3 at) {
  pf::tween::kill(b.transform());
  b.transform().setPosition(at);
  return b;
}

bool bare(pf::Object& slot) {
  return slot.activeSelf() && !slot.get<pf::SpriteRenderer>()->enabled() && slot.get<pf::Collider2D>()->enabled();
}

// ---- The intro ----

TEST(HedgehogIntro, TheBallRollsInAndTheHedgehogIsReadySixSecondsAfterTheRollSoundAndNotBefore) {
  auto h = start(Constant::HEDGEHOG);
  pf::test::PointerDriver finger(h->engine());
  auto& g = game();
  double rollAt = -1;
  ASSERT_TRUE(h->stepUntil([&] { return (rollAt = startedAt(*h, g.hedgehogappearsound)) >= 0; }, 60 * 3));
  // The ball rolls in to the middle and sinks; the hedgehog comes up and the camera rises.
  ASSERT_TRUE(h->stepUntil([&] { return g.heggehogScript.get() != nullptr; }, 60 * 4));
  const double upAt = now(*h);
  EXPECT_NEAR(upAt - rollAt, 2.5, 0.05);
  EXPECT_NEAR(g.hedgeoground->transform().position().x, 0, 1e-3);
  EXPECT_FALSE(g.tapHand->activeSelf());
  // Presses while it comes up (on its body and on a spike) start no aim.
  for (double t : {1.0, 2.5, 3.2}) {
    h->seconds(upAt + t - now(*h));
    finger.pressWorld(script::hedgehogBody());
    h->step(2);
    EXPECT_FALSE(g.hedgehogRotate) << t;
    EXPECT_NE(hogState(), "hedgehog_touch") << t;
    finger.release();
    h->step();
    EXPECT_EQ(hog().allSpike.size(), 20u) << "no shot at " << t;
  }
  ASSERT_TRUE(h->stepUntil([&] { return g.hedgehogSetPos; }, 60 * 4));
  EXPECT_NEAR(now(*h) - rollAt, 6.0, 0.1);
  EXPECT_NEAR(g.cam->transform().position().y, HedgeHogGameManger::kCameraY, 1e-3);
  EXPECT_NEAR(hog().transform().position().y, HedgeHogGameManger::kRiseY, 1e-3);
  EXPECT_TRUE(g.tapHand->activeSelf());
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

// ---- Aiming ----

TEST(HedgehogAim, TiltsWithThePointerStrictlyInside35Degrees) {
  auto h = ready();
  pf::test::PointerDriver finger(h->engine());
  finger.pressWorld(script::hedgehogBody());
  h->step();
  EXPECT_TRUE(game().hedgehogRotate);
  EXPECT_EQ(hogState(), "hedgehog_touch");
  EXPECT_FALSE(game().tapHand->activeSelf());
  struct Step {
    float turn, tilt;
  };
  // Past the range the last tilt inside it stays; exactly 35 is never taken.
  const Step steps[] = {{20, 20}, {34.9f, 34.9f}, {35, 34.9f}, {-35, 34.9f}, {50, 34.9f}, {-10, -10}, {-34, -34}};
  for (const Step& s : steps) {
    finger.moveToWorld(turned(s.turn));
    h->step();
    EXPECT_NEAR(hog().tilt(), s.tilt, 0.05) << "pointer turned " << s.turn;
  }
  finger.release();
  h->step();
  EXPECT_FALSE(game().hedgehogRotate);
  // Back upright: 0.5 s still, then 0.5 s turning.
  h->seconds(0.45);
  EXPECT_NEAR(hog().tilt(), -34, 0.05);
  h->seconds(0.6);
  EXPECT_NEAR(hog().tilt(), 0, 0.01);
}

TEST(HedgehogAim, APressDuringTheReturnStopsItAndAimsOnFromTheTiltItHas) {
  auto h = ready();
  pf::test::PointerDriver finger(h->engine());
  ASSERT_NE(script::shootSpike(h->engine(), finger, 30), nullptr);
  EXPECT_NEAR(hog().tilt(), 30, 0.05);
  h->seconds(0.75);  // half way back
  ASSERT_TRUE(hog().returning());
  const float tilt = hog().tilt();
  ASSERT_GT(tilt, 5);
  ASSERT_LT(tilt, 25);
  const pf::Vec3 pressAt = script::hedgehogBody();
  finger.pressWorld(pressAt);
  h->step(2);
  EXPECT_NEAR(hog().rotationOffset, HedgeHog::GetAngle(pressAt, hog().transform().position()) - tilt, 0.5);
  EXPECT_NEAR(hog().tilt(), tilt, 0.05) << "no jump at the press";
  EXPECT_FALSE(hog().returning());
  h->seconds(1);
  EXPECT_NEAR(hog().tilt(), tilt, 0.05) << "the return stays stopped while held";
  // Turning the pointer by 10 degrees tilts 10 degrees more.
  pf::Vec3 at = hog().transform().position();
  float a = std::atan2(pressAt.y - at.y, pressAt.x - at.x) + 10 * 3.14159265f / 180;
  float r = (pressAt - at).xy().length();
  finger.moveToWorld({at.x + std::cos(a) * r, at.y + std::sin(a) * r, 0});
  h->step();
  EXPECT_NEAR(hog().tilt(), tilt + 10, 0.1);
  finger.release();
  h->step();
}

// ---- Shots and bubbles ----

TEST(HedgehogShot, TheSpikeLeavesAlongItsOwnTiltedDirectionAndPopsEveryBubbleOnItsWayForThreeSeconds) {
  auto h = ready(3);
  pf::test::PointerDriver finger(h->engine());
  ASSERT_TRUE(h->stepUntil([&] { return bubbles(*h).size() >= 6; }, 60 * 10));
  finger.pressWorld(script::hedgehogBody());
  h->step();
  finger.moveToWorld(turned(-25));
  h->step(2);
  const float tilt = hog().tilt();
  EXPECT_NEAR(tilt, -25, 0.05);
  std::vector<pf::Vec3> ups;
  for (auto& s : hog().allSpike) ups.push_back(s->transform().up());
  finger.release();
  h->step();
  EXPECT_EQ(hog().allSpike.size(), 19u);
  EXPECT_EQ(hogState(), "hedgehog_rfelease");
  HedgeHogSpike* shot = nullptr;
  for (HedgeHogSpike* s : h->world().findObjectsOfType<HedgeHogSpike>())
    if (!s->transform().parent()) shot = s;
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(shot->release);
  EXPECT_FALSE(hog().obj->object().activeSelf()) << "the spike left its slot";
  pf::Vec2 v = shot->object().get<pf::Rigidbody2D>()->velocity();
  pf::Vec3 up = shot->transform().up();
  EXPECT_GT(v.length(), 5);
  EXPECT_NEAR(v.normalized().x, up.x, 0.02);
  EXPECT_NEAR(v.normalized().y, up.y, 0.02);
  bool fromASlot = false;
  for (pf::Vec3 u : ups) fromASlot |= (u - up).length() < 0.02f;
  EXPECT_TRUE(fromASlot) << "it leaves with the tilt of the frame it was let go in";

  // Three bubbles ahead on its path, one beside it, one far beyond 3 s of flight.
  pf::Vec3 p = shot->transform().position();
  pf::Vec2 dir = v.normalized();
  auto all = bubbles(*h);
  float speed = v.length();
  auto along = [&](float d, float side) {
    return pf::Vec3{p.x + dir.x * d - dir.y * side, p.y + dir.y * d + dir.x * side, 0};
  };
  std::vector<HedgeHogBubble*> ahead{&holdBubble(*all[0], along(2, 0)), &holdBubble(*all[1], along(4, 0.2f)),
                                     &holdBubble(*all[2], along(6, -0.2f))};
  HedgeHogBubble& beside = holdBubble(*all[3], along(4, 2.5f));
  HedgeHogBubble& beyond = holdBubble(*all[4], along(speed * 3 + 3, 0));
  pf::Physics2D::syncTransforms();
  h->seconds(1);
  for (auto* b : ahead) EXPECT_TRUE(b->popped());
  EXPECT_FALSE(beside.popped());
  h->seconds(2.1);
  EXPECT_FALSE(beyond.popped()) << "the spike is gone after 3 s";
  EXPECT_EQ(h->world().findObjectsOfType<HedgeHogSpike>().size(), 19u);
}

TEST(HedgehogBubbles, APoppedBubbleComesBackAt14EitherSideAfterTwoSecondsOnOneChainOfLegs) {
  auto h = ready(5);
  pf::test::PointerDriver finger(h->engine());
  ASSERT_TRUE(h->stepUntil([&] { return bubbles(*h).size() >= 3; }, 60 * 10));
  for (int i = 0; i < 3; ++i) {
    HedgeHogBubble& b = holdBubble(*bubbles(*h)[i], {-4.f + 4 * i, 3.5f, 0});
    pf::Physics2D::syncTransforms();
    finger.clickWorld(b.transform().position());
    h->step();
    ASSERT_TRUE(b.popped());
    const double popAt = now(*h);
    EXPECT_FALSE(b.object().get<pf::SpriteRenderer>()->enabled());
    EXPECT_TRUE(b.transform().child(0)->object().activeSelf()) << "the burst shows";
    // Pressed again while it waits (its collider stays on): no second wait.
    h->seconds(0.5);
    finger.clickWorld(b.transform().position());
    h->step();
    h->seconds(1.4);
    EXPECT_TRUE(b.popped());
    ASSERT_TRUE(h->stepUntil([&] { return !b.popped(); }, 30));
    EXPECT_NEAR(now(*h) - popAt, 2, 0.04);
    EXPECT_TRUE(b.object().get<pf::SpriteRenderer>()->enabled());
    EXPECT_FALSE(b.transform().child(0)->object().activeSelf());
    pf::Vec3 p = b.transform().position();
    EXPECT_NEAR(std::fabs(p.x), 14, 0.3);
    EXPECT_GE(p.y, -0.3f);
    EXPECT_LE(p.y, 3.3f);
    // One leg under way, not two fighting.
    h->seconds(0.6);
    EXPECT_EQ(pf::tween::kill(b.transform()), 1);
  }
}

// ---- Sad and regrown ----

TEST(HedgehogCream, TheLastSpikeMakesItSadBareAndBringsTheBoxWhoseOneBlobRegrowsTwentySpikes) {
  auto h = ready(7);
  pf::test::PointerDriver finger(h->engine());
  auto& g = game();
  EXPECT_EQ(script::shootAll(h->engine(), finger), 20);
  EXPECT_TRUE(g.spikeRelease);
  EXPECT_FALSE(g.hedgehogSetPos);
  EXPECT_EQ(hogState(), "hedgehodsad");
  pf::Transform& slots = hog().spikeparent->transform();
  for (int i = 0; i < slots.childCount(); ++i) EXPECT_TRUE(bare(slots.child(i)->object())) << i;
  // The box slides in over 1 s and only then takes a tap.
  EXPECT_FALSE(boxOn());
  h->seconds(0.5);
  EXPECT_GT(boxX(), HedgeHogGameManger::kBoxOutX);
  EXPECT_LT(boxX(), HedgeHogGameManger::kBoxInX);
  h->seconds(0.6);
  EXPECT_NEAR(boxX(), HedgeHogGameManger::kBoxInX, 1e-3);
  EXPECT_TRUE(boxOn());
  EXPECT_TRUE(g.tapHand2->activeSelf());
  // The sad voice 0.5 s after the sad step.
  bool sadVoice = false;
  for (auto& c : g.hedgehogSadSound) sadVoice |= kit::test::sfxPlays(c);
  EXPECT_TRUE(sadVoice);
  // A press on the bare hedgehog starts nothing.
  finger.pressWorld(script::hedgehogBody());
  h->step();
  EXPECT_FALSE(g.hedgehogRotate);
  finger.release();
  h->step();

  // Two taps on the box: one blob (the second press finds the blob, which hides the drag hint).
  for (int i = 0; i < 2; ++i) {
    finger.clickWorld(g.cream->transform().position());
    h->step(2);
    EXPECT_FALSE(g.tapHand2->activeSelf());
    EXPECT_EQ(g.dragHand->activeSelf(), i == 0);
  }
  EXPECT_EQ(h->world().findObjectsOfType<HedgeHogCreamDrag>().size(), 1u);
  EXPECT_FALSE(boxOn());
  HedgeHogCreamDrag& blob = *h->world().findObjectsOfType<HedgeHogCreamDrag>().front();
  pf::Ref<HedgeHogCreamDrag> blobRef = &blob;

  // A slot touched twice counts once.
  pf::Object& first = slots.child(0)->object();
  finger.pressWorld(blob.transform().position());
  h->step();
  finger.moveToWorld(first.transform().position());
  h->step(3);
  const int touched = blob.spikecount;
  EXPECT_GE(touched, 1);
  EXPECT_TRUE(first.get<pf::SpriteRenderer>()->enabled());
  EXPECT_EQ(hogState(), "hedgehogcream");
  for (pf::Vec3 to : {pf::Vec3{-6, 3, 0}, first.transform().position()}) {
    finger.moveToWorld(to);
    h->step(3);
  }
  EXPECT_EQ(blob.spikecount, touched);
  EXPECT_EQ(hog().allSpike.size(), static_cast<size_t>(touched));
  // It grows back over 2 s.
  EXPECT_LT(first.transform().localScale().x, 0.2f);
  h->seconds(2.1);
  EXPECT_NEAR(first.transform().localScale().x, 1, 1e-3);

  // The rest, dragged over one by one.
  for (int i = 1; i < slots.childCount() && blobRef; ++i) {
    finger.moveToWorld(slots.child(i)->position());
    h->step(3);
  }
  finger.release();
  h->step();
  EXPECT_FALSE(blobRef) << "the blob goes at the twentieth";
  EXPECT_FALSE(g.spikeRelease);
  EXPECT_TRUE(g.hedgehogSetPos);
  EXPECT_EQ(hogState(), "hedgehoghappy");
  EXPECT_EQ(hog().allSpike.size(), 20u);
  // The box waits 1 s, then slides away in 2 s; its collider stays off.
  h->seconds(0.9);
  EXPECT_NEAR(boxX(), HedgeHogGameManger::kBoxInX, 1e-3);
  h->seconds(2.2);
  EXPECT_NEAR(boxX(), HedgeHogGameManger::kBoxOutX, 1e-3);
  EXPECT_FALSE(boxOn());
  // Shooting again; the second sad spell brings the box again without a second box hint.
  EXPECT_NE(script::shootSpike(h->engine(), finger), nullptr);
  EXPECT_EQ(script::shootAll(h->engine(), finger), 19);
  h->seconds(1.1);
  EXPECT_TRUE(boxOn());
  EXPECT_FALSE(g.tapHand2->activeSelf());
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(HedgehogCream, AHedgehogWithFewerThanTwentySlotsStaysSad) {
  auto h = start(Constant::HEDGEHOG);
  pf::test::PointerDriver finger(h->engine());
  // Two slots fewer on the template before the hedgehog comes up.
  pf::Transform& spikes = *game().hedgehogprefab->transform().find("Spikes");
  for (int i = 0; i < 2; ++i) h->world().destroy(&spikes.child(spikes.childCount() - 1 - i)->object());
  ASSERT_TRUE(script::waitForHedgehog(h->engine()));
  ASSERT_EQ(hog().allSpike.size(), 18u);
  EXPECT_EQ(script::shootAll(h->engine(), finger), 18);
  EXPECT_FALSE(script::regrowSpikes(h->engine(), finger));
  EXPECT_EQ(hog().allSpike.size(), 18u);
  EXPECT_TRUE(game().spikeRelease);
  EXPECT_FALSE(game().hedgehogSetPos);
  EXPECT_EQ(h->world().findObjectsOfType<HedgeHogCreamDrag>().size(), 1u) << "the blob stays";
}

}  // namespace
