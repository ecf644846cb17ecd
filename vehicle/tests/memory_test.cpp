// Vehicle memory match in its scene: the start's lock, hint and arrangement, the tap lock, a
// miss and a pair, the end of an arrangement, a tap between two arrangements, and two
// arrangements played by finger.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/input/input.h"
#include "platform/render/particles.h"
#include "shell/InGameNavigation.h"
#include "vehicle/VehicleMemoryMatch.h"
#include "vehicle_harness.h"

using namespace vehicletest;
namespace script = vehicle::script;

namespace {

// Plays the memory match with a finger and checks the shutters, the vehicles behind them and the
// manager's record of the last tap. Six shutters hide three vehicles twice. A tap opens a shutter
// and locks taps for a second, and a second open shutter makes either a pair, which stays open, or
// a miss, which closes both. After three pairs the doors come down and new vehicles are laid. The
// tests therefore wait out the lock between taps, unless the lock itself is tested.
class MemoryTest : public testing::Test {
 protected:
  void SetUp() override {
    h = start(shell::kVehicleMemoryMatch);
    m = VehicleMemoryMatchManager::instance.get();
    ASSERT_NE(m, nullptr);
    finger = std::make_unique<pf::test::PointerDriver>(h->engine());
  }
  void TearDown() override { h.reset(); }

  vehicleMemoryMatchClick& shutter(int i) { return *m->shutter[static_cast<size_t>(i)]->get<vehicleMemoryMatchClick>(); }
  float doorY(int i) { return shutter(i).shutter->transform().localPosition().y; }
  // Needs a vehicle behind the shutter: between two arrangements vehicleBehind() is null.
  int idBehind(int i) { return shutter(i).vehicleBehind()->get<VehicleMemoryMatchCarId>()->carId; }
  // Two shutters hiding the same vehicle, and one hiding another.
  void pairAndOther(int& a, int& b, int& other) {
    a = 0;
    // Each vehicle is there twice, so exactly one i matches shutter 0 and becomes b, while other
    // ends as the last that does not. With ids 2 0 2 1 0 1 this gives b = 2 and other = 5.
    for (int i = 1; i < 6; ++i) (idBehind(i) == idBehind(a) ? b : other) = i;
  }
  void tap(int i) {
    finger->clickWorld(shutter(i).transform().position());
    h->step(1);
  }

  std::unique_ptr<pf::test::Harness> h;
  VehicleMemoryMatchManager* m = nullptr;
  std::unique_ptr<pf::test::PointerDriver> finger;
};

TEST_F(MemoryTest, ShuttersOpenAfterTwoSecondsOnThreeVehiclesTwiceWithTheHintAtOne) {
  restartScene(*h);
  // The restart makes a new manager, so the pointer from SetUp must be replaced before use.
  m = VehicleMemoryMatchManager::instance.get();
  EXPECT_FALSE(pf::Input::multiTouchEnabled());
  // 1.9 s and then 2.1 s, on either side of the 2 s at which the shutters begin to take taps.
  wait(*h, 1.9);
  for (auto& c : m->shutterColliderList) EXPECT_FALSE(c->enabled());
  wait(*h, 0.2);
  for (auto& c : m->shutterColliderList) EXPECT_TRUE(c->enabled());
  ASSERT_EQ(m->storeCar.size(), 6u);
  std::map<int, int> seen;
  std::set<int> ids;
  for (int i = 0; i < 6; ++i) {
    ++seen[idBehind(i)];
    EXPECT_EQ(shutter(i).carId, idBehind(i));
    ids.insert(shutter(i).myid);
    EXPECT_NEAR(shutter(i).vehicleBehind()->transform().position().x, m->carPosition[static_cast<size_t>(i)]->position().x,
                1e-4f);
  }
  EXPECT_EQ(seen.size(), 3u);
  for (auto& [id, n] : seen) EXPECT_EQ(n, 2) << id;
  // 0 has to stay free, because prevClickedObj uses it for no shutter.
  EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5, 6})) << "ids 1 to 6: none is 0";
  ASSERT_TRUE(m->storeHand);
  EXPECT_NEAR(m->storeHand->transform().position().x, m->carPosition[static_cast<size_t>(m->range)]->position().x, 1e-4f);
  // New arrangements draw from every template, and the same one may come again.
  std::set<int> drawn;
  for (int k = 0; k < 20; ++k) {
    m->Shuffle();
    for (auto& v : m->storeCar) drawn.insert(v->get<VehicleMemoryMatchCarId>()->carId);
  }
  EXPECT_EQ(drawn.size(), m->car.size());
}

