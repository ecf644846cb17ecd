// Each game played by a scripted finger as a child plays it, two rounds: two activities (one
// ended by the child's taps, one by time), two shelf fillings, two clouds, two monsters fed
// until they burst.
#include <gtest/gtest.h>

#include "shape/Fishing.h"
#include "shape/HalfShape.h"
#include "shape/LearnShape.h"
#include "shape/MonsterShape.h"
#include "shape_harness.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"

using namespace shapetest;
namespace script = shape::script;

namespace {

TEST(ShapePlay, LearnShapesTwoActivities) {
  auto h = start(Constant::LEARNSHAPE);
  pf::test::PointerDriver finger(h->engine());
  ASSERT_TRUE(script::waitShapeReady(h->engine()));
  // Kites wait for the child; bubbles run out by themselves.
  for (int id : {1, 0}) {
    script::pressShapeButton(h->engine(), finger, id);
    ASSERT_TRUE(script::waitShapeReady(h->engine()));
    ASSERT_EQ(script::shapeOnScreen(), id);
    ASSERT_TRUE(script::playActivity(h->engine(), finger)) << "activity " << id;
    ASSERT_TRUE(script::waitShapeReady(h->engine()));
    EXPECT_EQ(script::shapeOnScreen(), id) << "the same shape comes back";
  }
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(ShapePlay, HalfShapesTwoShelfFillings) {
  auto h = start(shell::kHalfShapeMatching);
  pf::test::PointerDriver finger(h->engine());
  auto& m = *HalfShapeMatchingSceneManager::instance;
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(script::waitMachineOpen(h->engine())) << "round " << round;
    ASSERT_TRUE(script::playShelves(h->engine(), finger)) << "round " << round;
    EXPECT_EQ(m.count, 0);
    for (HalfShapeMatchingDrag* half : m.allHalves()) EXPECT_FALSE(half->matched);
  }
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(ShapePlay, FishingTwoClouds) {
  auto h = start(Constant::CLOUDEFISHSHAPE);
  pf::test::PointerDriver finger(h->engine());
  for (int cloud = 0; cloud < 2; ++cloud) {
    ASSERT_TRUE(script::waitCatchOver(h->engine(), 20));
    ASSERT_TRUE(script::playCloud(h->engine(), finger)) << "cloud " << cloud;
  }
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(ShapePlay, MonsterTwoBursts) {
  auto h = start(Constant::MONSTERSHAPE);
  pf::test::PointerDriver finger(h->engine());
  h->seconds(3.5);
  for (int monster = 0; monster < 2; ++monster)
    ASSERT_TRUE(script::playMonster(h->engine(), finger)) << "monster " << monster;
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
