#pragma once
// The main menu's extended panel of more games, videos and settings tabs.
#include "platform/core/object.h"

class ExtendedMenu : public pf::Behaviour<ExtendedMenu> {
 public:
  bool wantsFrameCalls() const override { return false; }
  void OpenFromHome();
  void OpenFromMoreGames();
};
