#pragma once
// The number games' scenes.
namespace pf {
class World;
}

namespace number {

// Scene names without a Constant field.
inline constexpr const char* kCountTheLetters = "CountTheLetters";
inline constexpr const char* kNumberDotToDot = "NumberDotToDot";

void registerScenes(pf::World& world);

// Scene builders (scene data).
void buildMatchAndStack123(pf::World& w);
void buildNumberCounting(pf::World& w);
void buildLearnCounting(pf::World& w);
void buildLearningGame(pf::World& w);
void buildCountTheLetters(pf::World& w);
void buildDotToDot(pf::World& w);

}  // namespace number
