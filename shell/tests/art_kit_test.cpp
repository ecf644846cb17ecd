/*
 * Tests the art kit's text and picture loading and its demo scene against the test asset folder.
 * The fixture gives each test a fresh engine that has this folder as its read-only data, and only
 * the page test goes on to open the demo scene. The palette text ties the first two tests
 * together: one checks how it is read, the other parses it to learn which colours the flat picture
 * may hold.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "platform/host/host.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/testing/harness.h"
#include "platform/testing/tap.h"
#include "platform/ui/widgets.h"
#include "shell/ArtKitDemo.h"
#include "shell/DragDemo.h"
#include "shell/SceneKit.h"

using namespace pf;

namespace {

struct ArtKit : ::testing::Test {
  std::unique_ptr<test::Harness> h;

  void SetUp() override {
    EngineConfig cfg;
    cfg.readOnlyDataPath = PLAYROOM_TEST_ASSETS;
    h = std::make_unique<test::Harness>(1, cfg);
    host::connect(h->engine());
  }
  // Registration comes first because load asks for the scene by its name.
  void openDemo() {
    shell::registerDemoScenes(h->world());
    h->load(shell::kArtKitDemoScene);
    h->step(2);
  }
};

using Rgba = std::tuple<int, int, int, int>;
Rgba rgba(Color32 c) { return {c.r, c.g, c.b, c.a}; }

TEST_F(ArtKit, PlainFilesAreReadByTheirPathLikeName) {
  auto text = kit::textFile(shell::kArtKitFlatPalette);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->substr(0, 8), "#5ac85a,");
  EXPECT_NE(text->back(), '\n') << "the file is kept byte for byte";
  EXPECT_EQ(h->errorCount(), 0u) << h->logText();

  // A missing file, a bare folder prefix, a name without its folder and a path that climbs with
  // ".." must each give no text and a log line that quotes the name as asked.
  for (const char* missing : {"art_kit/no_such_file", "art_kit", "flat_house", "../index"}) {
    EXPECT_FALSE(kit::textFile(missing)) << missing;
    EXPECT_TRUE(h->logged(std::string("No file \"") + missing + "\"")) << missing;
  }
}

TEST_F(ArtKit, TheFlatPictureLoadsWithOnlyItsPaletteColoursBlackAndWhite) {
  std::set<Rgba> allowed{{0, 0, 0, 255}, {255, 255, 255, 255}};
  std::set<Rgba> regions;
  auto text = kit::textFile(shell::kArtKitFlatPalette);
  ASSERT_TRUE(text);
  // Takes one comma-separated colour per turn: the first piece is characters 0 to 6 and the next
  // starts at 8. After the last comma find returns npos, which min cuts to the text's size, so the
  // last colour is read too and start then passes the end.
  for (size_t start = 0; start <= text->size();) {
    size_t end = std::min(text->find(',', start), text->size());
    Color c;
    ASSERT_TRUE(parseHtmlColor(text->substr(start, end - start).c_str(), c));
    regions.insert(rgba(Color32(c)));
    start = end + 1;
  }
  allowed.insert(regions.begin(), regions.end());

  auto texture = sprites::loadTexture(shell::kArtKitFlatPicture);
  ASSERT_TRUE(texture);
  std::set<Rgba> seen;
  // The set keeps each distinct colour once, alpha included, so a single blended edge pixel is
  // enough to fail the check below.
  for (Color32 px : texture->getPixels32()) seen.insert(rgba(px));
  for (const Rgba& c : seen)
    EXPECT_TRUE(allowed.count(c)) << "stray colour " << std::get<0>(c) << "," << std::get<1>(c) << ","
                                  << std::get<2>(c) << "," << std::get<3>(c);
  for (const Rgba& c : regions) EXPECT_TRUE(seen.count(c)) << "a palette colour has no region";
}

TEST_F(ArtKit, TheDemoShowsEveryFormInThreeVariantsAndThePaletteAndTurnsItsPages) {
  openDemo();
  EXPECT_EQ(h->errorCount(), 0u) << h->logText();
  for (const auto& form : shell::kArtKitForms)
    for (const char* variant : {"fill", "outline", "mask"}) {
      std::string name = "form_" + form + "_" + variant;
      Object* o = h->find(name);
      ASSERT_NE(o, nullptr) << name;
      EXPECT_TRUE(o->get<Image>()->sprite) << name;
    }
  int swatches = 0;
  // rfind from position 0 can match only at the start of the name, which makes this a prefix test.
  for (auto* img : h->world().findObjectsOfType<Image>(true))
    if (img->object().name.rfind("Swatch_", 0) == 0) ++swatches;
  EXPECT_EQ(swatches, 10);

  auto* pages = h->findObjectOfType<ArtKitDemoPages>();
  ASSERT_TRUE(pages && pages->pages.size() == 2u && pages->pages[0] && pages->pages[1]);
  Object* forms = pages->pages[0].get();
  Object* flat = pages->pages[1].get();
  EXPECT_TRUE(forms->activeSelf());
  EXPECT_FALSE(flat->activeSelf());
  ASSERT_TRUE(test::tap(*h, "Next"));
  EXPECT_FALSE(forms->activeSelf());
  EXPECT_TRUE(flat->activeSelf());
  ASSERT_TRUE(test::tap(*h, "Back"));
  EXPECT_TRUE(forms->activeSelf());
  EXPECT_FALSE(flat->activeSelf());
}

}  // namespace
