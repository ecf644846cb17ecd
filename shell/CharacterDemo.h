#pragma once
// A sheet of the character moves: one character playing each move of the library, shown as a strip
// of frames from its start to its end. Reached with --scene CharacterDemo; not in the menus.
#include "platform/core/object.h"

namespace pf {
class World;
}

namespace shell {

inline constexpr const char* kCharacterDemoScene = "CharacterDemo";

void buildCharacterDemo(pf::World& w);

}  // namespace shell

// Holds a character at one moment of one of its states.
class HeldPose : public pf::Behaviour<HeldPose> {
 public:
  std::string state;
  float time = 0;

  bool wantsFrameCalls() const override { return true; }
  void start() override;
};
