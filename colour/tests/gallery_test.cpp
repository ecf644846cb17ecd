// The gallery: file names, saving (never over an earlier picture, never before the snapshot is
// shown), the list rebuilt from the folder, the preview, deleting, sharing, and what each visit
// leaves behind.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "colour_harness.h"
#include "platform/core/engine.h"
#include "platform/io/files.h"
#include "platform/io/share.h"
#include "platform/render/render_system.h"
#include "platform/testing/tap.h"

using namespace colourtest;
namespace script = colour::script;

namespace {

// Day, month, minute and second are single digits, so a name made from this time shows which
// fields are padded and which is not.
const pf::DateTime kFifthOfMarch{2024, 3, 5, 14, 7, 9};

// Lists whatever lies in the folder, pictures or not, so a count from here also notices stray
// files.
std::vector<std::string> galleryFiles() {
  std::vector<std::string> out;
  for (const std::string& n : pf::io::listFolder(colour::galleryFolder())) out.push_back(n);
  return out;
}

// Walks the container's children, so during loading it returns just the thumbnails made so far.
// The pointers belong to that list: fetch them again after the gallery is rebuilt.
std::vector<SelectGalleryImage*> thumbnails() {
  std::vector<SelectGalleryImage*> out;
  for (pf::Transform* t : gallery().screenshotContainer->transform().children())
    out.push_back(t->object().get<SelectGalleryImage>());
  return out;
}

class GalleryTest : public testing::Test {
 protected:
  void TearDown() override {
    // Runs after each test while the game is still alive, so whatever a test saved is also read by
    // the second decoder. The guard covers a start that failed and left h empty.
    if (h) expectGalleryDecodes();
  }
  void SetUp() override {
    h = start();
    finger = std::make_unique<pf::test::PointerDriver>(h->engine());
  }
  // A stroke, the camera and the snapshot on the save panel.
  void snapshot(std::vector<pf::Vec2> line = {{-0.6f, -0.2f}, {0.6f, 0.3f}}) {
    script::stroke(h->engine(), *finger, line);
    // The camera is a tool like the others, so the lock has to run out before it is chosen.
    unlock(*h);
    book().SelectItem(3);
    // A failed ASSERT leaves this helper and not the test that called it. The limit of 120 frames
    // is two seconds at 60 a second.
    ASSERT_TRUE(h->stepUntil([] { return book().snapshotShown(); }, 120));
  }
  std::string saveAt(const pf::DateTime& t) {
    // The file name comes from the clock, so the time must be set before SaveImage runs.
    h->clock().setLocalNow(t);
    book().SaveImage();
    unlock(*h);
    h->seconds(1.05);  // the canvas is back
    return book().lastSavedPath();
  }
  void openGallery() {
    book().SelectItem(5);
    // Thumbnails arrive one by one, so the list is complete only when loading ends; 600 frames
    // allow ten seconds. The tool lock must have run out before this is called.
    ASSERT_TRUE(h->stepUntil([] { return !gallery().loading(); }, 600));
  }
  std::unique_ptr<pf::test::Harness> h;
  // Declared after h, and so destroyed before it: the finger is tied to h's engine and must not
  // outlive it.
  std::unique_ptr<pf::test::PointerDriver> finger;
};

TEST(GalleryFileName, DayBeforeMonthWithoutItsZero) {
  struct Case {
    pf::DateTime t;
    const char* name;
  } const cases[] = {{{2024, 3, 5, 14, 7, 9}, "2024-05-3-14-07-09.png"},
                     {{2026, 12, 28, 0, 5, 0}, "2026-28-12-00-05-00.png"},
                     {{1999, 1, 1, 9, 0, 59}, "1999-01-1-09-00-59.png"}};
  // For 5 March the day comes first as 05 and the month follows as a bare 3. The other rows cover
  // a two-digit month and fields of zero, which must still print as 00.
  for (const Case& c : cases) EXPECT_EQ(colour::galleryFileName(c.t), c.name);
}

TEST_F(GalleryTest, ASaveOnTheFifthOfMarchIsNamedByItsDateAndHoldsTheSnapshot) {
  snapshot();
  const std::string path = saveAt(kFifthOfMarch);
  EXPECT_EQ(path, colour::galleryFolder() + "/2024-05-3-14-07-09.png");
  std::optional<std::string> bytes = pf::io::readFile(path);
  ASSERT_TRUE(bytes);
  auto tex = pf::Texture::decode(*bytes);
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), pf::Screen::width());
  EXPECT_EQ(tex->height(), pf::Screen::height());
  // Compares every texel, so the file has to give back exactly what the save panel showed.
  EXPECT_EQ(tex->getPixels32(), book().snapshot()->getPixels32());

  // Another decoder reads the same size and texels (its rows top first).
  std::string px;
  auto size = decodeWithPngio(path, &px);
  ASSERT_TRUE(size);
  const int w = size->first, hgt = size->second;
  EXPECT_EQ(w, pf::Screen::width());
  EXPECT_EQ(hgt, pf::Screen::height());
  ASSERT_EQ(px.size(), static_cast<size_t>(w) * hgt * 4);
  const auto& texels = book().snapshot()->getPixels32();
  // Mismatches are counted and checked once, so a wrong picture gives one failure with a number
  // instead of one for each texel.
  size_t differ = 0;
  for (int y = 0; y < hgt; ++y)
    for (int x = 0; x < w; ++x) {
      // Texture rows run from the bottom up and the decoded file from the top down. File row y = 0
      // is therefore texture row hgt - 1, and the last file row is texture row 0.
      const pf::Color32 c = texels[static_cast<size_t>((hgt - 1 - y) * w + x)];
      const auto* q = reinterpret_cast<const unsigned char*>(px.data()) + (static_cast<size_t>(y) * w + x) * 4;
      differ += q[0] != c.r || q[1] != c.g || q[2] != c.b || q[3] != c.a;
    }
  EXPECT_EQ(differ, 0u);
  // The picture is the paper and the stroke, not the buttons around it.
  const pf::Color32 mid = texels[static_cast<size_t>(hgt / 2 * w + w / 2)];
  EXPECT_EQ(mid, Constant::PENCOLOR) << "the stroke crosses the middle";
  // Rows count from the bottom, so this is the spot 80 from the left and 80 below the top. Orange
  // has little blue, so a high blue value shows that the button was left out.
  const pf::Color32 homeButton = texels[static_cast<size_t>((hgt - 80) * w + 80)];
  EXPECT_GT(homeButton.b, 200) << "the pale backdrop where the orange house button is drawn";
  EXPECT_EQ(errorLines(*h), "");
}

