#pragma once
// The build list: every scene of the app, in build order.
#include "shell/ShellScenes.h"

namespace playroom {

// The scene the app starts in: the shell's splash with the persistent services.
inline constexpr const char* kStartScene = shell::kStartScene;

void registerScenes(pf::World& world);

}  // namespace playroom
