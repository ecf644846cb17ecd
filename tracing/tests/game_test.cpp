// The tracing game in its real scenes: dot order, painting, pen colours, pop-it rounds, stickers,
// next and previous, fills and the snapshot, and whole play-throughs.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "shell/Constant.h"
#include "shell/GameManager.h"
#include "tracing_harness.h"

using namespace tracingtest;
using pf::Color32;

namespace {

constexpr Color32 kPen0{65, 196, 196, 255};
constexpr Color32 kPen1{97, 255, 142, 255};

void expectColor(Color32 a, Color32 b, const char* what) {
  EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a)
      << what << ": " << int(a.r) << "," << int(a.g) << "," << int(a.b) << "," << int(a.a) << " vs " << int(b.r) << ","
      << int(b.g) << "," << int(b.b) << "," << int(b.a);
}

std::string shotDir() {
  std::filesystem::create_directories(PLAYROOM_TRACING_SHOTS);
  return PLAYROOM_TRACING_SHOTS;
}

// Replaces the current item at once (no turn) and lets it start.
void settle(pf::test::Harness& h) { h.seconds(1.2); }

TEST(TracingDots, OrderRules) {
  auto h = start(tracing::kNumberScene);
  settle(*h);
  pf::test::PointerDriver finger(h->engine());
  auto d = dots(0);
  ASSERT_GE(d.size(), 8u);
  ASSERT_EQ(readyDot(0), 0);

  // A sweep over dots 1 to 3 accepts them in order, one per frame.
  finger.pressWorld(at(d[0]->object()));
  h->step();
  EXPECT_EQ(readyDot(0), 1);
  finger.moveToWorld(at(d[1]->object()));
  h->step();
  finger.moveToWorld(at(d[2]->object()));
  h->step();
  EXPECT_EQ(readyDot(0), 3);

  // Dot 3, crossed between two frames (the finger jumps from dot 2 to dot 4), is taken on the
  // way, and then dot 4.
  finger.moveToWorld(at(d[4]->object()));
  h->step();
  EXPECT_EQ(readyDot(0), 5);
  finger.release();
  h->step();

  // Two dots under the finger in one frame, the waiting one (k + 1) first: only dot k is taken
  // in that frame, dot k + 1 in the next while the finger stays.
  pf::Vec3 p5 = d[5]->transform().localPosition();
  d[6]->transform().setLocalPosition({p5.x, p5.y, -0.5f});  // nearer the camera: hit first
  h->step();
  finger.pressWorld(at(d[5]->object()));
  h->step();
  EXPECT_EQ(readyDot(0), 6) << "only the ready dot accepts";
  h->step();
  EXPECT_EQ(readyDot(0), 7);
  finger.release();
  h->step();
}

TEST(TracingDots, LastDotOfTheLastStrokeStartsThePopItAndPaintsOnlyInside) {
  auto h = start(tracing::kNumberScene);
  settle(*h);
  pf::test::PointerDriver finger(h->engine());
  PaintManagerAlphabetAndNumber& painter = *item().get<PaintManagerAlphabetAndNumber>();
  ASSERT_TRUE(painter.mask.has_value());
  std::vector<Color32> before = painter.mask->colors();
  traceAll(*h, finger);
  EXPECT_TRUE(h->logged("end of first line draw on number"));
  EXPECT_TRUE(parts()[0]->activeSelf()) << "the pop-it took over";
  EXPECT_TRUE(toy().roundStarted);

  const auto& after = painter.mask->colors();
  const auto& uploaded = painter.m_Texture->getPixels32();
  int painted = 0;
  for (size_t i = 0; i < after.size(); ++i) {
    if (before[i].a == 0) {
      ASSERT_EQ(after[i].a, 0) << "texel " << i << " outside the shape changed";
      ASSERT_EQ(after[i].r, before[i].r);
    }
    if (after[i].a == 255) ++painted;
    ASSERT_EQ(uploaded[i].a, after[i].a) << "texture and mask differ at " << i;
  }
  EXPECT_GT(painted, 10000);
  h->engine().screenshot(shotDir() + "/number_traced.png");
}

