// The half-colour pictures' texel side: the palette text, which pixels form counted regions, how
// taps are judged and what a fill brings back.
#include <gtest/gtest.h>

#include <vector>

#include "colour/HalfColorRegions.h"

namespace {

using C = pf::Color32;
using Tap = HalfColorRegions::Tap;

// Exercises HalfColorRegions directly on pictures one pixel high, without a scene. The order is
// fixed: palette into allColor, then setPicture, then MakeHalfColor, which hides the matching
// pixels and counts the regions to fill. A tap is then selectedColor followed by judge, and
// FillColor, which takes no position, acts after that verdict. Each fill raises colorFillCounter,
// and complete turns true once the counted regions are filled. A hidden pixel is recognised by its
// alpha, alfaCode, while visible ones keep their own value.
constexpr C kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kPink{252, 146, 190, 255};

// One row of pixels, one per colour, with the palette given.
HalfColorRegions row(const std::vector<C>& pixels, const std::vector<C>& palette) {
  // The palette has to be in place before MakeHalfColor compares pixels with it. With a height of
  // 1, x is the index in the list and y is 0.
  HalfColorRegions r;
  for (C p : palette) r.allColor.emplace_back(p);
  r.setPicture(static_cast<int>(pixels.size()), 1, pixels);
  r.MakeHalfColor();
  return r;
}

// Gives the first match, or -1 if the colour is absent. Since judge clamps to the picture, a -1
// would quietly judge pixel 0, so callers must ask for a colour that is there.
int at(const std::vector<C>& pixels, C c) {
  for (size_t i = 0; i < pixels.size(); ++i)
    if (pixels[i] == c) return static_cast<int>(i);
  return -1;
}

TEST(HalfColorPalette, PiecesBetweenCommasInFileOrderABadPieceMatchesNothing) {
  // Hex c8, 28 and 5a are 200, 40 and 90. Four commas make five pieces, and a bad piece keeps its
  // place as an empty entry instead of being dropped.
  auto p = parseHalfColorPalette("#c8285a,red,,#12345,#00ff00\n");
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(p[0], C(200, 40, 90, 255));
  EXPECT_EQ(p[1], C(255, 0, 0, 255));
  EXPECT_FALSE(p[2]) << "an empty piece";
  EXPECT_FALSE(p[3]) << "five hex digits";
  EXPECT_FALSE(p[4]) << "a line break after the last piece";
  EXPECT_EQ(parseHalfColorPalette("").size(), 1u);

  // The bad entries hide nothing, not even transparent black.
  HalfColorRegions r;
  r.allColor = p;
  // The transparent black pixel would vanish if a bad piece were read as a zero colour. Just the
  // first pixel matches a valid entry, so one region is counted.
  std::vector<C> px{{200, 40, 90, 255}, {0, 0, 0, 0}, {0, 255, 0, 255}, {1, 2, 3, 255}};
  r.setPicture(4, 1, px);
  r.MakeHalfColor();
  EXPECT_EQ(r.numberOfColorblockToFill, 1);
  EXPECT_EQ(r.m_Colors[1], px[1]);
  EXPECT_EQ(r.m_Colors[2], px[2]) << "green is only in the bad last piece";
  EXPECT_EQ(r.m_Colors[3], px[3]);
}

// Entry (200, 40, 90): three regions of its family, two outsiders, judged by two buttons.
TEST(HalfColorRegions, AFamilySpansTheTenRedsBelowItsEntry) {
  // An entry of red 200 covers reds 191 to 200, with green and blue equal. The row holds both
  // ends, a middle value and the first red beyond each end.
  const std::vector<C> px{{200, 40, 90, 255}, {191, 40, 90, 255}, {195, 40, 90, 255},
                          {190, 40, 90, 255}, {201, 40, 90, 255}};
  HalfColorRegions r = row(px, {{200, 40, 90, 255}});
  EXPECT_EQ(r.numberOfColorblockToFill, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(r.m_Colors[static_cast<size_t>(i)].a, r.alfaCode) << i;
  EXPECT_EQ(r.m_Colors[3], px[3]) << "190 is outside";
  EXPECT_EQ(r.m_Colors[4], px[4]) << "201 is outside";

  struct Case {
    C button;
    C region;
    Tap verdict;
  } cases[] = {
      {{200, 40, 90, 255}, {200, 40, 90, 255}, Tap::Right}, {{200, 40, 90, 255}, {191, 40, 90, 255}, Tap::Right},
      {{200, 40, 90, 255}, {195, 40, 90, 255}, Tap::Right}, {{196, 40, 90, 255}, {195, 40, 90, 255}, Tap::Right},
      {{196, 40, 90, 255}, {191, 40, 90, 255}, Tap::Right}, {{196, 40, 90, 255}, {200, 40, 90, 255}, Tap::Wrong},
      {{200, 41, 90, 255}, {200, 40, 90, 255}, Tap::Wrong}, {{190, 40, 90, 255}, {195, 40, 90, 255}, Tap::Wrong},
  };
  // The button has a family of its own, by the same rule: 196 covers 187 to 196, so it takes 195
  // and 191 but not 200. Button 190 stops at 190 and misses 195, and a green of 41 instead of 40
  // is already wrong.
  for (const Case& c : cases) {
    // A new picture for each case keeps one verdict from influencing the next.
    HalfColorRegions fresh = row(px, {{200, 40, 90, 255}});
    fresh.selectedColor = c.button;
    EXPECT_EQ(fresh.judge(at(px, c.region), 0), c.verdict)
        << "button " << int(c.button.r) << "," << int(c.button.g) << " on red " << int(c.region.r);
  }
  // Outsiders are opaque: a tap there is nothing at all.
  r.selectedColor = {200, 40, 90, 255};
  EXPECT_EQ(r.judge(3, 0), Tap::Nothing);
  EXPECT_EQ(r.judge(4, 0), Tap::Nothing);
}

TEST(HalfColorRegions, AColourTwoEntriesMatchIsOneRegion) {
  // (195, 40, 90) lies in the families of 200 and of 198.
  HalfColorRegions r = row({{195, 40, 90, 255}, {199, 40, 90, 255}}, {{200, 40, 90, 255}, {198, 40, 90, 255}});
  EXPECT_EQ(r.numberOfColorblockToFill, 2);
  EXPECT_EQ(r.differentNumberOfColor.size(), 2u);
}

TEST(HalfColorRegions, TwoPatchesOfOneColourFillTogetherAndCountOnce) {
  const C a{100, 50, 50, 255}, b{98, 50, 50, 255};
  // A region is an exact colour, not a connected patch. Reds 100 and 98 share the button's family,
  // 91 to 100, yet are two regions, each needing its own tap.
  HalfColorRegions r = row({a, kBlack, b, kBlack, a}, {{100, 50, 50, 255}});
  ASSERT_EQ(r.numberOfColorblockToFill, 2);
  r.selectedColor = {100, 50, 50, 255};
  ASSERT_EQ(r.judge(0, 0), Tap::Right);
  ASSERT_TRUE(r.FillColor());
  EXPECT_EQ(r.m_Colors[0], a);
  EXPECT_EQ(r.m_Colors[4], a) << "the other patch of the same colour";
  EXPECT_EQ(r.m_Colors[2].a, r.alfaCode) << "another region stays hidden";
  EXPECT_EQ(r.colorFillCounter, 1);
  EXPECT_FALSE(r.complete());
  // A filled region is opaque: tapping it again does nothing and counts nothing.
  EXPECT_EQ(r.judge(4, 0), Tap::Nothing);
  EXPECT_FALSE(r.FillColor());
  EXPECT_EQ(r.colorFillCounter, 1);
  ASSERT_EQ(r.judge(2, 0), Tap::Right);
  ASSERT_TRUE(r.FillColor());
  EXPECT_TRUE(r.complete());
}

TEST(HalfColorRegions, OpaqueOutlinesAndTheThreeKeptColoursStayAndTakeNoTap) {
  // The palette covers black, white and the pink, yet they stay visible.
  HalfColorRegions r = row({kBlack, kWhite, kPink, {60, 60, 60, 255}}, {{5, 0, 0, 255}, {255, 255, 255, 255}, {255, 146, 190, 255}});
  EXPECT_EQ(r.m_Colors[0], kBlack);
  EXPECT_EQ(r.m_Colors[1], kWhite);
  EXPECT_EQ(r.m_Colors[2], kPink);
  EXPECT_EQ(r.numberOfColorblockToFill, 0);
  for (C button : {kBlack, kWhite, kPink, C{60, 60, 60, 255}}) {
    r.selectedColor = button;
    for (int x = 0; x < 4; ++x) EXPECT_EQ(r.judge(x, 0), Tap::Nothing);
  }
}

TEST(HalfColorRegions, ATapBeforeAnyColourIsWrong) {
  HalfColorRegions r = row({{200, 40, 90, 255}, {4, 0, 0, 255}}, {{200, 40, 90, 255}, {9, 0, 0, 255}});
  // The unset colour is transparent black, whose family ends at red 0. Both pixels are hidden
  // regions, so the verdict is Wrong and not Nothing.
  ASSERT_EQ(r.selectedColor, C(0, 0, 0, 0));
  EXPECT_EQ(r.judge(0, 0), Tap::Wrong);
  EXPECT_EQ(r.judge(1, 0), Tap::Wrong) << "red 4 is not in the family of red 0";
}

TEST(HalfColorRegions, ATapOffThePictureIsClampedToItsEdge) {
  HalfColorRegions r = row({{200, 40, 90, 255}, kBlack, kBlack, {150, 40, 90, 255}}, {{200, 40, 90, 255}, {150, 40, 90, 255}});
  r.selectedColor = {150, 40, 90, 255};
  // 99 becomes 3 and 5 becomes 0. The two ends hold different colours, so the verdicts, Right here
  // and Wrong at the left edge, show which pixel was read.
  EXPECT_EQ(r.judge(99, 5), Tap::Right);
  EXPECT_EQ(r.lastPos.x, 3);
  EXPECT_EQ(r.lastPos.y, 0);
  EXPECT_EQ(r.judge(-7, -1), Tap::Wrong);
  EXPECT_EQ(r.lastPos.x, 0);
}

// Only counted, hidden regions take taps: a transparent pixel, or a family colour that was never
// opaque, fills nothing and counts nothing.
TEST(HalfColorRegionsMend, OnlyACountedHiddenRegionIsJudgedAndFilled) {
  const C clear{0, 0, 0, 0}, halfSeen{195, 40, 90, 128};
  // Matching ignores alpha: the clear pixels fall under entry 9, reds 0 to 9, and the half-seen
  // one under entry 200. They are hidden as well, but only the opaque first pixel is counted.
  HalfColorRegions r = row({{200, 40, 90, 255}, clear, halfSeen, clear}, {{200, 40, 90, 255}, {9, 0, 0, 255}});
  ASSERT_EQ(r.numberOfColorblockToFill, 1);
  for (C button : {C{0, 0, 0, 0}, kBlack, C{200, 40, 90, 255}}) {
    r.selectedColor = button;
    EXPECT_EQ(r.judge(1, 0), Tap::Nothing) << "transparent black";
    EXPECT_FALSE(r.FillColor());
    EXPECT_EQ(r.judge(2, 0), Tap::Nothing) << "a hidden colour never counted";
    EXPECT_FALSE(r.FillColor());
  }
  EXPECT_EQ(r.m_Colors[1].a, r.alfaCode) << "hidden, not turned opaque black";
  EXPECT_EQ(r.m_Colors[3].a, r.alfaCode);
  EXPECT_EQ(r.colorFillCounter, 0);
  EXPECT_FALSE(r.complete()) << "the picture still has its region to fill";
  r.selectedColor = {200, 40, 90, 255};
  ASSERT_EQ(r.judge(0, 0), Tap::Right);
  EXPECT_TRUE(r.FillColor());
  EXPECT_TRUE(r.complete());
}

TEST(HalfColorRegions, SetPictureRefusesAWrongSize) {
  HalfColorRegions r;
  // Two by two needs four pixels. The next call has a matching count, 0 × 1 = 0, so it is the zero
  // width itself that is refused.
  EXPECT_THROW(r.setPicture(2, 2, std::vector<C>(3)), std::invalid_argument);
  EXPECT_THROW(r.setPicture(0, 1, {}), std::invalid_argument);
  // With no picture accepted, judge must answer without reading a pixel.
  EXPECT_EQ(r.judge(0, 0), Tap::Nothing);
}

}  // namespace
