#pragma once
// The build list: every scene of the app, in build order.
#include <vector>

#include "shell/ShellScenes.h"

namespace playroom {

// The scene the app starts in: the shell's splash with the persistent services.
inline constexpr const char* kStartScene = shell::kStartScene;
// The persistent services alone, for a run that starts in another scene.
inline constexpr const char* kServicesScene = shell::kServicesScene;

void registerScenes(pf::World& world);

// Views inside scenes that the tour shows after a scene itself.
std::vector<shell::TourView> tourViews();

}  // namespace playroom
