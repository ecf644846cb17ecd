#pragma once
// The navigation every game scene carries: the home button panel, the menu button that opens the
// sub-menu on a double tap, the sub-menu with one button per game scene, and the pulse of a
// button while a panel is hidden.
#include <string>

#include "platform/core/object.h"

namespace pf {
class World;
}

class BtnPanel : public pf::Behaviour<BtnPanel> {
 public:
  bool wantsFrameCalls() const override { return false; }
  // 0: home (main menu), 1: the monster sound.
  void PlayBtnClick(int index);
};

class DoubleTapToOpen : public pf::Behaviour<DoubleTapToOpen> {
 public:
  static constexpr float kWindowSeconds = 3.f;
  static constexpr float kScaleSeconds = 0.3f;

  int counter = 0;
  pf::Vec3 buttonScale{1, 1, 1};
  pf::Ref<pf::Object> submenuGameobject;

  DoubleTapToOpen() = default;
  DoubleTapToOpen(const DoubleTapToOpen& o)
      : Behaviour(o), buttonScale(o.buttonScale), submenuGameobject(o.submenuGameobject) {}
  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void TapOnButton();
  void OpenPop();

 private:
  pf::Routine ResetCounter();
  pf::Routine resetTimer_;
};

// Marks the sub-menu's root object.
class Submenu : public pf::Behaviour<Submenu> {
 public:
  bool wantsFrameCalls() const override { return false; }
};

class SubmenuButton : public pf::Behaviour<SubmenuButton> {
 public:
  std::string sceneName;
  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void TapOnButton();
  void LoadScene();
};

class HomeBtnAnimation : public pf::Behaviour<HomeBtnAnimation> {
 public:
  static constexpr float kCheckSeconds = 0.2f;
  pf::Ref<pf::Object> target;
  bool b = false;
  bool wantsFrameCalls() const override { return false; }
  void start() override;

 private:
  pf::Routine Loop();
};

namespace shell {

// The scenes of the four category menus that have no field in Constant.
inline const std::string kAnimalMenu = "AnimalMenu", kVehicalsMenu = "VehicalsMenu", kMusicMenu = "MusicMenu",
                         kFungameMenu = "FungameMenu";
// The fireworks game has no field in Constant either, nor has half-shape matching.
inline const std::string kFireworks = "Fireworks";
inline const std::string kHalfShapeMatching = "HalfShapeMatching";
// Nor have the shape-sorting bus, shape balloon popping and submarine size sorting.
inline const std::string kShapeSortingBus = "ShapeSortingBus", kShapeBalloonPopping = "ShapeBalloonPopping",
                         kSubmarineSizeSorting = "SubmarineSizeSorting";
// Nor have the purpose car race, the sky race, transport bubbles, the vehicle memory match and
// the car pop-it.
inline const std::string kPurposeCarRace = "PurposeCarRace", kSkyRace = "SkyRace";
inline const std::string kTransportBubbles = "TransportBubbles";
inline const std::string kVehicleMemoryMatch = "VehicleMemoryMatch", kCarPopIt = "CarPopIt";
// Nor have the music family's firework lines and xylophone.
inline const std::string kFireworkLines = "FireworkLines", kXylophone = "Xylophone";
// Nor have the dance party and the sound corner.
inline const std::string kDanceParty = "DanceParty", kSoundCorner = "SoundCorner";
// Nor has animal decorate.
inline const std::string kAnimalDecorate = "AnimalDecorate";
inline const std::string kAnimalBubblePop = "AnimalBubblePop";
// Nor have animal size sorting and scene design.
inline const std::string kAnimalSizeSorting = "AnimalSizeSorting", kAnimalSceneDesign = "AnimalSceneDesign";
// Nor have the colour family's rocket caps, colour sorting and tap-tap colouring.
inline const std::string kRocketCaps = "RocketCaps", kColorSorting = "ColorSorting",
                         kTapTapColoring = "TapTapColoring";
// Nor has the half-colour game.
inline const std::string kHalfColor = "HalfColor";

// Adds the home button, the menu button and the hidden sub-menu to a game scene. The buttons sit
// in the top corners of the 1280 x 720 layout unless the scene needs them elsewhere.
void addInGameNavigation(pf::World& w, pf::Vec2 homePosition = {-560, 280}, pf::Vec2 menuPosition = {560, 280});

// A game scene the menus offer: its scene name, its button picture and the category menu that
// shows its button. A game family joins the menus with one entry in allGames().
struct GameEntry {
  const std::string* scene;
  const char* picture;
  const std::string* menu;
};
// Every game scene, in category order.
const std::vector<GameEntry>& allGames();
// The button picture of a game scene ("" when it is not a known game).
std::string gamePicture(const std::string& scene);

// A vertically scrolling grid of every game's button (SubmenuButton, named after its scene) under
// `parent`: a masked viewport of `size` at `pos`, `columns` square cells of `cell` with `gap`.
pf::Object* addGameGrid(pf::Object& parent, pf::Vec2 pos, pf::Vec2 size, int columns, float cell, float gap);
}  // namespace shell
