// The colouring book in its scene: the canvas under a real finger, the tool lock, sheets and
// their confirmations, the palettes and the magic brush, stickers and the dustbin.
#include <gtest/gtest.h>

#include <set>

#include "colour_harness.h"
#include "platform/physics/physics2d.h"
#include "platform/testing/tap.h"
#include "shell/AdManager.h"
#include "shell/InGameNavigation.h"

using namespace colourtest;
using pf::Color32;
namespace script = colour::script;

namespace {

// Reads the live list without a bounds check. A test that shortens the list, as the one with four
// colours does, must keep to the indices that are left.
Color32 gameColour(int i) { return GameManager::instance->allColorForGame[static_cast<size_t>(i)]; }
// Counts on the tick being the button's second child. It reads the tick's own flag, so a tick
// inside a hidden palette still counts as shown.
bool tickShown(const pf::Ref<pf::Object>& button) { return button->transform().child(1)->object().activeSelf(); }
// The collider is what lets the canvas receive a press, so its enabled flag stands for "painting
// is possible" in these tests.
bool canvasTakesTheFinger() { return book().coloringArea->get<pf::Collider2D>()->enabled(); }

class ColouringBook : public testing::Test {
 protected:
  // Each test gets its own engine, already 0.6 s into the scene. The first sheet's tool lock has
  // run out by then, so a test can choose a tool at once.
  void SetUp() override { h = start(); }
  std::unique_ptr<pf::test::Harness> h;
};

TEST_F(ColouringBook, StartsOnABlankColourSheetWithItsMusicBannerAndScreenView) {
  EXPECT_EQ(book().isNormalColor, 1);
  EXPECT_EQ(book().screen->color, (pf::Color{1, 1, 1, 1}));
  EXPECT_EQ(paintedTexels(), 0) << "the canvas starts invisible";
  EXPECT_TRUE(book().colortab->activeSelf());
  EXPECT_FALSE(book().glowColortab->activeSelf());
  EXPECT_EQ(Constant::PENCOLOR, gameColour(0));
  EXPECT_TRUE(tickShown(book().colorBtn[0]));
  // Both palettes take the same ten game colours in the same order, so one index serves for either
  // button list.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(Color32(book().colorBtn[static_cast<size_t>(i)]->get<pf::Image>()->color), gameColour(i)) << i;
    EXPECT_EQ(Color32(book().glowColorBtn[static_cast<size_t>(i)]->get<pf::Image>()->color), gameColour(i)) << i;
  }
  EXPECT_EQ(sound().asForBackground->clip(), sound().bgClips[3]);
  // With the 0.6 s spent in start, the banner is looked for 2.2 s into the scene.
  h->seconds(1.6);
  EXPECT_TRUE(AdManager::instance->bannerView && AdManager::instance->bannerView->visible());
  EXPECT_EQ(canvas().erSize, 12);
  EXPECT_EQ(errorLines(*h), "");
}

TEST_F(ColouringBook, APressSlidingOntoTheCanvasStartsWithADotWhereItEnters) {
  pf::test::PointerDriver finger(h->engine());
  finger.pressWorld({-6.6f, 0, 0});  // beside the canvas's left edge (x -5.4), clear of the tools
  h->step(2);
  EXPECT_EQ(paintedTexels(), 0);
  // The canvas runs at 0.015 world units a texel. This point lies 0.4 inside the left edge, 0.4 /
  // 0.015 = 26.7, hence texel 26; x -4.0 lies 1.4 inside, 93.3, hence texel 93.
  finger.moveToWorld({-5.0f, 0, 0});  // texel 26 of 720
  h->step();
  EXPECT_TRUE(canvas().Drawing);
  EXPECT_EQ(texel(26, 220), gameColour(0));
  // The brush reaches 12 texels from its centre: 26 - 12 = 14 is the last one painted and 13 stays
  // clear. A line drawn from the press outside the canvas would have filled 13 and 0 too.
  EXPECT_EQ(texel(14, 220), gameColour(0)) << "the dot's left edge";
  EXPECT_EQ(texel(13, 220).a, 0) << "no line from where the finger came from";
  EXPECT_EQ(texel(0, 220).a, 0);
  // m_Colors is the array the brush writes and m_Texture is what gets drawn, so a stroke has to
  // reach both.
  EXPECT_EQ(canvas().m_Texture->getPixel(26, 220), gameColour(0)) << "uploaded";
  finger.moveToWorld({-4.0f, 0, 0});  // texel 93
  h->step();
  // Two separate dots would cover 14 to 38 and 81 to 105. The samples from 40 to 75 fall between
  // them, so they pass only if the stroke was filled in.
  for (int x = 26; x <= 93; x += 7) EXPECT_EQ(texel(x, 220), gameColour(0)) << "joined at " << x;
  finger.release();
  h->step();
  EXPECT_FALSE(canvas().Drawing);
}

