#pragma once
// The shell's scenes: the start scene with the persistent services and the splash, and the main menu.
namespace pf {
class World;
}

namespace shell {

inline constexpr const char* kStartScene = "Splash";

void registerScenes(pf::World& world);

// Scene builders (scene data).
void buildSplash(pf::World& w);
void buildMainMenu(pf::World& w);
// The eight category menus.
void registerCategoryMenus(pf::World& world);

}  // namespace shell
