// The shape-sorting bus: loading at the stop, delivering to the houses, refusals and their
// pause, touches while the landscape moves, the trip's end and the landscape's wrap.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/testing/harness.h"
#include "platform/testing/tap.h"
#include "shape/ShapeBus.h"
#include "shape_harness.h"

using namespace shapetest;
namespace script = shape::script;

namespace {

ShapeSortingSceneManager& bus() { return *ShapeSortingSceneManager::instance; }

// Home means within a thousandth of a unit of defaultPos, in local space, and with the collider
// on. A shape that is back but can't be picked up doesn't count.
bool atHome(const DragShapeSorting& s) {
  return (s.transform().localPosition() - s.defaultPos).sqrLength() < 1e-6f && s.collider && s.collider->enabled();
}

// A free spot on the road, away from every seat and house.
const pf::Vec3 kNowhere{-6, 3, 0};

class BusTest : public testing::Test {
 protected:
  // Tests begin at the first stop with dragToBus set, the loading phase. At the houses the same
  // flag is false.
  void SetUp() override {
    h = start(shell::kShapeSortingBus);
    finger = std::make_unique<pf::test::PointerDriver>(h->engine());
    ASSERT_TRUE(script::waitBusStop(h->engine(), 15));
    ASSERT_TRUE(bus().dragToBus);
  }
  // The looked-up shape is dereferenced unchecked, so the tag must belong to a shape that is
  // present.
  void drag(const std::string& tag, pf::Vec3 to) { script::dragShape(h->engine(), *finger, *script::busShape(tag), to); }
  // The same lookup gives a seat while loading and the house's place during delivery, so use this
  // for seats before the bus leaves.
  pf::Vec3 seatOf(const std::string& tag) { return *script::busPlaceFor(tag); }
  std::unique_ptr<pf::test::Harness> h;
  std::unique_ptr<pf::test::PointerDriver> finger;
};

// ---- Loading ----------------------------------------------------------------------------

class BusLoadingOrder : public BusTest, public testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(BusLoadingOrder, EachShapeTakesOnlyItsOwnSeatAndTheThirdSendsTheBusOff) {
  const auto order = GetParam();
  // Onto another shape's seat first: refused.
  drag(order[0], seatOf(order[1]));
  // Outlasts the pause of one and a half seconds after a refusal; a drag made sooner would be
  // ignored and the loop below would fail.
  h->seconds(1.6);
  EXPECT_TRUE(atHome(*script::busShape(order[0])));
  EXPECT_EQ(bus().dragCount, 0);
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_FALSE(bus().movingBG->move) << "the bus waits for the " << i + 1 << "th shape";
    // Looked up before the drop, so the shape is compared with the very spot it was dragged to.
    const pf::Vec3 seat = seatOf(order[i]);
    DragShapeSorting* s = script::busShape(order[i]);
    drag(order[i], seat);
    EXPECT_LT((s->transform().position() - seat).length(), 1e-3f) << order[i];
    // A seated shape hangs under the bus and so travels with it.
    EXPECT_TRUE(s->transform().isChildOf(&bus().bus->transform()));
  }
  EXPECT_TRUE(bus().movingBG->move) << "the bus leaves at once";
  EXPECT_TRUE(bus().wheelRole);
  // The count runs 1, 2 and is back at 0 after the third shape, ready for the next trip.
  EXPECT_EQ(bus().dragCount, 0);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

// Forward, backward and rotated. The first, refused drop is then shape 0 on seat 1, shape 2 on
// seat 1 and shape 1 on seat 2.
INSTANTIATE_TEST_SUITE_P(Orders, BusLoadingOrder,
                         testing::Values(std::vector<std::string>{"0", "1", "2"}, std::vector<std::string>{"2", "1", "0"},
                                         std::vector<std::string>{"1", "2", "0"}));

TEST_F(BusTest, SeatsAreShuffledEachTripAndTheSpareBusMatches) {
  // A layout is the seats' x positions in tag order, so two trips count as the same when every
  // shape has the same seat. Three seats allow six layouts; asking for three in six trips leaves
  // room for repeats.
  std::set<std::vector<float>> layouts;
  for (int trip = 0; trip < 6; ++trip) {
    // Every seat is taken before a trip ends.
    for (auto& seat : bus().busShapesHolder)
      for (auto* d : seat->object().getAllInChildren<DropShapeSorting>()) h->world().destroy(&d->object());
    // Gives the engine a step to remove the destroyed seats, so that neither SetUpGame nor the
    // lookups after it meet the old ones.
    h->step(1);
    bus().SetUpGame();
    h->step(1);
    std::vector<float> xs;
    for (const char* tag : {"0", "1", "2"}) xs.push_back(seatOf(tag).x);
    layouts.insert(xs);
    ASSERT_EQ(bus().tempBusShape.size(), 3u);
    // Spare seat i shows the same shape as bus seat i.
    for (size_t i = 0; i < 3; ++i) {
      auto* seat = bus().busShapesHolder[i]->object().getInChildren<DropShapeSorting>();
      ASSERT_NE(seat, nullptr);
      EXPECT_EQ(bus().tempBusShape[i]->transform().parent(), bus().tempBusShapesHolder[i].get());
      // The object's name tells which shape a seat shows, so equal names at equal index mean that
      // the spare bus can stand in for the real one.
      EXPECT_EQ(bus().tempBusShape[i]->name, seat->object().name);
    }
  }
  EXPECT_GE(layouts.size(), 3u);
}

// ---- Refusals ---------------------------------------------------------------------------

TEST_F(BusTest, ARefusedShapeShakesHomeAndBlocksEveryPressForOneAndAHalfSeconds) {
  drag("0", kNowhere);
  // The flag stays set after the finger has let go and acts as the lock for the whole pause.
  EXPECT_TRUE(bus().isDraging);
  EXPECT_TRUE(sfxPlays(bus().wrongOneSound));
  DragShapeSorting* other = script::busShape("1");
  const pf::Vec3 before = other->transform().position();
  // About the middle of the pause. The 0.8 s further down carries the total past 1.5 s.
  h->seconds(0.8);
  // A press on another shape does nothing meanwhile.
  drag("1", seatOf("1"));
  EXPECT_LT((other->transform().position() - before).length(), 1e-4f);
  EXPECT_EQ(bus().dragCount, 0);
  h->seconds(0.8);
  EXPECT_FALSE(bus().isDraging);
  EXPECT_TRUE(atHome(*script::busShape("0")));
  // The same drag that was ignored a moment ago now counts, which shows that the pause was what
  // stopped it.
  drag("1", seatOf("1"));
  EXPECT_EQ(bus().dragCount, 1);
}

// With the flag set a press still plays the sound and starts the DRAG animation, but the shape
// doesn't follow the finger.
TEST_F(BusTest, WithRestrictedDragAPressOnlyTapsAndTheShapeStaysPut) {
  bus().restricMultiDrag = true;
  DragShapeSorting* s = script::busShape("2");
  const pf::Vec3 before = s->transform().position();
  finger->pressWorld(before);
  h->step(1);
  EXPECT_TRUE(sfxPlays(bus().tap));
  EXPECT_EQ(s->shapeScript->curr_state, ShapeSortingShape::ANIM_STATE::DRAG);
  finger->moveToWorld(seatOf("2"));
  h->step(5);
  EXPECT_LT((s->transform().position() - before).length(), 1e-4f);
  // The finger is over the right seat, yet the shape is refused: what counts is where the shape
  // lies, not where the finger lets go.
  finger->releaseWorld(seatOf("2"));
  h->step(1);
  EXPECT_TRUE(bus().isDraging) << "refused where it lies";
  h->seconds(1.6);
  EXPECT_TRUE(atHome(*s));
  EXPECT_EQ(s->shapeScript->curr_state, ShapeSortingShape::ANIM_STATE::IDLE);
}

// A release over the menu button must still end the drag. Otherwise the shape would hang there
// with its collider off, or the lock would stay set, and the bus could never be filled.
TEST_F(BusTest, AShapeLetGoOverAButtonGoesHomeAndTheBusStillLeaves) {
  pf::Object* button = h->world().find("InGameNavigation/MenuButton");
  ASSERT_NE(button, nullptr);
  const auto where = pf::test::tapPoint(*button);
  // The lookup gives either a screen point or a text saying why there is none; both are checked
  // before the point is used.
  ASSERT_TRUE(where.problem.empty() && where.screen) << where.problem;
  DragShapeSorting* s = script::busShape("0");
  finger->pressWorld(s->collider->bounds().center);
  h->step(1);
  // This call takes screen coordinates, because the button is located on the screen and not in the
  // world.
  finger->moveTo(*where.screen);
  h->step(3);
  finger->release(*where.screen);
  h->step(1);
  h->seconds(1.6);
  ASSERT_TRUE(atHome(*s)) << "back home with its collider on";
  EXPECT_FALSE(bus().isDraging);
  for (const char* tag : {"0", "1", "2"}) drag(tag, seatOf(tag));
  EXPECT_TRUE(bus().movingBG->move);
}

// ---- The trip ---------------------------------------------------------------------------

TEST_F(BusTest, NoShapeCanBeTouchedWhileTheLandscapeMoves) {
  for (const char* tag : {"0", "1", "2"}) drag(tag, seatOf(tag));
  ASSERT_TRUE(bus().movingBG->move);
  // Leaves the colliders time to go off after the third shape has set the landscape moving.
  h->step(2);
  for (auto& o : bus().generatedShapes) EXPECT_FALSE(o->get<DragShapeSorting>()->collider->enabled());
  DragShapeSorting* s = script::busShape("0");
  // Local, because the shape now belongs to the bus, whose own movement must not count as a drag.
  const pf::Vec3 local = s->transform().localPosition();
  finger->dragWorld(s->transform().position(), kNowhere, 5);
  EXPECT_LT((s->transform().localPosition() - local).length(), 1e-4f);
  // The press isn't even refused: a refusal would have set the flag.
  EXPECT_FALSE(bus().isDraging);
}

TEST_F(BusTest, TheBusLeavesAfterEachHouseAndTheTripEndsAtTheThird) {
  EXPECT_TRUE(bus().hintHand->activeSelf()) << "the loading hint on the first trip";
  ASSERT_TRUE(script::playBusStop(h->engine(), *finger));
  EXPECT_FALSE(bus().hintHand->activeSelf());
  // House n wants shape n. The wrong shape tried first is the next one round: 1 at house 0 and 2
  // at house 1.
  for (int house = 0; house < 3; ++house) {
    ASSERT_TRUE(script::waitBusStop(h->engine()));
    EXPECT_FALSE(bus().dragToBus);
    EXPECT_EQ(bus().hintHand->activeSelf(), house == 0) << "the house hint, once";
    // Every shape but the house's own is refused there.
    const std::string own = std::to_string(house);
    const std::string wrong = std::to_string((house + 1) % 3);
    // At the third house the other two shapes have been delivered, so there is no wrong one left
    // to try.
    if (house < 2) {
      drag(wrong, *script::busPlaceFor(own));
      h->seconds(1.6);
      EXPECT_FALSE(bus().movingBG->move);
    }
    drag(own, *script::busPlaceFor(own));
    EXPECT_EQ(script::busShape(own)->shapeScript->curr_state, ShapeSortingShape::ANIM_STATE::CHEER);
    EXPECT_TRUE(bus().movingBG->move) << "house " << house;
    // Only the third delivery sets restart, which ends the trip instead of leading to another
    // house.
    EXPECT_EQ(bus().restart, house == 2);
  }
  EXPECT_TRUE(bus().movingBG->moveBus);
  EXPECT_TRUE(bus().tempBus->activeSelf());
  EXPECT_EQ(bus().checkPoint, 0);
  // A copy of the references, since the scene's own list is refilled for the next trip. The copies
  // turn false when the old shapes are destroyed.
  const auto old = bus().generatedShapes;
  // When piece 2 passes x 0 the next set is built, before the next stop.
  ASSERT_TRUE(h->stepUntil([] { return !bus().restart; }, 60 * 10));
  // By now the bus has stopped moving by itself while the landscape rolls on towards the next
  // stop.
  EXPECT_FALSE(bus().movingBG->moveBus);
  EXPECT_TRUE(bus().movingBG->move);
  for (auto& o : old) EXPECT_FALSE(o);
  ASSERT_TRUE(script::waitBusStop(h->engine()));
  EXPECT_TRUE(bus().dragToBus);
  EXPECT_FALSE(bus().tempBus->activeSelf());
  // The real bus must stand exactly at its start again when the spare one is hidden, or the child
  // would see it jump.
  EXPECT_LT((bus().bus->transform().position() - bus().startPos->position()).length(), 1e-4f);
  EXPECT_FALSE(bus().hintHand->activeSelf()) << "no hints on the second trip";
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

// ---- The landscape ------------------------------------------------------------------------

TEST(BusLandscape, PiecesStayOneWidthApartThroughManyWraps) {
  // Runs the mover alone in a bare world, without the bus scene, so nothing else can start or stop
  // it.
  pf::test::Harness h;
  MoveBackroundShapeSorting* mover = nullptr;
  h.boot("land", [&](pf::World& w) {
    pf::Object* land = w.create("Land");
    land->transform().setPosition({10, 0, 0});
    mover = land->add<MoveBackroundShapeSorting>();
    for (int k = 0; k < 3; ++k) {
      pf::Object* p = w.create("Piece", &land->transform());
      // Local positions -10, 0 and 10 under a parent at x 10 put the pieces at world x 0, 10 and
      // 20.
      p->transform().setLocalPosition({10.f * static_cast<float>(k - 1), 0, 0});
      mover->childs.emplace_back(&p->transform());
    }
    // The speed doesn't go evenly into the width of 10, so pieces pass the wrap point by varying
    // amounts. A wrap that dropped this excess would slowly open or close the gaps.
    mover->speed = 7.3f;
    mover->dir = -1;
    mover->move = true;
  });
  h.seconds(120);
  std::vector<float> xs;
  for (auto& c : mover->childs) xs.push_back(c->position().x);
  // Wrapping changes which piece is leftmost, so the positions are sorted before neighbours are
  // compared.
  std::sort(xs.begin(), xs.end());
  EXPECT_NEAR(xs[1] - xs[0], 10, 1e-2);
  EXPECT_NEAR(xs[2] - xs[1], 10, 1e-2);
  EXPECT_GE(xs[0], -10.f);
}

}  // namespace
