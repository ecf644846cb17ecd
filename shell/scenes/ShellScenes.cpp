#include "shell/ShellScenes.h"

#include "platform/core/world.h"
#include "shell/Constant.h"
#include "shell/ExtendedMenu.h"
#include "shell/GameManager.h"
#include "shell/MainMenuController.h"

namespace shell {

void registerScenes(pf::World& world) {
  world.addToBuild({kStartScene, "shell/scenes/Splash.scene", buildSplash});
  world.addToBuild({Constant::MAINMENU, "shell/scenes/MainMenu.scene", buildMainMenu});
  registerCategoryMenus(world);
}

const std::vector<TourView>& tourViews() {
  // The menu with any prompt of this visit closed.
  auto menu = [] {
    if (GameManager::instance) {
      GameManager::instance->CloseRateUsCanvas();
      GameManager::instance->InHouseCanvasClose();
    }
    return MainMenuController::instance.get();
  };
  auto extended = [menu](int tab) {
    return [menu, tab](pf::World&) {
      MainMenuController* m = menu();
      if (!m) return;
      m->PanelAnimation(1);
      auto* ext = m->allItemPanel[1]->get<ExtendedMenu>();
      if (!ext) return;
      if (tab == 1) ext->Games_click();
      if (tab == 2) ext->Settings_click();
      if (tab == 3) ext->Info_click();
    };
  };
  static const std::vector<TourView> views{
      {Constant::MAINMENU, "RateUs", [menu](pf::World&) {
         if (menu() && GameManager::instance) GameManager::instance->ShowRateUsCanvas();
       }},
      {Constant::MAINMENU, "GrownUpCheck", [menu](pf::World&) {
         if (menu()) menu()->MoreAppsButtonClick(17);
       }},
      {Constant::MAINMENU, "SettingPanel", [menu](pf::World&) {
         if (menu()) menu()->PanelAnimation(3);
       }},
      {Constant::MAINMENU, "ExtendedMenuHome", extended(0)},
      {Constant::MAINMENU, "ExtendedMenuGames", extended(1)},
      {Constant::MAINMENU, "ExtendedMenuSettings", extended(2)},
      {Constant::MAINMENU, "ExtendedMenuInfo", extended(3)},
  };
  return views;
}

}  // namespace shell
