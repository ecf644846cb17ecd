/*
 * Plays a small drag-and-drop scene from start to finish: a simulated pointer drags a piece onto a
 * truck or elsewhere, and the flags, collider, log and hint hand are checked on the way. The
 * fixture loads the scene, lets it run for two frames and keeps pointers to the three objects,
 * which the pointer driver then acts on through the engine. Waits are counted in the harness's
 * frames or seconds. The last test reaches the same scene through the shared game start.
 */
#include <gtest/gtest.h>

#include "platform/host/host.h"
#include "platform/input/testing/input_harness.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "platform/testing/harness.h"
#include "shell/DragDemo.h"
#include "shell/testing/GameTest.h"

using namespace pf;

namespace {

struct DragDemo : ::testing::Test {
  std::unique_ptr<test::Harness> h;
  // Declared after the harness so that it is destroyed first, since it is built on the harness's
  // engine.
  std::unique_ptr<test::PointerDriver> pointer;
  DragDemoPiece* piece = nullptr;
  Drop* truck = nullptr;
  Object* hand = nullptr;

  void SetUp() override {
    EngineConfig cfg;
    cfg.readOnlyDataPath = kit::test::assetsDir();
    h = std::make_unique<test::Harness>(1, cfg);
    host::connect(h->engine());
    shell::registerDemoScenes(h->world());
    h->load(shell::kDragDemoScene);
    h->step(2);
    piece = h->findObjectOfType<DragDemoPiece>();
    truck = h->findObjectOfType<Drop>();
    hand = h->find("HintHand");
    ASSERT_TRUE(piece && truck && hand);
    pointer = std::make_unique<test::PointerDriver>(h->engine());
  }
  void dragTo(Vec3 world) { pointer->dragWorld(piece->transform().position(), world, 20); }
  // Compares exactly, so it holds once the glide has landed on defaultPosition and not while the
  // piece is merely close.
  bool home() const { return piece->transform().position() == piece->defaultPosition; }
};

TEST_F(DragDemo, TheSceneLoadsItsPicturesAndShowsTheHand) {
  EXPECT_EQ(h->errorCount(), 0u) << h->logText();
  for (auto* r : h->world().findObjectsOfType<SpriteRenderer>()) EXPECT_TRUE(r->sprite) << r->object().name;
  EXPECT_TRUE(hand->activeSelf());
  Vec3 at = hand->transform().position();
  h->seconds(1);
  EXPECT_NE(hand->transform().position(), at) << "the hand moves toward the truck";
}

TEST_F(DragDemo, ACarrotDroppedOnTheTruckIsTakenAndComesBackLater) {
  dragTo(truck->transform().position());
  EXPECT_TRUE(piece->isDropped);
  EXPECT_FALSE(hand->activeSelf());
  // Half a second has to fall inside the truck's reaction: late enough for the log line, early
  // enough that its isDropped is still set.
  h->seconds(0.5);
  EXPECT_TRUE(h->logged("drop complete"));
  EXPECT_TRUE(truck->isDropped);
  // The waits follow the order of the return: the piece is released first, then reaches home, and
  // the hand shows again last.
  EXPECT_TRUE(h->stepUntil([&] { return !piece->isDropped; }, 120));
  EXPECT_TRUE(h->stepUntil([&] { return home(); }, 300));
  EXPECT_TRUE(piece->getComponent<BoxCollider2D>()->enabled());
  EXPECT_TRUE(h->stepUntil([&] { return hand->activeSelf(); }, 300));
  // And it can be taken again.
  pointer->pressWorld(piece->transform().position());
  h->step();
  EXPECT_TRUE(piece->isDragged);
  pointer->release();
  h->step();
}

TEST_F(DragDemo, ACarrotDroppedElsewhereShakesAndGlidesHome) {
  dragTo({0, 2, 0});
  EXPECT_FALSE(piece->isDropped);
  EXPECT_FALSE(home());
  EXPECT_FALSE(piece->getComponent<BoxCollider2D>()->enabled());
  h->seconds(1);
  EXPECT_TRUE(home());
  EXPECT_TRUE(piece->getComponent<BoxCollider2D>()->enabled());
  EXPECT_FALSE(h->logged("drop complete"));
  h->seconds(2.5);
  EXPECT_TRUE(hand->activeSelf());
}

TEST_F(DragDemo, AMonkeyLeavesTheCarrotUsable) {
  pointer->monkey(20, 7);
  // Five quiet seconds let a shake, a glide or a truck's pulse left over from the monkey end
  // before the resting state is checked.
  h->seconds(5);
  EXPECT_TRUE(home());
  EXPECT_FALSE(piece->isDropped);
  EXPECT_TRUE(piece->getComponent<BoxCollider2D>()->enabled());
  EXPECT_EQ(h->errorCount(), 0u) << h->logText();
}

// The demo as a game family's tests start it: through the splash and the scene road.
TEST(DragDemoGame, PlaysThroughTheSharedStartAndKeepsToItsSceneUnderAMonkey) {
  auto h = kit::test::startGame(shell::kDragDemoScene, shell::registerDemoScenes);
  auto* piece = h->findObjectOfType<DragDemoPiece>();
  auto* truck = h->findObjectOfType<Drop>();
  ASSERT_TRUE(piece && truck);
  test::PointerDriver finger(h->engine());
  finger.dragWorld(piece->transform().position(), truck->transform().position(), 20);
  EXPECT_TRUE(h->stepUntil([&] { return h->logged("drop complete"); }, 120));
  kit::test::Monkey minute;
  minute.seconds = 60;
  // The result must equal the 60 seconds asked for.
  EXPECT_EQ(kit::test::monkey(*h, minute), 60);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
