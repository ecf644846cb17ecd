/*
 * Checks the rules between a draggable piece and a drop target in a scene built by hand. A press
 * takes the piece and turns its collider off; the pointer then moves it within a band of the
 * screen, and a release away from the target starts a shake and a glide home, after which the
 * collider is on again. The target grows while a piece hovers over it, and DropComplete pulses it
 * before freeing the piece. The pointer driver sets the pointer's state and a step of the harness
 * lets the components react, so the tests alternate the two.
 */
#include <gtest/gtest.h>

#include "platform/host/host.h"
#include "platform/input/testing/input_harness.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/testing/harness.h"
#include "shell/Drag.h"
#include "shell/Drop.h"
#include "shell/SceneKit.h"

using namespace pf;

namespace {

// A piece at the origin and a target to its right, on a 1920 x 1080 screen.
struct DragScene : ::testing::Test {
  test::Harness h;
  Ref<Drag> piece;
  Ref<Drop> target;

  void SetUp() override {
    // Set before the camera is built. The resolution is shared by the whole process, so TearDown
    // puts 1280 x 720 back for the tests that follow.
    Screen::setResolution(1920, 1080);
    host::connect(h.engine());
    h.boot("Drag", [this](World& w) {
      kit::mainCamera(w, {1, 1, 1, 1});
      Object* p = w.create("Piece");
      p->add<BoxCollider2D>()->setSize({1, 1});
      piece = p->add<Drag>();
      Object* t = w.create("Target");
      t->transform().setPosition({4, 0, 0});
      t->add<BoxCollider2D>()->setSize({2, 2});
      target = t->add<Drop>();
    });
    h.step();
  }
  void TearDown() override { Screen::setResolution(1280, 720); }

  BoxCollider2D* pieceCollider() const { return piece->getComponent<BoxCollider2D>(); }
  BoxCollider2D* targetCollider() const { return target->getComponent<BoxCollider2D>(); }
  Vec3 worldAt(Vec2 screen) const { return Camera::main()->screenToWorldPoint({screen.x, screen.y, 10}); }
};

TEST_F(DragScene, TheDraggedPointStaysInTheBandOfTheScreen) {
  EXPECT_EQ(piece->clampWidth, 342);
  EXPECT_EQ(piece->clampHeight, 100);
  test::PointerDriver pointer(h.engine());
  // The press lands on the piece's centre, so no grab offset enters the expected positions.
  pointer.pressWorld({0, 0, 0});
  h.step();
  ASSERT_TRUE(piece->isDragged);
  // On this screen x is held between 342 and 1920 - 342 = 1578, and y between 200 and 960. The
  // band is not symmetric in height: 200 pixels are kept free below and 120 above. A pointer at
  // (100, 1000) is outside on both axes and gives (342, 960), while the middle of the screen
  // passes unchanged.
  struct Case {
    Vec2 pointer, held;
  } cases[] = {
      {{0, 0}, {342, 200}},           {{1920, 1080}, {1578, 960}}, {{100, 1000}, {342, 960}},
      {{1900, 150}, {1578, 200}},     {{960, 540}, {960, 540}},
  };
  for (auto& c : cases) {
    pointer.moveTo(c.pointer);
    h.step();
    Vec3 want = worldAt(c.held);
    EXPECT_NEAR(piece->transform().position().x, want.x, 1e-3) << c.pointer.x << "," << c.pointer.y;
    EXPECT_NEAR(piece->transform().position().y, want.y, 1e-3) << c.pointer.x << "," << c.pointer.y;
  }
  pointer.release();
  h.step();
}

TEST_F(DragScene, ARefusedPieceShakesGlidesHomeAndIsPressableOnlyOnArrival) {
  test::PointerDriver pointer(h.engine());
  pointer.pressWorld({0, 0, 0});
  h.step();
  EXPECT_FALSE(pieceCollider()->enabled());
  // This point is inside the band, so the clamp leaves it alone, and it is exactly 5 units from
  // home (a 3-4-5 triangle), which fixes the glide time checked below.
  pointer.moveToWorld({-4, 3, 0});
  h.step();
  Vec3 dropped = piece->transform().position();
  ASSERT_NEAR(dropped.x, -4, 1e-3);
  pointer.release();
  h.step();
  EXPECT_FALSE(piece->isDragged);

  // Right, left and back in 0.3 s, then the glide begins where it was dropped.
  float maxX = dropped.x, minX = dropped.x;
  double begin = h.clock().time();
  // The one-second limit ends the loop if the glide never begins, and the time check below then
  // fails.
  while (!piece->isMoving && h.clock().time() - begin < 1) {
    h.step();
    maxX = std::max(maxX, piece->transform().position().x);
    minX = std::min(minX, piece->transform().position().x);
  }
  // The tolerance is one and a half frames, as the change can be seen only at a frame's end.
  EXPECT_NEAR(h.clock().time() - begin, 0.3, 1.5 / 60);
  EXPECT_NEAR(maxX, dropped.x + 0.4f, 0.02f);
  EXPECT_LT(minX, dropped.x - 0.1f);
  EXPECT_NEAR(piece->transform().position().x, dropped.x, 1e-3);

  // 5 units home at 20 per second: a quarter of a second, the collider off until arrival.
  h.seconds(0.15);
  // At 20 units per second 3 of the 5 units are covered by now, so the piece is well clear of both
  // ends of its glide.
  EXPECT_TRUE(piece->isMoving);
  EXPECT_FALSE(pieceCollider()->enabled());
  // Aimed at where the piece is now, so a refusal cannot be put down to a missed press.
  pointer.pressWorld(piece->transform().position());
  h.step();
  EXPECT_FALSE(piece->isDragged) << "a gliding piece cannot be taken";
  pointer.release();
  h.seconds(0.15);
  EXPECT_FALSE(piece->isMoving);
  EXPECT_EQ(piece->transform().position(), piece->defaultPosition);
  EXPECT_TRUE(pieceCollider()->enabled());
  pointer.pressWorld({0, 0, 0});
  h.step();
  EXPECT_TRUE(piece->isDragged);
}

TEST_F(DragScene, APlacedPieceIgnoresPressDragAndRelease) {
  piece->isDropped = true;
  test::PointerDriver pointer(h.engine());
  // Pressed off centre on purpose: a press that was accepted would leave an offset other than
  // zero.
  pointer.pressWorld({0.2f, 0.2f, 0});
  h.step();
  pointer.moveToWorld({-3, -2, 0});
  h.step();
  EXPECT_FALSE(piece->isDragged);
  EXPECT_EQ(piece->offsetToMouse, Vec3::zero());
  // An accepted press turns the collider off, so finding it on shows that the press stopped before
  // that step.
  EXPECT_TRUE(pieceCollider()->enabled());
  EXPECT_EQ(piece->transform().position(), Vec3::zero());
  pointer.release();
  h.seconds(0.5);
  EXPECT_EQ(piece->transform().position(), Vec3::zero());
}

TEST_F(DragScene, APieceHeldWhileTheAppPausesGoesHomeOnResume) {
  test::PointerDriver pointer(h.engine());
  pointer.pressWorld({0, 0, 0});
  h.step();
  pointer.moveToWorld({-3, 2, 0});
  h.step();
  h.engine().setPaused(true);
  h.step(3);
  h.engine().setPaused(false);
  // The first frame after the pause is enough to end the drag, although the pointer has not been
  // released.
  h.step();
  EXPECT_TRUE(piece->isGamePause);
  EXPECT_FALSE(piece->isDragged);
  h.seconds(1);
  EXPECT_EQ(piece->transform().position(), piece->defaultPosition);
  EXPECT_TRUE(pieceCollider()->enabled());
  // The driver still holds the pointer down from before the pause; it must let go before a new
  // press can count.
  pointer.release();
  h.step();
  pointer.pressWorld({0, 0, 0});
  h.step();
  EXPECT_TRUE(piece->isDragged);
}

TEST_F(DragScene, ATargetGrowsWhileAPieceHoversAndShrinksWhenItLeaves) {
  test::PointerDriver pointer(h.engine());
  pointer.pressWorld({0, 0, 0});
  h.step();
  // Three rounds show that the growth does not add up. Taken from the current size instead of the
  // first one, the collider would go from 2.2 to 2.42.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    pointer.moveToWorld({4, 0.5f, 0});
    h.seconds(0.3);
    EXPECT_TRUE(target->block);
    EXPECT_NEAR(target->transform().localScale().x, 1.1f, 1e-4);
    EXPECT_NEAR(target->transform().localScale().z, 1.1f, 1e-4);
    EXPECT_NEAR(targetCollider()->size().x, 2.2f, 1e-4);
    pointer.moveToWorld({0, 3, 0});
    h.seconds(0.3);
    EXPECT_FALSE(target->block);
    EXPECT_NEAR(target->transform().localScale().x, 1.f, 1e-4);
    // Compared exactly: the size has to come back as 2 with no rounding left over.
    EXPECT_EQ(targetCollider()->size(), (Vec2{2, 2}));
  }
  pointer.release();
  h.step();
}

