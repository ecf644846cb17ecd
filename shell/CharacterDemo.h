#pragma once
// Sheets of the character moves: one character playing each move of the library, shown as a strip
// of frames from its start to its end, a page of moves at a time. Reached with --scene
// CharacterDemo; not in the menus.
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "shell/ShellScenes.h"

namespace pf {
class World;
}

namespace shell {

inline constexpr const char* kCharacterDemoScene = "CharacterDemo";

void buildCharacterDemo(pf::World& w);
// The pages after the first, for the tour.
const std::vector<TourView>& characterDemoViews();

}  // namespace shell

// Holds a character at one moment of one of its states.
class HeldPose : public pf::Behaviour<HeldPose> {
 public:
  std::string state;
  float time = 0;

  bool wantsFrameCalls() const override { return true; }
  void start() override;
};

// The sheet: a row of held frames and a label for each move of the page shown.
class CharacterSheet : public pf::Behaviour<CharacterSheet> {
 public:
  static constexpr int kMovesPerPage = 6;
  pf::Ref<pf::Object> labels;  // a rectangle on the demo's canvas

  bool wantsFrameCalls() const override { return false; }
  static int pageCount();
  // Replaces the rows shown with page `page` (from 0).
  void ShowPage(int page);
};
