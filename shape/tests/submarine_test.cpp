// Submarine size sorting: the windows' fall to their hiding places, the chest and its crab,
// right and wrong drops, a placed window's rest, and the round's end.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "platform/anim/tween.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/input/input.h"
#include "platform/testing/tap.h"
#include "shape/Submarine.h"
#include "shape_harness.h"

using namespace shapetest;
namespace script = shape::script;

namespace {

// Plays the submarine game and checks where windows go and what the manager singleton counts.
// Window p belongs in silhouette p and hides at the place whose index is entry p of
// shapeHidePlaceRandomIdList; place 8 is the chest. The fixture's begin() overwrites that list
// before the windows fall and then waits until they are hidden, so its tests know what hides
// where. Drops go through script::dragWindow, which aims at the window's own silhouette unless
// given another, and three right drops end the round and bring new windows.
SceneManagerSizeSorting& sub() { return *SceneManagerSizeSorting::instance; }

// The reference holds only for the current round, as the windows are destroyed when a new
// submarine comes. An index past the list throws instead of reading beyond it.
WindowItemDrag& window(size_t i) { return *sub().windows.at(i)->get<WindowItemDrag>(); }

// The animator sits on the chest's first child, not on the chest itself. If there is none, the
// empty name makes the caller's comparison fail without a crash.
std::string chestState() {
  auto* a = sub().tresureBox->transform().child(0)->object().get<pf::Animator>();
  return a ? a->currentState().name : "";
}

// Starts the scene with the windows' hiding places set: `places[p]` for window p.
class SubmarineTest : public testing::Test {
 protected:
  void begin(std::vector<int> places) {
    h = start(shell::kSubmarineSizeSorting);
    finger = std::make_unique<pf::test::PointerDriver>(h->engine());
    // Fills the list up to all nine places without repeats: {8, 0, 1} becomes {8, 0, 1, 2, 3, 4,
    // 5, 6, 7}. Only the first three entries place windows.
    for (int q = 0; q < 9; ++q)
      if (std::find(places.begin(), places.end(), q) == places.end()) places.push_back(q);
    // Has to come right after the start, with no frames in between, because the windows' fall
    // reads this list.
    sub().shapeHidePlaceRandomIdList = places;
    ASSERT_TRUE(script::waitWindowsHidden(h->engine()));
  }
  void tapChest() {
    finger->clickWorld(sub().tresureBox->transform().position());
    h->step(1);
  }
  pf::Vec3 place(int q) { return sub().shapeHidePlaceObjRandomList[static_cast<size_t>(q)]->transform().position(); }
  std::unique_ptr<pf::test::Harness> h;
  std::unique_ptr<pf::test::PointerDriver> finger;
};

TEST(SubmarineFall, TheWindowsReachTheirHidingPlacesAfterATenthSixTenthsAndElevenTenths) {
  auto h = start(shell::kSubmarineSizeSorting, 1, 1.0 / 100.0);
  auto& g = sub();
  // A window losing its parent marks the start of the fall. At 100 frames a second the limit is
  // six seconds.
  ASSERT_TRUE(h->stepUntil([&] { return !g.windows.empty() && !g.windows[0]->transform().parent(); }, 100 * 6));
  // The change is seen only after the frame that made it, so the start is set one frame, 0.01 s,
  // earlier.
  const double t0 = h->engine().clock().time() - 0.01;
  std::vector<double> arrived(3, -1);
  ASSERT_TRUE(h->stepUntil(
      [&] {
        for (size_t p = 0; p < 3; ++p) {
          const pf::Vec3 to = g.shapeHidePlaceObjRandomList[static_cast<size_t>(g.shapeHidePlaceRandomIdList[p])]
                                  ->transform()
                                  .position();
          // A negative time means not yet arrived, so only the first frame at the target is
          // recorded and later ones do not overwrite it.
          if (arrived[p] < 0 && (g.windows[p]->transform().position() - to).length() < 1e-4f)
            arrived[p] = h->engine().clock().time() - t0;
        }
        // The third window is due last, so its arrival ends the wait.
        return arrived[2] >= 0;
      },
      300));
  const double expected[3] = {0.1, 0.6, 1.1};
  // The tolerance is two frames of 0.01 s and a little for rounding, since both the start and the
  // arrival are only known to the frame.
  for (size_t p = 0; p < 3; ++p) EXPECT_NEAR(arrived[p], expected[p], 0.021) << "window " << p;
}

TEST_F(SubmarineTest, AWindowInTheChestWaitsUntilTheChestIsOpen) {
  begin({8, 0, 1});
  WindowItemDrag& w = window(0);
  EXPECT_TRUE(w.isInTreasure);
  EXPECT_FALSE(w.object().get<pf::Collider2D>()->enabled());
  EXPECT_FALSE(w.isInvoking(&WindowItemDrag::WindowPopAnimation)) << "it never peeks";
  // Under a finger there is only the chest.
  EXPECT_EQ(pf::test::tapPoint(w.object()).problem.empty(), false);
  tapChest();
  EXPECT_TRUE(sfxPlays(sub().treasureOpenSnd));
  EXPECT_EQ(chestState(), "treasure box open");
  EXPECT_TRUE(sub().isTreasureBoxOpen);
  ASSERT_TRUE(w.object().get<pf::Collider2D>()->enabled());
  script::dragWindow(h->engine(), *finger, w);
  EXPECT_TRUE(w.isUsed);
  EXPECT_FALSE(w.isInvoking(&WindowItemDrag::WindowPopAnimation));
}

TEST_F(SubmarineTest, AnEmptyChestShowsACrabAndASecondTapOnlyIdlesIt) {
  begin({0, 1, 2});
  tapChest();
  EXPECT_TRUE(sfxPlays(sub().treasureCrabOpenSnd));
  EXPECT_EQ(chestState(), "treasure box crab out");
  h->seconds(0.5);
  EXPECT_TRUE(sub().tresureBox->transform().find("Look/Crab")->object().activeInHierarchy());
  // Two more taps, to show that the chest does not switch between open and shut: both leave it
  // idle and isBoxOpen stays set.
  for (int again = 0; again < 2; ++again) {
    tapChest();
    EXPECT_EQ(chestState(), "treasure box idle");
    EXPECT_TRUE(sub().tresureBox->get<TreasureBox>()->isBoxOpen) << "still open for the round";
  }
}

// One wrong target for window 1, the middle size, so that silhouette 0 is too small for it and
// silhouette 2 too big.
struct WrongDrop {
  const char* what;
  int silhouette;  // -1: a hiding place instead
};

// The fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface. TestWithParam would bring in a second Test base.
class SubmarineWrongDrop : public SubmarineTest, public testing::WithParamInterface<WrongDrop> {};

TEST_P(SubmarineWrongDrop, SendsTheWindowBackToBeTakenAgain) {
  begin({0, 1, 2});
  WindowItemDrag& w = window(1);
  const pf::Vec3 home = w.transform().position();
  if (GetParam().silhouette >= 0) {
    script::dragWindow(h->engine(), *finger, w, GetParam().silhouette);
  } else {
    // Place 5 is free, as begin() put the three windows at 0, 1 and 2.
    finger->dragWorld(home, place(5), 20);
    h->step(1);
  }
  EXPECT_TRUE(sfxPlays(sub().wrongSnd));
  EXPECT_FALSE(w.isUsed);
  h->seconds(1.5);
  EXPECT_LT((w.transform().position() - home).length(), 1e-3f);
  EXPECT_TRUE(w.object().get<pf::Collider2D>()->enabled());
  // Being back in place is not enough: the drawing order and the peeking must be restored too, and
  // the last drag shows that the window can still be placed.
  EXPECT_EQ(w.Look()->sortingOrder(), w.myLayer);
  EXPECT_TRUE(w.isInvoking(&WindowItemDrag::WindowPopAnimation)) << "peeking again";
  script::dragWindow(h->engine(), *finger, w);
  EXPECT_TRUE(w.isUsed);
}

INSTANTIATE_TEST_SUITE_P(Targets, SubmarineWrongDrop,
                         testing::Values(WrongDrop{"Smaller", 0}, WrongDrop{"Bigger", 2}, WrongDrop{"HidingPlace", -1}),
                         [](const testing::TestParamInfo<WrongDrop>& i) { return std::string(i.param.what); });

TEST_F(SubmarineTest, AWindowLetGoOverAButtonGoesBackAndTheRoundStillEnds) {
  begin({0, 1, 2});
  WindowItemDrag& w = window(0);
  const pf::Vec3 home = w.transform().position();
  pf::Object* menu = h->world().find("InGameNavigation/MenuButton");
  ASSERT_NE(menu, nullptr);
  // The button is found in screen coordinates, so the window's world position is converted and the
  // whole drag is done on the screen.
  finger->drag(pf::Input::worldToScreen(home), *pf::test::screenCentre(*menu), 20);
  h->step(1);
  h->seconds(1.5);
  ASSERT_LT((w.transform().position() - home).length(), 1e-3f);
  ASSERT_TRUE(w.object().get<pf::Collider2D>()->enabled());
  // Window 0 is dragged again with the others. Had the drop on the button left it stuck, the count
  // would stop at 2.
  for (size_t i = 0; i < 3; ++i) script::dragWindow(h->engine(), *finger, window(i));
  EXPECT_EQ(sub().rightCtr, 3);
}

TEST_F(SubmarineTest, APlacedWindowStaysInItsSilhouette) {
  begin({0, 1, 2});
  WindowItemDrag& w = window(2);
  script::dragWindow(h->engine(), *finger, w);
  ASSERT_TRUE(w.isUsed);
  h->seconds(0.6);
  pf::Object& silhouette = *sub().windowSilhouettes[2];
  EXPECT_EQ(w.transform().parent(), &silhouette.transform());
  EXPECT_LT((w.transform().position() - silhouette.transform().position()).length(), 1e-3f);
  // The window is now a child of the silhouette, so its local scale is relative to it. World
  // scales are compared to show that the two look the same size.
  EXPECT_NEAR(w.transform().lossyScale().x, silhouette.transform().lossyScale().x, 1e-3);
  EXPECT_FALSE(w.object().get<pf::Collider2D>()->enabled());
  EXPECT_FALSE(silhouette.get<pf::Collider2D>()->enabled());
  const pf::Vec3 at = w.transform().position();
  // Tries to drag the placed window away. With its collider and the silhouette's both off, the
  // finger has nothing to catch there.
  finger->dragWorld(at, place(4), 20);
  h->step(1);
  EXPECT_LT((w.transform().position() - at).length(), 0.3f) << "it only bobs with the submarine";
  EXPECT_TRUE(w.isUsed);
}

TEST_F(SubmarineTest, ThreeWindowsBackAndTheSubmarineCheersLeavesAndANewOneComes) {
  begin({0, 1, 2});
  // A copy of the references, because the manager's list holds the new windows by the time the old
  // ones are checked. Each copied reference turns false once its window is destroyed.
  const auto old = sub().windows;
  for (size_t i = 0; i < 3; ++i) script::dragWindow(h->engine(), *finger, window(i));
  EXPECT_EQ(sub().rightCtr, 3);
  EXPECT_EQ(sub().rightShapeIdList.size(), 3u);
  EXPECT_TRUE(cheering());
  h->seconds(3.6);
  EXPECT_GT(sub().mySubmarine->transform().position().x, 5.f) << "sailing off";
  // 5.1 s after the last drop the old submarine is gone, the count is back at 0 and three new
  // windows exist.
  h->seconds(1.5);
  EXPECT_EQ(sub().rightCtr, 0);
  for (auto& w : old) EXPECT_FALSE(w);
  ASSERT_EQ(sub().windows.size(), 3u);
  ASSERT_TRUE(script::waitWindowsHidden(h->engine()));
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(SubmarineSeries, ARandomSeriesHasNoRepeatsAndIsCutToWhatTheRangeHolds) {
  auto h = start(shell::kSubmarineSizeSorting);
  // The upper end is excluded: {3, 7, 2} draws two of 3, 4, 5 and 6. The last case asks for five
  // from a range of three and gets min(5, 3 - 0) = 3.
  for (auto [min, max, no] : {std::tuple{0, 6, 6}, std::tuple{0, 9, 9}, std::tuple{3, 7, 2}, std::tuple{0, 3, 5}}) {
    const auto s = SceneManagerSizeSorting::GenarateRandDonNumberSeries(min, max, no);
    EXPECT_EQ(static_cast<int>(s.size()), std::min(no, max - min));
    std::set<int> seen(s.begin(), s.end());
    // The set drops duplicates, so equal sizes mean that no number came twice.
    EXPECT_EQ(seen.size(), s.size());
    for (int v : s) EXPECT_TRUE(v >= min && v < max);
  }
}

}  // namespace
