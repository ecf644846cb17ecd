/*
 * Builds a demo scene with two pages, one showing each form in three variants and one showing a
 * colouring picture beside its palette. buildArtKitDemo creates both pages, hands them to an
 * ArtKitDemoPages component and connects the buttons that switch between them. Everything visible
 * on a page hangs below that page's object, so switching is just a matter of activating one and
 * deactivating the other. The tour views use the same ShowPage call as the buttons.
 */
#include <string_view>

#include "platform/core/world.h"
#include "platform/render/sprite.h"
#include "shell/ArtKitDemo.h"
#include "shell/SceneKit.h"

// Activates the page at index and deactivates the others, skipping null entries. An index outside
// the list hides them all.
void ArtKitDemoPages::ShowPage(int index) {
  current = index;
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i]) pages[i]->setActive(static_cast<int>(i) == index);
}

namespace shell {

namespace {

constexpr pf::Color kInk{0.15f, 0.2f, 0.35f, 1};
// Tints for the white outlines and masks, one per form.
const pf::Color kTints[] = {{1, 0.35f, 0.37f, 1},  {1, 0.62f, 0.11f, 1}, {0.9f, 0.7f, 0.1f, 1}, {0.36f, 0.78f, 0.36f, 1},
                            {0.18f, 0.77f, 0.71f, 1}, {0.3f, 0.79f, 0.94f, 1}, {0.23f, 0.53f, 1, 1}, {0.61f, 0.36f, 0.9f, 1},
                            {1, 0.44f, 0.65f, 1},   {0.88f, 0.25f, 0.75f, 1}, {0.63f, 0.32f, 0.18f, 1}};

std::string title(std::string name) {
  // Expects a lower-case ASCII first letter: "star" becomes "Star". Another first character would
  // be shifted to an unrelated one.
  if (!name.empty()) name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

void buildFormsPage(pf::Object& page) {
  kit::text(page, "Title", "Forms: fill, outline, mask", {0, 315}, {1200, 70}, 44, kInk);
  // Centres the row on x = 0: 11 forms at a step of 110 run from -550 to 550.
  const float step = 110, left = -step * (static_cast<float>(kArtKitForms.size()) - 1) / 2;
  const struct {
    const char* variant;
    const char* label;
    float y;
  } rows[] = {{"fill", "Fill", 197}, {"outline", "Outline (tinted)", 37}, {"mask", "Mask (tinted)", -123}};
  for (const auto& row : rows) {
    kit::text(page, std::string("Label_") + row.variant, row.label, {0, row.y + 66}, {600, 34}, 24, kInk);
    for (size_t i = 0; i < kArtKitForms.size(); ++i) {
      std::string picture = "form_" + kArtKitForms[i] + "_" + row.variant;
      auto* img = kit::image(page, picture, picture, {left + step * static_cast<float>(i), row.y}, {96, 96});
      // The fill pictures keep their own colours. The modulo reuses the tints from the start if
      // there are more forms than tints.
      if (std::string_view(row.variant) != "fill") img->color = kTints[i % std::size(kTints)];
    }
  }
  for (size_t i = 0; i < kArtKitForms.size(); ++i)
    kit::text(page, "Name_" + kArtKitForms[i], title(kArtKitForms[i]), {left + step * static_cast<float>(i), -193},
              {step, 30}, 20, kInk);
}

// The palette's colours, split at every ",", as the colouring games read it.
std::vector<std::pair<std::string, pf::Color>> palette() {
  std::vector<std::pair<std::string, pf::Color>> out;
  auto text = kit::textFile(kArtKitFlatPalette);
  if (!text) return out;
  size_t start = 0;
  // The <= lets a trailing comma yield a last empty piece: "a," gives "a" and "". After the last
  // piece, start is size + 1, which ends the loop.
  while (start <= text->size()) {
    size_t end = text->find(',', start);
    if (end == std::string::npos) end = text->size();
    std::string piece = text->substr(start, end - start);
    // Gives the colour a defined value before parsing, as the parser's result is not checked and
    // every piece gets an entry.
    pf::Color c = pf::Color::clear();
    pf::parseHtmlColor(piece.c_str(), c);
    out.emplace_back(piece, c);
    start = end + 1;
  }
  return out;
}

void buildFlatPage(pf::Object& page) {
  kit::text(page, "Title", "Colouring picture: one exact colour per region", {0, 315}, {1200, 70}, 40, kInk);
  kit::image(page, "FlatPicture", kArtKitFlatPicture, {-230, -10}, {520, 520});
  kit::text(page, "PaletteTitle", "Its palette file", {300, 230}, {500, 40}, 28, kInk);
  auto colours = palette();
  for (size_t i = 0; i < colours.size(); ++i) {
    // Two columns, filled row by row: entry 3 goes to x = 410, y = 80. The integer division i / 2
    // gives the row.
    pf::Vec2 at{170 + 240 * static_cast<float>(i % 2), 160 - 80 * static_cast<float>(i / 2)};
    kit::image(page, "Swatch_" + std::to_string(i), "form_square_mask", at, {60, 60})->color = colours[i].second;
    kit::text(page, "SwatchName_" + std::to_string(i), colours[i].first, at + pf::Vec2{120, 0}, {150, 40}, 22, kInk,
              pf::TextAnchor::MiddleLeft);
  }
}

}  // namespace

void buildArtKitDemo(pf::World& w) {
  kit::mainCamera(w, {0.99f, 0.96f, 0.88f, 1});
  kit::eventSystem(w);
  pf::Canvas* c = kit::canvas(w, "ArtKitCanvas", 0);
  auto* pages = c->object().add<ArtKitDemoPages>();
  pf::Object* forms = kit::fill(c->object(), "FormsPage");
  pf::Object* flat = kit::fill(c->object(), "FlatPage");
  buildFormsPage(*forms);
  buildFlatPage(*flat);
  // The order fixes the page numbers used by the buttons and the tour: 0 is the forms, 1 the
  // picture.
  pages->pages = {forms, flat};
  // The click handlers hold this reference and test it before use, so a click does nothing once
  // the component is gone.
  pf::Ref<ArtKitDemoPages> self(pages);
  kit::button(*forms, "Next", "button_next", {0, -262}, {96, 96}, [self] {
    if (self) self->ShowPage(1);
  });
  kit::button(*flat, "Back", "button_back", {-560, -245}, {110, 110}, [self] {
    if (self) self->ShowPage(0);
  });
  // Needs the page list filled above; it leaves the forms visible and the picture page hidden at
  // the start.
  pages->ShowPage(0);
}

// Each view pairs the scene with a step that finds the pages component in the given world and
// shows one page. If the world has no such component, the step does nothing. The list is built on
// the first call and shared afterwards.
const std::vector<TourView>& artKitTourViews() {
  auto page = [](int index) {
    return [index](pf::World& w) {
      if (auto* p = w.findObjectOfType<ArtKitDemoPages>()) p->ShowPage(index);
    };
  };
  static const std::vector<TourView> views{{kArtKitDemoScene, "Forms", page(0)},
                                           {kArtKitDemoScene, "FlatPicture", page(1)}};
  return views;
}

}  // namespace shell
