#pragma once
// The shell's scenes: the start scene with the persistent services and the splash, and the main menu.
#include <functional>
#include <string>
#include <vector>

namespace pf {
class World;
}

namespace shell {

inline constexpr const char* kStartScene = "Splash";
// The persistent services alone (app object, sound, adverts, analytics, share, content download),
// not in the build: a run that opens another scene first loads this one for a frame.
inline constexpr const char* kServicesScene = "Services";
// Every game's button on one screen; tracing's way back leads there.
inline constexpr const char* kSubMenuScene = "SubMenu";

void registerScenes(pf::World& world);

// Scene builders (scene data).
void buildSplash(pf::World& w);
// The services of the start scene, which outlive it.
void buildServices(pf::World& w);
void buildMainMenu(pf::World& w);
void buildSubMenu(pf::World& w);
// Extra views the tour shows of a scene once it has been shown: panels opened inside it.
struct TourView {
  std::string scene;
  std::string name;
  std::function<void(pf::World&)> open;
};
const std::vector<TourView>& tourViews();

// The eight category menus.
void registerCategoryMenus(pf::World& world);

}  // namespace shell
