/*
 * Shows the saved pictures as a list of thumbnails and lets one be previewed, shared or deleted.
 * Enabling the object clears the old list and starts a routine that adds one thumbnail per file,
 * with a pause after each. Tapping a thumbnail passes its sprite and path on, opens the preview
 * and switches the list off; sharing and deleting then work on the remembered path. A deleted file
 * leaves the list when the object is next enabled and reads the folder anew.
 */
#include "colour/Gallery.h"

#include <vector>

#include "colour/ColoringActivityController.h"
#include "colour/GalleryFiles.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/io/files.h"
#include "platform/render/texture.h"
#include "shell/ShareManager.h"

namespace {
void setActive(const pf::Ref<pf::Object>& o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

void Gallery::awake() {
  // The first gallery to wake keeps the place; a later one leaves it alone, and its destruction
  // does not clear the pointer either.
  if (!instance) instance = this;
}

void Gallery::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void Gallery::onEnable() {
  if (screenshotContainer) {
    // Thumbnails leave at once, and their textures with them.
    std::vector<pf::Object*> old;
    // Gathered first, because detaching a thumbnail changes the child list being walked.
    for (pf::Transform* t : screenshotContainer->transform().children()) old.push_back(&t->object());
    for (pf::Object* o : old) {
      o->transform().setParent(nullptr, false);
      o->setActive(false);
      object().world().destroy(o);
    }
  }
  // Hidden before the routine starts, since the routine shows it again for an empty folder.
  setActive(emptyText, false);
  loading_ = startRoutine(LoadImages());
}

int Gallery::thumbnailCount() const {
  return screenshotContainer ? screenshotContainer->transform().childCount() : 0;
}

pf::Routine Gallery::LoadImages() {
  // The folder is read once, before the first pause; pictures saved later appear at the next
  // enabling.
  const std::string path = colour::galleryFolder() + "/";
  if (!pf::io::isFolder(path)) pf::io::createFolder(colour::galleryFolder());
  std::vector<std::string> files;
  for (const std::string& name : pf::io::listFolder(colour::galleryFolder()))
    if (!pf::io::isFolder(path + name)) files.push_back(name);
  if (files.empty()) setActive(emptyText, true);
  for (const std::string& name : files) {
    // Checked for each file, as the prefab or container may have gone during the pause.
    if (!galleryImagePrefab || !screenshotContainer) co_return;
    const std::string full = path + name;
    pf::Object* thumb = object().world().instantiate(*galleryImagePrefab, &screenshotContainer->transform());
    auto* select = thumb->get<SelectGalleryImage>();
    if (select) {
      select->imagePath = full;
      select->imageIndex = 0;
    }
    std::shared_ptr<pf::Texture> tex;
    if (std::optional<std::string> bytes = pf::io::readFile(full)) tex = pf::Texture::decode(*bytes);
    if (tex) tex->setKeepCpuCopy(false);  // only drawn: its texels live on the GPU once shown
    // A file that does not decode keeps the thumbnail's blank picture.
    if (tex && thumb->transform().childCount() > 1)
      if (auto* img = thumb->transform().child(1)->object().get<pf::Image>()) {
        img->sprite = pf::Sprite::create(
            tex, {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())}, {1, 1}, 100.f);
        img->color = pf::Color::white();
      }
    co_await pf::WaitForSeconds(kThumbnailSeconds);
  }
}

void Gallery::ShowSelectedImage(std::shared_ptr<pf::Sprite> sprite, const std::string& imagePath, int index) {
  setActive(showGalleryImagePreviewPannel, true);
  if (showGalleryImagePreview) showGalleryImagePreview->sprite = std::move(sprite);
  // Despite its name this is the picture on show, which sharing uses as well as deleting.
  deletedImagePath = imagePath;
  imageIndex = index;
  object().setActive(false);
  if (ColoringActivityController::instence) ColoringActivityController::instence->deletedImagePath = imagePath;
}

void Gallery::ConfermationPop() { setActive(deleteconferm, true); }

void Gallery::DeleteSelectedImage() {
  // A file that is already gone is passed over, and both panels close all the same.
  if (!deletedImagePath.empty() && pf::io::exists(deletedImagePath)) pf::io::removeFile(deletedImagePath);
  setActive(showGalleryImagePreviewPannel, false);
  setActive(deleteconferm, false);
}

void Gallery::ShareImage() {
  // While this is set the preview cannot be left; ShareBool is due after kShareSeconds, whether or
  // not a share manager exists.
  shareIsInProcess = true;
  invoke(&Gallery::ShareBool, kShareSeconds);
  if (ShareManager::instance) ShareManager::instance->ShareImage(deletedImagePath);
}

void Gallery::BackFromGalleryImageShowPannel() {
  if (shareIsInProcess) return;
  setActive(showGalleryImagePreviewPannel, false);
}

void SelectGalleryImage::SelectImage() {
  if (!Gallery::instance) return;
  // The thumbnail's decoded sprite is reused, so the preview needs no second read of the file.
  Gallery::instance->ShowSelectedImage(image ? image->sprite : nullptr, imagePath, imageIndex);
}