TEST_F(MemoryTest, ATapWithinASecondIsIgnoredAndAMissClosesBothWhileAFoundPairStaysOpen) {
  wait(*h, 2.1);
  int a = 0, b = 0, other = 0;
  pairAndOther(a, b, other);
  tap(a);
  EXPECT_FALSE(m->storeHand) << "the first tap takes the hint away";
  EXPECT_FALSE(shutter(a).coll->enabled());
  // This comes one frame after the first tap. The collider of b staying on shows that the shutter
  // did not take it.
  tap(b);
  EXPECT_TRUE(shutter(b).coll->enabled()) << "within 1 s of the last tap";
  wait(*h, 1);
  ASSERT_TRUE(script::openShutter(h->engine(), *finger, b));
  wait(*h, 1.1);
  EXPECT_TRUE(shutter(a).matchComplete);
  EXPECT_TRUE(shutter(b).matchComplete);

  // A miss: the other shutter and one of a different vehicle.
  int c = -1;
  // Leaving out the found pair, the other shutter and its twin leaves the two shutters of the
  // third vehicle. Either would do, and the loop keeps the last.
  for (int i = 0; i < 6; ++i)
    if (i != a && i != b && i != other && idBehind(i) != idBehind(other)) c = i;
  ASSERT_GE(c, 0);
  ASSERT_TRUE(script::openShutter(h->engine(), *finger, other));
  ASSERT_TRUE(script::openShutter(h->engine(), *finger, c));
  // A miss has two stages: the wrong sound comes about 1 s after the second shutter opens, and the
  // doors are down again within another second.
  wait(*h, 1.05);
  EXPECT_TRUE(kit::test::sfxPlays(m->wrongSound));
  wait(*h, 1);
  EXPECT_NEAR(doorY(other), 0, 1e-4f);
  EXPECT_NEAR(doorY(c), 0, 1e-4f);
  EXPECT_TRUE(shutter(other).coll->enabled());
  EXPECT_NEAR(doorY(a), 2.78f, 1e-4f) << "the found pair stays open";
  EXPECT_NEAR(doorY(b), 2.78f, 1e-4f);
  EXPECT_EQ(m->currentSelectedCar, VehicleMemoryMatchManager::kNoCar);
  EXPECT_EQ(m->prevClickedObj, 0);

  // A found shutter ignores taps.
  wait(*h, 1);
  // With the collider on, the tap does reach the shutter, so it is the found state that turns it
  // away.
  ASSERT_TRUE(shutter(a).coll->enabled());
  tap(a);
  EXPECT_EQ(m->prevClickedObj, 0);
  EXPECT_NEAR(doorY(a), 2.78f, 1e-4f);
}

TEST_F(MemoryTest, TheThirdPairRollsEveryShutterDownAndANewArrangementFollows) {
  ASSERT_TRUE(script::findPair(h->engine(), *finger));
  ASSERT_TRUE(script::findPair(h->engine(), *finger));
  // Copied before the last pair, since storeCar is filled anew. The copied references turn false
  // once their vehicles are destroyed.
  const std::vector<pf::Ref<pf::Object>> old = m->storeCar;
  ASSERT_TRUE(script::findPair(h->engine(), *finger));
  const auto endEffects = [&] {
    int n = 0;
    // Other particle effects may be running, so the end effect is known by its sprite.
    for (pf::ParticleSystem* p : h->world().findObjectsOfType<pf::ParticleSystem>())
      if (p->sprite == m->blastPartical->get<pf::ParticleSystem>()->sprite) ++n;
    return n;
  };
  EXPECT_EQ(endEffects(), 0);
  wait(*h, 2);  // the last pair's 2 s
  EXPECT_EQ(endEffects(), 1) << "the end effect";
  wait(*h, 1.05);
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(doorY(i), 0, 1e-4f) << i;
    EXPECT_FALSE(shutter(i).matchComplete) << i;
    EXPECT_TRUE(shutter(i).vehicleBehind()) << i;
  }
  for (auto& v : old) EXPECT_FALSE(v) << "the old vehicles went";
  // The doors come down as the new vehicles are laid: only the old ones go.
  wait(*h, 0.5);
  // Six and not twelve: the old entries left the list as well as the scene.
  ASSERT_EQ(m->storeCar.size(), 6u);
  for (auto& v : m->storeCar) EXPECT_TRUE(v);
}

TEST_F(MemoryTest, ATapBetweenTwoArrangementsIsIgnored) {
  wait(*h, 2.1);
  // The arrangement taken away, the next not laid yet.
  m->roundComplete.raise();
  // Raising the event by hand clears the vehicles without three found pairs. No new ones are laid
  // until Shuffle is called below, which leaves a steady gap to tap in.
  wait(*h, 1.1);
  ASSERT_EQ(shutter(2).vehicleBehind(), nullptr);
  ASSERT_TRUE(shutter(2).coll->enabled());
  tap(2);
  EXPECT_TRUE(shutter(2).coll->enabled()) << "nothing to show: the shutter stays down";
  EXPECT_NEAR(doorY(2), 0, 1e-4f);
  EXPECT_EQ(m->prevClickedObj, 0);
  // The ignored tap does not take the 1 s lock either, so a shutter of the next arrangement can be
  // opened at once.
  EXPECT_FALSE(m->clickBlock);
  m->Shuffle();
  EXPECT_TRUE(script::openShutter(h->engine(), *finger, 2)) << "the next arrangement plays";
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(MemoryPlay, TwoArrangementsByFinger) {
  auto h = start(shell::kVehicleMemoryMatch, 4);
  pf::test::PointerDriver finger(h->engine());
  for (int round = 0; round < 2; ++round) ASSERT_TRUE(script::playArrangement(h->engine(), finger)) << round;
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