TEST_F(ColouringBook, ATapOnAPanelOverTheCanvasDoesNotPaintThroughIt) {
  // The true also finds objects that are switched off, which the panel may be before this line
  // turns it on.
  h->findObjectOfType<Submenu>(true)->object().setActive(true);
  h->step(2);
  pf::test::PointerDriver finger(h->engine());
  finger.dragWorld({-3, -1, 0}, {3, 1, 0}, 10);
  EXPECT_EQ(paintedTexels(), 0);
  h->findObjectOfType<Submenu>(true)->object().setActive(false);
  h->step(2);
  // The same drag as before, now with the panel gone. That it paints here shows the earlier zero
  // came from the panel and not from a path that misses the canvas.
  finger.dragWorld({-3, -1, 0}, {3, 1, 0}, 10);
  EXPECT_GT(paintedTexels(), 1000);
}

TEST_F(ColouringBook, AStillFingerPaintsOnceAndStaysSilent) {
  pf::test::PointerDriver finger(h->engine());
  finger.pressWorld({1, 1, 0});
  h->step();
  const int painted = paintedTexels();
  // A full disc of radius 12 holds about 3.14 * 144 = 452 texels, so 400 leaves room for the way
  // its rim is rounded.
  EXPECT_GT(painted, 400) << "a dot of radius 12";
  // A copy, not a reference: the comparison after twenty still frames needs the texels as they
  // were.
  auto before = canvas().m_Colors;
  h->step(20);
  EXPECT_EQ(canvas().m_Colors, before);
  EXPECT_FALSE(sfxPlays(sound().colorFill)) << "the stroke sound waits for a moving finger";
  finger.moveToWorld({2, 1, 0});
  h->step();
  EXPECT_GT(paintedTexels(), painted);
  EXPECT_TRUE(sfxPlays(sound().colorFill));
  finger.release();
  h->step();
}

TEST_F(ColouringBook, ASecondToolOrAColourWithinHalfASecondIsIgnored) {
  ASSERT_TRUE(pf::test::tap(*h, "ItemBtns/Stickers"));
  // Despite its name, isNormalColor holds a mode and not a yes or no: 1 on the opening colour
  // sheet, 3 once the stickers are chosen.
  EXPECT_EQ(book().isNormalColor, 3);
  ASSERT_TRUE(pf::test::tap(*h, "ItemBtns/GlowSheet"));
  EXPECT_EQ(book().isNormalColor, 3) << "the glow sheet came within 0.5 s";
  unlock(*h);
  // This tap is accepted and starts the lock again. The colour tapped straight after it is
  // dropped, which shows that tools and colours share one lock.
  ASSERT_TRUE(pf::test::tap(*h, "ItemBtns/NewSheet"));
  ASSERT_TRUE(pf::test::tap(*h, "ColourPalette/Colour5"));
  EXPECT_EQ(Constant::PENCOLOR, gameColour(0)) << "the colour came within 0.5 s of the tool";
  unlock(*h);
  ASSERT_TRUE(pf::test::tap(*h, "ColourPalette/Colour5"));
  EXPECT_EQ(Constant::PENCOLOR, gameColour(5));
  EXPECT_TRUE(sfxPlays(sound().colorSound[5])) << "the colour says its name";
  EXPECT_TRUE(tickShown(book().colorBtn[5]));
  EXPECT_FALSE(tickShown(book().colorBtn[0]));
}

