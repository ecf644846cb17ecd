#pragma once
// Scene pieces the colour games with rounds share: the hint hand, a burst of particles and the
// colours the games name.
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace pf {
class Object;
class World;
}  // namespace pf

namespace colour::scene {

// A hint hand template whose fingertip is at its origin, drawn over the game.
pf::Object* hintHand(pf::World& w, const std::string& name);

struct Burst {
  std::string picture = "form_star_mask";
  int count = 40;
  float speed = 5;
  pf::Color from = pf::Color::white(), to = pf::Color::white();  // start colours drawn between these
  int order = 300;
};
// A burst of particles flying out and fading (a template; `live` makes a scene object instead).
pf::Object* burst(pf::World& w, const std::string& name, const Burst& b, bool live = false);

struct NamedColour {
  const char* name;  // as the pictures and the voice clips ("colour_red") call it
  pf::Color color;
};
// The colours of the game colour list, by their names.
NamedColour named(const std::string& name);

}  // namespace colour::scene
