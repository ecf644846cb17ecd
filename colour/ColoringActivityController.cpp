/*
 * Turns button presses into the state of a colouring book: which tabs and panels show, what the
 * painter draws with, and whether the canvas or the stickers take touches. The colour, tool and
 * mode handlers first pass lock(); SelectItem then clears the shared state before setting up one
 * tool. Colour goes out through Constant::PENCOLOR and the painter's imageType, and sticker
 * colliders are switched through OnClicked. isNormalColor remembers which tab to bring back after
 * the gallery. A snapshot runs as a routine that GalleryBackBtn must be able to cut short.
 */
#include "colour/ColoringActivityController.h"

#include <algorithm>
#include <exception>

#include "colour/GalleryFiles.h"
#include "colour/HalfColorPaintManager.h"
#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/io/files.h"
#include "platform/physics/physics2d.h"
#include "platform/render/sprite.h"
#include "shell/AdManager.h"
#include "shell/Constant.h"
#include "shell/FirebaseManager.h"
#include "shell/GameManager.h"
#include "shell/SceneKit.h"
#include "shell/ShareManager.h"
#include "shell/SoundManager.h"

namespace {

// A press within this time after an accepted one is dropped by lock(); the longer delay below
// keeps the canvas deaf to touches for a second after a panel is left.
constexpr float kLockSeconds = 0.5f;
constexpr float kCanvasBackSeconds = 1.f;
constexpr int kPaletteSize = 10;

void setActive(const pf::Ref<pf::Object>& o, bool on) {
  if (o) o->setActive(on);
}

bool shown(const pf::Ref<pf::Object>& o) { return o && o->activeSelf(); }

// Close enough to count as the same colour.
bool sameColor(const pf::Color& a, const pf::Color& b) {
  // The squared distance over four channels is held against 1e-10, so one channel may be off by
  // 0.00001. Rounding passes, but a single 8-bit step of 1/255 squares to about 0.000015 and
  // counts as another colour.
  float d = (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b) + (a.a - b.a) * (a.a - b.a);
  return d < 1e-10f;
}

// The tick is the button's second child; a button with fewer children is left as it is.
void showTick(const pf::Ref<pf::Object>& button, bool on) {
  if (button && button->transform().childCount() > 1) button->transform().child(1)->object().setActive(on);
}

void hideTicks(const std::vector<pf::Ref<pf::Object>>& palette) {
  for (size_t i = 0; i < palette.size() && i < kPaletteSize; ++i) showTick(palette[i], false);
}

// A missing button or one without an image yields white, so callers always have a colour to hand
// on.
pf::Color buttonColor(const pf::Ref<pf::Object>& button) {
  if (button)
    if (auto* img = button->get<pf::Image>()) return img->color;
  return pf::Color::white();
}

}  // namespace

void ColoringActivityController::awake() {
  // The first controller keeps the slot, and onDestroy clears it only for that one.
  if (!instence) instence = this;
}

void ColoringActivityController::onDestroy() {
  if (instence.get() == this) instence = nullptr;
}

// Looked up afresh on each call and null without a canvas or painter, which is why callers test
// the result.
HalfColorPaintManager* ColoringActivityController::painter() const {
  return coloringArea ? coloringArea->get<HalfColorPaintManager>() : nullptr;
}

void ColoringActivityController::start() {
  // The palettes take the game's colours; a palette or colour list shorter than the other is
  // only read as far as it goes.
  const std::vector<pf::Color32> none;
  const std::vector<pf::Color32>& colours = GameManager::instance ? GameManager::instance->allColorForGame : none;
  for (size_t i = 0; i < colorBtn.size() && i < colours.size(); ++i) {
    if (auto* img = colorBtn[i] ? colorBtn[i]->get<pf::Image>() : nullptr) img->color = pf::Color(colours[i]);
    if (i < glowColorBtn.size())
      if (auto* img = glowColorBtn[i] ? glowColorBtn[i]->get<pf::Image>() : nullptr) img->color = pf::Color(colours[i]);
  }
  if (HalfColorPaintManager* p = painter()) p->setUpNow();
  // Has to follow the loop above: it ends in chooseColor, which reads the pen colour from the
  // first button's image. It also takes the lock, so presses in the first half second are ignored.
  SelectItem(0);
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(3);
  if (dustbin && dustbinPos) {
    pf::Vec3 at = dustbinPos->transform().position();
    dustbin->transform().setPosition({at.x, at.y, 0});
  }
  if (AdManager::instance) AdManager::instance->ShowBanner();
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
}

