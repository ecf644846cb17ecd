#pragma once
// Number match-and-stack: the letter game's steps with ten numbers. The pieces may be taken while
// they still hang, voice and monkey play whatever the sound switch says, and the slot of 10 and
// beyond lights its second digit (child 1) with its first.
#include <string>

#include "alphabet/MatchAndStack.h"

class OneTwoThreeMatchAndStackController;
class OneTwoThreeMatchAndStackDrag;
class OneTwoThreeMatchAndStackDrop;

struct OneTwoThreeStackRules {
  using Controller = OneTwoThreeMatchAndStackController;
  using Drag = OneTwoThreeMatchAndStackDrag;
  using Drop = OneTwoThreeMatchAndStackDrop;
  static constexpr int kPieces = 10;
  static constexpr int kMusic = 1;
  static constexpr float kHangMin = 0.5f, kHangMax = 1.f;
  static constexpr bool kHangUntouchable = false;
  static constexpr int kSecondChildFrom = 10;
  static constexpr bool kFollowSoundSwitch = false;
  static pf::AudioClipPtr voice(const OneTwoThreeMatchAndStackController& game, int id);
  static const std::string& reloadScene();
};

class OneTwoThreeMatchAndStackController
    : public stack::Controller<OneTwoThreeMatchAndStackController, OneTwoThreeStackRules> {
 public:
  static constexpr int kNumbers = OneTwoThreeStackRules::kPieces;
};

class OneTwoThreeMatchAndStackDrag : public stack::Drag<OneTwoThreeMatchAndStackDrag, OneTwoThreeStackRules> {};

class OneTwoThreeMatchAndStackDrop : public stack::Drop<OneTwoThreeMatchAndStackDrop> {};
