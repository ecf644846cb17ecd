#pragma once
// Letter match-and-stack: 26 dimmed slots, 26 letter pieces that fall and pile up; a piece let
// go with the finger over its own slot lights the slot and says the letter. All 26 placed:
// confetti, a cheer, and the scene starts again.
#include <string>

#include "alphabet/MatchAndStack.h"

class AbcMatchAndStackController;
class AbcMatchAndStackDrag;
class AbcMatchAndStackDrop;

struct AbcStackRules {
  using Controller = AbcMatchAndStackController;
  using Drag = AbcMatchAndStackDrag;
  using Drop = AbcMatchAndStackDrop;
  static constexpr int kPieces = 26;
  static constexpr int kMusic = 0;
  static constexpr float kHangMin = 1.f, kHangMax = 1.3f;
  static constexpr bool kHangUntouchable = true;
  static constexpr int kSecondChildFrom = 1 << 30;  // a letter slot has one mark
  static constexpr bool kFollowSoundSwitch = true;
  static pf::AudioClipPtr voice(const AbcMatchAndStackController& game, int id);
  static const std::string& reloadScene();
};

class AbcMatchAndStackController : public stack::Controller<AbcMatchAndStackController, AbcStackRules> {
 public:
  static constexpr int kLetters = AbcStackRules::kPieces;
  static constexpr float kReloadSeconds = stack::kReloadSeconds;
  pf::AudioClipPtr zuk;
};

class AbcMatchAndStackDrag : public stack::Drag<AbcMatchAndStackDrag, AbcStackRules> {};

class AbcMatchAndStackDrop : public stack::Drop<AbcMatchAndStackDrop> {};