TEST_F(ColouringBook, ANewSheetEndsTheMagicBrushAndTakesItsPalettesFirstColour) {
  // Tools 6 and 7 are the magic brushes for colour and glow, sheets 0 and 1 the plain and the glow
  // one. The four rows pair each brush with each sheet, so a change of kind is covered as well as
  // a fresh sheet of the same kind.
  struct Case {
    int magicTool, sheet;
    bool glow;
  } const cases[] = {{6, 0, false}, {7, 1, true}, {6, 1, true}, {7, 0, false}};
  for (const Case& c : cases) {
    book().SelectItem(c.magicTool);
    unlock(*h);
    ASSERT_TRUE(book().isMagicBrush || book().isMagicBrushGlow);
    book().SelectItem(c.sheet);
    unlock(*h);
    EXPECT_FALSE(book().isMagicBrush);
    EXPECT_FALSE(book().isMagicBrushGlow);
    EXPECT_EQ(Constant::PENCOLOR, gameColour(0));
    EXPECT_EQ(canvas().imageType, c.glow ? GlowDraw : colorImage);
    EXPECT_TRUE(tickShown(c.glow ? book().glowColorBtn[0] : book().colorBtn[0]));
    // Asks about the whole chain of parents, so the tick also counts as gone when the palette
    // around it is hidden.
    EXPECT_FALSE((c.glow ? book().magicGlowTik : book().magicColorTik)->activeInHierarchy());
    EXPECT_EQ(book().screen->color, c.glow ? (pf::Color{0, 0, 0, 1}) : (pf::Color{1, 1, 1, 1}));
    // A press now paints in the first colour, not a magic one.
    pf::test::PointerDriver finger(h->engine());
    // The magic brush picks its colour at the moment of touch, so flags that read false are not
    // enough: a real press has to leave PENCOLOR as it was.
    finger.pressWorld({0, 0, 0});
    h->step();
    finger.release();
    h->step();
    EXPECT_EQ(Constant::PENCOLOR, gameColour(0));
  }
}

TEST_F(ColouringBook, SwitchingSheetKindAsksFirstAndKeepsThePictureUntilYes) {
  // The order of the rows matters. The first starts on the colour sheet and ends on a glow sheet,
  // which the second needs in order to be asked about going back; after it the colour sheet is up
  // again for the check below the loop.
  struct Case {
    const char* otherTab;
    pf::Ref<pf::Object> Book::*panel;
    pf::Color otherPaper;
  } const cases[] = {{"ItemBtns/GlowTab", &Book::glowMoodConfirmPanel, {0, 0, 0, 1}},
                     {"ItemBtns/ColourTab", &Book::normalMoodConfirmPanel, {1, 1, 1, 1}}};
  pf::test::PointerDriver finger(h->engine());
  for (const Case& c : cases) {
    script::stroke(h->engine(), finger, {{-0.5f, 0}, {0.5f, 0.2f}});
    // Copied before the tab is tapped, so that "No" can be checked texel by texel against the
    // picture as it was.
    const auto picture = canvas().m_Colors;
    ASSERT_GT(paintedTexels(), 1000);
    ASSERT_TRUE(pf::test::tap(*h, c.otherTab));
    pf::Object& panel = *(book().*c.panel);
    EXPECT_TRUE(panel.activeSelf()) << c.otherTab;
    EXPECT_FALSE(canvasTakesTheFinger());
    // No: the panel goes, the picture stays, the canvas comes back a second later.
    unlock(*h);
    ASSERT_TRUE(pf::test::tap(*h, panel.name + "/No"));
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(canvas().m_Colors, picture);
    // The canvas returns one second after the answer; the extra 0.05 s keeps the check off that
    // very frame.
    h->seconds(1.05);
    EXPECT_TRUE(canvasTakesTheFinger());
    // Asked again, yes: a fresh sheet of the other kind.
    unlock(*h);
    ASSERT_TRUE(pf::test::tap(*h, c.otherTab));
    unlock(*h);
    ASSERT_TRUE(pf::test::tap(*h, panel.name + "/Yes"));
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(paintedTexels(), 0);
    EXPECT_EQ(book().screen->color, c.otherPaper);
    unlock(*h);
  }
  // The tab of the sheet's own kind asks nothing.
  ASSERT_TRUE(pf::test::tap(*h, "ItemBtns/ColourTab"));
  EXPECT_FALSE(book().normalMoodConfirmPanel->activeSelf());
  EXPECT_TRUE(book().colortab->activeSelf());
}

