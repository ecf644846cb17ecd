// The purpose car race in its scene: the vehicle's ramp, brake, pick-ups and finish; the items'
// drops; the rounds, the purposes and the camera; two rounds played by a finger.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera.h"
#include "shell/InGameNavigation.h"
#include "vehicle/PurposeCarRace.h"
#include "vehicle_harness.h"

using namespace vehicletest;
namespace script = vehicle::script;

namespace {

// Drives the purpose car race through its cycle and checks the vehicle, the items and the camera
// at their set times. Pressing forward starts a speed ramp, and touching the finish ends it, stops
// the motors and hides the accelerate button. A second later items come one after another to be
// dragged to their target. After the third the camera holds, pans and begins to follow a new
// vehicle. Forward speeds are negative throughout.
class RaceTest : public testing::Test {
 protected:
  void SetUp() override {
    h = start(shell::kPurposeCarRace);
    m = PurposeCarRaceManager::instance.get();
    ASSERT_NE(m, nullptr);
    finger = std::make_unique<pf::test::PointerDriver>(h->engine());
  }
  CarControllerHillClimbing& car() { return *m->car(); }
  float cameraX() { return pf::Camera::main()->transform().position().x; }
  std::vector<PurposeCarRacecollectibles*> items() { return h->world().findObjectsOfType<PurposeCarRacecollectibles>(); }
  float motor() { return car().wheelJoint[0]->motor().motorSpeed; }
  pf::Vec3 finishAt() { return m->level->object().transform().find("Finish")->position(); }
  // The car put down just before the finish with its ramp running below the limit.
  void rollIntoFinish() {
    pf::Vec3 f = finishAt();
    // Placed 2.5 units short of the finish, with a step before the press so that the new position
    // is in force.
    car().transform().setPosition({f.x - 2.5f, f.y, 0});
    h->step();
    m->Forward();
    h->step();
    // The ramp goes on by -10 a step, so from -600 it would need 120 more steps to reach -1800. It
    // is therefore still running when the car touches the finish.
    car().currentSpeed = -600;
  }