TEST_F(GalleryTest, TwoSavesInOneSecondLeaveTwoFilesAndTheFirstUnchanged) {
  snapshot();
  const std::string first = saveAt(kFifthOfMarch);
  const std::string firstBytes = *pf::io::readFile(first);
  // Another stroke goes on before each save, so the pictures differ. Equal bytes in the second
  // file would otherwise prove nothing.
  snapshot({{-0.8f, 0.6f}, {0.8f, 0.6f}});
  const std::string second = saveAt(kFifthOfMarch);
  snapshot({{-0.8f, -0.6f}, {0.8f, -0.6f}});
  const std::string third = saveAt(kFifthOfMarch);
  // The clock reads the same second for all three saves. The first takes the plain name and the
  // later ones count on from -2, so no earlier file is written over.
  EXPECT_EQ(second, colour::galleryFolder() + "/2024-05-3-14-07-09-2.png");
  EXPECT_EQ(third, colour::galleryFolder() + "/2024-05-3-14-07-09-3.png");
  EXPECT_EQ(*pf::io::readFile(first), firstBytes);
  EXPECT_NE(*pf::io::readFile(second), firstBytes);
  EXPECT_EQ(galleryFiles().size(), 3u);
}

TEST_F(GalleryTest, SaveDoesNothingUntilThisSnapshotIsShown) {
  book().SelectItem(3);
  // No frame has run since the camera was chosen, so there is no snapshot yet and the call has to
  // be dropped without making a file.
  book().SaveImage();  // in the frame of the camera tap
  EXPECT_TRUE(galleryFiles().empty());
  ASSERT_TRUE(h->stepUntil([] { return book().snapshotShown(); }, 120));
  saveAt(kFifthOfMarch);
  ASSERT_EQ(galleryFiles().size(), 1u);
  // The next panel does not save the previous picture either.
  unlock(*h);
  book().SelectItem(3);
  // Choosing the camera clears the shown state at once, before the new picture exists. If it
  // stayed set, SaveImage would store the previous snapshot a second time.
  EXPECT_FALSE(book().snapshotShown());
  book().SaveImage();
  EXPECT_EQ(galleryFiles().size(), 1u);
  EXPECT_TRUE(book().savePanel->activeSelf()) << "still on the panel";
}

