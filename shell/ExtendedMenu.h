/*
 * ExtendedMenu decides which tab is visible; Home, Games and About sit on the tab objects and
 * close through its static CloseTab, passing their own object. None of these classes asks for
 * frame calls, so they act on start, clicks and scrollbar changes.
 */
#pragma once
// The main menu's grown-up panel: four tabs (home links, other games, settings, info) and the
// operations of each tab.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace pf {
class Button;
class Scrollbar;
class Sprite;
}  // namespace pf

class ExtendedMenu : public pf::Behaviour<ExtendedMenu> {
 public:
  pf::Ref<pf::Object> homePanel, settingPanel, gamePanel, infoPanel;
  pf::Ref<pf::Object> MainHomePanel;
  // Handed to the main menu as its last panel index when a tab closes; both open methods reset it
  // to 0.
  int tempPanelId = 0;
  static inline pf::Ref<ExtendedMenu> inst;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void OpenFromHome();
  void OpenFromMoreGames();
  void Home_click();
  void Games_click();
  void Settings_click();
  void Info_click();

  // The close button of every tab: back to the main menu's home panel.
  static void CloseTab(pf::Object& tab);

 private:
  void showOnly(const pf::Ref<pf::Object>& tab);
};

class Home : public pf::Behaviour<Home> {
 public:
  bool wantsFrameCalls() const override { return false; }
  void Close_btn();
  void FreePaintable();
  void InviteFriend();
  void RateUs();
  void Feedback();
  void FB();
  void Youtube();
  void Instagram();
  void LinkedIn();
};

class GameItem : public pf::Behaviour<GameItem> {
 public:
  // Link opened on a click; Games::start writes it for the tiles it creates.
  std::string path;
  bool wantsFrameCalls() const override { return false; }
  void start() override;
};

class Games : public pf::Behaviour<Games> {
 public:
  std::vector<std::shared_ptr<pf::Sprite>> androidGameTiles;
  // Matched to androidGameTiles by index, so both lists must keep the same order.
  std::vector<std::string> androidGameLinkPaths;
  std::vector<std::shared_ptr<pf::Sprite>> iosGameTiles;
  std::vector<std::string> iosGameLinkPaths;
  pf::Ref<pf::Object> scrollcontent;
  pf::Ref<pf::Button> tileTemplate;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void Close_btn();
};

class About : public pf::Behaviour<About> {
 public:
  static constexpr const char* kOn = "#33a7ff";
  static constexpr const char* kOff = "#a3a3a3";
  static constexpr float kScrollSeconds = 1.f;

  bool isClickOnButton = false;
  pf::Ref<pf::Scrollbar> myScrollbar;
  // Scrollbar value at the last handled change; comparing with it gives the scroll direction.
  float scrollLastValue = 0;
  std::vector<pf::Ref<pf::Button>> btns;
  pf::Ref<pf::Object> scrollContent;
  std::vector<pf::Ref<pf::Object>> childContentList;
  // Running totals of the section heights, not single heights, index for index with
  // childContentList.
  std::vector<float> childContentHeightList;
  float tempHeight = 0;
  // Index of the section that scrolling has reached; it moves one step at a time and stays within
  // the section list.
  int count = 0;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void Close_btn();
  void ButtonClick(int id);
  void ScrollbarValueChange();

 private:
  void colour(int on);
};
