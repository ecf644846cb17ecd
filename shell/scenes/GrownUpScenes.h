#pragma once
// Scene data of the main menu's grown-up screens.
#include "platform/core/object.h"

class MainMenuController;

namespace shell {
// The extended menu's four tabs inside `panel`; closing returns to `home`.
void buildExtendedMenu(pf::Object& panel, pf::Object& home);
void buildSettingPanel(pf::Object& panel);
void buildQuitPanel(pf::Object& panel, pf::Ref<MainMenuController> menu);
// The grown-up check on its own canvas, hidden; returns its root.
pf::Object* buildGrownUpPopup(pf::World& w);
}  // namespace shell