TEST_F(GalleryTest, SnapshotsAndThumbnailsAreReleasedWhenReplaced) {
  snapshot();
  // Without GL there is no GPU to hold the texels, so the check applies only where there is one.
  if (pf::RenderSystem::hasGL()) {
    EXPECT_FALSE(book().snapshot()->hasCpuCopy()) << "shown only: its texels stay on the GPU until saved";
  }
  // Held weakly, so the test itself does not keep the texture alive and expired() tells whether
  // the game let it go.
  std::weak_ptr<pf::Texture> firstShot = book().snapshot();
  EXPECT_FALSE(book().screensortcam->targetTexture) << "the camera lets go of its target";
  EXPECT_FALSE(book().screensortcam->object().activeSelf());
  saveAt(kFifthOfMarch);
  snapshot();
  saveAt(kFifthOfMarch.plusSeconds(5));
  EXPECT_TRUE(firstShot.expired()) << "the first snapshot went with the second";

  openGallery();
  ASSERT_EQ(thumbnails().size(), 2u);
  std::vector<std::weak_ptr<pf::Texture>> thumbs;
  // Keeps the textures and not the thumbnails, whose pointers are of no use once the list is
  // rebuilt. Weak references again leave the lifetime to the gallery.
  for (SelectGalleryImage* t : thumbnails()) thumbs.push_back(t->image->sprite->texture());
  book().GalleryBackBtn();
  unlock(*h);
  openGallery();
  h->step();
  for (const auto& t : thumbs) EXPECT_TRUE(t.expired()) << "a rebuilt list frees the old thumbnails";
  EXPECT_EQ(thumbnails().size(), 2u);
}

TEST_F(GalleryTest, AnEmptyFolderShowsTheEmptyTextAndAnyFileIsListed) {
  openGallery();
  EXPECT_TRUE(gallery().emptyText->activeSelf());
  EXPECT_TRUE(thumbnails().empty());
  EXPECT_TRUE(pf::io::isFolder(colour::galleryFolder())) << "made when missing";
  book().GalleryBackBtn();
  unlock(*h);

  // A picture under another name and a file that is not a picture.
  snapshot();
  saveAt(kFifthOfMarch);
  const std::string folder = colour::galleryFolder();
  // The same valid picture under a name that galleryFileName would not make, which shows that
  // listing does not depend on the pattern of the name.
  ASSERT_TRUE(pf::io::writeFile(folder + "/holiday.png", *pf::io::readFile(book().lastSavedPath())));
  ASSERT_TRUE(pf::io::writeFile(folder + "/notes.txt", "not a picture"));
  openGallery();
  EXPECT_FALSE(gallery().emptyText->activeSelf());
  auto list = thumbnails();
  ASSERT_EQ(list.size(), 3u);
  int blank = 0;
  for (SelectGalleryImage* t : list) {
    // Each entry carries index 0, so the index cannot tell thumbnails apart; imagePath is what
    // identifies a picture.
    EXPECT_EQ(t->imageIndex, 0);
    if (!t->image->sprite) ++blank;
  }
  EXPECT_EQ(blank, 1) << "the text file gets a blank thumbnail";
  EXPECT_EQ(errorLines(*h), "");
}

TEST_F(GalleryTest, ThumbnailsArriveTenASecond) {
  snapshot();
  // Each round saves the snapshot on the panel one second later than the last, giving five
  // different names, and then takes a new one for the next round. The fifth round leaves the save
  // panel up, and GalleryBackBtn is called from there.
  for (int i = 0; i < 5; ++i) {
    h->clock().setLocalNow(kFifthOfMarch.plusSeconds(i));
    book().SaveImage();
    unlock(*h);
    book().SelectItem(3);
    ASSERT_TRUE(h->stepUntil([] { return book().snapshotShown(); }, 120));
  }
  book().GalleryBackBtn();
  unlock(*h);
  book().SelectItem(5);
  h->step();
  // The first thumbnail comes with the first frame and the rest 0.1 s apart. After 0.21 s those of
  // 0, 0.1 and 0.2 s are there, making 3; by 0.51 s all five files are listed and the count stops.
  EXPECT_EQ(gallery().thumbnailCount(), 1);
  h->seconds(0.21);
  EXPECT_EQ(gallery().thumbnailCount(), 3);
  h->seconds(0.3);
  EXPECT_EQ(gallery().thumbnailCount(), 5);
}

