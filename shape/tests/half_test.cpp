// Half-shape matching: right and wrong halves in the machine and what is thrown back, refusals
// (a closed machine, a release in place, a release over a button), and the new round after the
// fourth face.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/physics2d.h"
#include "platform/testing/tap.h"
#include "shape/HalfShape.h"
#include "shape_harness.h"
#include "shell/InGameNavigation.h"

using namespace shapetest;
namespace script = shape::script;

namespace {

HalfShapeMatchingSceneManager& game() { return *HalfShapeMatchingSceneManager::instance; }

// The harness has to be declared before the finger, which is built from its engine.
struct Half {
  std::unique_ptr<pf::test::Harness> h = start(shell::kHalfShapeMatching);
  pf::test::PointerDriver finger{h->engine()};
  pf::Engine& e() { return h->engine(); }

  // Which side the next right half comes from. Wrong halves leave it alone, so a wrong drop in
  // between doesn't upset the order.
  bool nextLeft = true;

  // An ASSERT can't be used in a constructor, as it returns from the function, so a failed wait is
  // reported and the test goes on.
  Half() { EXPECT_TRUE(script::waitMachineOpen(e())); }
  // The machine's collider doubles as its open sign: off while a half travels or a finished face
  // is dealt with.
  bool machineOpen() { return game().machinCol->enabled(); }
  bool waitOpen() { return script::waitFor(e(), [this] { return machineOpen(); }, 5); }
  // Drops a right (left side first, then right side) or a wrong half and waits until it lands.
  HalfShapeMatchingDrag* drop(bool right) {
    HalfShapeMatchingDrag* half = script::takeableHalf(right, nextLeft);
    if (right) nextLeft = !nextLeft;
    EXPECT_TRUE(half);
    // The expectation above doesn't stop the function, so null is handed back for the caller to
    // assert on.
    if (!half) return nullptr;
    script::dropInMachine(e(), finger, *half);
    // Long enough for the half to land, though not for what the machine does next; callers wait
    // for that themselves.
    h->seconds(0.65);
    return half;
  }
  // Depth is left out of the comparison. The collider must be on too, since a half on its way home
  // can't be taken yet.
  bool atHome(HalfShapeMatchingDrag& half) {
    const pf::Vec3 p = half.transform().position();
    return std::abs(p.x - half.defaultPos.x) < 1e-3f && std::abs(p.y - half.defaultPos.y) < 1e-3f &&
           half.col->enabled();
  }
  bool inMachine(HalfShapeMatchingDrag& half) {
    const pf::Vec3 p = half.transform().position(), m = game().machinCol->transform().position();
    return std::abs(p.x - m.x) < 1e-3f && std::abs(p.y - m.y) < 1e-3f;
  }
};

// Halves dropped in order (true: right); which wrong halves end up back home.
struct MachineCase {
  // Becomes part of the test's name, so it must be unique and free of spaces and punctuation.
  const char* name;
  std::vector<bool> drops;
  bool wrongThrownBack;
};

class HalfMachine : public testing::TestWithParam<MachineCase> {};

TEST_P(HalfMachine, ThrowsBackWrongHalvesOnlyWithASecondHalf) {
  const MachineCase& c = GetParam();
  Half t;
  std::vector<HalfShapeMatchingDrag*> wrong, right;
  for (bool r : c.drops) {
    // The machine closes while the half before is travelling, and a drop made then would be
    // refused.
    ASSERT_TRUE(t.waitOpen());
    HalfShapeMatchingDrag* half = t.drop(r);
    ASSERT_TRUE(half);
    (r ? right : wrong).push_back(half);
  }
  // Leaves time for wrong halves to be thrown out and to reach their shelves.
  t.h->seconds(3);
  for (HalfShapeMatchingDrag* w : wrong) {
    // A wrong half must be in exactly one of two places: back on its shelf, or still in the
    // machine waiting for a second half.
    EXPECT_EQ(t.atHome(*w), c.wrongThrownBack);
    EXPECT_EQ(t.inMachine(*w), !c.wrongThrownBack);
  }
  for (HalfShapeMatchingDrag* r : right) {
    EXPECT_TRUE(r->matched);
    EXPECT_TRUE(t.inMachine(*r));
  }
  // Wrong halves are held in this list until they are thrown out, so it is empty after two drops
  // and has one entry after a single wrong one.
  EXPECT_EQ(game().popOutObject.size(), c.wrongThrownBack ? 0u : wrong.size());
  EXPECT_TRUE(t.machineOpen());
  EXPECT_EQ(kit::test::errorLines(*t.h), "");
}

// The second drop triggers the throwing out, whether it is right or wrong. With two wrong halves
// both go home; one alone stays, and the machine opens for another.
INSTANTIATE_TEST_SUITE_P(Orders, HalfMachine,
                         testing::Values(MachineCase{"RightThenWrong", {true, false}, true},
                                         MachineCase{"WrongThenRight", {false, true}, true},
                                         MachineCase{"TwoWrong", {false, false}, true},
                                         MachineCase{"OneWrongAlone", {false}, false}),
                         [](const testing::TestParamInfo<MachineCase>& i) { return i.param.name; });

TEST(HalfMachine, TwoRightHalvesMakeAFaceRideAwayAndTheNextShapeShow) {
  Half t;
  ASSERT_TRUE(t.drop(true));
  ASSERT_TRUE(t.waitOpen());
  ASSERT_TRUE(t.drop(true));
  EXPECT_FALSE(t.machineOpen());
  EXPECT_TRUE(game().greenLit[0]->activeSelf() && game().greenLit[1]->activeSelf());
  // Caught between two shapes: the finished one has been counted and its grey picture hidden,
  // while the next picture isn't up yet.
  t.h->seconds(1.5);
  EXPECT_EQ(game().count, 1);
  EXPECT_FALSE(game().grayColorSprit->enabled());
  ASSERT_TRUE(script::waitFor(t.e(), [] { return game().grayColorSprit->enabled(); }, 6));
  // The picture follows count, which is now 1.
  EXPECT_EQ(game().grayColorSprit->sprite, game().graySprit[1]);
  EXPECT_TRUE(t.machineOpen());
  EXPECT_FALSE(game().greenLit[0]->activeSelf());
}

TEST(HalfRefusal, ADropOnTheClosedMachineShakesAndGoesHome) {
  Half t;
  HalfShapeMatchingDrag* first = script::takeableHalf(true, true);
  // Both halves are chosen before the first is dropped, one from each side, so they can't be the
  // same one.
  HalfShapeMatchingDrag* second = script::takeableHalf(true, false);
  ASSERT_TRUE(first && second);
  script::dropInMachine(t.e(), t.finger, *first);
  // Checks the setup: if the machine were open here, the second drop would simply be accepted.
  ASSERT_FALSE(t.machineOpen()) << "closed while a half travels";
  script::dropInMachine(t.e(), t.finger, *second);
  EXPECT_TRUE(sfxPlays(game().wrong));
  t.h->seconds(1.4);
  EXPECT_TRUE(t.atHome(*second));
  EXPECT_FALSE(second->matched);
  // Just the first half has been added; the refused one, though right, leaves no trace.
  EXPECT_EQ(game().numberOFObjectAdded, 1);
}

TEST(HalfRefusal, AReleaseInPlaceOnlyShakesItsScale) {
  Half t;
  HalfShapeMatchingDrag* half = script::takeableHalf(false, true);
  ASSERT_TRUE(half);
  const pf::Vec3 before = half->transform().position();
  // Press and release in the same place. Unlike a miss this makes no wrong sound and sends nothing
  // home, but the collider is off while the scale shakes.
  script::tap(t.e(), t.finger, half->object());
  EXPECT_FALSE(sfxPlays(game().wrong));
  EXPECT_FALSE(half->col->enabled());
  t.h->seconds(0.3);
  EXPECT_TRUE(half->col->enabled());
  EXPECT_NEAR(half->transform().position().x, before.x, 1e-4f);
  // The shake must end at the half's resting scale of 0.55; ending elsewhere would let repeated
  // taps change its size.
  EXPECT_NEAR(half->transform().localScale().x, 0.55f, 1e-3f);
}

TEST(HalfRefusal, AHalfLetGoOverAButtonGoesHomeAndCanBeTakenAgain) {
  Half t;
  HalfShapeMatchingDrag* half = script::takeableHalf(true, true);
  ASSERT_TRUE(half);
  pf::Object* menu = t.h->find("InGameNavigation/MenuButton");
  ASSERT_TRUE(menu);
  auto at = pf::test::screenCentre(*menu);
  ASSERT_TRUE(at);
  const pf::Vec3 from = half->col->bounds().center;
  // The button is known by its screen position, so the half's world position is converted to
  // match.
  t.finger.drag(t.finger.toScreen(from), *at, 20);
  t.h->seconds(1.4);
  EXPECT_TRUE(t.atHome(*half));
  // The right half still completes the shape.
  ASSERT_TRUE(script::playShape(t.e(), t.finger));
  // The count reaches 1 only if the half that was let go over the button can be picked up and used
  // again.
  EXPECT_EQ(game().count, 1);
}

TEST(HalfRound, AfterTheFourthFaceEverythingIsShuffledAndTheShelvesComeInAgain) {
  Half t;
  // Copies of both orders, to be compared with the lists after the shuffle.
  const auto leftBefore = game().leftShelvesShapes;
  const auto shapesBefore = game().allShapesSprit;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(script::playShape(t.e(), t.finger));
  EXPECT_EQ(game().count, 3);
  ASSERT_TRUE(script::playShape(t.e(), t.finger));
  // The fourth face brings the count round to 0 instead of 4, which starts the new round.
  EXPECT_EQ(game().count, 0);
  ASSERT_TRUE(script::waitMachineOpen(t.e()));

  EXPECT_NE(game().leftShelvesShapes, leftBefore);
  EXPECT_NE(game().allShapesSprit, shapesBefore);
  // The shapes asked for are again entries 0 to 3, and each index's halves show its picture.
  EXPECT_EQ(game().grayColorSprit->sprite, game().graySprit[0]);
  for (size_t i = 0; i < game().leftShelvesShapes.size(); ++i) {
    for (auto* half : {game().leftShelvesShapes[i].get(), game().rightShelvesShapes[i].get()}) {
      // The index ties everything together: the left half, the right half and the picture at i
      // belong to one shape. Shuffling one list without the others would leave halves that never
      // match.
      EXPECT_EQ(half->dragId, static_cast<int>(i));
      EXPECT_EQ(half->object().get<pf::SpriteRenderer>()->sprite, game().allShapesSprit[i]);
      // Halves used in the last round must be visible and unmatched again, or the new round would
      // run short of them.
      EXPECT_TRUE(half->object().get<pf::SpriteRenderer>()->enabled());
      EXPECT_FALSE(half->matched);
    }
  }
  // Every shelf stands at one of the places, and the next shape can be played.
  for (const auto& shelf : game().parentList) {
    const pf::Vec3 p = shelf->transform().position();
    // The shelves may have changed places, so any of the positions will do, again without regard
    // to depth.
    EXPECT_TRUE(std::any_of(game().toMovePos.begin(), game().toMovePos.end(), [&](pf::Vec3 q) {
      return std::abs(p.x - q.x) < 1e-3f && std::abs(p.y - q.y) < 1e-3f;
    }));
  }
  ASSERT_TRUE(script::playShape(t.e(), t.finger));
  EXPECT_EQ(kit::test::errorLines(*t.h), "");
}

}  // namespace