// The paint step of the item's painter on a small fixture item: 300 x 300 texels over 3 x 3 units.
TEST(TracingPaint, TexelMappingAndUploadOnTheItemsTexture) {
  auto h = start(tracing::kNumberScene);
  pf::World& w = h->world();
  auto picture = pf::Texture::create(300, 300);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 300; ++x) picture->setPixel(x, y, x < 20 && y > 250 ? Color32{9, 9, 9, 0} : Color32{255, 255, 255, 255});
  pf::Object* o = w.create("Fixture");
  o->add<pf::SpriteRenderer>()->sprite = pf::Sprite::create(picture, 100.f);
  auto* painter = o->add<PaintManagerAlphabetAndNumber>();
  h->step();
  ASSERT_TRUE(painter->mask.has_value());
  EXPECT_EQ(painter->m_Texture->getPixel(150, 150).a, 1) << "the mask starts nearly transparent";
  Constant::PENCOLOR = {200, 10, 10, 255};
  painter->DoColor({0, 0});
  expectColor(painter->m_Texture->getPixel(150, 150), Constant::PENCOLOR, "centre");
  expectColor(painter->m_Texture->getPixel(150 + 99, 150), Constant::PENCOLOR, "radius edge");
  EXPECT_EQ(painter->m_Texture->getPixel(150 + 71, 150 + 71).a, 1) << "outside the disc";
  painter->DoColor({-1.5f, -1.5f});
  expectColor(painter->m_Texture->getPixel(0, 0), Constant::PENCOLOR, "corner");
  expectColor(painter->m_Texture->getPixel(70, 70), Constant::PENCOLOR, "quarter disc");
  EXPECT_EQ(painter->m_Texture->getPixel(95, 40).a, 1) << "beyond the quarter disc";
  painter->DoColor({-1.5f, 1.5f});
  for (int y = 251; y < 300; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(painter->m_Texture->getPixel(x, y).a, 0) << x << "," << y;
}

// The item's outline: the glyph's opaque white texels cut out, drawn from the GPU alone; the
// pictures it and the mask were made from stay undecoded (only the mask keeps texels, to paint).
TEST(TracingPaint, OutlineCutsTheWhiteOutAndNoPictureButTheMaskKeepsTexels) {
  auto h = start(tracing::kNumberScene);
  h->seconds(0.5);
  // The outline goes to the GPU when first drawn, and a headless frame is drawn when read.
  ASSERT_TRUE(pf::RenderSystem::hasGL());
  pf::RenderSystem::get().readFrame();
  pf::Object& outline = item().transform().child(2)->object();
  auto* cut = outline.get<CreateOutline>();
  ASSERT_TRUE(cut && cut->m_Texture && cut->thisSprite);
  const pf::Texture& drawn = *cut->m_Texture;
  const pf::Texture& glyph = *cut->thisSprite->texture();
  EXPECT_FALSE(drawn.hasCpuCopy());
  EXPECT_FALSE(glyph.decoded());
  auto* painter = item().get<PaintManagerAlphabetAndNumber>();
  ASSERT_TRUE(painter && painter->thisSprite && painter->mask);
  EXPECT_FALSE(painter->thisSprite->texture()->decoded()) << "the fill picture";
  EXPECT_TRUE(painter->m_Texture->hasCpuCopy()) << "the mask, painted by the finger";

  const std::vector<Color32> source = glyph.copyPixels32();
  const std::vector<Color32> out = drawn.copyPixels32();
  ASSERT_EQ(source.size(), out.size());
  size_t white = 0, kept = 0;
  for (size_t i = 0; i < source.size(); ++i) {
    const Color32 c = source[i];
    if (c == Color32{255, 255, 255, 255}) {
      ++white;
      ASSERT_EQ(out[i].a, 0) << i;
    } else {
      ++kept;
      ASSERT_EQ(out[i], c) << i;
    }
  }
  EXPECT_GT(white, 0u);
  EXPECT_GT(kept, 0u);
}

