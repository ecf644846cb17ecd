// Transport bubbles in its scene: pops that unlock a vehicle, the pictures in the bubbles, the end
// of the bubbles, drives on tap, and a whole game played by a finger.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/physics2d.h"
#include "platform/render/particles.h"
#include "shell/InGameNavigation.h"
#include "shell/Movers.h"
#include "vehicle/TransportBubbles.h"
#include "vehicle_harness.h"

using namespace vehicletest;
namespace script = vehicle::script;

namespace {

// Each test gets a freshly started scene. The game pointer is borrowed from the scene's singleton
// and is valid only while the harness lives.
class BubblesTest : public testing::Test {
 protected:
  void SetUp() override {
    h = start(shell::kTransportBubbles);
    g = TransportGame::instance.get();
    ASSERT_NE(g, nullptr);
    finger = std::make_unique<pf::test::PointerDriver>(h->engine());
    h->step(1);
  }
  void TearDown() override { h.reset(); }

  pf::Object& vehicle(int i) { return *g->vehicles[static_cast<size_t>(i)]; }
  float alpha(int i) { return vehicle(i).get<pf::SpriteRenderer>()->color.a; }
  pf::BoxCollider2D& box(int i) { return *vehicle(i).get<pf::BoxCollider2D>(); }
  // Counts only direct children that carry a particle system, which is where an unlock leaves its
  // burst.
  int bursts(int i) {
    int n = 0;
    for (pf::Transform* c : vehicle(i).transform().children())
      if (c->object().get<pf::ParticleSystem>()) ++n;
    return n;
  }
  // A fresh bubble carrying vehicle `i`, held still in an empty spot and tapped by the finger.
  void pop(int i, pf::Vec3 at = {0, 3.2f, 0}) {
    // The game leaves its newest bubble in g->bubble, so the reference must be taken right after
    // this call, before another bubble replaces it.
    g->GenerateBubbles();
    pf::Object& b = *g->bubble;
    // Replaces the vehicle the game picked. This also allows a bubble for a vehicle that is
    // already unlocked, which the game itself no longer makes.
    b.get<BubbleTouch>()->vehicleIndex = i;
    b.get<MoveObject>()->isMoving = false;
    b.transform().setPosition(at);
    // A step between the move and the tap lets the game take in the bubble's new place. The second
    // step lets it handle the tap.
    h->step(1);
    finger->clickWorld(at);
    h->step(1);
    ASSERT_FALSE(b.get<pf::CircleCollider2D>()->enabled()) << "the bubble popped";
  }

