#pragma once
// The animal games' scenes: animal care ("AnimalCare"), animal decorate ("AnimalDecorate"),
// bubble pop ("AnimalBubblePop"), the rotation puzzle ("AnimalPuzzel"), the shadow houses
// ("AnimalShadoMatching"), size sorting ("AnimalSizeSorting"), star connect-the-dot
// ("ConnectTheDot") and scene design ("AnimalSceneDesign").
#include <string>
#include <vector>

#include "shell/InGameNavigation.h"
#include "shell/ShellScenes.h"

namespace pf {
class World;
}

namespace animal {

// The decorate game's scene (it has no field in Constant).
using shell::kAnimalDecorate;
// Bubble pop's scene (it has no field in Constant either).
using shell::kAnimalBubblePop;
// Size sorting's and scene design's scenes (no fields in Constant).
using shell::kAnimalSizeSorting;
using shell::kAnimalSceneDesign;

void registerScenes(pf::World& world);
const std::vector<shell::TourView>& tourViews();

// Scene builders (scene data).
void buildAnimalCare(pf::World& w);
void buildAnimalDecorate(pf::World& w);
void buildAnimalBubblePop(pf::World& w);
void buildAnimalPuzzel(pf::World& w);
void buildAnimalShadoMatching(pf::World& w);
void buildAnimalSizeSorting(pf::World& w);
void buildConnectTheDot(pf::World& w);
void buildAnimalSceneDesign(pf::World& w);

}  // namespace animal
