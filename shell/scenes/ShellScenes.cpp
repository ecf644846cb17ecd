#include "shell/ShellScenes.h"

#include "platform/core/world.h"
#include "shell/Constant.h"

namespace shell {

void registerScenes(pf::World& world) {
  world.addToBuild({kStartScene, "shell/scenes/Splash.scene", buildSplash});
  world.addToBuild({Constant::MAINMENU, "shell/scenes/MainMenu.scene", buildMainMenu});
  registerCategoryMenus(world);
}

}  // namespace shell