TEST(TracingColours, PenColourCycleOfEight) {
  auto h = start(tracing::kNumberScene);
  settle(*h);
  expectColor(Constant::PENCOLOR, kPen0, "first item");
  Game& g = game();
  std::vector<Color32> seen;
  for (int i = 0; i < 8; ++i) {
    g.OnClearButtonClick();
    h->seconds(1.1);
    seen.push_back(Constant::PENCOLOR);
  }
  for (int i = 0; i < 7; ++i) expectColor(seen[static_cast<size_t>(i)], g.myRandomColorList[static_cast<size_t>(i + 1)], "cycle");
  expectColor(seen[7], kPen0, "the 9th item wraps");
  EXPECT_EQ(g.popitSp, g.popitSprite[0]) << "the bubbles take the look of the item's colour";
}

TEST(TracingColours, LookListsOfOtherLengthsNeverIndexOutOfRange) {
  struct Case {
    size_t raised, pressed;
    int wrapsAfter;  // items until pen colour 0 again
  } cases[] = {{5, 5, 5}, {12, 12, 8}, {8, 3, 3}, {0, 0, 1}};
  for (const Case& c : cases) {
    auto h = start(tracing::kNumberScene);
    settle(*h);
    Game& g = game();
    g.popitSprite.resize(c.raised, g.popitSprite.empty() ? nullptr : g.popitSprite[0]);
    g.popitSpriteClicked.resize(c.pressed, g.popitSpriteClicked.empty() ? nullptr : g.popitSpriteClicked[0]);
    g.myColorCounter = 0;
    g.OnClearButtonClick();
    h->seconds(1.1);
    expectColor(Constant::PENCOLOR, kPen0, "restarted");
    for (int i = 0; i < c.wrapsAfter; ++i) {
      g.OnClearButtonClick();
      h->seconds(1.1);
    }
    expectColor(Constant::PENCOLOR, kPen0, "wrapped");
    EXPECT_EQ(kit::test::errorLines(*h), "");
  }
}

TEST(TracingPopIt, NumberRoundsPartByPartThenFreePlay) {
  auto h = start(tracing::kNumberScene);
  settle(*h);
  pf::test::PointerDriver finger(h->engine());
  traceAll(*h, finger);
  Game& g = game();
  auto ps = parts();
  ASSERT_GE(ps.size(), 1u);
  EXPECT_FALSE(g.isPopItReady);
  for (size_t i = 0; i < ps.size(); ++i) {
    EXPECT_EQ(toy().ctr, static_cast<int>(i));
    popPart(*h, finger, *ps[i]);
  }
  EXPECT_TRUE(g.isPopItReady);
  EXPECT_TRUE(g.nextButton->activeSelf());
  EXPECT_FALSE(g.prevButton->activeSelf()) << "item 0 offers no previous";
  EXPECT_TRUE(h->logged("2nd round all end..."));
  for (pf::Object* b : childrenOf(*ps[0])) EXPECT_TRUE(b->get<MyPop>()->isTouched);
  h->engine().screenshot(shotDir() + "/number_popit_finished.png");

  // Free play: a finger held still flips a bubble once; leaving and coming back flips it back.
  pf::Object& b = *childrenOf(*ps[0])[0];
  finger.pressWorld(at(b));
  h->step(5);
  EXPECT_FALSE(b.get<MyPop>()->toggle);
  EXPECT_TRUE(b.transform().child(2)->object().activeSelf());
  finger.moveToWorld({8, 4, 0});
  h->step(2);
  finger.moveToWorld(at(b));
  h->step(2);
  EXPECT_TRUE(b.get<MyPop>()->toggle);
  finger.release();
  h->step();
}