TEST_F(DragScene, ATargetThatDoesNotAnimateNeitherGrowsNorPulses) {
  target->willAnimate = false;
  test::PointerDriver pointer(h.engine());
  pointer.moveToWorld({4, 0, 0});
  h.seconds(0.3);
  EXPECT_EQ(target->transform().localScale(), Vec3::one());
  EXPECT_EQ(targetCollider()->size(), (Vec2{2, 2}));
  piece->isDropped = true;
  target->dragItemRef = piece.get();
  // Without the animation there is nothing to wait for, so both flags are already clear when the
  // call returns, with no frame in between.
  target->DropComplete();
  EXPECT_TRUE(h.logged("drop complete"));
  EXPECT_FALSE(target->isDropped);
  EXPECT_FALSE(piece->isDropped);
}

TEST_F(DragScene, DropCompletePulsesAndThenReleasesItsPiece) {
  piece->isDropped = true;
  // The flag and the reference are set by hand here, so that DropComplete can be tried without a
  // drag.
  target->dragItemRef = piece.get();
  target->DropComplete();
  EXPECT_TRUE(h.logged("drop complete"));
  EXPECT_TRUE(target->isDropped);
  // Just after the pulse has reached its peak of 1.1; the target and the piece stay marked until
  // the pulse is over.
  h.seconds(0.21);
  EXPECT_NEAR(target->transform().localScale().x, 1.1f, 1e-4);
  EXPECT_TRUE(target->isDropped);
  EXPECT_TRUE(piece->isDropped);
  // 0.63 s in all since the call: the target is back at its size and both flags are clear.
  h.seconds(0.42);
  EXPECT_NEAR(target->transform().localScale().x, 1.f, 1e-4);
  EXPECT_FALSE(target->isDropped);
  EXPECT_FALSE(piece->isDropped);

  // A target without a piece set completes as well.
  target->dragItemRef = nullptr;
  target->DropComplete();
  h.seconds(0.7);
  EXPECT_FALSE(target->isDropped);
  EXPECT_EQ(h.errorCount(), 0u);
}

}  // namespace
