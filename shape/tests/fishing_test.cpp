// Cloud-fish fishing: the fish lane by screen shape, the six-fish cycle, right and wrong
// catches, taps during a catch, and a fish hooked at the end of its swim.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "shape/Fishing.h"
#include "shape_harness.h"
#include "shell/Constant.h"

using namespace shapetest;
namespace script = shape::script;

namespace {

SceneManagerFishing& game() { return *SceneManagerFishing::instance; }

// The picture sits two levels down, on the first child of the fish's first child. Neither level is
// checked, so a fish built differently would break this.
std::shared_ptr<pf::Sprite> carried(pf::Object& fish) {
  return fish.transform().child(0)->child(0)->object().get<pf::SpriteRenderer>()->sprite;
}

// The harness must stay declared before the finger: members are initialised in order, and the
// finger needs the engine.
struct Fishing {
  std::unique_ptr<pf::test::Harness> h = start(Constant::CLOUDEFISHSHAPE);
  pf::test::PointerDriver finger{h->engine()};
  pf::Engine& e() { return h->engine(); }
  // The cloud's shapes are shown and fish may be tapped.
  bool ready() { return script::waitCatchOver(e(), 20); }
  // Without an animator the name is empty, so a comparison with a state fails instead of crashing.
  std::string boatState() {
    pf::Animator* a = game().boatAnimator();
    return a ? a->currentState().name : "";
  }
};

struct LaneCase {
  int width, height;
  float lane;
};

class FishingLane : public testing::TestWithParam<LaneCase> {
 protected:
  // The resolution is global and would otherwise carry over into the tests that run next.
  void TearDown() override { pf::Screen::setResolution(1280, 720); }
};

TEST_P(FishingLane, FollowsTheScreensShape) {
  const LaneCase& c = GetParam();
  // Set before the scene starts, because the lane is expected to fit the screen from the first
  // fish on.
  pf::Screen::setResolution(c.width, c.height);
  Fishing f;
  EXPECT_FLOAT_EQ(game().fishYPos, c.lane);
  ASSERT_TRUE(script::waitFor(f.e(), [] { return bool(game().fishInstantiated); }, 5));
  EXPECT_FLOAT_EQ(game().fishInstantiated->transform().position().y, c.lane);
}

// The aspect ratios are 1.5, 1.7 and 2: the wider the screen, the higher the lane.
INSTANTIATE_TEST_SUITE_P(Aspects, FishingLane,
                         testing::Values(LaneCase{1080, 720, -4.3f}, LaneCase{1224, 720, -3.f}, LaneCase{1440, 720, -2.3f}),
                         [](const testing::TestParamInfo<LaneCase>& i) { return std::to_string(i.param.width); });

TEST(FishingSpawner, EverySixthFishIsAStarfishAndTheFourthCarriesAWantedShape) {
  Fishing f;
  ASSERT_TRUE(f.ready());
  // What the fish carry from here on, in the order they come.
  std::vector<std::shared_ptr<pf::Sprite>> fish;
  // The fish already swimming is left out, so the recording starts with the next one to appear.
  pf::Object* last = game().fishInstantiated.get();
  // Goes one step at a time and compares pointers, so a new fish is noted in the step it appears.
  // Eighteen fish make three full cycles.
  while (fish.size() < 18) {
    f.h->step();
    pf::Object* now = game().fishInstantiated.get();
    if (now && now != last) fish.push_back(carried(*now));
    last = now;
  }
  const auto star = game().starFishSprite;
  // With no starfish at all this would be 18, which the assertion rejects.
  const size_t first = static_cast<size_t>(std::find(fish.begin(), fish.end(), star) - fish.begin());
  ASSERT_LT(first, 6u);
  for (size_t i = 0; i < fish.size(); ++i) {
    // Counts places from a starfish. Adding 6 keeps the unsigned subtraction from going below
    // zero: with the first starfish at 2, fish 0 has place 4, fish 2 place 0 and fish 6 place 4
    // again.
    const size_t inCycle = (i + 6 - first) % 6;
    EXPECT_EQ(fish[i] == star, inCycle == 0) << "fish " << i;
    // Four after a starfish comes the last shape the cloud still wants.
    if (inCycle == 4) EXPECT_EQ(fish[i], game().selectedCloudShapes.back()) << "fish " << i;
  }
}

TEST(FishingCatch, ARightFishLeavesTheCloudAndTheSameShapeIsWrongAgain) {
  Fishing f;
  ASSERT_TRUE(f.ready());
  ASSERT_TRUE(script::tapFish(f.e(), f.finger, true));
  OnTouch* hooked = nullptr;
  // A hooked fish has its collider switched off, which is how it is told from those still
  // swimming.
  for (OnTouch* t : f.h->world().findObjectsOfType<OnTouch>())
    if (!t->object().get<pf::Collider2D>()->enabled()) hooked = t;
  ASSERT_TRUE(hooked);
  // The sprite is kept here because it is needed again after its fish has gone.
  const auto shape = hooked->sprite;
  ASSERT_TRUE(game().isTouchOff);
  f.h->seconds(1.4);
  EXPECT_TRUE(cheering());
  EXPECT_EQ(f.boatState(), "boat happy");
  EXPECT_EQ(game().selectedCloudShapes.size(), 2u);
  ASSERT_TRUE(f.ready());
  int shown = 0;
  for (const auto& slot : game().cloudShapes) shown += slot->object().activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 2);