TEST_F(ColouringBook, TheEraserOnAGlowSheetKeepsTheGlowPaletteOpen) {
  book().SelectItem(1);
  unlock(*h);
  book().SelectItem(8);
  EXPECT_TRUE(book().glowColortab->activeSelf());
  EXPECT_FALSE(book().colortab->activeSelf());
  // imageType now says Eraser and no longer tells which kind of sheet is up, so the open palette
  // is checked on its own.
  EXPECT_EQ(canvas().imageType, Eraser);
  EXPECT_TRUE(book().eraserTik->activeSelf());
}

TEST_F(ColouringBook, TheMagicBrushPicksANewColourEachTouchButNeverAPalettesLastTwo) {
  // The third row cuts the glow palette to six while the colour palette keeps ten. A pick made
  // with the wrong list's length would then run past the six.
  struct Case {
    int tool;
    std::vector<pf::Ref<pf::Object>> Book::*palette;
    size_t keepGlow;  // glow buttons kept (a palette shorter than the other stays in range)
  } const cases[] = {{6, &Book::colorBtn, 10}, {7, &Book::glowColorBtn, 10}, {7, &Book::glowColorBtn, 6}};
  for (const Case& c : cases) {
    // The old game has to go first. Assigning straight from start would build the new one while
    // the old still lived, and both would share the static instances that book() and its like
    // read.
    h.reset();
    h = start(3);
    book().glowColorBtn.resize(c.keepGlow);
    book().SelectItem(c.tool);
    unlock(*h);
    const auto& palette = book().*c.palette;
    std::set<uint32_t> seen;
    pf::test::PointerDriver finger(h->engine());
    for (int i = 0; i < 120; ++i) {
      // Each press lands 0.03 further right, from -2 to about 1.57, so all 120 touches stay on the
      // canvas.
      finger.pressWorld({-2 + 0.03f * static_cast<float>(i), 0, 0});
      h->step();
      Color32 pen = Constant::PENCOLOR;
      // The pen holds a colour and not an index, so the palette is searched for it; -1 means the
      // pen took a colour that is on no button.
      int k = -1;
      for (size_t j = 0; j < palette.size(); ++j)
        if (Color32(palette[j]->get<pf::Image>()->color) == pen) k = static_cast<int>(j);
      ASSERT_GE(k, 0) << "a colour of the palette";
      // With ten buttons the indices 0 to 7 are allowed, with six buttons 0 to 3. The size check
      // after the loop then expects exactly 8 or 4 different picks.
      ASSERT_LT(k, static_cast<int>(palette.size()) - 2) << "never one of the last two";
      seen.insert(static_cast<uint32_t>(k));
      finger.release();
      h->step();
    }
    EXPECT_EQ(seen.size(), palette.size() - 2) << "every other colour comes up";
    EXPECT_TRUE(c.tool == 6 ? book().magicColorTik->activeSelf() : book().magicGlowTik->activeSelf());
    EXPECT_EQ(canvas().imageType, c.tool == 6 ? colorImage : GlowDraw);
    EXPECT_EQ(errorLines(*h), "");
  }
}

