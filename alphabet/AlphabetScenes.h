#pragma once
// The alphabet games' scenes: letter match-and-stack, A for Apple and find the letter.
#include <string>
#include <vector>

namespace pf {
class World;
}

namespace alphabet {

void registerScenes(pf::World& world);

// Scene builders (scene data).
void buildAbcMatchAndStack(pf::World& w);
void buildAForApple(pf::World& w);
void buildFindAbc(pf::World& w);

// The words of the A for Apple pages, A to Z.
const std::vector<std::string>& pageWords();

}  // namespace alphabet