  std::unique_ptr<pf::test::Harness> h;
  PurposeCarRaceManager* m = nullptr;
  std::unique_ptr<pf::test::PointerDriver> finger;
};

// ---- the vehicle ----

TEST_F(RaceTest, TheRampStartsFromThePresentMotionAndStepsOncePerFrame) {
  car().thisRigidbody->setVelocity({4.6f, 0});
  m->Forward();
  EXPECT_FLOAT_EQ(car().currentSpeed, -600) << "4 whole units a second times -150";
  h->step();
  // The first step takes the ramp from -600 to -610, and the motor gets the same value in that
  // frame.
  EXPECT_FLOAT_EQ(car().currentSpeed, -610);
  EXPECT_FLOAT_EQ(motor(), -610);
  EXPECT_FLOAT_EQ(car().wheelJoint[1]->motor().maxMotorTorque, 5000);
  EXPECT_TRUE(car().smoke->object().activeSelf());
  EXPECT_TRUE(kit::test::sfxPlays(m->carStartSound));
  EXPECT_FALSE(m->tempHand) << "the start hint goes at the first press";
}

TEST_F(RaceTest, BrakingFromTheLimitTakesEighteenStepsThenHaltsTheCar) {
  car().currentSpeed = -1800;
  car().startRoutine(car().ReduceSpeed());
  // Starting the routine runs its first step at once, before a frame has passed: -1800 becomes
  // -1700.
  EXPECT_FLOAT_EQ(car().currentSpeed, -1700);
  // The steps are 3 frames apart, so step k runs at frame 3 * (k - 1). After 50 frames 17 steps
  // are done: -1800 + 17 * 100 = -100.
  h->step(50);  // step 17 runs at frame 48
  EXPECT_FLOAT_EQ(car().currentSpeed, -100);
  h->step(1);  // step 18 at frame 51
  EXPECT_FLOAT_EQ(car().currentSpeed, 0);
  EXPECT_FLOAT_EQ(motor(), 0);
  h->step(3);  // 0.05 s later the car is halted
  // The halt is a stage of its own: the motor passes through 0 and is then left at 5, while the
  // body's velocity is set to 0.
  EXPECT_FLOAT_EQ(motor(), 5);
  EXPECT_FLOAT_EQ(car().thisRigidbody->velocity().x, 0);
  EXPECT_TRUE(kit::test::sfxPlays(m->carStopSound));
}

TEST_F(RaceTest, AFourthPickUpIsTakenButFillsNoSlot) {
  const pf::Vec3 at = car().transform().position();
  for (int i = 0; i < 4; ++i) {
    // Each item is put right on the car, so that it is touched without driving. Two steps let the
    // contact be noticed.
    h->world().instantiate(*m->collectiblesList[0], at, pf::Quat::identity());
    h->step(2);
  }
  EXPECT_EQ(car().itemIndex, 4);
  for (auto& slot : car().itemList) {
    EXPECT_EQ(slot->sprite, m->collectiblesList[0]->get<pf::SpriteRenderer>()->sprite);
    EXPECT_FALSE(slot->object().activeSelf()) << "slots stay hidden";
  }
  int left = 0;
  // The index reaching 4 does not show that the fourth item went away, so the scene is searched
  // for any left within 1 unit of the car.
  for (pf::Object* o : h->world().findAllWithTag("food"))
    if (pf::Vec3::distance(o->transform().position(), at) < 1) ++left;
  EXPECT_EQ(left, 0);
}

TEST_F(RaceTest, AtTheFinishTheMotorsGoToZeroThreeTimesAndTheRampEnds) {
  rollIntoFinish();
  // The accelerate button going off is the sign, here and in later tests, that the finish was
  // touched.
  ASSERT_TRUE(script::waitFor(h->engine(), [&] { return !m->accelerateBtn->activeSelf(); }, 5));
  EXPECT_FLOAT_EQ(motor(), 0) << "on contact";
  EXPECT_FALSE(car().FrontSpeedUpCoroutine.running()) << "the finish ends a ramp below its limit";
  const float stoppedAt = car().transform().position().x;
  const double contact = h->clock().time();
  // Waits until t seconds after the contact, working out the rest from the clock, so that small
  // overshoots do not add up.
  auto at = [&](double t) { script::waitFor(h->engine(), [] { return false; }, contact + t - h->clock().time()); };
  for (double again : {2.0, 6.0}) {
    at(again - 1);
    // The motors already stand at 0, so a further zeroing would not show. With -1 put in at 1 s it
    // must still be there at 1.95 s and be gone at 2.05 s, and likewise at 5, 5.95 and 6.05 s.
    for (auto& j : car().wheelJoint) j->setMotor({-1, 5000});
    at(again - 0.05);
    EXPECT_FLOAT_EQ(motor(), -1) << "before " << again << " s";
    at(again + 0.05);
    EXPECT_FLOAT_EQ(motor(), 0) << "at " << again << " s";
  }
  EXPECT_NEAR(car().transform().position().x, stoppedAt, 1.5f) << "the car does not drive on through the finish";
}

// ---- items and deliveries ----

TEST_F(RaceTest, TheFirstItemComesOneSecondAfterTheStopAndEachNextAtADelivery) {
  rollIntoFinish();
  ASSERT_TRUE(script::waitFor(h->engine(), [&] { return !m->accelerateBtn->activeSelf(); }, 5));
  wait(*h, 0.9);
  EXPECT_TRUE(items().empty());
  // 0.9 and 0.15 s make 1.05 s, just past the second at which the first item comes.
  wait(*h, 0.15);
  ASSERT_EQ(items().size(), 1u);
  ASSERT_TRUE(script::deliverItem(h->engine(), *finger));
  EXPECT_EQ(items().size(), 1u) << "the next item pops at once";
  ASSERT_TRUE(script::deliverItem(h->engine(), *finger));
  ASSERT_TRUE(script::deliverItem(h->engine(), *finger));
  h->step(2);
  EXPECT_TRUE(items().empty()) << "three a round";
  wait(*h, 3.1);
  EXPECT_EQ(m->carIndex, 1) << "the next vehicle once the view has been held 3 s";
}

TEST_F(RaceTest, AWrongDropFliesBackInOneSecondAndCanBeTakenAgain) {
  ASSERT_TRUE(script::driveToFinish(h->engine(), *finger));
  // The item moves as it pops up, so its home may be noted only once it rests at height 3. The
  // empty check has to come first, as items()[0] needs an item.
  ASSERT_TRUE(script::waitFor(
      h->engine(), [&] { return !items().empty() && std::fabs(items()[0]->transform().position().y - 3) < 0.01f; }, 5));
  PurposeCarRacecollectibles* item = items()[0];
  const pf::Vec3 home = item->transform().position();
  // Once into open sky, once let go over the home button (a UI element).
  const pf::Vec2 homeButton = script::uiPoint(*h->find("InGameNavigation/BtnPanel/HomeButton"));
  for (int drop = 0; drop < 2; ++drop) {
    finger->pressWorld(home);
    h->step();
    // The collider is off while the item is held and comes back after the flight home, which is
    // why it cannot be taken again on the way.
    EXPECT_FALSE(item->itemCollider->enabled());
    if (drop == 0) {
      finger->moveToWorld(home + pf::Vec3{-3, 0, 0});
      h->step(3);
      finger->release();
    } else {
      finger->moveTo(homeButton);
      h->step(3);
      finger->release(homeButton);
    }
    h->step();
    EXPECT_TRUE(kit::test::sfxPlays(m->dragWrong));
    wait(*h, 1.05);
    EXPECT_LT(pf::Vec3::distance(item->transform().position(), home), 0.01f) << "drop " << drop;
    EXPECT_TRUE(item->itemCollider->enabled()) << "drop " << drop;
    EXPECT_EQ(item->getComponent<pf::SpriteRenderer>()->sortingOrder(), 20);
  }
  // Neither wrong drop counted, and the same item can still be delivered.
  EXPECT_EQ(m->itemCount, 0);
  ASSERT_TRUE(script::deliverItem(h->engine(), *finger));
  EXPECT_EQ(m->itemCount, 1);
}

TEST_F(RaceTest, TheCameraHoldsFromTheThirdDeliveryUntilThePanEndsThenFollowsOnlyTheNewVehicle) {
  ASSERT_TRUE(script::driveToFinish(h->engine(), *finger));
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(script::deliverItem(h->engine(), *finger));
  // The old vehicle and the level's last point are both taken before the third delivery, which
  // sets off the change to the next ones.
  pf::Object* oldCar = m->tempCar.get();
  const float lastPoint = m->level->lastPoint->position().x;
  ASSERT_TRUE(script::deliverItem(h->engine(), *finger));
  const float held = cameraX();
  EXPECT_TRUE(m->iscameraFollow);
  // Nudge the old car: a following camera would move with it.
  oldCar->get<pf::Rigidbody2D>()->setVelocity({-3, 0});
  wait(*h, 2.9);
  EXPECT_FLOAT_EQ(cameraX(), held) << "held 3 s";
  // Despite its name, iscameraFollow is true while the camera is held and panning, and goes false
  // when it begins to follow.
  ASSERT_TRUE(script::waitFor(h->engine(), [&] { return !m->iscameraFollow; }, 6));
  EXPECT_NEAR(cameraX(), lastPoint + 9.75f, 0.01f);
  EXPECT_TRUE(m->accelerateBtn->activeSelf());
  // The old vehicle still exists at this moment, so a different address does mean another vehicle.
  EXPECT_NE(m->tempCar.get(), oldCar);
  // The old vehicle lingers 2.5 s more; the view keeps to the new one.
  for (int i = 0; i < 120; ++i) {
    h->step();
    EXPECT_NEAR(cameraX(), m->tempCar->transform().position().x + 3, 0.01f);
  }
  wait(*h, 1);
  EXPECT_EQ(h->world().findObjectsOfType<CarControllerHillClimbing>().size(), 1u) << "the old vehicle is gone";
}

// ---- the purposes ----

TEST_F(RaceTest, TwoRoundsByFingerTheElephantHealedThenTheFireOut) {
  ASSERT_TRUE(script::driveToFinish(h->engine(), *finger));
  auto* ele = m->tempDropItem->get<PurposeCarRaceElephant>();
  ASSERT_NE(ele, nullptr);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(script::deliverItem(h->engine(), *finger));
  const auto bandage = m->collectiblesList[0]->get<pf::SpriteRenderer>()->sprite;
  // The deliveries gave the injury marks the sprite of the item, so all of them now show the
  // bandage. They vanish within 1.6 s.
  for (auto& mark : ele->injuryList) EXPECT_EQ(mark->get<pf::SpriteRenderer>()->sprite, bandage);
  wait(*h, 1.6);
  for (auto& mark : ele->injuryList) EXPECT_FALSE(mark->activeSelf());
  EXPECT_TRUE(ele->eleAnime->isInState("elephant happy"));
  EXPECT_EQ(m->elephatInjuryIndex, 0) << "the next elephant starts at its first mark";
  // The next round may be driven only when the pan has ended and the new vehicle is in place.
  ASSERT_TRUE(script::waitFor(h->engine(), [&] { return !m->iscameraFollow; }, 10));

  ASSERT_TRUE(script::driveToFinish(h->engine(), *finger));
  auto* house = m->tempDropItem->get<PurposeCarRaceHouse>();
  ASSERT_NE(house, nullptr);
  ASSERT_TRUE(script::deliverItem(h->engine(), *finger));
  // One delivery takes 0.17 off the fire's scale: 1 - 0.17 = 0.83.
  EXPECT_NEAR(house->fire->transform().localScale().x, 0.83f, 1e-4f);
  ASSERT_TRUE(script::deliverItem(h->engine(), *finger));
  ASSERT_TRUE(script::deliverItem(h->engine(), *finger));
  const pf::Vec3 s = house->fire->transform().localScale();
  // Three deliveries leave 1 - 0.51 = 0.49. The last one also shifts x by -1 and y by +1, so the
  // scale ends at -0.51 and 1.49.
  EXPECT_NEAR(s.x, 1 - 3 * 0.17f - 1, 1e-4f);
  EXPECT_NEAR(s.y, 1 - 3 * 0.17f + 1, 1e-4f);
  EXPECT_TRUE(house->smoke->enabled());
  EXPECT_TRUE(house->smoke->isInState("fire burning"));
  ASSERT_TRUE(script::waitFor(h->engine(), [&] { return !m->iscameraFollow; }, 10));
  EXPECT_EQ(m->carIndex, 2);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST_F(RaceTest, AfterTheMailboxTheElephantComesAgainWithFreshMarks) {
  for (int round = 0; round < 5; ++round) {
    ASSERT_TRUE(script::driveToFinish(h->engine(), *finger)) << "round " << round << " x " << m->car()->transform().position().x;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(script::deliverItem(h->engine(), *finger)) << "round " << round << " item " << i;
    // Both conditions are needed to start the next round: the camera follows the new vehicle and
    // the accelerate button is back.
    ASSERT_TRUE(script::waitFor(h->engine(), [&] { return !m->iscameraFollow && m->accelerateBtn->activeSelf(); }, 15));
  }
  // Five rounds bring the index round from 4 to 0, and with it the elephant.
  EXPECT_EQ(m->carIndex, 0);
  auto* ele = m->tempDropItem->get<PurposeCarRaceElephant>();
  ASSERT_NE(ele, nullptr);
  for (auto& mark : ele->injuryList) {
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_EQ(mark->get<pf::SpriteRenderer>()->sprite->texture(), ele->injuryList[0]->get<pf::SpriteRenderer>()->sprite->texture());
  }
  // A whole round on the second elephant shows that its marks can be treated again, not merely
  // that they look fresh.
  ASSERT_TRUE(script::raceRound(h->engine(), *finger));
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
