#pragma once
// The app object: owns the save record, switches the debug log, holds the input gate and runs
// the one scene road of the app.
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "shell/GameData.h"

class GameManager : public pf::Behaviour<GameManager> {
 public:
  static inline pf::Ref<GameManager> instance;

  GameData gameData;
  bool disableAllLogInGame = false;
  bool disableClickOnScreen = false;
  static inline bool isFocused = true;
  static inline int gameLoadTimes = 0;
  bool isInHouseAdReady = false;
  std::vector<pf::Color32> allColorForGame;
  bool isReplay = false;

  bool wantsFrameCalls() const override { return false; }
  void SaveGameData();
};
