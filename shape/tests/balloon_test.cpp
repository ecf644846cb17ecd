// Shape balloon popping: right floaters fill the container, a fifth flies off, the nine slots
// wrap, the jump takes as long from anywhere, wrong and untapped floaters leave, the hand.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "shape/ShapeBalloon.h"
#include "shape_harness.h"

using namespace shapetest;
namespace script = shape::script;

namespace {

// Reads the scene's static instance unchecked, so call it after start() has brought the scene up.
ShapeBaloonPoppingSceneManager& game() { return *ShapeBaloonPoppingSceneManager::instance; }

class BalloonTest : public testing::Test {
 protected:
  // Waits past the opening rise, so a test body begins with a shape already wanted. A failed
  // assertion here keeps the body from running. BalloonStart does without this fixture because it
  // looks at the rise itself.
  void SetUp() override {
    h = start(shell::kShapeBalloonPopping);
    finger = std::make_unique<pf::test::PointerDriver>(h->engine());
    ASSERT_TRUE(script::waitContainer(h->engine()));
  }
  // A floater of the wanted shape (or of `id`) placed by the test, heading off to the left.
  ShapeBaloonPoppingTapGameObject* floater(pf::Vec3 at, int id = -1) {
    // The default is the wanted prefab. The list searched for an explicit id leaves the wanted one
    // out, and an id not found there falls back to this default.
    const pf::Object* t = game().needRepetOne.get();
    if (id >= 0)
      for (auto& f : game().flotingObjectPrefabes)
        if (f->get<ShapeBaloonPoppingTapGameObject>()->id == id) t = f.get();
    pf::Object* o = h->world().instantiate(*t, at, pf::Quat::identity());
    auto* f = o->get<ShapeBaloonPoppingTapGameObject>();
    // The exit point is set by hand, which also lets a test measure how near a floater has come to
    // it.
    f->destroyPoint = game().destroyPosTwo->position();
    return f;
  }
  void tap(ShapeBaloonPoppingTapGameObject& f) {
    // The collider's centre is read at the moment of the click because the floater keeps moving.
    // The step then lets the engine handle the click before the caller checks anything.
    finger->clickWorld(f.col->bounds().center);
    h->step(1);
  }
  // Fills the container with four floaters of its shape and waits for the next one to rise.
  void fill() {
    std::vector<ShapeBaloonPoppingTapGameObject*> fs;
    for (int i = 0; i < 4; ++i) fs.push_back(floater({-4.f + 2.5f * static_cast<float>(i), 1.8f, 0}));
    h->step(1);
    for (auto* f : fs) tap(*f);
    // The id drops to 0 once nothing more is wanted. Waiting for that first means the next wait
    // starts after the old container has finished asking. A failed assertion here leaves fill()
    // but not the test that called it.
    ASSERT_TRUE(h->stepUntil([] { return game().fillGameObjectId == 0; }, 300));
    ASSERT_TRUE(script::waitContainer(h->engine()));
  }
  std::unique_ptr<pf::test::Harness> h;
  std::unique_ptr<pf::test::PointerDriver> finger;
};

TEST_F(BalloonTest, FourRightFloatersFillTheContainerAndTheFifthFliesOff) {
  // The slot and the empty level are taken before any tap, as the baseline for the checks further
  // down.
  const int slot = game().count;
  const float empty = game().fillGameObject->transform().localPosition().y;
  std::vector<ShapeBaloonPoppingTapGameObject*> fs;
  for (int i = 0; i < 5; ++i) fs.push_back(floater({-5.f + 2.4f * static_cast<float>(i), 1.8f, 0}));
  // A Ref turns false when its object is destroyed, so it can be tested after the floater is gone,
  // when the raw pointer in fs could not.
  pf::Ref<pf::Object> fifth(&fs[4]->object());
  h->step(1);
  for (auto* f : fs) tap(*f);
  // Five taps, yet the counter stays at 4: the fifth floater has the right shape but comes after
  // the container has all it needs.
  EXPECT_EQ(game().tapCorrectItem, 4);
  EXPECT_EQ(game().fillGameObjectId, 0) << "nothing more is wanted";
  // The fifth heads for its exit point and is gone a second later.
  h->seconds(1.1);
  EXPECT_FALSE(fifth);
  // The four fill it up; the face shows and the platform sinks.
  ASSERT_TRUE(h->stepUntil([&] { return game().count != slot; }, 300));
  // Checked in the very step in which count moves on, while the container is still full: four
  // floaters have raised the level by moveTheWave apiece. After the next wait the level is back at
  // waveEndPoint.
  EXPECT_NEAR(game().fillGameObject->transform().localPosition().y, empty + 4 * game().moveTheWave, 1e-3);
  EXPECT_TRUE(game().InstancedFAceIteam);
  EXPECT_FALSE(game().parentFiller->activeSelf());
  EXPECT_TRUE(sfxPlays(game().faceClip));
  ASSERT_TRUE(script::waitContainer(h->engine()));
  EXPECT_NEAR(game().fillGameObject->transform().localPosition().y, game().waveEndPoint, 1e-4);
  EXPECT_FALSE(game().InstancedFAceIteam);
  EXPECT_EQ(game().fillGameObjectId, game().shapesIntId[static_cast<size_t>(slot + 1)]);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST_F(BalloonTest, AfterSlotEightTheSameShuffledOrderStartsAgain) {
  // A copy, so that a reshuffle at the wrap would show up as a difference.
  const std::vector<int> order = game().shapesIntId;
  std::vector<int> wanted{game().fillGameObjectId};
  // Nine rounds after the first wanted shape give ten entries: the nine of the order and then its
  // first again, with count back at 0.
  for (int round = 0; round < 9; ++round) {
    fill();
    wanted.push_back(game().fillGameObjectId);
    EXPECT_EQ(game().flotingObjectPrefabes.size(), 8u) << "the wanted one is held out";
  }
  std::vector<int> expected(order);
  expected.push_back(order[0]);
  EXPECT_EQ(wanted, expected);
  EXPECT_EQ(game().count, 0);
}

TEST_F(BalloonTest, TheJumpTakesAsLongFromAnywhere) {
  // The expected time is half a second per unit between the fill object and the manager. A
  // distance of 3 would give 1.5 s, and the floater's own position has no part in it.
  const double seconds = 0.5 * (game().instanceFillObject->position() - game().transform().position()).length();
  std::vector<ShapeBaloonPoppingTapGameObject*> fs{floater({-1, 0.6f, 0}), floater({6.5f, 2.6f, 0}),
                                                   floater({-6.5f, 2.2f, 0})};
  h->step(1);
  // A landing time of -1 means not landed yet, so the loop below records the first step in which a
  // floater is inactive.
  std::vector<double> tapped, landed(fs.size(), -1);
  for (auto* f : fs) {
    tap(*f);
    tapped.push_back(h->engine().clock().time());
  }
  ASSERT_TRUE(h->stepUntil(
      [&] {
        for (size_t i = 0; i < fs.size(); ++i)
          if (landed[i] < 0 && !fs[i]->object().activeSelf()) landed[i] = h->engine().clock().time();
        // The floaters are tapped in turn and travel equally long, so the last one tapped should
        // land last. An earlier one still missing would keep its -1 and fail the checks below.
        return landed.back() >= 0;
      },
      120));
  for (size_t i = 0; i < fs.size(); ++i) EXPECT_NEAR(landed[i] - tapped[i], seconds, 0.06) << "floater " << i;
  // Compared with each other, the jumps may differ by a single frame, a tighter limit than the
  // 0.06 s allowed against the computed time.
  EXPECT_NEAR(landed[1] - tapped[1], landed[0] - tapped[0], 1.0 / 60 + 1e-6);
  EXPECT_NEAR(landed[2] - tapped[2], landed[0] - tapped[0], 1.0 / 60 + 1e-6);
}

TEST_F(BalloonTest, AWrongFloaterFliesToItsExitAndOneNobodyTapsLeavesThere) {
  int other = 0;
  for (int id : game().shapesIntId)
    if (id != game().fillGameObjectId) other = id;
  auto* wrong = floater({0, 2, 0}, other);
  pf::Ref<pf::Object> w(&wrong->object());
  h->step(1);
  tap(*wrong);
  EXPECT_EQ(game().tapCorrectItem, 0);
  // Together with the 0.2 s below this brackets the one-second flight: at 0.9 s the floater still
  // exists close to its exit, at 1.1 s it is gone.
  h->seconds(0.9);
  ASSERT_TRUE(w);
  EXPECT_LT((w->transform().position() - wrong->destroyPoint).length(), 1.5f);
  h->seconds(0.2);
  EXPECT_FALSE(w);

  auto* idle = floater({4, 0.5f, 0});
  pf::Ref<pf::Object> i(&idle->object());
  // The value serves as a duration in seconds here: the untapped floater is still there 0.2 s
  // before it runs out and gone 0.1 s after.
  h->seconds(game().flotingGameObjectSpeed - 0.2);
  ASSERT_TRUE(i);
  h->seconds(0.3);
  EXPECT_FALSE(i);
}

TEST(BalloonStart, NothingIsWantedWhileThePlatformRisesAndTheHandShowsOnce) {
  auto h = start(shell::kShapeBalloonPopping);
  pf::test::PointerDriver finger(h->engine());
  auto& g = game();
  EXPECT_EQ(g.fillGameObjectId, 0);
  // The first floater from the right carries the hand.
  ASSERT_TRUE(h->stepUntil([&] { return bool(g.instanceHandGO); }, 60 * 5));
  EXPECT_TRUE(g.instanceHandGO->transform().parent()->object().get<ShapeBaloonPoppingTapGameObject>());
  // Tapped during the rise, even a floater of the first shape counts as wrong.
  pf::Object* f = g.instanceHandGO->transform().parent() ? &g.instanceHandGO->transform().parent()->object() : nullptr;
  ASSERT_NE(f, nullptr);
  // Lets the floater drift in to where the finger can reach it. The assertion after it makes sure
  // that the platform is still rising by then, since the tap proves nothing once a shape is
  // wanted.
  h->stepUntil([&] { return f->transform().position().x < 7; }, 600);
  ASSERT_EQ(g.fillGameObjectId, 0);
  finger.clickWorld(f->get<ShapeBaloonPoppingTapGameObject>()->col->bounds().center);
  h->step(1);
  EXPECT_EQ(g.tapCorrectItem, 0);
  EXPECT_FALSE(g.instanceHandGO) << "gone at the first tap";
  // Long enough for many more floaters to come by, none of which may bring the hand back.
  h->seconds(40);
  EXPECT_FALSE(g.instanceHandGO) << "and never again";
  EXPECT_EQ(h->world().findObjectsOfType<ShapeBaloonPopingHandHint>().size(), 0u);
}

}  // namespace