TEST(TracingPopIt, LetterTwoRoundsThenStickersFly) {
  auto h = start(tracing::kLetterScene);
  Game& g = game();
  // The first item came up under the loading screen; a new one shows when its pop-it starts.
  pf::Ref<pf::Object> shown = g.latterInstantiated;
  g.SelectColor(0);
  ASSERT_TRUE(h->stepUntil([&] { return g.latterInstantiated && g.latterInstantiated.get() != shown.get(); }, 120));
  h->seconds(0.9);
  EXPECT_FALSE(parts()[0]->activeSelf()) << "a letter's pop-it starts 1 s after it is created";
  h->seconds(0.3);
  EXPECT_TRUE(parts()[0]->activeSelf());
  pf::test::PointerDriver finger(h->engine());
  popRound(*h, finger);
  EXPECT_TRUE(toy().is2ndRound);
  EXPECT_TRUE(h->logged("init2 call"));
  EXPECT_FALSE(g.isPopItReady);
  popRound(*h, finger);
  EXPECT_TRUE(g.isPopItReady);
  EXPECT_TRUE(h->logged("ALL PART DONE..."));
  EXPECT_EQ(g.depthCounter, 10);
  std::vector<pf::Object*> stickers;
  for (pf::Object* p : parts())
    for (pf::Object* b : childrenOf(*p)) {
      pf::Object& s = b->transform().child(3)->object();
      EXPECT_TRUE(s.activeSelf());
      EXPECT_TRUE(s.get<pf::Collider2D>()->enabled());
      stickers.push_back(&s);
    }
  h->engine().screenshot(shotDir() + "/letter_stickers.png");

  pf::Ref<pf::Object> first = stickers[0];
  finger.clickWorld(at(*first));
  EXPECT_FALSE(first->get<pf::Collider2D>()->enabled()) << "a tapped sticker cannot be tapped again";
  h->seconds(2.7);
  EXPECT_FALSE(first) << "the sticker flew away";
}

TEST(TracingPopIt, LetterWithDotsKeepsItsRoundWhenTheLastDotComesLate) {
  auto h = start(tracing::kLetterScene);
  h->seconds(1.2);
  pf::test::PointerDriver finger(h->engine());
  popPart(*h, finger, *parts()[0]);
  int ctr = toy().ctr;
  // Every dot of the letter, in order; the last one calls the pop-it's Init.
  for (size_t s = 0; s < strokes().size(); ++s) {
    h->step(2);
    for (CircleTap* d : dots(static_cast<int>(s))) d->DrawCircle();
  }
  h->step(2);
  EXPECT_TRUE(h->logged("end of first line draw on number"));
  EXPECT_EQ(toy().ctr, ctr) << "the round went on";
  for (pf::Object* b : childrenOf(*parts()[0])) EXPECT_TRUE(b->get<MyPop>()->isTouched);
}

// A finger that crosses a whole stroke between two frames pops every bubble on its way, in both
// rounds of a letter; a swipe that did not start on a bubble pops nothing.
TEST(TracingPopIt, OneFrameSwipeAlongAStrokePopsEveryBubbleItCrosses) {
  auto h = start(tracing::kLetterScene);
  h->seconds(1.2);
  pf::test::PointerDriver finger(h->engine());
  auto bubbles = childrenOf(*parts()[0]);  // A's first stroke: a straight line of seven
  ASSERT_GE(bubbles.size(), 6u);
  pf::Vec3 first = at(*bubbles.front()), last = at(*bubbles.back());

  pf::Vec3 off{first.x - 3, first.y, 0};
  finger.pressWorld(off);
  h->step();
  finger.moveToWorld(last);
  h->step();
  finger.release();
  h->step();
  for (pf::Object* b : bubbles) EXPECT_FALSE(b->get<MyPop>()->isTouched) << "the press began off the toy";

  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    if (round == 2) {
      for (size_t p = 1; p < parts().size(); ++p) popPart(*h, finger, *parts()[p]);
      ASSERT_TRUE(toy().is2ndRound);
    }
    auto popped = [&](pf::Object* b) {
      return round == 1 ? b->get<MyPop>()->isTouched : b->get<MyPop2>()->isTouched;
    };
    finger.pressWorld(first);
    h->step();
    ASSERT_TRUE(popped(bubbles.front()));
    finger.moveToWorld(last);  // one frame from the first bubble to the last
    h->step();
    for (size_t i = 0; i < bubbles.size(); ++i) {
      EXPECT_TRUE(popped(bubbles[i])) << "bubble " << i;
      EXPECT_FALSE(bubbles[i]->transform().child(0)->object().activeSelf()) << "marker of bubble " << i;
      if (round == 2) {
        EXPECT_TRUE(bubbles[i]->transform().child(3)->object().activeSelf()) << "sticker " << i;
      }
    }
    EXPECT_EQ(toy().ctr, 1) << "the part is done and the next one has begun";
    finger.release();
    h->step(5);
  }
}

