// Five minutes of random fingers on the colouring book, with now and then a proper round
// played in between: no crash, no error line, the scene and its controller stay.
#include <gtest/gtest.h>

#include "colour_harness.h"

using namespace colourtest;
namespace script = colour::script;

namespace {

TEST(ColouringBookMonkey, FiveMinutesOfRandomInput) {
  auto h = start(7, 1.0 / 30.0);
  pf::test::PointerDriver finger(h->engine());
  kit::test::Monkey m;
  m.eachRound = [&](double played) {
    // A reload brings its own navigation: keep it off, so nothing leaves the scene.
    if (pf::Object* nav = h->find("InGameNavigation")) nav->setActive(false);
    if (!Book::instence) return false;
    // Now and then a proper round, so the random fingers also meet saved pictures and stickers.
    const int round = static_cast<int>(played) / 10;
    if (round % 6 == 2) {
      if (book().savePanel->activeSelf() || book().gallery->activeSelf() || book().showImageOfGaleryPanel->activeSelf())
        book().GalleryBackBtn();
      h->seconds(1.2);
      (round % 12 == 2 ? script::playColourRound : script::playGlowRound)(h->engine(), finger);
    }
    return true;
  };
  EXPECT_GE(kit::test::monkey(*h, m), 300);
  ASSERT_TRUE(Book::instence);
  EXPECT_EQ(h->world().activeSceneName(), Constant::COLORINGACTIVITY);
  EXPECT_LE(h->world().findObjectsOfType<HalfColorPaintManager>().size(), 1u);
  EXPECT_EQ(errorLines(*h), "");
}

}  // namespace
