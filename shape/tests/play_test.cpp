// Each game played by a scripted finger as a child plays it, two rounds: two activities (one
// ended by the child's taps, one by time), two shelf fillings, two clouds, two monsters fed
// until they burst, two bus trips, shapes made and popped past the cap, two containers filled,
// two submarines (one with a window in the chest).
#include <gtest/gtest.h>

#include "platform/physics/physics2d.h"
#include "shape/Fishing.h"
#include "shape/HalfShape.h"
#include "shape/LearnShape.h"
#include "shape/MonsterShape.h"
#include "shape/PopShape.h"
#include "shape/ShapeBalloon.h"
#include "shape/ShapeBus.h"
#include "shape/Submarine.h"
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

TEST(ShapePlay, BusTwoTrips) {
  auto h = start(shell::kShapeSortingBus);
  pf::test::PointerDriver finger(h->engine());
  for (int trip = 0; trip < 2; ++trip) ASSERT_TRUE(script::playTrip(h->engine(), finger)) << "trip " << trip;
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(ShapePlay, PopShapesMadeAndPoppedPastTheCap) {
  auto h = start(Constant::POPSHAPE);
  pf::test::PointerDriver finger(h->engine());
  h->step(2);
  auto& g = *PopShapeController::instance;
  // 32 empty spots on a grid clear of the buttons: the 32nd makes nothing.
  std::vector<pf::Vec3> spots;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 8; ++col)
      spots.push_back({-7.f + 2.f * static_cast<float>(col), 2.4f - 2.1f * static_cast<float>(row), 0});
  for (const pf::Vec3& p : spots) {
    finger.clickWorld(p);
    h->step(2);
  }
  EXPECT_EQ(g.totalActiveObjectCount, 31);
  EXPECT_EQ(script::poppableShapes().size(), 31u);
  for (pf::Object* s : script::poppableShapes()) {
    finger.clickWorld(s->transform().position());
    h->step(2);
  }
  EXPECT_EQ(g.totalActiveObjectCount, 0);
  EXPECT_TRUE(script::poppableShapes().empty());
  finger.clickWorld(spots[31]);
  h->step(2);
  EXPECT_EQ(g.totalActiveObjectCount, 1) << "room again after the pops";
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(ShapePlay, BalloonsTwoContainers) {
  auto h = start(shell::kShapeBalloonPopping);
  pf::test::PointerDriver finger(h->engine());
  for (int round = 0; round < 2; ++round)
    ASSERT_TRUE(script::playContainer(h->engine(), finger)) << "container " << round;
  EXPECT_EQ(ShapeBaloonPoppingSceneManager::instance->count, 2);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(ShapePlay, SubmarineTwoRoundsOneWindowInTheChest) {
  auto h = start(shell::kSubmarineSizeSorting);
  pf::test::PointerDriver finger(h->engine());
  auto& g = *SceneManagerSizeSorting::instance;
  // The first round hides its middle window in the chest.
  g.shapeHidePlaceRandomIdList = {3, 8, 6, 0, 1, 2, 4, 5, 7};
  for (int round = 0; round < 2; ++round) {
    if (round == 0) ASSERT_TRUE(script::waitWindowsHidden(h->engine()));
    if (round == 0) EXPECT_TRUE(g.windowInTreasure);
    ASSERT_TRUE(script::playSubmarine(h->engine(), finger)) << "submarine " << round;
  }
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