// The same for the dots: a stroke's straight run crossed in one frame is painted dot by dot.
TEST(TracingDots, OneFrameSwipeAlongAStrokeTakesEveryDotItCrosses) {
  auto h = start(tracing::kNumberScene);
  h->seconds(2.6);
  game().NextButton();  // the number 1: a short flag, then a straight line down
  h->seconds(1.2);
  ASSERT_EQ(item().name.rfind("Number1", 0), 0u);
  h->step(2);
  pf::test::PointerDriver finger(h->engine());
  auto d = dots(0);
  size_t top = 0;
  for (size_t i = 0; i < d.size(); ++i)
    if (at(d[i]->object()).y > at(d[top]->object()).y) top = i;
  ASSERT_LT(top + 5, d.size());
  finger.pressWorld(at(d[0]->object()));
  h->step();
  for (size_t i = 1; i <= top; ++i) {
    finger.moveToWorld(at(d[i]->object()));
    h->step();
  }
  ASSERT_EQ(readyDot(0), static_cast<int>(top) + 1);
  PaintManagerAlphabetAndNumber& painter = *item().get<PaintManagerAlphabetAndNumber>();
  const std::vector<Color32> before = painter.mask->colors();
  finger.moveToWorld(at(d.back()->object()));  // one frame down the whole line
  h->step();
  EXPECT_EQ(readyDot(0), -1) << "every dot of the stroke is taken";
  EXPECT_TRUE(strokes()[1]->activeSelf()) << "the next stroke is offered";
  int newlyPainted = 0;
  const auto& after = painter.mask->colors();
  for (size_t i = 0; i < after.size(); ++i) newlyPainted += before[i].a != 255 && after[i].a == 255;
  EXPECT_GT(newlyPainted, 1000 * static_cast<int>(d.size() - top - 1)) << "each dot painted its disc";
  finger.release();
  h->step();
}

TEST(TracingButtons, NextWrapsPreviousStopsAtZeroAndRests) {
  auto h = start(tracing::kNumberScene);
  settle(*h);
  Game& g = game();
  int count = static_cast<int>(g.selectedCatacoryLettersList.size());
  ASSERT_EQ(count, 10);
  g.PrevButton();
  EXPECT_EQ(g.levelNo, 0);
  h->seconds(2.6);
  g.levelNo = count - 1;
  g.NextButton();
  EXPECT_EQ(g.levelNo, 0) << "next wraps to the first item";
  g.NextButton();
  EXPECT_EQ(g.levelNo, 0) << "a press within 2.5 s changes nothing";
  h->seconds(2.6);
  g.NextButton();
  EXPECT_EQ(g.levelNo, 1);
  h->seconds(1.2);
  EXPECT_EQ(item().name.rfind("Number1", 0), 0u);
  EXPECT_EQ(h->world().findObjectsOfType<PaintManagerAlphabetAndNumber>().size(), 1u) << "one item at a time";
}

