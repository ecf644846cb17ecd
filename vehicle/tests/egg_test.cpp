// Surprise egg in its scene: the egg's fall and taps (the gate, UI in front, the fourth tap),
// the vehicle's way out and into the bar, the bar's press lock and hint, the engine sounds, and
// all six eggs by finger.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/widgets.h"
#include "shell/Constant.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SceneKit.h"
#include "vehicle/SurpriseEgg.h"
#include "vehicle_harness.h"

using namespace vehicletest;
namespace script = vehicle::script;

namespace {

// Plays the surprise egg scene step by step and checks what the controller shows and hears after
// known waits. The fixture starts the scene anew for each of its tests and keeps a plain pointer
// to the controller, which is good only until the harness is reset. An egg takes four taps, then
// its vehicle grows, lands, drives off and parks under a bar button, and the next egg comes. Bar
// presses and engine sounds run on timers of their own, so the waits sit just before or just after
// those limits.
class EggTest : public testing::Test {
 protected:
  void SetUp() override {
    h = start(Constant::SURPRISEEGG);
    c = SurpriseEggController::instance.get();
    ASSERT_NE(c, nullptr);
    finger = std::make_unique<pf::test::PointerDriver>(h->engine());
  }
  void TearDown() override { h.reset(); }

  // Returns null when there is no egg, as between the cracked egg and the next one. Look it up
  // again after a park, because another egg has come by then.
  SurpisedEggTapEgg* egg() { return c->surpriseEggObj ? c->surpriseEggObj->get<SurpisedEggTapEgg>() : nullptr; }
  pf::Button& button(int i) { return *c->btnList[static_cast<size_t>(i)]->get<pf::Button>(); }
  // A parked vehicle is a child of its bar slot, so counting those without a parent leaves out the
  // bar and finds the ones on the road.
  int vehiclesOnScreen() {
    int n = 0;
    for (SurpriseEggCarSound* s : h->world().findObjectsOfType<SurpriseEggCarSound>())
      if (!s->transform().parent()) ++n;
    return n;
  }

  std::unique_ptr<pf::test::Harness> h;
  SurpriseEggController* c = nullptr;
  std::unique_ptr<pf::test::PointerDriver> finger;
};

TEST_F(EggTest, TheEggLandsAndCallsThenFourTapsCrackItOpenThroughUiButNotThroughTheGate) {
  SurpisedEggTapEgg* e = egg();
  ASSERT_NE(e, nullptr);
  auto* box = e->object().get<pf::Collider2D>();
  // No taps while it falls; it lands at 2.8 and calls every 2 s.
  while (e->transform().position().y > 2.8f + 1e-4f) {
    ASSERT_FALSE(box->enabled());
    h->step(1);
  }
  // One more step after the egg reaches its place, so that what the landing switches on can be
  // seen: the collider, the tap hint and the call.
  h->step(1);
  EXPECT_TRUE(box->enabled());
  EXPECT_TRUE(c->tapHand->activeSelf());
  EXPECT_TRUE(kit::test::sfxPlays(c->eggIdelSound));
  // The clip is over one second after the landing. The 1.1 s allowed next reach 2.1 s, just past
  // the 2 s period.
  wait(*h, 1);
  EXPECT_FALSE(kit::test::sfxPlays(c->eggIdelSound));
  EXPECT_TRUE(script::waitFor(h->engine(), [&] { return kit::test::sfxPlays(c->eggIdelSound); }, 1.1)) << "again 2 s on";

  GameManager::instance->disableClickOnScreen = true;
  finger->clickWorld(e->transform().position());
  h->step(1);
  EXPECT_EQ(e->count, 0) << "the gate holds taps";
  GameManager::instance->disableClickOnScreen = false;

  // A UI picture in front of the egg does not keep the tap from it.
  pf::Canvas* cover = kit::canvas(h->world(), "Cover", 200);
  // The sheet lies over the egg. The assert below proves that the pointer really is on UI, as
  // otherwise the four taps would say nothing about UI in front.
  kit::image(cover->object(), "Sheet", "egg_mystery", {0, 160}, {300, 300});
  h->step(1);
  finger->moveToWorld(e->transform().position());
  h->step(1);
  ASSERT_TRUE(IsPointerOverUI::IsPointerOverUIElement());
  const pf::Color crack = e->crackColor[static_cast<size_t>(e->listIndex)];
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    finger->clickWorld(e->transform().position());
    h->step(1);
    EXPECT_EQ(e->count, n);
    EXPECT_EQ(e->crackList[static_cast<size_t>(n - 1)]->get<pf::SpriteRenderer>()->color.a, crack.a);
    EXPECT_EQ(e->crackList[static_cast<size_t>(n - 1)]->get<pf::SpriteRenderer>()->color.r, crack.r);
    // The collider stays on for taps 1 to 3 and goes off with the fourth.
    EXPECT_EQ(box->enabled(), n < 4);
    EXPECT_TRUE(kit::test::sfxPlays(SoundManager::instance->eggCrack));
  }
  EXPECT_FALSE(c->tapHand->activeSelf()) << "the first tap hides the hint";
  // Taps after the fourth change nothing: no fifth crack, no second vehicle.
  e->onMouseDown();
  // The handler was called directly, since the collider is off by now and a click would not reach
  // the egg.
  h->step(1);
  EXPECT_EQ(e->count, 4);
  EXPECT_EQ(vehiclesOnScreen(), 1);
  h->world().destroy(&cover->object());
  // Longer than one 2 s period, so that a calling routine still alive would have had its turn.
  wait(*h, 2.5);
  EXPECT_FALSE(kit::test::sfxPlays(c->eggIdelSound)) << "the calling stopped at the first tap";
}

