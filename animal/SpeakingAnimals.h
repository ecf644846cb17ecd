#pragma once
// The fourteen animals of the puzzle and the street: each has a picture ("animal_<kind>"), a
// spoken name ("animal_name_<kind>") and its call ("animal_call_<kind>"), and stands as a template
// whose first child holds an animator with the trigger "play".
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace pf {
class Object;
class World;
}  // namespace pf

namespace animal {

const std::vector<std::string>& speakingAnimals();

// A template root at `position` whose first child is the animal `kind`, `height` units tall with
// its feet at `feet` (local), drawn at sorting order `order`: it bobs while idle and jumps on "play".
pf::Object* speakingAnimal(pf::World& w, const std::string& kind, pf::Vec3 position, pf::Vec3 feet, float height,
                           int order);

// A hint hand template: the hand picture bobbing down toward `tip` (local), at sorting order `order`.
pf::Object* hintHand(pf::World& w, const std::string& name, pf::Vec3 position, pf::Vec3 tip, int order);

}  // namespace animal