TEST(TracingFill, GlitterTilesAndKeepsThePenColour) {
  auto h = start(tracing::kNumberScene);
  settle(*h);
  Game& g = game();
  Color32 pen = Constant::PENCOLOR;
  g.SelectPattern(2);
  h->seconds(1.2);
  EXPECT_EQ(g.pixCountGliterPattern, 200) << "a pattern before any glitter uses 200-texel tiles";
  g.SelectGliter(1);
  h->seconds(1.2);
  EXPECT_EQ(g.pixCountGliterPattern, 100);
  EXPECT_EQ(g.imageType, stickerImage);
  EXPECT_EQ(item().get<PaintManagerAlphabetAndNumber>()->imageType, stickerImage);
  expectColor(Constant::PENCOLOR, pen, "the pen colour stays");
  ASSERT_EQ(g.colorsData.size(), 1000u * 1000u);
  ASSERT_EQ(g.colorsDataOfDrawableTexture.size(), 100u * 100u);
  for (int y : {0, 37, 512, 999})
    for (int x : {0, 99, 100, 458, 999}) {
      Color32 c = g.colorsData[static_cast<size_t>(x + y * 1000)];
      Color32 t = g.colorsDataOfDrawableTexture[static_cast<size_t>(x % 100 + (y % 100) * 100)];
      ASSERT_TRUE(c.r == t.r && c.g == t.g && c.b == t.b && c.a == t.a) << x << "," << y;
    }
  EXPECT_FALSE(g.gliterBtn[0]->transform().child(0)->object().activeSelf());
  EXPECT_TRUE(g.gliterBtn[1]->transform().child(0)->object().activeSelf());
  h->seconds(1.0);
  EXPECT_FALSE(g.overlay->activeSelf());
  EXPECT_FALSE(GameManager::instance->disableClickOnScreen);
}

TEST(TracingSnapshot, IsKeptAndItsTargetReleased) {
  auto h = start(tracing::kNumberScene);
  settle(*h);
  Game& g = game();
  g.Camera();
  EXPECT_TRUE(g.savePanel->activeSelf());
  g.SaveYes();
  h->step(3);
  ASSERT_TRUE(g.snapshot);
  EXPECT_EQ(g.snapshot->width(), pf::Screen::width());
  EXPECT_FALSE(g.screensortcam->targetTexture);
  EXPECT_FALSE(pf::RenderTexture::active());
  EXPECT_FALSE(g.screensortcam->object().activeSelf());
  EXPECT_FALSE(g.savePanel->activeSelf());
  g.Camera();
  EXPECT_FALSE(g.savePanel->activeSelf()) << "resting for 1.5 s";
  h->seconds(1.6);
  g.Camera();
  EXPECT_TRUE(g.savePanel->activeSelf());
}

// Two numbers traced and popped, then a letter popped twice and its stickers sent flying.
TEST(TracingPlayThrough, TwoNumbersAndOneLetter) {
  auto h = start(tracing::kNumberScene);
  settle(*h);
  pf::test::PointerDriver finger(h->engine());
  for (int n = 0; n < 2; ++n) {
    EXPECT_EQ(game().levelNo, n);
    traceAll(*h, finger);
    popRound(*h, finger);
    ASSERT_TRUE(game().isPopItReady) << "number " << n;
    h->seconds(2.6);
    game().NextButton();
    h->seconds(2.2);  // the old item turns out, the new one turns in
  }
  EXPECT_EQ(game().levelNo, 2);
  // Half of number 2 traced.
  h->step(2);
  auto first = dots(0);
  finger.pressWorld(at(first[0]->object()));
  h->step(2);
  for (size_t k = 1; k < first.size() / 2 + 1; ++k) {
    finger.moveToWorld(at(first[k]->object()));
    h->step(2);
  }
  finger.release();
  h->step(2);
  h->engine().screenshot(shotDir() + "/number_half_traced.png");

  GameManager::instance->LoadScene(tracing::kLetterScene);
  ASSERT_TRUE(h->stepUntil([&] { return h->world().activeSceneName() == tracing::kLetterScene; }, 600));
  h->seconds(3.5);
  ASSERT_TRUE(Game::instence);
  popRound(*h, finger);
  popRound(*h, finger);
  ASSERT_TRUE(game().isPopItReady);
  int flown = 0;
  for (pf::Object* p : parts())
    for (pf::Object* b : childrenOf(*p)) {
      finger.clickWorld(at(b->transform().child(3)->object()));
      ++flown;
    }
  h->seconds(3);
  for (pf::Object* p : parts())
    for (pf::Object* b : childrenOf(*p)) EXPECT_EQ(b->transform().childCount(), 3) << "sticker still there";
  EXPECT_GT(flown, 5);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
