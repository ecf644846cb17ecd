#pragma once
// Small pieces the animal games share: a held piece following the finger, sorting orders moved for
// a whole piece, and the star sparkle that removes itself.
#include <string>

#include "platform/core/math.h"

namespace pf {
class Object;
class Transform;
class World;
}  // namespace pf

namespace animal {

// Puts `t` at the pointer plus `offset`, at z 0; returns the pointer's world point.
pf::Vec3 followPointer(pf::Transform& t, pf::Vec3 offset);
// Every sprite on `o` and below it (inactive ones too) moves `by` in its sorting order.
void addSpriteOrder(pf::Object& o, int by);

struct Sparkle {
  int count = 30;
  float radius = 0;      // emitted from a disc this wide
  float speed = 3;       // the fastest; the slowest is half of it
  float lifetime = 1;    // the longest; the shortest is half of it
  int order = 400;
};
// A template of a one-shot burst of small stars that destroys itself when done.
pf::Object* sparkleTemplate(pf::World& w, const std::string& name, const Sparkle& s);

}  // namespace animal
