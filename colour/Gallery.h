#pragma once
// The gallery inside the colouring book: thumbnails of the saved pictures, a preview, deletion
// after a confirmation and sharing.
#include <memory>
#include <string>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/sprite.h"
#include "platform/ui/widgets.h"

class Gallery : public pf::Behaviour<Gallery> {
 public:
  static inline pf::Ref<Gallery> instance;
  static constexpr float kThumbnailSeconds = 0.1f;
  static constexpr float kShareSeconds = 2.f;

  pf::Ref<pf::Object> screenshotContainer;
  pf::Ref<pf::Object> galleryImagePrefab;
  pf::Ref<pf::Object> showGalleryImagePreviewPannel;
  pf::Ref<pf::Image> showGalleryImagePreview;
  pf::Ref<pf::Object> emptyText;
  pf::Ref<pf::Object> deleteconferm;
  std::string deletedImagePath;
  int imageIndex = 0;
  bool shareIsInProcess = false;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void onDestroy() override;
  // Each time the gallery shows: the list rebuilt from the folder.
  void onEnable() override;

  pf::Routine LoadImages();
  void ShowSelectedImage(std::shared_ptr<pf::Sprite> sprite, const std::string& imagePath, int imageIndex);
  void ConfermationPop();
  void DeleteSelectedImage();
  void ShareImage();
  void ShareBool() { shareIsInProcess = false; }
  void BackFromGalleryImageShowPannel();
  void BackButtonClick() {}

  // The thumbnails made so far by this visit, and whether more are on their way.
  int thumbnailCount() const;
  bool loading() const { return loading_.valid() && loading_.running(); }

 private:
  pf::Routine loading_;
};

// A thumbnail's button.
class SelectGalleryImage : public pf::Behaviour<SelectGalleryImage> {
 public:
  pf::Ref<pf::Image> image;
  std::string imagePath;
  int imageIndex = 0;
  bool wantsFrameCalls() const override { return false; }
  // The thumbnail's button (its listeners stay with the template, so the click comes here).
  void onPointerClick(const pf::PointerEventData&) override { SelectImage(); }
  void SelectImage();
};
