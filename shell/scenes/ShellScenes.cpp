/*
 * Puts the shell's scenes into a world, each with a name, a scene path and the function that
 * builds it, and lists the named views that can be opened on top of them. A view pairs a scene
 * with an action to run on its world. The actions look up the menu when they run and not when the
 * list is made, so the list holds no pointer into a scene, and an action does nothing where its
 * menu is absent.
 */
#include "shell/ShellScenes.h"

#include "platform/core/world.h"
#include "shell/CategoryMenus.h"
#include "shell/Constant.h"
#include "shell/ExtendedMenu.h"
#include "shell/GameManager.h"
#include "shell/InGameNavigation.h"
#include "shell/MainMenuController.h"
#include "shell/SceneKit.h"

namespace shell {

void registerScenes(pf::World& world) {
  world.addToBuild({kStartScene, "shell/scenes/Splash.scene", buildSplash});
  world.addToBuild({Constant::MAINMENU, "shell/scenes/MainMenu.scene", buildMainMenu});
  registerCategoryMenus(world);
  // buildServices does not ask for an event system itself, so this scene adds one first, as
  // buildSplash does.
  world.addExtraScene({kServicesScene, "shell/scenes/Services.scene", [](pf::World& w) {
                         kit::eventSystem(w);
                         buildServices(w);
                       }});
  world.addToBuild({kSubMenuScene, "shell/scenes/SubMenu.scene", buildSubMenu});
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
  // Tab 0 matches none of the three clicks, so that view stays on whatever PanelAnimation(1)
  // opened.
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
  // Built on the first call and kept. The actions hold copies of the helper lambdas, so they
  // outlive that call.
  static const std::vector<TourView> views{
      {Constant::MAINMENU, "RateUs", [menu](pf::World&) {
         // menu() is called for its effect as well as its result: it closes open prompts first, so
         // the rate-us canvas opened afterwards stays up.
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
      // A game that is neither in the build nor downloadable: the child is told so.
      {kFungameMenu, "NoInternet", [](pf::World& w) {
         if (auto* menu = w.findObjectOfType<CategoryMenu>()) menu->PlayBtnClick(0);
       }},
  };
  return views;
}

}  // namespace shell