TEST_F(GalleryTest, LeavingThePreviewRebuildsTheListFromTheFolder) {
  snapshot();
  const std::string a = saveAt(kFifthOfMarch);
  snapshot();
  const std::string b = saveAt(kFifthOfMarch.plusSeconds(3));
  openGallery();
  ASSERT_TRUE(script::openPicture(h->engine(), *finger, a));
  EXPECT_TRUE(book().showImageOfGaleryPanel->activeSelf());
  EXPECT_FALSE(book().gallery->activeSelf()) << "the list hides behind the preview";
  // The path is kept twice, in the book and in the gallery, and the two have to agree on which
  // picture is open.
  EXPECT_EQ(book().deletedImagePath, a);
  EXPECT_EQ(gallery().deletedImagePath, a);
  ASSERT_TRUE(gallery().showGalleryImagePreview->sprite);
  // Meanwhile b goes.
  pf::io::removeFile(b);
  ASSERT_TRUE(pf::test::tap(*h, "Preview/PreviewBack"));
  ASSERT_TRUE(h->stepUntil([] { return !gallery().loading(); }, 600));
  EXPECT_FALSE(book().showImageOfGaleryPanel->activeSelf());
  auto list = thumbnails();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->imagePath, a);
  // Back from the list returns to painting.
  ASSERT_TRUE(pf::test::tap(*h, "GalleryButtons/GalleryBack"));
  EXPECT_FALSE(book().gallery->activeSelf());
  EXPECT_TRUE(book().itemBtns->activeSelf());
  h->seconds(1.05);
  EXPECT_TRUE(book().coloringArea->get<pf::Collider2D>()->enabled());
}

TEST_F(GalleryTest, DeletingAsksAndOnlyYesRemovesThePicture) {
  snapshot();
  const std::string a = saveAt(kFifthOfMarch);
  openGallery();
  ASSERT_TRUE(script::openPicture(h->engine(), *finger, a));
  ASSERT_TRUE(pf::test::tap(*h, "Preview/DeleteButton"));
  EXPECT_TRUE(book().deleteconferm->activeSelf());
  // "No" comes first on the same picture: the file must outlive the question, and the second tap
  // on Delete shows that it can be asked again.
  ASSERT_TRUE(pf::test::tap(*h, "DeleteConfirm/No"));
  EXPECT_FALSE(book().deleteconferm->activeSelf());
  EXPECT_TRUE(pf::io::exists(a));
  ASSERT_TRUE(pf::test::tap(*h, "Preview/DeleteButton"));
  ASSERT_TRUE(pf::test::tap(*h, "DeleteConfirm/Yes"));
  EXPECT_FALSE(pf::io::exists(a));
  EXPECT_FALSE(book().showImageOfGaleryPanel->activeSelf());
  EXPECT_TRUE(book().gallery->activeSelf()) << "back on the list";
  ASSERT_TRUE(h->stepUntil([] { return !gallery().loading(); }, 600));
  EXPECT_TRUE(thumbnails().empty());
  EXPECT_TRUE(gallery().emptyText->activeSelf());
  // A file already gone is not deleted again, and says nothing.
  book().DeleteSelectedImage();
  EXPECT_EQ(errorLines(*h), "");
}

TEST_F(GalleryTest, ShareSendsThePictureFileAndHoldsBackForTwoSeconds) {
  snapshot();
  const std::string a = saveAt(kFifthOfMarch);
  openGallery();
  ASSERT_TRUE(script::openPicture(h->engine(), *finger, a));
  ASSERT_TRUE(pf::test::tap(*h, "Preview/ShareButton"));
  EXPECT_TRUE(gallery().shareIsInProcess);
  h->seconds(1);
  // One second in, half the wait. Going back is tried by the button and then by calling the method
  // itself, so the refusal does not rest on the button alone.
  ASSERT_TRUE(pf::test::tap(*h, "Preview/PreviewBack"));
  EXPECT_TRUE(book().showImageOfGaleryPanel->activeSelf()) << "back is ignored while the share starts";
  gallery().BackFromGalleryImageShowPannel();
  EXPECT_TRUE(book().showImageOfGaleryPanel->activeSelf());
  // Together with the second before, this makes 2.1 s and takes the test past the two-second hold.
  h->seconds(1.1);
  EXPECT_FALSE(gallery().shareIsInProcess);
  const auto& records = pf::sdk::ShareSheet::get().records();
  ASSERT_EQ(records.size(), 1u);
  nlohmann::json rec = nlohmann::json::parse(*pf::io::readFile(records[0]));
  // The record must name the saved file itself and nothing else, so the comparison is with a whole
  // array of one path.
  EXPECT_EQ(rec["files"], nlohmann::json::array({a}));
  ASSERT_TRUE(pf::test::tap(*h, "Preview/PreviewBack"));
  EXPECT_FALSE(book().showImageOfGaleryPanel->activeSelf());
  EXPECT_TRUE(book().gallery->activeSelf());
}

}  // namespace
