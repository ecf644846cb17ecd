#pragma once
// The fun games' scenes: balloon pop (letters, numbers, vehicles), the fireworks, hippo feeding
// cake and insects, the hedgehog, hit the fly, fish bubble pop and screen cleaning.
#include <vector>

#include <string>

namespace pf {
class Image;
class Object;
class Transform;
}  // namespace pf

#include "shell/ShellScenes.h"

namespace pf {
class World;
}

namespace fun {

void registerScenes(pf::World& world);
const std::vector<shell::TourView>& tourViews();

// Scene builders (scene data).
void buildBallonPopAlphabet(pf::World& w);
void buildBallonPopNumber(pf::World& w);
void buildVehicalsBallonPop(pf::World& w);
void buildFireworks(pf::World& w);
void buildHippoGame(pf::World& w);
void buildCakeAndInsects(pf::World& w);
void buildHedgeHog(pf::World& w);
void buildHittheFly(pf::World& w);
void buildFishBubblePop(pf::World& w);
void buildScreenCleaning(pf::World& w);
void buildMessageing(pf::World& w);
void buildWhackMole(pf::World& w);

// Scene parts the fun scenes share: twenty stars falling from the top for `seconds` from the
// scene's start (0: only when told), each removing itself at the bottom.
pf::Object* fallingStars(pf::World& w, pf::Transform* parent, float seconds, int order);

// A bar at the top centre between the navigation buttons, on a canvas of its own: its frame, its fill
// (named `fillName`, empty at first) and an icon on its left; returns the fill.
pf::Image* topBar(pf::World& w, const std::string& fillName, const std::string& icon);


}  // namespace fun