  // A fish with the caught shape is now a wrong one.
  OnTouch* other = nullptr;
  ASSERT_TRUE(script::waitFor(f.e(), [&] { return (other = script::fishInReach(false)) != nullptr; }, 20));
  // Gives a wrong fish the caught shape instead of waiting for one to come by. The tap is then
  // judged by what the cloud still wants.
  other->sprite = shape;
  script::tap(f.e(), f.finger, other->object());
  f.h->seconds(1.4);
  EXPECT_EQ(f.boatState(), "boat lightning");
  EXPECT_TRUE(sfxPlays(game().wrongThunder));
  EXPECT_EQ(game().selectedCloudShapes.size(), 2u);
  ASSERT_TRUE(f.ready());
  EXPECT_EQ(kit::test::errorLines(*f.h), "");
}

TEST(FishingCatch, TapsDuringACatchAreIgnored) {
  Fishing f;
  ASSERT_TRUE(f.ready());
  // A wrong fish starts the catch, so the cloud must still want all three shapes afterwards.
  ASSERT_TRUE(script::tapFish(f.e(), f.finger, false));
  f.h->seconds(0.3);
  int tapped = 0;
  for (OnTouch* t : f.h->world().findObjectsOfType<OnTouch>()) {
    const pf::Vec3 p = t->transform().position();
    // Skips the fish on the hook and those too far out to tap, whose taps would prove nothing.
    if (!t->object().get<pf::Collider2D>()->enabled() || p.x < -7 || p.x > 7) continue;
    script::tap(f.e(), f.finger, t->object());
    EXPECT_TRUE(t->object().get<pf::Collider2D>()->enabled()) << "still free";
    ++tapped;
  }
  // Without this the test would also pass if no fish had been in reach.
  EXPECT_GT(tapped, 0);
  EXPECT_EQ(game().selectedCloudShapes.size(), 3u);
  ASSERT_TRUE(f.ready());
}

TEST(FishingCatch, AFishHookedAtTheEndOfItsSwimStaysUntilTheCatchEnds) {
  Fishing f;
  ASSERT_TRUE(f.ready());
  // A wider view, so a fish near the end of its swim can still be reached.
  pf::Camera::main()->orthographicSize = 9;
  OnTouch* old = nullptr;
  ASSERT_TRUE(script::waitFor(
      f.e(),
      [&] {
        // Picks a free fish so near the end that its swim runs out while it is on the hook.
        for (OnTouch* t : f.h->world().findObjectsOfType<OnTouch>())
          if (t->transform().position().x > 14.2f && t->object().get<pf::Collider2D>()->enabled()) old = t;
        return old != nullptr;
      },
      30));
  pf::Ref<pf::Object> fish(&old->object());
  script::tap(f.e(), f.finger, *fish);
  ASSERT_TRUE(game().isTouchOff);
  // Past the end of its 15 s swim it hangs on the hook.
  f.h->seconds(1.0);
  ASSERT_TRUE(fish);
  // The fish now hangs under the bait. If the end of its swim still removed it, the reference
  // checked above would be empty.
  EXPECT_EQ(fish->transform().parent(), &game().bait->transform());
  ASSERT_TRUE(f.ready());
  EXPECT_FALSE(game().isTouchOff);
  f.h->seconds(2);
  EXPECT_FALSE(fish) << "the catch lets it go";
}

TEST(FishingCloud, WithoutTapsTheBoatFidgetsEveryFiveSeconds) {
  Fishing f;
  ASSERT_TRUE(f.ready());
  for (int i = 0; i < 2; ++i) {
    // The margins add up: the first look comes 0.05 s after the five-second mark and the second,
    // at 10.2 s, 0.2 s after the ten-second mark. Both must fall within the fidget.
    f.h->seconds(5.05);
    EXPECT_EQ(f.boatState(), "boat no touch");
    f.h->seconds(0.1);
  }
}

}  // namespace
