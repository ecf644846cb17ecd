#pragma once
// The tracing game's two scenes: capital letters and numbers.
namespace pf {
class World;
}

namespace tracing {

inline constexpr const char* kLetterScene = "AlphabetTracing";
inline constexpr const char* kNumberScene = "NumberTracing";

void registerScenes(pf::World& world);

// Scene builders (scene data).
void buildTracingScene(pf::World& w, bool isNumberGame);

}  // namespace tracing