void ColoringActivityController::update() {
  if (!pf::Input::getMouseButtonDown(0)) return;
  // The magic brush: a new colour at every touch, never one of a palette's last two.
  auto pick = [this](const std::vector<pf::Ref<pf::Object>>& palette, size_t length,
                     const pf::Ref<pf::Object>& tick, ImageType mode) {
    if (length == 0) return;
    // The upper bound is exclusive, so a palette of ten gives 0 to 7.
    int k = pf::rnd::range(0, static_cast<int>(length) - 2);
    Constant::PENCOLOR = pf::Color32(buttonColor(palette[static_cast<size_t>(k)]));
    hideTicks(palette);
    setActive(tick, true);
    if (HalfColorPaintManager* p = painter()) p->imageType = mode;
  };
  if (isMagicBrush)
    pick(colorBtn, colorBtn.size(), magicColorTik, colorImage);
  else if (isMagicBrushGlow)
    pick(glowColorBtn, std::min(colorBtn.size(), glowColorBtn.size()), magicGlowTik, GlowDraw);
}

// Returns true to the one caller that may go on and books Unlock for later. A handler must call it
// once only: a second call within the same press would be refused.
bool ColoringActivityController::lock() {
  if (islock) return false;
  islock = true;
  invoke(&ColoringActivityController::Unlock, kLockSeconds);
  return true;
}

void ColoringActivityController::setCanvasCollider(bool on) {
  if (!coloringArea) return;
  if (auto* c = coloringArea->get<pf::Collider2D>()) c->setEnabled(on);
}

void ColoringActivityController::EnableCanvasCollider() {
  // Only when nothing that keeps the canvas off has come up in the meantime.
  if (shown(stickertab) || shown(savePanel) || shown(gallery) || shown(showImageOfGaleryPanel) ||
      shown(normalMoodConfirmPanel) || shown(glowMoodConfirmPanel))
    return;
  setCanvasCollider(true);
}

void ColoringActivityController::showStickers(bool on) {
  for (const auto& s : stickerHolder) setActive(s, on);
}

void ColoringActivityController::destroyStickers() {
  for (const auto& s : stickerHolder)
    if (s) object().world().destroy(s.get());
  // The references are dropped along with the objects, so showStickers does not go over stickers
  // of an earlier sheet.
  stickerHolder.clear();
}

// Does the work of picking a colour without asking for the lock, because SelectItem and the mode
// switches already hold it; going through SelectColor from there would be refused and leave the
// old colour. An id outside the palette changes nothing.
void ColoringActivityController::chooseColor(int id, bool glow, bool withSound) {
  const std::vector<pf::Ref<pf::Object>>& palette = glow ? glowColorBtn : colorBtn;
  if (id < 0 || static_cast<size_t>(id) >= palette.size()) return;
  (glow ? isMagicBrushGlow : isMagicBrush) = false;
  setActive(glow ? magicGlowTik : magicColorTik, false);
  setActive(eraserTik, false);
  setActive(eraser, true);
  // The button's own image is the source of the pen colour, so what is shown and what is painted
  // cannot differ.
  Constant::PENCOLOR = pf::Color32(buttonColor(palette[static_cast<size_t>(id)]));
  hideTicks(palette);
  showTick(palette[static_cast<size_t>(id)], true);
  if (HalfColorPaintManager* p = painter()) p->imageType = glow ? GlowDraw : colorImage;
  if (withSound && SoundManager::instance) {
    const auto& names = SoundManager::instance->colorSound;
    // The sound list may be shorter than the palette; a colour without an entry is chosen
    // silently.
    if (static_cast<size_t>(id) < names.size()) SoundManager::instance->PlaySfxSound(names[static_cast<size_t>(id)], false, false, 0);
  }
}

void ColoringActivityController::SelectColor(int id) {
  if (!lock()) return;
  chooseColor(id, false, true);
}

void ColoringActivityController::SelectGlowColor(int id) {
  if (!lock()) return;
  chooseColor(id, true, true);
}

