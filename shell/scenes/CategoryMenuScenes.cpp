// The eight category menus: a title, a home button and one big picture button per game.
#include "shell/CategoryMenus.h"
#include <algorithm>
#include <functional>

#include "shell/Constant.h"
#include "shell/GameManager.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"
#include "shell/ShellScenes.h"

namespace shell {

namespace {

// Up to five buttons in one row; six to ten in two rows.
struct MenuGrid {
  int perRow;
  float size, step;
};
// The gap between neighbours is step minus size: 40, but 30 for exactly five buttons. n has to be
// at least 1, because with 0 the column count would be 0 as well and buildMenu divides by it.
MenuGrid gridFor(int n) {
  if (n <= 4) return {n, 240, 280};
  if (n == 5) return {5, 200, 230};
  if (n <= 8) return {4, 200, 240};
  return {5, 180, 220};
}

// Menu needs games() and PlayBtnClick(int). name is more than a label: it has to equal the menu
// text in allGames(), or the second group of buttons below stays empty. look is the suffix of the
// background and title pictures.
template <class Menu>
void buildMenu(pf::World& w, const std::string& name, const char* look, pf::Color sky) {
  kit::mainCamera(w, sky);
  kit::eventSystem(w);
  pf::Canvas* c = kit::canvas(w, name + "Canvas", 0);
  pf::Object& root = c->object();
  auto* menu = root.add<Menu>();
  // The tap handlers outlive this call, so they hold a reference and test it on each tap instead
  // of keeping the raw pointer.
  pf::Ref<Menu> m = menu;

  kit::fillImage(root, "Background", std::string("category_background_") + look);
  kit::image(root, "Title", std::string("category_title_") + look, {0, 270}, {560, 122});

  pf::Object* panel = kit::node(root, "BtnPanel", {-560, 280}, {120, 120});
  pf::Ref<BtnPanel> bp = panel->add<BtnPanel>();
  kit::button(*panel, "HomeButton", "button_home", {0, 0}, {110, 110}, [bp] {
    if (bp) bp->PlayBtnClick(0);
  });

  // The table's games by index, then the menu's other games by scene name.
  struct Slot {
    std::string scene;
    std::function<void()> onTap;
  };
  std::vector<Slot> slots;
  const auto& table = menu->games();
  for (size_t i = 0; i < table.size(); ++i)
    slots.push_back({*table[i], [m, i] {
                       if (m) m->PlayBtnClick(static_cast<int>(i));
                     }});
  // std::find compares pointers, not text: a game counts as already listed when both tables point
  // at the same string object. It then keeps its PlayBtnClick handler and gets no second button.
  for (const auto& g : allGames()) {
    if (*g.menu != name || std::find(table.begin(), table.end(), g.scene) != table.end()) continue;
    // The scene name is copied into the handler, and the manager is looked up at the tap, not
    // while the menu is built.
    slots.push_back({*g.scene, [scene = *g.scene] {
                       if (GameManager::instance) GameManager::instance->LoadScene(scene);
                     }});
  }

  const int n = static_cast<int>(slots.size());
  const MenuGrid grid = gridFor(n);
  // Rounds up, so seven games at four per row give (7 + 3) / 4 = 2 rows.
  const int rows = (n + grid.perRow - 1) / grid.perRow;
  for (int i = 0; i < n; ++i) {
    int row = i / grid.perRow, col = i % grid.perRow;
    // A short last row is centred by its own count. With seven games, row 0 starts at x = -1.5 *
    // 240 = -360, while row 1 holds three and starts at -240; their y values are 90 and 90 - 230 =
    // -140.
    int inRow = std::min(grid.perRow, n - row * grid.perRow);
    float x = (static_cast<float>(col) - static_cast<float>(inRow - 1) / 2.f) * grid.step;
    float y = rows == 1 ? -30.f : 90.f - static_cast<float>(row) * (grid.size + 30.f);
    const Slot& slot = slots[static_cast<size_t>(i)];
    kit::button(root, slot.scene + "Button", gamePicture(slot.scene), {x, y}, {grid.size, grid.size}, slot.onTap);
  }
  kit::addButtonSounds(w);
}

}  // namespace

void registerCategoryMenus(pf::World& world) {
  // The lambdas capture nothing, which lets them convert to plain function pointers. Each entry
  // gives its name twice, once for registration and once for buildMenu, and the two must agree.
  struct Entry {
    const std::string* name;
    void (*build)(pf::World&);
  } menus[] = {
      {&Constant::ALPHABETMENU, [](pf::World& w) { buildMenu<AlphabetMenu>(w, Constant::ALPHABETMENU, "alphabet", {0.55f, 0.82f, 0.98f, 1}); }},
      {&Constant::NUMBERMENU, [](pf::World& w) { buildMenu<NumberMenu>(w, Constant::NUMBERMENU, "numbers", {0.7f, 0.9f, 0.5f, 1}); }},
      {&Constant::SHAPEMENU, [](pf::World& w) { buildMenu<ShapeMenu>(w, Constant::SHAPEMENU, "shapes", {1, 0.75f, 0.85f, 1}); }},
      {&Constant::COLORMENU, [](pf::World& w) { buildMenu<ColorMenu>(w, Constant::COLORMENU, "colours", {1, 0.9f, 0.4f, 1}); }},
      {&kAnimalMenu, [](pf::World& w) { buildMenu<AnimalMenu>(w, kAnimalMenu, "animals", {0.5f, 0.85f, 0.5f, 1}); }},
      {&kVehicalsMenu, [](pf::World& w) { buildMenu<VehicalsMenu>(w, kVehicalsMenu, "vehicles", {0.5f, 0.8f, 0.9f, 1}); }},
      {&kMusicMenu, [](pf::World& w) { buildMenu<MusicMenu>(w, kMusicMenu, "music", {0.75f, 0.6f, 0.9f, 1}); }},
      {&kFungameMenu, [](pf::World& w) { buildMenu<FungameMenu>(w, kFungameMenu, "fun", {1, 0.7f, 0.4f, 1}); }},
  };
  for (auto& e : menus) world.addToBuild({*e.name, "shell/scenes/" + *e.name + ".scene", e.build});
}

}  // namespace shell
