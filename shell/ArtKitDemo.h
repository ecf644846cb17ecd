#pragma once
// A small scene that shows the art kit: every form as fill, outline and mask, and a flat colouring
// picture with the palette read from its plain file. Reached with --scene ArtKitDemo; not in the menus.
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "shell/ShellScenes.h"

namespace pf {
class World;
}

namespace shell {

inline constexpr const char* kArtKitDemoScene = "ArtKitDemo";
// The forms in the order the scene lays them out; pictures are form_<name>_fill, _outline and _mask.
inline const std::vector<std::string> kArtKitForms{"circle", "square",  "rectangle", "triangle",
                                                   "star",   "heart",   "oval",      "diamond",
                                                   "pentagon", "hexagon", "crescent"};
// The flat picture and the palette file of its region colours.
inline constexpr const char* kArtKitFlatPicture = "flat_house";
inline constexpr const char* kArtKitFlatPalette = "art_kit/flat_house_palette";

void buildArtKitDemo(pf::World& w);
// The tour's views of the scene: the forms page and the colouring picture page.
const std::vector<TourView>& artKitTourViews();

}  // namespace shell

// Switches between the scene's pages; the arrow buttons and the tour call it.
class ArtKitDemoPages : public pf::Behaviour<ArtKitDemoPages> {
 public:
  std::vector<pf::Ref<pf::Object>> pages;
  int current = 0;

  void ShowPage(int index);
};