void ColoringActivityController::SelectItem(int id) {
  if (!lock()) return;
  try {
    setCanvasCollider(true);
    setActive(colortab, false);
    setActive(glowColortab, false);
    setActive(stickertab, false);
    if (id != 3) setActive(gallery, false);
    // Both flags drop before the switch, so update() cannot overwrite the pen colour or imageType
    // that the next tool sets. Cases 6 and 7 raise their own flag again.
    isMagicBrush = isMagicBrushGlow = false;
    for (const auto* o : {&galleryBg, &savePanel, &eraser, &eraserTik, &showImageOfGaleryPanel}) setActive(*o, false);
    // Sticker colliders go off for all tools here; only the sticker case below turns them back on,
    // so a stroke on the canvas does not drag a sticker.
    OnClicked.raise(false);
    HalfColorPaintManager* canvas = painter();
    switch (id) {
      case 0:  // a new colour sheet
        if (canvas) canvas->ResetBoard();
        if (screen) screen->color = {1, 1, 1, 1};
        chooseColor(0, false, false);
        setActive(colortab, true);
        isNormalColor = 1;
        destroyStickers();
        setActive(normalMoodConfirmPanel, false);
        break;
      case 1:  // a new glow sheet
        if (canvas) canvas->ResetBoard();
        isNormalColor = 2;
        if (screen) screen->color = {0, 0, 0, 1};
        chooseColor(0, true, false);
        setActive(glowColortab, true);
        if (canvas) canvas->imageType = GlowDraw;
        destroyStickers();
        setActive(glowMoodConfirmPanel, false);
        break;
      case 2:  // stickers
        // Value 3 stands for the sticker tab; GalleryBackBtn reads it to return there, where 1 and
        // 2 lead to the colour and glow tabs.
        isNormalColor = 3;
        setActive(stickertab, true);
        setCanvasCollider(false);
        OnClicked.raise(true);
        break;
      case 3:  // snapshot
        setActive(itemBtns, false);
        setCanvasCollider(false);
        setActive(galleryBg, true);
        setActive(savePanel, true);
        // Reset before the routine starts, so SaveImage refuses until the new picture is finished
        // and cannot store the one before it.
        snapshotShown_ = false;
        // The handle is kept because leaving the panel early has to stop the routine.
        snapshotRoutine_ = startRoutine(TakeSnapshot());
        if (SoundManager::instance) SoundManager::instance->PlaySfxSound(SoundManager::instance->cameraSound, false, false, 0);
        break;
      case 4:  // home
        if (GameManager::instance) GameManager::instance->LoadScene(Constant::MAINMENU);
        break;
      case 5:  // gallery
        setActive(itemBtns, false);
        setActive(galeryBtns, true);
        setCanvasCollider(false);
        setActive(galleryBg, true);
        setActive(gallery, true);
        // Stickers are hidden, not destroyed; GalleryBackBtn shows them again when the book
        // returns.
        showStickers(false);
        break;
      case 6:  // magic brush
        setActive(eraser, true);
        setActive(colortab, true);
        // No colour is set here: update() picks one at the next press while this flag is up.
        isMagicBrush = true;
        setActive(magicColorTik, true);
        hideTicks(colorBtn);
        break;
      case 7:  // magic glow brush
        setActive(eraser, true);
        setActive(glowColortab, true);
        isMagicBrushGlow = true;
        setActive(magicGlowTik, true);
        hideTicks(glowColorBtn);
        break;
      case 8:  // eraser
        // The eraser brings back the palette of the current sheet, since the shared part above has
        // closed both tabs.
        if (isNormalColor == 2) setActive(glowColortab, true);
        if (isNormalColor == 1) setActive(colortab, true);
        setActive(eraser, true);
        if (canvas) canvas->imageType = Eraser;
        setActive(eraserTik, true);
        hideTicks(colorBtn);
        hideTicks(glowColorBtn);
        setActive(magicColorTik, false);
        setActive(magicGlowTik, false);
        break;
      default:
        break;
    }
  } catch (const std::exception&) {
    // A tool that cannot finish stops where it failed.
  }
}

void ColoringActivityController::SwitchToNormalMood() {
  if (!lock()) return;
  // Black paper marks a glow sheet, as set by case 1 of SelectItem. Then nothing is switched yet:
  // the confirm panel comes up with the canvas off, because a new colour sheet resets the board
  // and destroys the stickers. On any other paper the palette just changes.
  if (screen && sameColor(screen->color, {0, 0, 0, 1})) {
    setActive(normalMoodConfirmPanel, true);
    setCanvasCollider(false);
  } else {
    chooseColor(0, false, false);
    setActive(colortab, true);
    setActive(stickertab, false);
    setCanvasCollider(true);
  }
  isNormalColor = 1;
  OnClicked.raise(false);
}

void ColoringActivityController::SwitchToGlowMood() {
  if (!lock()) return;
  // The mirror of SwitchToNormalMood: white paper, set by case 0, asks for confirmation first.
  if (screen && sameColor(screen->color, {1, 1, 1, 1})) {
    setActive(glowMoodConfirmPanel, true);
    setCanvasCollider(false);
  } else {
    chooseColor(0, true, false);
    setActive(glowColortab, true);
    setActive(stickertab, false);
    setCanvasCollider(true);
  }
  isNormalColor = 2;
  OnClicked.raise(false);
}

