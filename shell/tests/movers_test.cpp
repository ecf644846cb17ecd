/*
 * Runs the shell's moving parts frame by frame and checks where they stand: point-to-point movers,
 * the hint hand, a wrapping background, path followers and scrolling layers. Each test builds its
 * objects in an empty scene, sets their fields and then steps the harness, at 60 frames per
 * second. Most expected values are therefore speed times frames: 6 units per second is 0.1 units a
 * frame. The movers also share a static counter of far ends reached, which lets one mover hold
 * back or start another.
 */
#include <gtest/gtest.h>

#include "platform/host/host.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/testing/harness.h"
#include "shell/Movers.h"
#include "shell/SceneKit.h"

using namespace pf;

namespace {

// One unit per 100 pixels: a square sprite of `units` world units.
std::shared_ptr<Sprite> square(int units) { return Sprite::create(Texture::create(100 * units, 100 * units)); }

struct Movers : ::testing::Test {
  test::Harness h;
  void SetUp() override {
    // The counter is static and outlives a test's world, so a value left by an earlier test would
    // change how the movers here start.
    MoveObject::counter = 0;
    host::connect(h.engine());
    h.boot("Movers", [](World& w) { kit::mainCamera(w, {1, 1, 1, 1}); });
    h.step();
  }
  // Returns a mover that is not yet moving, so a test can fill in the remaining fields before the
  // first step sees them.
  MoveObject* mover(Vec3 at, Vec3 to, float speed) {
    Object* o = h.world().create("Mover");
    o->transform().setPosition(at);
    auto* m = o->add<MoveObject>();
    m->newPosition = to;
    m->speed = speed;
    return m;
  }
};

TEST_F(Movers, AOneWayMoverSwapsItselfForItsBallOnArrival) {
  Object* ball = h.world().create("Ball");
  ball->setActive(false);
  MoveObject* m = mover({0, 0, 0}, {1, 0, 0}, 6);
  m->hideObject = true;
  m->ball = ball;
  m->isMoving = true;
  // 10 frames of 0.1 units.
  h.step(9);
  // After 9 frames it has covered 0.9 of 1 unit. The tenth frame arrives, stops the mover and
  // swaps the two objects, all in one step.
  EXPECT_TRUE(m->object().activeSelf());
  EXPECT_FALSE(ball->activeSelf());
  h.step();
  EXPECT_FALSE(m->isMoving);
  EXPECT_FALSE(m->object().activeSelf());
  EXPECT_TRUE(ball->activeSelf());
}

TEST_F(Movers, ARelativeMoverTakesItsFarEndFromWhereItStands) {
  MoveObject* m = mover({1, 2, 0}, {}, 60);
  m->isRelativeMovement = true;
  m->distanceX = 3;
  m->distanceY = -1;
  m->isMoving = true;
  // The way is about 3.2 units at 1 unit a frame, so 30 frames are far more than it needs. The
  // rest of the time shows that the distance is added once: (1 + 3, 2 - 1) gives (4, 1), and the
  // mover stays there.
  h.seconds(0.5);
  EXPECT_EQ(m->newPosition, (Vec3{4, 1, 0}));
  EXPECT_EQ(m->transform().position(), (Vec3{4, 1, 0}));
}

TEST_F(Movers, ALoopingMoverMakesItsTripsAndCountsTheFarEnds) {
  MoveObject* m = mover({0, 0, 0}, {1, 0, 0}, 6);
  m->loop = true;
  m->loopCount = 2;
  m->reverse = true;
  m->isMoving = true;
  // Ten frames for the unit of travel and one for the turn, which raises the counter and turns the
  // object by 180 degrees.
  h.step(11);  // at the far end, then the turn
  EXPECT_EQ(MoveObject::counter, 1);
  EXPECT_NEAR(m->transform().eulerAngles().y, 180, 1e-3);
  // loopCount is counted down from 2, and the mover stops when it gets to 0.
  ASSERT_TRUE(h.stepUntil([&] { return !m->isMoving; }, 200));
  EXPECT_EQ(MoveObject::counter, 2);
  EXPECT_EQ(m->loopCount, 0);
  // Stopped at its start after one more frame's step outward, facing out again.
  EXPECT_NEAR(m->transform().position().x, 0.1f, 1e-4);
  // A quaternion and its negative are the same rotation, so the square of w is compared: 1 means
  // unturned with either sign.
  EXPECT_NEAR(m->transform().rotation().w * m->transform().rotation().w, 1, 1e-4);
}

TEST_F(Movers, ALoopCountOfZeroAtTheStartLoopsForEver) {
  MoveObject* m = mover({0, 0, 0}, {1, 0, 0}, 12);
  m->loop = true;
  m->isMoving = true;
  h.seconds(10);
  EXPECT_TRUE(m->isMoving);
  // At 0.2 units a frame a trip is 5 frames out and 5 back, plus the turns. With 10 to 12 frames a
  // trip, the 600 frames give 50 to 60 far ends.
  EXPECT_GE(MoveObject::counter, 50);
}

TEST_F(Movers, AMoverAtItsStartWaitsForTheSharedCounter) {
  // A fresh mover while the counter is set takes its loop step at once.
  MoveObject::counter = 3;
  MoveObject* fresh = mover({0, 0, 0}, {1, 0, 0}, 6);
  fresh->loop = true;
  fresh->loopCount = 3;
  fresh->isMoving = true;
  h.step();
  // It stands at its start and the counter is not zero, so it is treated like a mover that has
  // come home: one loop is taken off, 3 to 2, before it has travelled at all.
  EXPECT_EQ(fresh->loopCount, 2);

}

TEST_F(Movers, AMoverBackAtItsStartWaitsUntilSomeMoverReachesItsFarEnd) {
  MoveObject* fresh = mover({0, 0, 0}, {1, 0, 0}, 6);
  fresh->loop = true;
  fresh->isMoving = true;
  // The slow mover has 10 units to go, about 100 frames, so it cannot raise the counter while the
  // other one is still on its way home.
  MoveObject* slow = mover({0, 5, 0}, {10, 5, 0}, 6);
  slow->loop = true;
  slow->isMoving = true;
  h.step(15);  // fresh has turned at its far end and is on its way back
  EXPECT_EQ(MoveObject::counter, 1);
  // StartAgain clears the shared counter, and so it holds back the other mover as well as this
  // one.
  slow->StartAgain();
  EXPECT_EQ(MoveObject::counter, 0);
  h.step(30);
  EXPECT_EQ(fresh->transform().position(), Vec3::zero()) << "home, waiting";
  // This far end can only be the slow mover's, since the other one is waiting at home.
  ASSERT_TRUE(h.stepUntil([&] { return MoveObject::counter == 1; }, 200));
  // Two frames give the waiting mover time to notice the counter and take a step, whichever of the
  // two is updated first.
  h.step(2);
  EXPECT_GT(fresh->transform().position().x, 0);
}

TEST_F(Movers, AMoversDepthStaysAtItsFirstFrame) {
  MoveObject* m = mover({0, 0, 2}, {0, 0, 2}, 1);
  h.step();
  EXPECT_EQ(m->zPos, 2);
  m->transform().setPosition({1, 1, 7});
  h.step();
  // The new x and y are kept, but the depth of 7 is put back to the 2 stored on the first frame.
  EXPECT_EQ(m->transform().position(), (Vec3{1, 1, 2}));
}

TEST_F(Movers, TheHintHandLoopsFromItsStartToItsEnd) {
  Object* o = h.world().create("Hand");
  // Kept inactive while the fields are filled in, because the hand takes its start and its end
  // when it is activated.
  o->setActive(false);
  auto* hand = o->add<HandDrag>();
  hand->startPos = {-2, 0, 0};
  hand->endPos = {2, 1, 0};
  hand->animationTime = 0.5f;
  hand->animationDelay = 0.25f;
  o->setActive(true);
  EXPECT_EQ(o->transform().localPosition(), (Vec3{-2, 0, 0}));
  h.seconds(0.2);
  EXPECT_EQ(o->transform().localPosition(), (Vec3{-2, 0, 0}));
  // 0.74 s after activation, just before the end of the cycle of 0.25 s delay and 0.5 s travel, so
  // the hand is almost at its end.
  h.seconds(0.54);
  EXPECT_NEAR(o->transform().localPosition().x, 2, 0.1f);
  // A new start is taken at the next cycle; the end stays that of the activation.
  hand->startPos = {0, -3, 0};
  hand->endPos = {9, 9, 0};
  // The delay at the head of the next cycle holds the hand exactly on its new start, so an exact
  // comparison can catch it.
  h.stepUntil([&] { return o->transform().localPosition().y == -3; }, 60);
  EXPECT_EQ(o->transform().localPosition(), (Vec3{0, -3, 0}));
  h.seconds(0.74);
  // Still close to (2, 1): the later endPos of (9, 9) has not been taken up.
  EXPECT_NEAR(o->transform().localPosition().x, 2, 0.2f);
  EXPECT_NEAR(o->transform().localPosition().y, 1, 0.2f);
}

TEST_F(Movers, AParallaxPartWrapsOnlyWhenLeftOfTheCameraAndOutOfView) {
  Object* bg = h.world().create("Background");
  for (int i = 0; i < 3; ++i) {
    Object* part = h.world().create("Part" + std::to_string(i), &bg->transform());
    part->add<SpriteRenderer>()->sprite = square(10);
    // Created from right to left, at 20, 10 and 0, so that Part2 comes first in backgroundPart
    // only if the parts are sorted by position.
    part->transform().setLocalPosition({static_cast<float>(10 * (2 - i)), 0, 0});
  }
  auto* p = bg->add<Parallax>();
  p->isLooping = true;
  p->speed = {10, 0};
  h.step();
  ASSERT_EQ(p->backgroundPart.size(), 3u);
  EXPECT_EQ(p->backgroundPart[0]->object().name, "Part2");
  // The camera shows x from -8.9 to 8.9: Part2 (x -5..5) leaves the view when its x is below -13.9.
  Transform& first = *p->backgroundPart[0];
  // The reference stays on Part2's transform while the list is reordered, so the loop ends in the
  // frame of the wrap. At 1/6 unit a frame that is after about 84 frames.
  h.stepUntil([&] { return p->backgroundPart[0].get() != &first; }, 200);
  EXPECT_EQ(p->backgroundPart[2]->object().name, "Part2");
  float wrappedAt = bg->transform().position().x;
  EXPECT_LT(wrappedAt, -13.8f);
  EXPECT_GT(wrappedAt, -14.2f);
  // It goes behind the last part: 20 + 10 in the background's space.
  EXPECT_NEAR(first.localPosition().x, 30, 1e-3);
  p->isStop = true;
  h.step(10);
  EXPECT_EQ(bg->transform().position().x, wrappedAt);
}

// Points at x = 0, 1 and 2 under a path object.
MovementPath* makePath(World& w, int points) {
  Object* path = w.create("Path");
  // The creation order makes a point's sibling index equal to its x, and the loop path test reads
  // the visiting order from that index.
  for (int i = 0; i < points; ++i)
    w.create("P" + std::to_string(i), &path->transform())->transform().setPosition({static_cast<float>(i), 0, 0});
  return path->add<MovementPath>();
}

TEST_F(Movers, AFollowerStopsTurnedOnTheFirstPointAfterItsCycles) {
  MovementPath* path = makePath(h.world(), 3);
  path->cycleCount = 2;
  Object* o = h.world().create("Walker");
  auto* f = o->add<FollowPath>();
  f->myPath = path;
  f->speed = 6;
  f->maxDistanceToGoal = 0.01f;
  h.step();
  EXPECT_EQ(o->transform().position(), Vec3::zero());
  // One pass is 0, 1, 2, 1, 0, which is 4 units, so two passes cover 8 units and need about 80
  // frames.
  ASSERT_TRUE(h.stepUntil([&] { return !f->isMoving; }, 600));
  EXPECT_EQ(o->transform().position(), Vec3::zero());
  EXPECT_NEAR(o->transform().eulerAngles().y, 180, 1e-3);
  EXPECT_FALSE(path->isCycleComplete);
  // Two passes out and back take about 8 units at 6 per second.
  EXPECT_NEAR(h.clock().time(), 8.0 / 6, 0.1);
  f->StartAgain();
  EXPECT_TRUE(f->isMoving);
  h.seconds(0.2);
  EXPECT_GT(o->transform().position().x, 0.5f);
}

TEST_F(Movers, AFollowerOfOnePointStaysOnItAndMissingPathsAreLogged) {
  MovementPath* path = makePath(h.world(), 1);
  path->transform().child(0)->setPosition({3, 1, 0});
  auto* f = h.world().create("Walker")->add<FollowPath>();
  f->myPath = path;
  h.seconds(1);
  EXPECT_EQ(f->transform().position(), (Vec3{3, 1, 0}));
  // With a single point no cycle can be completed, so the follower stays on it and still counts as
  // moving.
  EXPECT_TRUE(f->isMoving);

  h.world().create("Lost")->add<FollowPath>();
  auto* empty = h.world().create("Empty")->add<FollowPath>();
  empty->myPath = makePath(h.world(), 0);
  h.step();
  EXPECT_TRUE(h.logged("Movement Path cannot be null, I must have a path to follow."));
  EXPECT_TRUE(h.logged("A path must have points in it to follow"));
}

TEST_F(Movers, ALoopPathGoesRoundAndCountsItsCycles) {
  MovementPath* path = makePath(h.world(), 3);
  path->pathType = PathTypes::loop;
  auto seq = path->GetNextPathPoint();
  std::vector<int> order;
  // The limit is tested before MoveNext, so exactly seven points are drawn. They wrap from the
  // last point to the first twice, which is the counter's value below.
  for (int i = 0; i < 7 && seq.MoveNext(); ++i) order.push_back(seq.Current()->siblingIndex());
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
  EXPECT_EQ(path->cycleCounter, 2);
}

TEST_F(Movers, SceneLayersScrollUntilTheLimit) {
  Object* a = h.world().create("Far");
  Object* b = h.world().create("Near");
  a->transform().setPosition({1, 2, 3});
  b->transform().setPosition({1, 0, 0});
  auto* s = h.world().create("Scene")->add<MoveScene>();
  s->layers = {{&a->transform(), 1}, {&b->transform(), 2}};
  s->SetSpeed(2);
  // A negative speed is ignored. The distances below still fit the 2 set before: 0.2 s x 2 = 0.4
  // units, times 2 for the second layer.
  s->SetSpeed(-1);
  s->isMoving = true;
  h.seconds(0.2);
  EXPECT_NEAR(a->transform().position().x, 1 - 0.4f, 0.05f);
  EXPECT_NEAR(b->transform().position().x, 1 - 0.8f, 0.1f);
  // Scrolling also sets the layer's depth to 0, although it was placed at 3.
  EXPECT_EQ(a->transform().position().z, 0);
  ASSERT_TRUE(h.stepUntil([&] { return !s->isMoving; }, 200));
  EXPECT_TRUE(s->isSceneLimitReached);
  EXPECT_LE(a->transform().position().x, 0);
}

}  // namespace
