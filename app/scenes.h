#pragma once
// The build list: every scene of the app, in build order.
namespace pf {
class World;
}

namespace playroom {

// The scene the app starts in.
inline constexpr const char* kStartScene = "Splash";

void registerScenes(pf::World& world);

}  // namespace playroom
