// Pop shapes: taps make and pop shapes, up to the cap; taps near a shape and on "Player" objects
// do nothing; the hand goes at the first press.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "shape/PopShape.h"
#include "platform/testing/tap.h"
#include "shape_harness.h"

using namespace shapetest;
namespace script = shape::script;

namespace {

// Taps on the pop scene and compares the controller's own count with the shapes found in the
// world. SetUp starts the scene and lets two frames pass, and tapAt does the same after each
// click, so that makes and removals are done before a check reads them. Some tests write the
// controller's count directly, to stand near the cap without thirty taps or to account for a shape
// they placed themselves.
PopShapeController& pop() { return *PopShapeController::instance; }

class PopTest : public testing::Test {
 protected:
  void SetUp() override {
    h = start(Constant::POPSHAPE);
    finger = std::make_unique<pf::test::PointerDriver>(h->engine());
    h->step(2);
  }
  void tapAt(pf::Vec3 p) {
    finger->clickWorld(p);
    h->step(2);
  }
  size_t shapes() { return script::poppableShapes().size(); }
  // Declared before finger, which is built on its engine, so that the finger is destroyed first.
  std::unique_ptr<pf::test::Harness> h;
  std::unique_ptr<pf::test::PointerDriver> finger;
};

TEST_F(PopTest, TheHandShowsAtTheStartAndGoesAtTheFirstPress) {
  ASSERT_TRUE(pop().handDrag);
  EXPECT_TRUE(pop().handDrag->activeSelf());
  tapAt({-4, 1, 0});
  EXPECT_FALSE(pop().handDrag->activeSelf());
}

TEST_F(PopTest, ATapOnAnEmptySpotMakesANamedShapeThereAndATapOnItPopsIt) {
  // The closest two spots are about 4.7 apart, so no tap falls near a shape made earlier, where it
  // would make nothing.
  for (pf::Vec3 p : {pf::Vec3{-4, 1, 0}, pf::Vec3{3, -2, 0}, pf::Vec3{5.5f, 2, 0}}) {
    tapAt(p);
    bool named = false;
    // The test does not know which shape a tap makes, so the sound of any one of them will do.
    for (const auto& c : pop().shapeSound) named = named || sfxPlays(c);
    EXPECT_TRUE(named);
  }
  ASSERT_EQ(shapes(), 3u);
  EXPECT_EQ(pop().totalActiveObjectCount, 3);
  for (pf::Object* s : script::poppableShapes()) {
    const pf::Vec3 at = s->transform().position();
    pf::Ref<pf::Object> shape(s);
    // The pop effect is the shape's last child. It is fetched before the tap because the shape is
    // gone afterwards; the effect outlives it only by being detached, hence the null parent below.
    pf::Transform* effect = s->transform().child(s->transform().childCount() - 1);
    tapAt(at);
    EXPECT_FALSE(shape);
    EXPECT_TRUE(effect->object().activeSelf()) << "the pop stays where it was";
    EXPECT_EQ(effect->parent(), nullptr);
  }
  EXPECT_EQ(shapes(), 0u);
  EXPECT_EQ(pop().totalActiveObjectCount, 0);
  // The pops remove themselves.
  h->seconds(2);
  EXPECT_EQ(h->world().findObjectsOfType<pf::Collider2D>().size(), 0u);
}

TEST_F(PopTest, ShapesWithTheColliderOnTheRootOrOnAChildBothPop) {
  for (size_t i = 0; i < 2; ++i) {
    const pf::Object& t = *pop().allObjectPrefab[i];
    const bool onChild = t.get<pf::Collider2D>() == nullptr;
    EXPECT_EQ(onChild, i == 1);
    pf::Ref<pf::Object> s(h->world().instantiate(t, {2, 0, 0}, pf::Quat::identity()));
    // This shape did not come from a tap, so the controller has not counted it. Without this line
    // its pop would take the count from 0 to -1.
    pop().totalActiveObjectCount += 1;
    h->step(1);
    tapAt({2, 0, 0});
    EXPECT_FALSE(s) << i;
  }
  EXPECT_EQ(pop().totalActiveObjectCount, 0);
}

TEST_F(PopTest, At30ATapMakesOneMoreAndAt31None) {
  // Only the count is raised and no shapes are made, so from here on the count is 30 ahead of the
  // world: 31 goes with one real shape.
  pop().totalActiveObjectCount = 30;
  tapAt({-5, 2, 0});
  EXPECT_EQ(pop().totalActiveObjectCount, 31);
  EXPECT_EQ(shapes(), 1u);
  tapAt({5, -2, 0});
  EXPECT_EQ(pop().totalActiveObjectCount, 31);
  EXPECT_EQ(shapes(), 1u);
  // A pop still works at the cap and makes room again.
  tapAt({-5, 2, 0});
  EXPECT_EQ(pop().totalActiveObjectCount, 30);
  tapAt({5, -2, 0});
  // The pop left no shape and this tap made a new one, so 1 here means there was room again.
  EXPECT_EQ(shapes(), 1u);
}

TEST_F(PopTest, ATapNearAShapeButNotOnItDoesNothing) {
  tapAt({0, 0, 0});
  ASSERT_EQ(shapes(), 1u);
  pf::Object* s = script::poppableShapes().front();
  // The collider may sit on the root or on a child, depending on the prefab, so the search has to
  // cover both.
  const pf::Bounds b = s->getInChildren<pf::Collider2D>()->bounds();
  // Just outside the collider, well within the near circle.
  const pf::Vec3 near{b.max().x + 0.35f, 0, 0};
  // Proves that no collider lies under the point. If the tap does nothing, it is because of the
  // nearby shape and not because it hit something.
  ASSERT_FALSE(pf::Physics2D::overlapPoint({near.x, near.y}));
  tapAt(near);
  EXPECT_EQ(shapes(), 1u);
  EXPECT_EQ(pop().totalActiveObjectCount, 1);
}

TEST_F(PopTest, AnObjectTaggedPlayerNeverPops) {
  pf::Object* player = h->world().create("Sun");
  player->tag = "Player";
  player->transform().setPosition({-3, -1, 0});
  player->add<pf::CircleCollider2D>()->setRadius(0.6f);
  h->step(1);
  pf::Ref<pf::Object> ref(player);
  // The circle's left edge is at -3 - 0.6 = -3.6, so the first tap lands on the object and the
  // second 0.3 outside it.
  for (pf::Vec3 p : {pf::Vec3{-3, -1, 0}, pf::Vec3{-3.9f, -1, 0}}) {
    tapAt(p);
    EXPECT_TRUE(ref);
    EXPECT_EQ(pop().totalActiveObjectCount, 0) << "nor does a tap on or near it make a shape";
  }
}

TEST_F(PopTest, TapsOnTheButtonsMakeNoShape) {
  // The menu button opens the sub-menu; the tap makes nothing underneath.
  pf::Object* menu = h->world().find("InGameNavigation/MenuButton");
  ASSERT_NE(menu, nullptr);
  finger->click(*pf::test::screenCentre(*menu));
  h->step(2);
  EXPECT_EQ(pop().totalActiveObjectCount, 0);
  EXPECT_EQ(shapes(), 0u);
}

}  // namespace
