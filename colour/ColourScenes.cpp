// Scene data of the colouring book: the paper and its canvas, the tool bar, the two palettes,
// the stickers and the dustbin, the save panel, the gallery with its preview and confirmations.
#include "colour/ColourScenes.h"

#include <functional>
#include <string>

#include "colour/ColoringActivityController.h"
#include "colour/Gallery.h"
#include "colour/HalfColorPaintManager.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace colour {

namespace {

constexpr int kColours = 10;
constexpr int kStickers = 12;
// The canvas texture is 720 x 440 texels at 100 to a unit, shown 1.5 times as large: 10.8 x 6.6
// units (778 x 475 px), the 12-texel brush some 13 px on screen.
constexpr float kCanvasScale = 1.5f;
constexpr float kPaperScale = 1.4f;
// Palette and sticker columns on the right, tools on the left; rows stay above the banner's
// band (the bottom 50 px) and below the navigation in the top corners.
constexpr float kPaletteX[] = {495, 585};
constexpr float kSwatch = 78;
constexpr float kTool = 96;

using Book = pf::Ref<ColoringActivityController>;


// A ten-colour palette and its magic brush: each swatch is tinted by the controller at start,
// child 0 its ring, child 1 its tick.
pf::Object* palette(pf::Object& ui, const std::string& name, bool glow, Book book,
                    std::vector<pf::Ref<pf::Object>>& buttons, pf::Ref<pf::Object>& magicTick) {
  pf::Object* tab = kit::fill(ui, name);
  for (int i = 0; i < kColours; ++i) {
    pf::Vec2 at{kPaletteX[i % 2], 170.f - 85.f * static_cast<float>(i / 2)};
    pf::Button* b = kit::button(*tab, (glow ? "GlowColour" : "Colour") + std::to_string(i), "form_circle_mask", at,
                                {kSwatch, kSwatch}, [book, i, glow] {
                                  if (!book) return;
                                  if (glow)
                                    book->SelectGlowColor(i);
                                  else
                                    book->SelectColor(i);
                                });
    pf::Image* ring = kit::image(b->object(), "Ring", "outline_circle", {0, 0}, {kSwatch + 6, kSwatch + 6});
    ring->raycastTarget = false;
    ring->color = glow ? pf::Color{1, 0.95f, 0.5f, 1} : pf::Color{0.25f, 0.25f, 0.3f, 1};
    pf::Image* tick = kit::image(b->object(), "Tick", "colour_tick", {24, -24}, {38, 38});
    tick->raycastTarget = false;
    tick->object().setActive(false);
    buttons.emplace_back(&b->object());
  }
  pf::Button* magic = kit::button(*tab, glow ? "MagicGlowBrush" : "MagicBrush", "colour_magic", {kPaletteX[0], -255},
                                  {kSwatch + 8, kSwatch + 8}, [book, glow] {
                                    if (book) book->SelectItem(glow ? 7 : 6);
                                  });
  pf::Image* tick = kit::image(magic->object(), "Tick", "colour_tick", {26, -26}, {38, 38});
  tick->raycastTarget = false;
  tick->object().setActive(false);
  magicTick = &tick->object();
  tab->setActive(false);
  return tab;
}

pf::Object* thumbnailTemplate(pf::World& w) {
  pf::Object* t = w.createTemplate("Thumbnail");
  t->setLayer("UI");
  pf::ui::rect(*t).setSizeDelta({280, 166});
  auto* frame = t->add<pf::Image>();
  frame->sprite = pf::sprites::load("colour_thumb_frame");
  t->add<pf::Button>();
  auto* select = t->add<SelectGalleryImage>();
  kit::image(*t, "Shade", "", {3, -3}, {256, 144})->color = {0, 0, 0, 0.12f};
  // Child 1: the picture; light grey until (unless) its file decodes.
  pf::Image* picture = kit::image(*t, "Picture", "", {0, 0}, {256, 144});
  picture->color = {0.9f, 0.9f, 0.92f, 1};
  picture->raycastTarget = false;
  select->image = picture;
  for (pf::Transform* c : t->transform().children()) c->object().get<pf::Image>()->raycastTarget = false;
  return t;
}

pf::Object* buildGallery(pf::Object& ui, ColoringActivityController& book, Book b) {
  pf::Object* root = kit::fill(ui, "Gallery");
  kit::image(*root, "Panel", "colour_gallery_panel", {0, -10}, {1000, 580})->raycastTarget = false;
  kit::text(*root, "Title", "My pictures", {0, 235}, {600, 70}, 44);
  pf::Object* view = kit::node(*root, "List", {0, -40}, {900, 440});
  view->add<pf::RectMask2D>();
  auto* scroll = view->add<pf::ScrollRect>();
  scroll->horizontal = false;
  kit::image(*view, "Catch", "", {0, 0}, {900, 440})->color = {1, 1, 1, 0};  // drags anywhere in the list scroll it
  pf::Object* content = kit::node(*view, "Content", {0, 0}, {900, 440});
  auto& crt = pf::ui::rect(*content);
  crt.setAnchors({0.5f, 1}, {0.5f, 1});
  crt.setPivot({0.5f, 1});
  crt.setAnchoredPosition({0, 0});
  auto* grid = content->add<pf::GridLayoutGroup>();
  grid->cellSize = {280, 166};
  grid->spacing = {24, 24};
  grid->constraint = pf::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  grid->padding = {0, 0, 10, 10};
  grid->fitContent = true;
  scroll->content = &crt;

  auto* gallery = root->add<Gallery>();
  gallery->screenshotContainer = content;
  gallery->galleryImagePrefab = thumbnailTemplate(ui.world());
  pf::Text* empty = kit::text(*root, "EmptyText", "No pictures yet. Paint one and take a photo!", {0, -40}, {800, 120}, 40);
  empty->object().setActive(false);
  gallery->emptyText = &empty->object();
  root->setActive(false);
  book.gallery = root;
  (void)b;
  return root;
}

}  // namespace