TEST_F(EggTest, TheVehicleGrowsLandsDrivesOffAndParksInTheFirstButton) {
  // Four taps in all: this one and the three of the loop.
  ASSERT_TRUE(script::tapEgg(h->engine(), *finger));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(script::tapEgg(h->engine(), *finger));
  pf::Object* car = c->carObj.get();
  ASSERT_NE(car, nullptr);
  const std::string name = c->carList[0]->name;
  // The times add up from the fourth tap: grown by 1.55 s, landed by 2.55 s, off the screen and
  // parked by 5.65 s.
  wait(*h, 1.55);
  EXPECT_NEAR(car->transform().localScale().x, 1, 1e-4f) << "grown";
  wait(*h, 1);
  EXPECT_NEAR(car->transform().position().y, -1, 1e-4f) << "landed";
  EXPECT_FALSE(c->surpriseEggObj) << "the egg is gone";
  EXPECT_EQ(c->carMoveSound, c->carList[0]->get<SurpriseEggCarSound>()->carSoundClip);
  EXPECT_TRUE(kit::test::sfxPlays(c->carMoveSound));
  EXPECT_FALSE(button(0).enabled());
  wait(*h, 3.1);
  EXPECT_FALSE(c->carObj) << "driven off";
  pf::Transform& slot = c->btnList[0]->transform();
  // Child 0 is the question mark, which is hidden but not removed, so the parked vehicle is child
  // 1.
  ASSERT_EQ(slot.childCount(), 2u);
  EXPECT_FALSE(slot.child(0)->object().activeSelf()) << "the question mark went";
  pf::Object& parked = slot.child(1)->object();
  EXPECT_EQ(parked.name, "0");
  EXPECT_EQ(parked.transform().localScale().x, 8);
  EXPECT_EQ(parked.transform().localPosition().y, -12);
  EXPECT_GE(parked.getAllInChildren<pf::SpriteRenderer>(false).front()->sortingOrder(), 5000);
  EXPECT_TRUE(button(0).enabled());
  EXPECT_TRUE(c->tapButtonHand->activeSelf()) << "the button hint shows after the first park";
  EXPECT_EQ(c->btnIndex, 1);
  EXPECT_EQ(c->carIndex, 1);
  EXPECT_TRUE(egg()) << "the next egg comes";
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST_F(EggTest, ASecondBarPressWithinTwoSecondsIsIgnoredButHidesTheHint) {
  ASSERT_TRUE(script::openEgg(h->engine(), *finger));
  ASSERT_TRUE(c->tapButtonHand->activeSelf());
  // Later counts are relative to this one, so they hold whatever else is on the road.
  const int before = vehiclesOnScreen();
  script::pressBarButton(h->engine(), *finger, 0);
  EXPECT_FALSE(c->tapButtonHand->activeSelf());
  EXPECT_EQ(vehiclesOnScreen(), before + 1);
  // Where it comes from decides its side and sort.
  SurpriseEggCarSound* copy = nullptr;
  // A copy starts more than 20 units out on one side, which tells it from other vehicles without a
  // parent.
  for (SurpriseEggCarSound* s : h->world().findObjectsOfType<SurpriseEggCarSound>())
    if (!s->transform().parent() && std::abs(s->transform().position().x) > 20) copy = s;
  ASSERT_NE(copy, nullptr);
  const bool fromRight = copy->transform().position().x > 0;
  // From the right it keeps scale 1, rides at -1.5 and sorts from 3000. From the left it is
  // mirrored, rides at -1 and sorts from 2000.
  EXPECT_EQ(copy->transform().localScale().x, fromRight ? 1 : -1);
  EXPECT_EQ(copy->transform().position().y, fromRight ? -1.5f : -1.f);
  EXPECT_GE(copy->object().getAllInChildren<pf::SpriteRenderer>(false).front()->sortingOrder(), fromRight ? 3000 : 2000);

  wait(*h, 1);
  // The first press hid the hint, so it is put back by hand to see the locked press hide it.
  c->tapButtonHand->setActive(true);
  script::pressBarButton(h->engine(), *finger, 0);
  EXPECT_FALSE(c->tapButtonHand->activeSelf()) << "a locked press still hides the hint";
  EXPECT_EQ(vehiclesOnScreen(), before + 1) << "locked for 2 s";
  // Now 2.1 s after the first press but 1.1 s after the locked one: a locked press does not start
  // the 2 s again.
  wait(*h, 1.1);
  script::pressBarButton(h->engine(), *finger, 0);
  EXPECT_EQ(vehiclesOnScreen(), before + 2) << "free again after 2 s";
  wait(*h, 3);
  EXPECT_EQ(vehiclesOnScreen(), before + 1) << "the first copy went when its crossing ended";
}

TEST_F(EggTest, AnEngineRoutineStopsItsOwnClipNotALaterOne) {
  int a = -1, b = -1;
  for (int i = 0; i < static_cast<int>(c->carList.size()) && b < 0; ++i) {
    // Vehicles may share a clip, so the loop takes vehicle 0 as a and the first one with another
    // clip as b. With equal clips the test could not tell whose sound was stopped.
    auto clip = c->carList[static_cast<size_t>(i)]->get<SurpriseEggCarSound>()->carSoundClip;
    if (a < 0)
      a = i;
    else if (clip != c->carList[static_cast<size_t>(a)]->get<SurpriseEggCarSound>()->carSoundClip)
      b = i;
  }
  ASSERT_GE(b, 0);
  c->CarBtnClick(a);
  const pf::AudioClipPtr first = c->carMoveSound;
  EXPECT_TRUE(kit::test::sfxPlays(first));
  // Past the 2 s press lock, but short of the 2.5 s after which the first routine ends.
  wait(*h, 2.1);
  c->CarBtnClick(b);
  const pf::AudioClipPtr second = c->carMoveSound;
  EXPECT_FALSE(kit::test::sfxPlays(first)) << "the new press stops the old engine";
  EXPECT_TRUE(kit::test::sfxPlays(second));
  wait(*h, 0.6);  // the first press's 2.5 s are over
  EXPECT_TRUE(kit::test::sfxPlays(second)) << "the first routine left the later clip alone";
  // The second clip is now 2.6 s old, past its own 2.5 s.
  wait(*h, 2);
  EXPECT_FALSE(kit::test::sfxPlays(second)) << "its own routine stopped it";
}

TEST(EggPlay, SixEggsByFingerThenNoMoreAndTheBarStillDrives) {
  auto h = start(Constant::SURPRISEEGG, 5);
  pf::test::PointerDriver finger(h->engine());
  SurpriseEggController* c = SurpriseEggController::instance.get();
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(script::openEgg(h->engine(), finger)) << "egg " << i;
    // One press in the middle of the run, while eggs are still coming, shows that driving a parked
    // vehicle does not hold up the remaining four.
    if (i == 1) {
      script::pressBarButton(h->engine(), finger, 1);
      EXPECT_TRUE(c->btnClick) << "a parked vehicle's button drives it";
    }
  }
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(c->btnList[static_cast<size_t>(i)]->get<pf::Button>()->enabled());
    // The parked vehicle carries the index of its button as its name, so this also checks that the
    // six parked in order.
    EXPECT_EQ(c->btnList[static_cast<size_t>(i)]->transform().child(1)->object().name, std::to_string(i));
  }
  wait(*h, 10);
  EXPECT_TRUE(h->world().findObjectsOfType<SurpisedEggTapEgg>().empty()) << "no seventh egg";
  EXPECT_FALSE(c->surpriseEggObj);
  wait(*h, 2);
  script::pressBarButton(h->engine(), finger, 5);
  EXPECT_TRUE(c->btnClick);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
