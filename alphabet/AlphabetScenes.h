#pragma once
// The alphabet games' scenes: letter match-and-stack, A for Apple, find the letter, the letter
// sequence road, letter matching and touch the alphabet.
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
void buildLetterSequenceRoad(pf::World& w);
void buildLetterMatching(pf::World& w);
void buildTouchAlphabet(pf::World& w);

// Scene names of the games no menu table names.
inline const std::string kLetterSequenceRoad = "LetterSequenceRoad";
inline const std::string kLetterMatching = "LetterMatching";
inline const std::string kTouchAlphabet = "TouchAlphabet";

// The words of the A for Apple pages, A to Z.
const std::vector<std::string>& pageWords();

}  // namespace alphabet