void ColoringActivityController::MoodChangePopClose() {
  // The panel is not closed here. If a confirm panel is still up when the second has passed,
  // EnableCanvasCollider leaves the canvas off.
  invoke(&ColoringActivityController::EnableCanvasCollider, kCanvasBackSeconds);
}

pf::Routine ColoringActivityController::TakeSnapshot() {
  if (!screensortcam) co_return;
  screensortcam->object().setActive(true);
  // The last target and picture go as these replace them.
  renderTarget_ = pf::RenderTexture::create(pf::Screen::width(), pf::Screen::height());
  screensortcam->targetTexture = renderTarget_;
  co_await pf::WaitForSeconds(0.01f);
  // The camera may have gone during the wait, so it is tested again before use.
  if (!screensortcam) co_return;
  screensortcam->render();
  pf::RenderTexture::setActive(renderTarget_);
  snapshot_ = ToTexture2D(*renderTarget_);
  pf::RenderTexture::setActive(nullptr);
  if (saveImage) {
    saveImage->sprite = pf::Sprite::create(
        snapshot_, {0, 0, static_cast<float>(snapshot_->width()), static_cast<float>(snapshot_->height())}, {1, 1}, 100.f);
  }
  // The camera lets go of the target before the target is released, and is switched off again so
  // that it draws only for snapshots.
  screensortcam->targetTexture = nullptr;
  renderTarget_.reset();
  screensortcam->object().setActive(false);
  // Set last, after the picture and its sprite exist, as this is what lets SaveImage through.
  snapshotShown_ = true;
}

std::shared_ptr<pf::Texture> ColoringActivityController::ToTexture2D(const pf::RenderTexture& renderTarget) {
  // Takes its size from the screen, the same source TakeSnapshot uses for the target, and reads
  // from corner to corner.
  auto tex = pf::Texture::create(pf::Screen::width(), pf::Screen::height());
  tex->name = "snapshot";
  tex->readPixels(renderTarget, {0, 0, tex->width(), tex->height()}, 0, 0);
  tex->apply();
  // Shown on the panel, and read back from the GPU only if it is saved.
  tex->setKeepCpuCopy(false);
  return tex;
}

void ColoringActivityController::SaveImage() {
  // Only the picture this panel shows is kept: nothing before it is there.
  if (!snapshotShown_ || !snapshot_) return;
  const std::string folder = colour::galleryFolder();
  // The folder is made on the first save, so nothing has to prepare it earlier.
  if (!pf::io::isFolder(folder)) pf::io::createFolder(folder);
  const std::string path = colour::newGalleryPath(folder, pf::Engine::current().clock().localNow());
  // lastSavedPath_ changes only after a successful write; a failure is logged and keeps the
  // earlier path. The panel closes in both cases.
  if (pf::io::writeFile(path, snapshot_->encodeToPNG()))
    lastSavedPath_ = path;
  else
    pf::log::error("gallery: could not write " + path);
  snapshot_->setKeepCpuCopy(false);  // the texels read back for the file are not needed again
  // Leaving also clears snapshotShown_, so a second press on save does not write the same picture
  // twice.
  GalleryBackBtn();
}

void ColoringActivityController::DonotSaveImage() { GalleryBackBtn(); }

void ColoringActivityController::GalleryBackBtn() {
  try {
    // Back works in two steps: from a single picture it returns to the gallery and stops there,
    // and only the next press goes on to the book.
    if (shown(showImageOfGaleryPanel)) {
      setActive(gallery, true);
      setActive(showImageOfGaleryPanel, false);
      return;
    }
    // The routine may still be in its short wait. It must stop before the target is released
    // below, or it would resume and use a target that is gone; the lines after this do the camera
    // cleanup it no longer reaches.
    if (snapshotRoutine_.valid()) stopRoutine(snapshotRoutine_);
    if (screensortcam) {
      screensortcam->targetTexture = nullptr;
      screensortcam->object().setActive(false);
    }
    renderTarget_.reset();
    snapshotShown_ = false;
    setActive(itemBtns, true);
    for (const auto* o : {&galeryBtns, &gallery, &savePanel, &galleryBg, &showImageOfGaleryPanel}) setActive(*o, false);
    if (isNormalColor == 1 || isNormalColor == 2) {
      setActive(isNormalColor == 1 ? colortab : glowColortab, true);
      setActive(eraser, true);
      invoke(&ColoringActivityController::EnableCanvasCollider, kCanvasBackSeconds);
    } else {
      // On the sticker tab the canvas stays off and the stickers' colliders come on, the reverse
      // of the two painting tabs.
      setCanvasCollider(false);
      setActive(stickertab, true);
      OnClicked.raise(true);
    }
    showStickers(true);
  } catch (const std::exception&) {
    // Back stops where it failed.
  }
}

