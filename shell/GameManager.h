#pragma once
// The app object: owns the save record, switches the debug log, holds the input gate, runs the
// one scene road of the app and opens and closes the rate-us and in-house advert canvases.
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "shell/GameData.h"

namespace pf {
class Animator;
class Text;
}  // namespace pf
class AdInHouse;

class GameManager : public pf::Behaviour<GameManager> {
 public:
  static inline pf::Ref<GameManager> instance;

  GameData gameData;
  bool disableAllLogInGame = false;
  // The global input gate: set while a scene loads and after a menu choice.
  bool disableClickOnScreen = false;
  static inline bool isFocused = true;
  // Main-menu starts in this process.
  static inline int gameLoadTimes = 0;
  pf::Ref<AdInHouse> inhouseAds;
  bool isInHouseAdReady = false;
  pf::Ref<pf::Object> loadingCanvas;
  pf::Ref<pf::Object> inhouseAdsCanvas;
  pf::Ref<pf::Animator> loadingAnimator;
  std::vector<pf::Color32> allColorForGame;
  pf::Ref<pf::Object> pressandholdParant;
  pf::Ref<pf::Object> rateusCanvas;
  pf::Ref<pf::Object> inhouseAdsNeverBtn;
  pf::Ref<pf::Text> pressandholdTxt;
  bool isReplay = false;

  // The stored setting that tells a first start after installation.
  static constexpr const char* kFirstTimeKey = "firsttimeingame1";
  // Steps of the scene road, in seconds.
  static constexpr float kEnterWait = 0.8f;
  static constexpr float kLoadPoll = 0.01f;
  static constexpr float kAfterLoadWait = 1.0f;
  static constexpr float kExitWait = 0.8f;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onApplicationPause(bool paused) override;
  void onApplicationFocus(bool focused) override;

  void SaveGameData();
  void LoadScene(const std::string& sceneName);
  pf::Routine LoadNewScene(std::string sceneName);
  bool DoesSceneExist(const std::string& name) const;
  void ShowRateUsCanvas();
  void CloseRateUsCanvas();
  void RateUsNeverClick();
  void RateUsYesClickCanvas();
  void ShowInHouseAdCanvas();
  void InHouseCanvasClose();
  void InHouseNeverClick();
  void InHouseAdClick();
  void ShowMessage(const std::string& message);
  pf::Routine StartDisplay(pf::Ref<pf::Object> notificationPanel);
  pf::Routine EnableClickOnScreen(float delay);
  void FaceBook();

 private:
  static void show(const pf::Ref<pf::Object>& o, bool on);
  // Each road takes a number; a road overtaken by a newer one leaves the canvas and gate alone.
  unsigned roadCount_ = 0;
};

// Keeps the object it sits on alive across scene changes.
class DoNotDestroy : public pf::Behaviour<DoNotDestroy> {
 public:
  bool wantsFrameCalls() const override { return false; }
  void awake() override;
};
