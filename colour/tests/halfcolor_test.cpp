// The half-colour game in its scene: the palette resource, the hint hand, the scratch card's
// count, the picture locked while it shakes and fades, colour buttons and region taps.
#include <gtest/gtest.h>

#include "trio_harness.h"
#include "shell/SceneKit.h"

using namespace colourgames;

namespace {

// Plays the half-colour scene in its order: open the gift box, scratch the card away, wait while
// the picture shakes and fades, then choose a colour and tap regions. The lookup below gives a
// null pointer when no card exists, which the tests use as the sign that it has gone. Texels and
// counts are read straight from the card and from the fill controller, and lowering or raising the
// card's maxCount decides when it clears.
PaintManagerTest* card(pf::test::Harness& h) {
  auto cards = h.world().findObjectsOfType<PaintManagerTest>();
  return cards.empty() ? nullptr : cards.front();
}

pf::Collider2D& pictureCollider() { return *half().imagePart1->object().get<pf::Collider2D>(); }

// The card's centre and a point `dx` units to its right.
pf::Vec3 onCard(pf::test::Harness& h, float dx = 0, float dy = 0) {
  // A card must be out, since its collider is read without a check; z is set to 0 whatever the
  // card's depth.
  pf::Vec3 c = card(h)->object().get<pf::Collider2D>()->bounds().center;
  return {c.x + dx, c.y + dy, 0};
}

TEST(HalfColorScene, ReadsThePaletteResourceAndStartsWithAGiftBox) {
  auto h = start(shell::kHalfColor);
  ASSERT_TRUE(HalfColorColorFill::instance);
  EXPECT_TRUE(h->logged("8 Color count "));
  const auto& palette = HalfColorColorFill::instance->allColor;
  ASSERT_EQ(palette.size(), 8u);
  // Every colour button wears a palette colour.
  for (size_t i = 0; i < half().allColorButton.size(); ++i) {
    ASSERT_TRUE(palette[i]) << i;
    // The image holds its colour in floats, so it is brought to 8 bits a channel before the exact
    // comparison.
    EXPECT_EQ(pf::Color32(half().allColorButton[i]->get<pf::Image>()->color), *palette[i]) << i;
  }
  EXPECT_EQ(half().colorSoundList.size(), half().allColorButton.size());
  EXPECT_GE(half().scrachCard.size(), 6u);
  pf::test::PointerDriver f(h->engine());
  EXPECT_TRUE(script::openGiftBox(h->engine(), f));
  EXPECT_EQ(errorLines(*h), "");
}

TEST(HalfColorHint, TheHandShowsOverTheFirstCardOnlyUntilACardIsTouched) {
  auto h = start(shell::kHalfColor);
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(script::openGiftBox(h->engine(), f));
  EXPECT_TRUE(half().hand->activeSelf());
  // A touch on the card (not moved) hides it.
  f.pressWorld(onCard(*h));
  h->step(2);
  f.release();
  h->step(1);
  EXPECT_FALSE(half().hand->activeSelf());
  // True while the hand is hidden: the flag does not follow the hand's visibility.
  EXPECT_TRUE(half().isHandOn);
  ASSERT_TRUE(script::scratchCard(h->engine(), f));
  ASSERT_TRUE(script::colourPicture(h->engine(), f));
  ASSERT_TRUE(script::openGiftBox(h->engine(), f));
  EXPECT_FALSE(half().hand->activeSelf()) << "not over the second card";
}

TEST(HalfColorCard, ARestingFingerStopsCountingWhileWipingClearedTexelsCounts) {
  auto h = start(shell::kHalfColor);
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(script::openGiftBox(h->engine(), f));
  PaintManagerTest* c = card(*h);
  // 1 << 30 is 1073741824, far more than the strokes below can count, so the card cannot clear in
  // the middle and the counts stay comparable.
  c->maxCount = 1 << 30;
  f.pressWorld(onCard(*h, -1));
  h->step(1);
  for (int i = 1; i <= 10; ++i) {
    f.moveToWorld(onCard(*h, -1 + 0.2f * static_cast<float>(i)));
    h->step(1);
  }
  const int wiped = c->checkCount;
  EXPECT_GT(wiped, 0);
  h->step(20);
  EXPECT_EQ(c->checkCount, wiped) << "a finger that rests counts nothing";
  // Back over the same, already clear texels: they count again.
  for (int i = 9; i >= 0; --i) {
    f.moveToWorld(onCard(*h, -1 + 0.2f * static_cast<float>(i)));
    h->step(1);
  }
  // With 1000 counted on the way out, the way back must bring the total above 1500; skipping clear
  // texels would leave it near 1000.
  EXPECT_GT(c->checkCount, wiped + wiped / 2);
  f.release();
  h->step(1);
}

TEST(HalfColorCard, TouchesOverUiNeitherPaintNorCount) {
  auto h = start(shell::kHalfColor);
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(script::openGiftBox(h->engine(), f));
  PaintManagerTest* c = card(*h);
  // A full copy, because painting could change texels without the count moving.
  const std::vector<pf::Color32> before = c->m_Colors;
  // A panel over the card, as the sub-menu or a consent form would be.
  pf::Object* canvas = h->find("HalfColorCanvas");
  ASSERT_TRUE(canvas);
  kit::fillImage(*canvas, "Cover", "form_square_mask");
  h->step(1);
  f.dragWorld(onCard(*h, -1), onCard(*h, 1), 10);
  EXPECT_EQ(c->checkCount, 0);
  EXPECT_TRUE(c->m_Colors == before);
  EXPECT_TRUE(half().hand->activeSelf()) << "nor is it a touch of the card";
}

TEST(HalfColorCard, ClearsOnceWhenTheCountIsReachedMidPass) {
  auto h = start(shell::kHalfColor);
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(script::openGiftBox(h->engine(), f));
  PaintManagerTest* c = card(*h);
  // Less than one segment's texels: the count is passed inside the first long stroke.
  c->maxCount = 300;
  f.pressWorld(onCard(*h, -1.5f));
  h->step(1);
  // One move spans 3 units, so a single segment carries the count across the limit.
  f.moveToWorld(onCard(*h, 1.5f));
  h->step(1);
  EXPECT_TRUE(c->cleared());
  const int at = c->checkCount;
  EXPECT_GE(at, 300);
  // Wiping on during the fade changes nothing more.
  for (int i = 0; i < 20; ++i) {
    // The finger swings between the two sides, half a unit above the first stroke. These 20 steps
    // have to end within the card's 1 s fade, because c is read again after them.
    f.moveToWorld(onCard(*h, i % 2 ? 1.5f : -1.5f, 0.5f));
    h->step(1);
  }
  EXPECT_EQ(c->checkCount, at);
  f.release();
  ASSERT_TRUE(h->stepUntil([&] { return !card(*h); }, 60)) << "the card goes after its 1 s fade";
  EXPECT_TRUE(sfxPlays(half().wow));
  h->seconds(0.2);
  // The picture locks through the shake and the fade, then opens, once.
  EXPECT_FALSE(pictureCollider().enabled());
  // With the 0.2 s above, the picture has had 3.4 s since the card went.
  h->seconds(3.2);
  EXPECT_TRUE(pictureCollider().enabled());
  const int regions = fill().numberOfColorblockToFill;
  EXPECT_GT(regions, 0);
  h->seconds(4);
  EXPECT_TRUE(pictureCollider().enabled()) << "no second shake locked it again";
  EXPECT_EQ(fill().numberOfColorblockToFill, regions);
}

TEST(HalfColorPicture, TapsDuringTheShakeAndFadeDoNothing) {
  auto h = start(shell::kHalfColor);
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(script::openGiftBox(h->engine(), f));
  card(*h)->maxCount = 300;
  f.dragWorld(onCard(*h, -1.5f), onCard(*h, 1.5f), 2);
  h->seconds(1.05);  // the card's fade is over
  ASSERT_FALSE(card(*h));
  // Choose red and tap every texel row through the picture while it shakes and fades.
  script::tapUi(f, *half().allColorButton[0]);
  int tapped = 0;
  // Twelve passes, t from 0 to 2.75; t is nominal, as a pass takes 0.2 s plus the click's own
  // steps.
  for (double t = 0; t < 3.0; t += 0.25) {
    // Read on each pass, because the shake moves the picture; the sprite gives the bounds while
    // the collider is disabled.
    const pf::Bounds b = pictureCollider().object().get<pf::SpriteRenderer>()->bounds();
    f.clickWorld(b.center);
    ++tapped;
    h->seconds(0.2);
    EXPECT_FALSE(pictureCollider().enabled()) << "at " << t << " s";
    EXPECT_EQ(fill().colorFillCounter, 0);
  }
  EXPECT_GT(tapped, 8);
  h->seconds(0.5);
  EXPECT_TRUE(pictureCollider().enabled());
}

TEST(HalfColorButtons, ANameIsHeardOncePerPressAndTheColourIsChosen) {
  auto h = start(shell::kHalfColor);
  pf::test::PointerDriver f(h->engine());
  for (size_t i : {size_t{2}, size_t{5}}) {
    script::tapUi(f, *half().allColorButton[i]);
    // An exact count, so a name started twice by one press gives 2 and fails.
    EXPECT_EQ(sfxPlaying(half().colorSoundList[i]), 1) << i;
    EXPECT_EQ(fill().selectedColor, pf::Color32(half().allColorButton[i]->get<pf::Image>()->color));
  }
}

TEST(HalfColorPicture, AWrongTapSoundsAndFillsNothingARightOneFillsItsRegion) {
  auto h = start(shell::kHalfColor);
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(script::openGiftBox(h->engine(), f));
  ASSERT_TRUE(script::scratchCard(h->engine(), f));
  // A hidden region texel and a button of another family.
  HalfColorColorFill& r = fill();
  int x = -1, y = -1;
  // Samples every seventh texel inside a margin of 10 and stops both loops once x is set: break
  // leaves the inner one and x < 0 ends the outer.
  for (int yy = 10; yy < r.h - 10 && x < 0; yy += 7)
    for (int xx = 10; xx < r.w - 10; xx += 7) {
      const pf::Color32 c = r.m_Colors[static_cast<size_t>(yy * r.w + xx)];
      // The alpha alfaCode marks a texel not yet filled. Its neighbour 4 to the right must match,
      // so a lone texel on an outline is not picked; the margin of 10 keeps that read inside the
      // row.
      if (c.a == r.alfaCode && r.m_Colors[static_cast<size_t>(yy * r.w + xx + 4)] == c) {
        x = xx;
        y = yy;
        break;
      }
    }
  ASSERT_GE(x, 0);
  const pf::Color32 region = r.m_Colors[static_cast<size_t>(y * r.w + x)];
  int wrongButton = -1, rightButton = -1;
  for (size_t i = 0; i < half().allColorButton.size(); ++i) {
    const bool fits = r.inFamily(region, pf::Color32(half().allColorButton[i]->get<pf::Image>()->color));
    (fits ? rightButton : wrongButton) = static_cast<int>(i);
  }
  ASSERT_GE(rightButton, 0);
  ASSERT_GE(wrongButton, 0);
  script::tapUi(f, *half().allColorButton[static_cast<size_t>(wrongButton)]);
  f.clickWorld(script::pictureTexel(x, y));
  h->step(3);
  EXPECT_TRUE(sfxPlays(half().wrongFillSound));
  EXPECT_EQ(r.colorFillCounter, 0);
  EXPECT_EQ(r.m_Colors[static_cast<size_t>(y * r.w + x)].a, r.alfaCode);
  script::tapUi(f, *half().allColorButton[static_cast<size_t>(rightButton)]);
  f.clickWorld(script::pictureTexel(x, y));
  h->step(3);
  EXPECT_TRUE(sfxPlays(half().rigtfilSound));
  EXPECT_EQ(r.colorFillCounter, 1);
  // Filling raises the alpha to 255 and keeps the texel's own red, green and blue, not the
  // button's, so the picture's shading comes through.
  EXPECT_EQ(r.m_Colors[static_cast<size_t>(y * r.w + x)], (pf::Color32{region.r, region.g, region.b, 255}));
  // The shown texture has it too.
  EXPECT_EQ(r.m_Texture->getPixel(x, y).a, 255);
  EXPECT_TRUE(h->logged("1 fill color"));
}

TEST(HalfColorRounds, AfterTheLastPictureTheListStartsAgainShuffled) {
  auto h = start(shell::kHalfColor);
  half().lodeSprite.resize(2);
  half().levelNo = 2;  // both played
  const auto first = half().lodeSprite;
  half().ColorStartGame();
  EXPECT_EQ(half().levelNo, 0);
  ASSERT_EQ(half().lodeSprite.size(), 2u);
  EXPECT_TRUE(half().imagePart1->sprite == first[0] || half().imagePart1->sprite == first[1]);
  // With first = {A, B}, B was played last, so the new list has to begin with A; with two pictures
  // this leaves one allowed order.
  EXPECT_NE(half().lodeSprite.front(), first.back()) << "the picture just played does not come straight again";
}

}  // namespace
