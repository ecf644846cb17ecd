#pragma once
// The colouring book: a colour or glow sheet painted with ten colours, an eraser and a magic
// brush; stickers placed, dragged and binned; snapshots kept in the gallery.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/widgets.h"

class HalfColorPaintManager;

// The sticker collider switch: true in sticker mode.
using ClickAction = void(bool);

class ColoringActivityController : public pf::Behaviour<ColoringActivityController> {
 public:
  static inline pf::Ref<ColoringActivityController> instence;

  pf::Event<bool> OnClicked;
  std::vector<pf::Ref<pf::Object>> colorBtn, glowColorBtn;
  std::vector<pf::Ref<pf::Object>> stickerBtn;
  std::vector<pf::Ref<pf::Object>> stickerHolder;
  pf::Ref<pf::Object> stickerPrefab;
  pf::Ref<pf::Object> coloringArea;
  pf::Ref<pf::Object> gallery, savePanel, galleryBg, colortab, glowColortab, stickertab, dustbin, dustbinPos,
      deleteconferm, eraser, showImageOfGaleryPanel, itemBtns, galeryBtns, magicColorTik, magicGlowTik,
      normalMoodConfirmPanel, glowMoodConfirmPanel, eraserTik;
  int stickerLayer = 1;
  bool isMagicBrush = false, isMagicBrushGlow = false;
  pf::Ref<pf::Camera> screensortcam;
  pf::Ref<pf::Image> saveImage;
  pf::Ref<pf::SpriteRenderer> screen;
  std::string deletedImagePath;
  bool islock = false;
  int isNormalColor = -1;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  // Buttons.
  void SelectItem(int id);
  void SelectColor(int id);
  void SelectGlowColor(int id);
  void SwitchToNormalMood();
  void SwitchToGlowMood();
  void MoodChangePopClose();
  void SaveImage();
  void DonotSaveImage();
  void GalleryBackBtn();
  void DeleteSelectedImage();
  void ShareImage();
  void SelectSticker(int id);

  // A new screen-sized texture holding the render target's texels.
  std::shared_ptr<pf::Texture> ToTexture2D(const pf::RenderTexture& renderTarget);

  // The canvas painter (on coloringArea).
  HalfColorPaintManager* painter() const;
  // The snapshot on the save panel, once it is there for this visit of the panel; null before.
  const std::shared_ptr<pf::Texture>& snapshot() const { return snapshot_; }
  bool snapshotShown() const { return snapshotShown_; }
  // The file the last save wrote (empty before the first).
  const std::string& lastSavedPath() const { return lastSavedPath_; }

 private:
  void Unlock() { islock = false; }
  void EnableCanvasCollider();
  void setCanvasCollider(bool on);
  // The pen colour, ticks and canvas mode of colour `id` of a palette, as its button sets them.
  void chooseColor(int id, bool glow, bool withSound);
  void showStickers(bool on);
  void destroyStickers();
  pf::Routine TakeSnapshot();
  bool lock();

  std::shared_ptr<pf::RenderTexture> renderTarget_;
  std::shared_ptr<pf::Texture> snapshot_;
  pf::Routine snapshotRoutine_;
  bool snapshotShown_ = false;
  std::string lastSavedPath_;
};

// The bin that stickers are dropped on: pulses while shown.
class ColoringGameDustbin : public pf::Behaviour<ColoringGameDustbin> {
 public:
  bool wantsFrameCalls() const override { return false; }
  void start() override;
};

// A placed sticker: dragged by a finger in sticker mode, thrown away on the dustbin.
class MoveSticker : public pf::Behaviour<MoveSticker> {
 public:
  MoveSticker() = default;
  MoveSticker(const MoveSticker& o) : Behaviour(o) {}
  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onDestroy() override;
  void onMouseDown() override;
  void onMouseDrag() override;
  void onMouseUp() override;
  void EnableDisableColider(bool enabled);

 private:
  pf::Ref<ColoringActivityController> subscribedTo_;
  pf::Event<bool>::Id subscription_ = 0;
};