void ColoringActivityController::DeleteSelectedImage() {
  // An empty path or a file already gone skips the removal, and the confirm panel still closes.
  // ShareImage sends this same path.
  if (!deletedImagePath.empty() && pf::io::exists(deletedImagePath)) pf::io::removeFile(deletedImagePath);
  setActive(deleteconferm, false);
  setActive(gallery, true);
}

void ColoringActivityController::ShareImage() {
  if (ShareManager::instance) ShareManager::instance->ShareImage(deletedImagePath);
}

void ColoringActivityController::SelectSticker(int id) {
  if (!stickerPrefab || id < 0 || static_cast<size_t>(id) >= stickerBtn.size() || !stickerBtn[static_cast<size_t>(id)]) return;
  auto* picture = stickerBtn[static_cast<size_t>(id)]->get<pf::Image>();
  pf::Object* sticker = object().world().instantiate(*stickerPrefab);
  if (auto* r = sticker->get<pf::SpriteRenderer>()) {
    r->sprite = picture ? picture->sprite : nullptr;
    r->setSortingOrder(stickerLayer);
    // The collider is fitted only when there is a picture to measure; otherwise it keeps the
    // prefab's shape.
    if (r->sprite)
      if (auto* c = sticker->get<pf::Collider2D>()) kit::fitCollider(*c, *r->sprite);
  }
  stickerLayer += 1;
  // Each new sticker gets a higher sorting order and a slightly smaller z than the last. With
  // stickerLayer at 5 it draws at order 5 and lands at z -0.006, the next at order 6 and z -0.007.
  sticker->transform().setPosition({0, 0, -0.001f * static_cast<float>(stickerLayer)});
  stickerHolder.emplace_back(sticker);
}

// ---- stickers and the dustbin ----------------------------------------------------------------

void ColoringGameDustbin::start() {
  pf::tween::scale(transform(), {0.4f, 0.4f, 0.4f}, 0.3f).setLoops(-1, pf::LoopType::Yoyo);
}

void MoveSticker::start() {
  if (!ColoringActivityController::instence) return;
  // The controller is remembered so that onDestroy unsubscribes from the one that was subscribed
  // to, whatever instence holds by then. Without a controller the sticker stays unsubscribed and
  // onDestroy has nothing to undo.
  subscribedTo_ = ColoringActivityController::instence;
  pf::Ref<MoveSticker> self = this;
  subscription_ = subscribedTo_->OnClicked.subscribe([self](bool on) {
    if (self) self->EnableDisableColider(on);
  });
}

void MoveSticker::onDestroy() {
  if (subscribedTo_) subscribedTo_->OnClicked.unsubscribe(subscription_);
}

void MoveSticker::EnableDisableColider(bool enabled) {
  if (auto* c = object().get<pf::Collider2D>()) c->setEnabled(enabled);
}

void MoveSticker::onMouseDown() {
  if (auto* book = ColoringActivityController::instence.get()) setActive(book->dustbin, true);
}

void MoveSticker::onMouseDrag() {
  pf::Camera* cam = pf::Camera::main();
  if (!cam) return;
  pf::Vec2 m = pf::Input::mousePosition();
  pf::Vec3 wp = cam->screenToWorldPoint({m.x, m.y, 0});
  pf::Vec3 at = transform().position();
  // Only x and y follow the pointer; z is kept because SelectSticker used it to set this sticker
  // apart from the others.
  transform().setPosition({wp.x, wp.y, at.z});
}

void MoveSticker::onMouseUp() {
  auto* book = ColoringActivityController::instence.get();
  pf::Vec3 at = transform().position();
  // A ray of no length reports what lies at the sticker's centre. The loop passes over hits that
  // are not the bin, as the sticker's own collider can be among them.
  for (const pf::RaycastHit2D& h : pf::Physics2D::raycastAll({at.x, at.y}, {0, 0}, 0)) {
    if (!h.collider || !h.collider->object().get<ColoringGameDustbin>()) continue;
    if (book) {
      setActive(book->dustbin, false);
      // Taken off the list before it is destroyed, so that showing or clearing the stickers later
      // does not meet it.
      std::erase_if(book->stickerHolder, [this](const pf::Ref<pf::Object>& s) { return s.get() == &object(); });
    }
    object().world().destroy(&object(), 0.01f);
    break;
  }
  if (book) setActive(book->dustbin, false);
}
