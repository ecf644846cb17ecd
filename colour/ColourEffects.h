#pragma once
// Effect templates the colour games share: a burst of small pictures that removes itself.
#include <string>

#include "platform/core/math.h"

namespace pf {
class Object;
class World;
}  // namespace pf

namespace colour {

struct BurstLook {
  std::string picture = "star_small";
  int count = 24;
  float speed = 3;
  float size = 0.35f;
  float lifetime = 0.8f;
  int order = 400;
  // Two colours: each piece takes one between them; one colour (a == b): every piece takes it.
  pf::Color a = pf::Color::white(), b = pf::Color::white();
};

// A template whose copies burst once where they are made and go when their pieces have.
pf::Object* burstTemplate(pf::World& w, const std::string& name, const BurstLook& look);

}  // namespace colour