void buildColoringActivity(pf::World& w) {
  const pf::Color sky{0.96f, 0.93f, 0.98f, 1};
  pf::Camera* cam = kit::mainCamera(w, sky);
  kit::eventSystem(w);
  kit::background(w, "colour_background");

  // The controller comes first, so its magic brush picks the colour before the canvas paints.
  pf::Object* bookObj = w.create("ColoringActivity");
  auto* book = bookObj->add<ColoringActivityController>();
  Book b = book;

  // The paper, the canvas on it and the snapshot camera that sees them (and the stickers).
  kit::WorldSprite paper = kit::worldSprite(w, "Screen", kit::spriteSpec("colour_paper", {0, 0, 1}, kPaperScale, -2));
  book->screen = paper.renderer;
  kit::WorldSprite canvas = kit::worldSprite(w, "ColoringArea", kit::spriteSpec("colour_canvas", {0, 0, 0.5f}, kCanvasScale, 0, kit::Collider::Box));
  canvas.object->add<HalfColorPaintManager>()->imageType = colorImage;
  book->coloringArea = canvas.object;

  pf::Object* snapObj = w.create("SnapshotCamera");
  snapObj->transform().setPosition(cam->transform().position());
  auto* snap = snapObj->add<pf::Camera>();
  snap->orthographicSize = cam->orthographicSize;
  snap->backgroundColor = sky;
  snap->depth = -1;
  snapObj->setActive(false);
  book->screensortcam = snap;

  // Stickers and the bin they are thrown into.
  pf::Object* sticker = w.createTemplate("Sticker");
  kit::addSprite(*sticker, kit::spriteSpec("", {}, 0.55f, 1, kit::Collider::Box));
  sticker->add<MoveSticker>();
  book->stickerPrefab = sticker;
  pf::Object* binAt = w.create("DustbinPos");
  binAt->transform().setPosition({-4.5f, -2.7f, 0});
  book->dustbinPos = binAt;
  kit::WorldSprite bin = kit::worldSprite(w, "Dustbin", kit::spriteSpec("colour_dustbin", {}, 0.6f, 10000, kit::Collider::Box));
  bin.object->add<ColoringGameDustbin>();
  bin.object->setActive(false);
  book->dustbin = bin.object;

  pf::Object& ui = kit::canvas(w, "ColoringCanvas", 0)->object();

  // The tool bar: new colour sheet, new glow sheet, stickers, snapshot, gallery, and the tabs of
  // the two palettes. Home is the navigation's house button.
  pf::Object* tools = kit::fill(ui, "ItemBtns");
  struct Tool {
    const char* name;
    const char* picture;
    int id;
  } const toolList[] = {{"NewSheet", "colour_tool_new", 0},
                        {"GlowSheet", "colour_tool_glow", 1},
                        {"Stickers", "colour_tool_stickers", 2},
                        {"Camera", "colour_tool_camera", 3},
                        {"GalleryButton", "colour_tool_gallery", 5}};
  float y = 170;
  for (const Tool& t : toolList) {
    int id = t.id;
    kit::button(*tools, t.name, t.picture, {-570, y}, {kTool, kTool}, [b, id] {
      if (b) b->SelectItem(id);
    });
    y -= 105;
  }
  kit::button(*tools, "ColourTab", "colour_tab_colours", {-60, 300}, {90, 90}, [b] {
    if (b) b->SwitchToNormalMood();
  });
  kit::button(*tools, "GlowTab", "colour_tab_glow", {60, 300}, {90, 90}, [b] {
    if (b) b->SwitchToGlowMood();
  });
  book->itemBtns = tools;

  book->colortab = palette(ui, "ColourPalette", false, b, book->colorBtn, book->magicColorTik);
  book->glowColortab = palette(ui, "GlowPalette", true, b, book->glowColorBtn, book->magicGlowTik);
  pf::Button* eraser = kit::button(ui, "Eraser", "colour_eraser", {kPaletteX[1], -255}, {kSwatch + 8, kSwatch + 8}, [b] {
    if (b) b->SelectItem(8);
  });
  pf::Image* eraserTick = kit::image(eraser->object(), "Tick", "colour_tick", {26, -26}, {38, 38});
  eraserTick->raycastTarget = false;
  eraserTick->object().setActive(false);
  book->eraser = &eraser->object();
  book->eraserTik = &eraserTick->object();

  pf::Object* stickers = kit::fill(ui, "StickerPalette");
  for (int i = 0; i < kStickers; ++i) {
    pf::Vec2 at{kPaletteX[i % 2], 170.f - 85.f * static_cast<float>(i / 2)};
    pf::Button* s = kit::button(*stickers, "Sticker" + std::to_string(i), "colour_sticker_" + std::to_string(i), at,
                                {kSwatch, kSwatch}, [b, i] {
                                  if (b) b->SelectSticker(i);
                                });
    book->stickerBtn.emplace_back(&s->object());
  }
  stickers->setActive(false);
  book->stickertab = stickers;

  // Behind the save panel and the gallery: covers the sheet and takes the taps meant for it.
  pf::Image* bg = kit::fillImage(ui, "GalleryBg", "");
  bg->color = {0.99f, 0.95f, 0.86f, 1};
  bg->object().setActive(false);
  book->galleryBg = &bg->object();

  // The save panel: the snapshot, save, do not save, back.
  pf::Object* save = kit::fill(ui, "SavePanel");
  kit::image(*save, "Panel", "colour_gallery_panel", {0, 10}, {900, 580});
  pf::Image* shot = kit::image(*save, "SnapshotImage", "", {0, 45}, {704, 396});
  shot->color = pf::Color::white();
  shot->raycastTarget = false;
  book->saveImage = shot;
  kit::button(*save, "SaveButton", "colour_button_save", {120, -220}, {110, 110}, [b] {
    if (b) b->SaveImage();
  });
  kit::button(*save, "DontSaveButton", "button_no", {-120, -220}, {110, 110}, [b] {
    if (b) b->DonotSaveImage();
  });
  kit::button(*save, "SaveBack", "button_back", {-570, 170}, {kTool, kTool}, [b] {
    if (b) b->GalleryBackBtn();
  });
  save->setActive(false);
  book->savePanel = save;

  // The gallery, its button bar and the preview of a picture.
  pf::Object* galleryObj = buildGallery(ui, *book, b);
  pf::Object* galleryButtons = kit::fill(ui, "GalleryButtons");
  kit::button(*galleryButtons, "GalleryBack", "button_back", {-570, 170}, {kTool, kTool}, [b] {
    if (b) b->GalleryBackBtn();
  });
  galleryButtons->setActive(false);
  book->galeryBtns = galleryButtons;

  Gallery* gallery = galleryObj->get<Gallery>();
  pf::Ref<Gallery> g = gallery;
  pf::Object* preview = kit::fill(ui, "Preview");
  kit::image(*preview, "Panel", "colour_gallery_panel", {0, 10}, {900, 580});
  pf::Image* big = kit::image(*preview, "PreviewImage", "", {0, 50}, {736, 414});
  big->raycastTarget = false;
  gallery->showGalleryImagePreview = big;
  kit::button(*preview, "DeleteButton", "colour_button_delete", {-120, -220}, {110, 110}, [g] {
    if (g) g->ConfermationPop();
  });
  kit::button(*preview, "ShareButton", "colour_button_share", {120, -220}, {110, 110}, [g] {
    if (g) g->ShareImage();
  });
  // Back to the list, which shows the folder as it is now; not while a share is starting.
  kit::button(*preview, "PreviewBack", "button_back", {-570, 170}, {kTool, kTool}, [g, b] {
    if (g && g->shareIsInProcess) return;
    if (b) b->GalleryBackBtn();
  });
  preview->setActive(false);
  gallery->showGalleryImagePreviewPannel = preview;
  book->showImageOfGaleryPanel = preview;

  pf::Object* confirm = kit::yesNoPanel(
      ui, "DeleteConfirm", "colour_button_delete",
      [g, b] {
        if (g) g->DeleteSelectedImage();
        if (b) b->DeleteSelectedImage();
      },
      [g] {
        if (g && g->deleteconferm) g->deleteconferm->setActive(false);
      });
  gallery->deleteconferm = confirm;
  book->deleteconferm = confirm;

  // Asked before a sheet of the other kind replaces a picture.
  book->normalMoodConfirmPanel = kit::yesNoPanel(
      ui, "NormalMoodConfirm", "colour_tool_new", [b] { if (b) b->SelectItem(0); },
      [b] {
        if (!b) return;
        b->normalMoodConfirmPanel->setActive(false);
        b->MoodChangePopClose();
      });
  book->glowMoodConfirmPanel = kit::yesNoPanel(
      ui, "GlowMoodConfirm", "colour_tool_glow", [b] { if (b) b->SelectItem(1); },
      [b] {
        if (!b) return;
        b->glowMoodConfirmPanel->setActive(false);
        b->MoodChangePopClose();
      });

  shell::addInGameNavigation(w);
  kit::addButtonSounds(w);
}

void registerScenes(pf::World& world) {
  world.addToBuild({Constant::COLORINGACTIVITY, "colour/scenes/ColoringActivity.scene", buildColoringActivity});
  world.addToBuild({shell::kHalfColor, "colour/scenes/" + shell::kHalfColor + ".scene", buildHalfColor});
  world.addToBuild({Constant::POPCOLOR, "colour/scenes/PopColor.scene", buildPopColor});
  world.addToBuild({Constant::COLORBEECATCHING, "colour/scenes/ColorBeeCatching.scene", buildColorBeeCatching});
  world.addToBuild({shell::kRocketCaps, "colour/scenes/RocketCaps.scene", buildRocketCaps});
  world.addToBuild({shell::kColorSorting, "colour/scenes/ColorSorting.scene", buildColorSorting});
  world.addToBuild({Constant::LEARNCOLOR, "colour/scenes/LearnColor.scene", buildLearnColor});
  world.addToBuild({shell::kTapTapColoring, "colour/scenes/TapTapColoring.scene", buildTapTapColoring});
}

}  // namespace colour