TEST_F(ColouringBook, PalettesLongerThanTheGamesColoursTakeOnlyThoseThereAre) {
  // Shortened before the scene is loaded again, so palettes of ten buttons are filled from four
  // colours. Index 3 is the last that can still be compared.
  GameManager::instance->allColorForGame.resize(4);
  h->load(Constant::COLORINGACTIVITY);
  h->seconds(0.6);
  EXPECT_EQ(Color32(book().colorBtn[3]->get<pf::Image>()->color), gameColour(3));
  EXPECT_EQ(Constant::PENCOLOR, gameColour(0));
  EXPECT_EQ(errorLines(*h), "");
}

TEST_F(ColouringBook, StickersDragAndTheOneBinnedIsGoneForGood) {
  pf::test::PointerDriver finger(h->engine());
  script::placeStickers(h->engine(), finger, 2);
  ASSERT_EQ(book().stickerHolder.size(), 2u);
  EXPECT_FALSE(canvasTakesTheFinger()) << "no painting while stickers move";
  pf::Object* kept = book().stickerHolder[0].get();
  // A Ref turns false once its object is destroyed, which the test reads below. The sticker that
  // stays can be held by a plain pointer while it lives.
  pf::Ref<pf::Object> binned = book().stickerHolder[1];
  EXPECT_EQ(kept->get<pf::SpriteRenderer>()->sortingOrder(), 1);
  EXPECT_EQ(binned->get<pf::SpriteRenderer>()->sortingOrder(), 2) << "a later sticker lies in front";
  pf::Vec3 keptAt = kept->transform().position();
  EXPECT_NEAR(keptAt.x, script::onCanvas({-0.7f, 0.55f}).x, 0.05f) << "stays where it was let go";

  // The dustbin shows while a sticker is held, and takes it.
  finger.pressWorld(binned->transform().position());
  h->step();
  EXPECT_TRUE(book().dustbin->activeSelf());
  pf::Vec3 bin = book().dustbin->transform().position();
  for (int i = 1; i <= 10; ++i) {
    // Each frame covers 0.3 of the way that is left, measured from where the sticker is now. If it
    // follows the finger, about 0.7 to the tenth, or 3 %, of the distance remains for the last
    // move.
    finger.moveToWorld(binned->transform().position() + (bin - binned->transform().position()) * 0.3f);
    h->step();
  }
  finger.moveToWorld(bin);
  h->step();
  finger.release();
  h->step(3);
  EXPECT_FALSE(binned) << "destroyed";
  EXPECT_FALSE(book().dustbin->activeSelf());
  // The binned sticker must also leave the list, since hiding and showing for the gallery would
  // otherwise meet a dead entry.
  ASSERT_EQ(book().stickerHolder.size(), 1u);
  EXPECT_EQ(book().stickerHolder[0].get(), kept);

  // Later tools neither show nor touch it; the gallery hides and shows the one kept.
  unlock(*h);
  book().SelectItem(5);
  EXPECT_FALSE(kept->activeSelf());
  book().GalleryBackBtn();
  EXPECT_TRUE(kept->activeSelf());
  EXPECT_EQ(kept->transform().position(), keptAt);
  unlock(*h);
  book().SelectItem(0);
  h->step(2);
  EXPECT_TRUE(book().stickerHolder.empty()) << "a new sheet clears the stickers";
  EXPECT_EQ(errorLines(*h), "");
}

TEST_F(ColouringBook, StickersTakeTheFingerOnlyInStickerMode) {
  pf::test::PointerDriver finger(h->engine());
  script::placeStickers(h->engine(), finger, 1);
  pf::Object& s = *book().stickerHolder[0];
  EXPECT_TRUE(s.get<pf::Collider2D>()->enabled());
  ASSERT_TRUE(pf::test::tap(*h, "ItemBtns/ColourTab"));
  EXPECT_FALSE(s.get<pf::Collider2D>()->enabled());
  EXPECT_TRUE(canvasTakesTheFinger());
  // Painting over the sticker does not move it.
  pf::Vec3 at = s.transform().position();
  // The drag starts at the sticker's own centre, so a sticker that still took the finger would be
  // picked up here. The position is compared exactly because nothing may touch it.
  finger.dragWorld(at, at + pf::Vec3{1, 0.5f, 0}, 10);
  EXPECT_EQ(s.transform().position(), at);
}

}  // namespace
