// "SubMenu": every game's button on one scrolling screen, with the home button to the main menu.
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"
#include "shell/ShellScenes.h"

namespace shell {

void buildSubMenu(pf::World& w) {
  kit::mainCamera(w, {0.55f, 0.82f, 0.98f, 1});
  kit::eventSystem(w);
  pf::Canvas* c = kit::canvas(w, "SubMenuCanvas", 0);
  pf::Object& root = c->object();
  kit::fillImage(root, "Background", "category_background_fun");
  kit::image(root, "Panel", "submenu_panel", {0, -40}, {1220, 620});

  pf::Object* panel = kit::node(root, "BtnPanel", {-560, 290}, {120, 120});
  pf::Ref<BtnPanel> bp = panel->add<BtnPanel>();
  kit::button(*panel, "HomeButton", "button_home", {0, 0}, {110, 110}, [bp] {
    if (bp) bp->PlayBtnClick(0);
  });
  kit::image(root, "Title", "submenu_title", {0, 296}, {520, 100});

  // Four rows of eight big buttons show at a time; more games scroll up from below.
  addGameGrid(root, {0, -45}, {1080, 550}, 8, 116, 18);
  kit::addButtonSounds(w);
}

}  // namespace shell