  std::unique_ptr<pf::test::Harness> h;
  TransportGame* g = nullptr;
  std::unique_ptr<pf::test::PointerDriver> finger;
};

TEST_F(BubblesTest, TheThirdPopUnlocksWithOneBurstAndLaterPopsKeepItWhite) {
  const pf::Color silhouette = vehicle(2).get<pf::SpriteRenderer>()->color;
  struct Step {
    float alpha;
    bool unlocked;
  };
  // Alpha after each pop: two steps of 0.33, then exactly 1 rather than 0.99. The fourth row shows
  // that a pop after the unlock adds neither alpha nor a second burst.
  const Step steps[] = {{0.33f, false}, {0.66f, false}, {1, true}, {1, true}};
  for (size_t n = 0; n < std::size(steps); ++n) {
    SCOPED_TRACE(n + 1);
    pop(2);
    EXPECT_NEAR(alpha(2), steps[n].alpha, 1e-5f);
    EXPECT_EQ(bursts(2), steps[n].unlocked ? 1 : 0) << "one burst, at the unlock only";
    EXPECT_EQ(box(2).enabled(), steps[n].unlocked);
    EXPECT_EQ(g->CheckIfPresentInList(g->vehicleSprites[2]), steps[n].unlocked);
  }
  const pf::Color c = vehicle(2).get<pf::SpriteRenderer>()->color;
  EXPECT_EQ(c.r, 1);
  EXPECT_EQ(c.g, 1);
  EXPECT_NE(silhouette.r, 1) << "locked vehicles are tinted";
  // Four pops, yet one entry: the pop after the unlock must not list the vehicle again.
  EXPECT_EQ(g->excludedVehicles.size(), 1u);
  // Other vehicles are untouched, and new bubbles no longer carry the unlocked one.
  EXPECT_EQ(alpha(0), 0);
  // A single bubble would prove little. If nine vehicles were drawn evenly, missing one of them
  // forty times running would have a chance of (8/9)^40, under one percent.
  for (int k = 0; k < 40; ++k) {
    g->GenerateBubbles();
    EXPECT_NE(g->bubble->get<BubbleTouch>()->vehicleIndex, 2);
  }
}

TEST_F(BubblesTest, BubblePicturesTakeTheScaleOfTheirVehicleAndIndicesAboveEightKeepTheTemplates) {
  const float table[] = {0.3f, 0.25f, 0.35f, 0.35f, 0.35f, 0.22f, 0.45f, 0.27f, 0.1f};
  for (int i = 0; i < 9; ++i) {
    g->GenerateBubbles();
    // SetSize works on the newest bubble, so each index gets a new one and no scale is carried
    // over from the index before.
    g->SetSize(i);
    EXPECT_FLOAT_EQ(g->bubble->transform().child(0)->localScale().x, table[i]) << i;
  }
  for (int i : {9, 12, -1}) {
    g->GenerateBubbles();
    pf::Transform& picture = *g->bubble->transform().child(0);
    // 0.6 is not in the table, so a scale wrongly taken from it would show. The indices tried lie
    // just past the end, further past it and below zero.
    picture.setLocalScale({0.6f, 0.6f, 1});
    g->SetSize(i);
    EXPECT_FLOAT_EQ(picture.localScale().x, 0.6f) << i;
  }
}

TEST_F(BubblesTest, BubblesComeEveryPointEightSecondsAndStopOnceAllAreUnlocked) {
  const auto count = [&] { return h->world().findObjectsOfType<BubbleTouch>().size(); };
  wait(*h, 0.3);  // the first came at 0.25 s
  const size_t before = count();
  // With the first bubble at 0.25 s, the next come at 1.05, 1.85, 2.65, 3.45 and 4.25 s. Those
  // five fall inside this window and the one at 5.05 s does not.
  wait(*h, 4);
  EXPECT_EQ(count() - before, 5u) << "one every 0.8 s";
  // Three pops unlock each vehicle in turn. The tapping spot shifts by 1.5 per vehicle, from x -6
  // for the first to x 6 for index 8.
  for (int i = 0; i < static_cast<int>(g->vehicles.size()); ++i)
    for (int p = 0; p < 3; ++p) pop(i, {-6 + 1.5f * static_cast<float>(i), 2, 0});
  EXPECT_TRUE(g->alreadyFinished);
  const size_t left = count();
  wait(*h, 5);
  // The count may fall during the wait as old bubbles expire, so only growth is an error.
  EXPECT_LE(count(), left) << "no new bubble after the last unlock";
  // Those still rising can be popped; they change nothing.
  if (BubbleTouch* b = h->world().findObjectOfType<BubbleTouch>()) {
    b->object().get<MoveObject>()->isMoving = false;
    b->transform().setPosition({0, 0.2f, 0});
    h->step(1);
    finger->clickWorld({0, 0.2f, 0});
    h->step(1);
  }
  // One second more than a bubble lives, so even the youngest is gone.
  wait(*h, 16);
  EXPECT_EQ(count(), 0u) << "bubbles expire after 15 s";
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST_F(BubblesTest, AnUnlockedVehicleDrivesOffAndBackAndATapOrPopMidDriveChangesNothing) {
  for (int p = 0; p < 3; ++p) pop(4);
  const pf::Vec3 home = vehicle(4).transform().position();
  wait(*h, 2);  // bubbles clear of the vehicle
  ASSERT_TRUE(script::driveVehicle(h->engine(), *finger, 4));
  // The collider is off for the whole drive, so a second tap has nothing to hit.
  EXPECT_FALSE(box(4).enabled());
  wait(*h, 0.3);
  EXPECT_LT(vehicle(4).transform().position().x, home.x - 1) << "it set off";
  // A bubble of the same vehicle popped mid-drive leaves its collider off.
  pop(4);
  EXPECT_FALSE(box(4).enabled());
  auto* mv = vehicle(4).get<MoveVehicles>();
  ASSERT_TRUE(mv->driving());
  // Back home after the wait and the return, collider on again.
  ASSERT_TRUE(script::waitFor(h->engine(), [&] { return !mv->driving(); }, 10));
  // Tells a finished drive from a merely stopped one: the vehicle can be tapped again and stands
  // where it began, so repeated drives don't drift.
  EXPECT_TRUE(box(4).enabled());
  EXPECT_NEAR(vehicle(4).transform().position().x, home.x, 1e-3f);
  EXPECT_NEAR(vehicle(4).transform().position().y, home.y, 1e-3f);
}

TEST(BubblesPlay, EveryVehicleUnlockedByFingerThenTwoDrives) {
  auto h = start(shell::kTransportBubbles, 3);
  pf::test::PointerDriver finger(h->engine());
  ASSERT_TRUE(script::unlockAll(h->engine(), finger));
  TransportGame* g = TransportGame::instance.get();
  for (auto& v : g->vehicles) EXPECT_EQ(v->get<pf::SpriteRenderer>()->color.a, 1);
  for (int round = 0; round < 2; ++round) {
    // The rounds drive vehicles 1 and 5. Each drive must end before the next begins.
    ASSERT_TRUE(script::driveVehicle(h->engine(), finger, round * 4 + 1)) << round;
    ASSERT_TRUE(script::waitFor(h->engine(), [&] {
      return !g->vehicles[static_cast<size_t>(round * 4 + 1)]->get<MoveVehicles>()->driving();
    }, 10));
  }
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
