// The whole book played by a finger, as the tour plays it: a colour picture with the eraser
// and the magic brush saved, found in the gallery, opened and deleted; then a glow picture with
// stickers saved, found, shared and deleted.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "colour_harness.h"
#include "platform/io/files.h"
#include "platform/io/share.h"

using namespace colourtest;
namespace script = colour::script;

namespace {

TEST(ColouringBookPlay, TwoRoundsByRealInput) {
  auto h = start();
  h->clock().setLocalNow({2024, 3, 5, 14, 7, 9});
  pf::test::PointerDriver finger(h->engine());

  // Round one: several colours, the eraser's hole, two magic strokes.
  script::paintColourPicture(h->engine(), finger);
  std::set<uint32_t> colours;
  int erased = 0;
  for (const pf::Color32& c : canvas().m_Colors) {
    if (c.a == 255) colours.insert(static_cast<uint32_t>(c.r) << 16 | c.g << 8 | c.b);
    if (c.a == 0 && !(c.r == 255 && c.g == 255 && c.b == 255)) ++erased;
  }
  EXPECT_GE(colours.size(), 5u) << "four colours and the magic brush's";
  EXPECT_GT(erased, 200) << "the eraser's stroke through the red wall";
  EXPECT_TRUE(script::takeSnapshot(h->engine(), finger));
  const std::string first = script::save(h->engine(), finger);
  EXPECT_EQ(first.rfind(colour::galleryFolder() + "/2024-05-3-14-07-", 0), 0u) << first;
  expectGalleryDecodes();
  h->seconds(1.1);
  script::openGallery(h->engine(), finger);
  ASSERT_TRUE(script::openPicture(h->engine(), finger, first));
  EXPECT_TRUE(book().showImageOfGaleryPanel->activeSelf());
  script::deletePicture(h->engine(), finger);
  EXPECT_FALSE(pf::io::exists(first));
  script::leaveGallery(h->engine(), finger);
  EXPECT_TRUE(book().itemBtns->activeSelf());
  EXPECT_TRUE(book().colortab->activeSelf());

  // Round two, on a glow sheet with stickers.
  script::paintGlowPicture(h->engine(), finger);
  EXPECT_EQ(book().screen->color, (pf::Color{0, 0, 0, 1}));
  int cores = 0;
  for (const pf::Color32& c : canvas().m_Colors) cores += c == pf::Color32{255, 255, 255, 255};
  EXPECT_GT(cores, 300) << "white cores of glowing strokes";
  script::placeStickers(h->engine(), finger, 3);
  EXPECT_EQ(book().stickerHolder.size(), 3u);
  EXPECT_TRUE(script::takeSnapshot(h->engine(), finger));
  const std::string second = script::save(h->engine(), finger);
  ASSERT_FALSE(second.empty());
  expectGalleryDecodes();
  h->seconds(1.1);
  script::openGallery(h->engine(), finger);
  for (const auto& s : book().stickerHolder) EXPECT_FALSE(s->activeSelf()) << "the gallery hides the stickers";
  ASSERT_TRUE(script::openPicture(h->engine(), finger, second));
  script::sharePicture(h->engine(), finger);
  const auto& records = pf::sdk::ShareSheet::get().records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(*pf::io::readFile(records[0]))["files"], nlohmann::json::array({second}));
  EXPECT_TRUE(h->logged("Share result: Shared"));
  script::deletePicture(h->engine(), finger);
  EXPECT_FALSE(pf::io::exists(second));
  script::leaveGallery(h->engine(), finger);
  for (const auto& s : book().stickerHolder) EXPECT_TRUE(s->activeSelf()) << "and shows them again";
  EXPECT_TRUE(book().stickertab->activeSelf()) << "back in sticker mode";
  EXPECT_TRUE(pf::io::listFolder(colour::galleryFolder()).empty());
  EXPECT_EQ(errorLines(*h), "");
}

}  // namespace
