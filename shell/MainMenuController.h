#pragma once
// The main menu, drawn as a toy computer screen: status icons that change by themselves, the
// category buttons, sliding panels, first-run defaults, the launch counter and the prompts.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/tween.h"
#include "platform/core/object.h"

namespace pf {
class Image;
class Sprite;
}  // namespace pf

class MainMenuController : public pf::Behaviour<MainMenuController> {
 public:
  static inline pf::Ref<MainMenuController> instance;

  pf::Ref<pf::Image> battery, tower, music;
  std::vector<std::shared_ptr<pf::Sprite>> bImage, tImage, mImage;
  std::vector<pf::Ref<pf::Object>> allItemPanel;
  int lastPanelIndex = 0;
  pf::Ref<pf::Object> grownUpPanel;
  int moreAppId = 0;
  bool isLock = false;

  // How far a leaving panel slides, and how long it takes.
  static constexpr float kPanelSlideX = -1100.f;
  static constexpr float kPanelSlideSeconds = 1.f;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;

  void PlayBtnClick(int index);
  void PanelAnimation(int id);
  // Ends a running panel slide at once, as its last frame would.
  void FinishPanelSlide();
  void PlayTopIconSound(int id);
  void YesOnQuitButton();
  void RateusYesBtnClick();
  void MoreAppsButtonClick(int appId);
  void moreAppsButtonClick();
  void OpenAppsLink(const std::string& url);
  void ShowRateUsAndInhouseAds();

 private:
  pf::Tween panelSlide_;
  pf::Routine IconLoop(pf::Ref<pf::Image> icon, const std::vector<std::shared_ptr<pf::Sprite>>* frames, int count,
                       float minWait, float maxWait);
};
