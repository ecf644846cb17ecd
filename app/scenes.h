#pragma once
// The build list: every scene of the app, in build order.
#include <string>
#include <vector>

#include "shell/ShellScenes.h"

namespace playroom {

// The scene the app starts in: the shell's splash with the persistent services.
inline constexpr const char* kStartScene = shell::kStartScene;
// The persistent services alone, for a run that starts in another scene.
inline constexpr const char* kServicesScene = shell::kServicesScene;

void registerScenes(pf::World& world);

// Loads a scene at once for the tour, first hiding the banner as the road does, so that a
// banner one scene showed does not stay over the next scene's bottom band, and with time at its
// normal speed again.
void loadTourScene(pf::World& world, const std::string& name);

// Views inside scenes that the tour shows after a scene itself.
std::vector<shell::TourView> tourViews();

}  // namespace playroom
