// The eight category menus: a title, a home button and one big picture button per game.
#include "shell/CategoryMenus.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"
#include "shell/ShellScenes.h"

namespace shell {

namespace {

std::string pictureFor(const std::string& scene) {
  for (const auto& g : allGames())
    if (*g.scene == scene) return g.picture;
  return "";
}

template <class Menu>
void buildMenu(pf::World& w, const std::string& name, const char* look, pf::Color sky) {
  kit::mainCamera(w, sky);
  kit::eventSystem(w);
  pf::Canvas* c = kit::canvas(w, name + "Canvas", 0);
  pf::Object& root = c->object();
  auto* menu = root.add<Menu>();
  pf::Ref<Menu> m = menu;

  kit::fillImage(root, "Background", std::string("category_background_") + look);
  kit::image(root, "Title", std::string("category_title_") + look, {0, 270}, {560, 122});

  pf::Object* panel = kit::node(root, "BtnPanel", {-560, 280}, {120, 120});
  pf::Ref<BtnPanel> bp = panel->add<BtnPanel>();
  kit::button(*panel, "HomeButton", "button_home", {0, 0}, {110, 110}, [bp] {
    if (bp) bp->PlayBtnClick(0);
  });

  const auto& games = menu->games();
  const int n = static_cast<int>(games.size());
  const int perRow = n > 5 ? 4 : n;
  const float size = n > 5 ? 200.f : n == 5 ? 210.f : 240.f;
  const float gap = size + 40.f;
  const int rows = (n + perRow - 1) / perRow;
  for (int i = 0; i < n; ++i) {
    int row = i / perRow, col = i % perRow;
    int inRow = std::min(perRow, n - row * perRow);
    float x = (static_cast<float>(col) - static_cast<float>(inRow - 1) / 2.f) * gap;
    float y = rows == 1 ? -30.f : 90.f - static_cast<float>(row) * (size + 30.f);
    const std::string& scene = *games[static_cast<size_t>(i)];
    kit::button(root, scene + "Button", pictureFor(scene), {x, y}, {size, size}, [m, i] {
      if (m) m->PlayBtnClick(i);
    });
  }
}

}  // namespace

void registerCategoryMenus(pf::World& world) {
  static const std::string kAnimal = "AnimalMenu", kVehicals = "VehicalsMenu", kMusic = "MusicMenu",
                           kFungame = "FungameMenu";
  struct Entry {
    const std::string* name;
    void (*build)(pf::World&);
  } menus[] = {
      {&Constant::ALPHABETMENU, [](pf::World& w) { buildMenu<AlphabetMenu>(w, Constant::ALPHABETMENU, "alphabet", {0.55f, 0.82f, 0.98f, 1}); }},
      {&Constant::NUMBERMENU, [](pf::World& w) { buildMenu<NumberMenu>(w, Constant::NUMBERMENU, "numbers", {0.7f, 0.9f, 0.5f, 1}); }},
      {&Constant::SHAPEMENU, [](pf::World& w) { buildMenu<ShapeMenu>(w, Constant::SHAPEMENU, "shapes", {1, 0.75f, 0.85f, 1}); }},
      {&Constant::COLORMENU, [](pf::World& w) { buildMenu<ColorMenu>(w, Constant::COLORMENU, "colours", {1, 0.9f, 0.4f, 1}); }},
      {&kAnimal, [](pf::World& w) { buildMenu<AnimalMenu>(w, kAnimal, "animals", {0.5f, 0.85f, 0.5f, 1}); }},
      {&kVehicals, [](pf::World& w) { buildMenu<VehicalsMenu>(w, kVehicals, "vehicles", {0.5f, 0.8f, 0.9f, 1}); }},
      {&kMusic, [](pf::World& w) { buildMenu<MusicMenu>(w, kMusic, "music", {0.75f, 0.6f, 0.9f, 1}); }},
      {&kFungame, [](pf::World& w) { buildMenu<FungameMenu>(w, kFungame, "fun", {1, 0.7f, 0.4f, 1}); }},
  };
  for (auto& e : menus) world.addToBuild({*e.name, "shell/scenes/" + *e.name + ".scene", e.build});
}

}  // namespace shell
