/*
 * Runs the grown-up panel: one of four tabs shows at a time, and each tab's buttons open links,
 * share the app or close the panel. The static inst lets CloseTab reach the menu from a tab object
 * alone, so the open methods set it before they show a tab. The games tab builds its tiles from
 * lists at start. The about tab keeps its section buttons and its scroll position in step, using
 * heights summed up at start.
 */
#include "shell/ExtendedMenu.h"

#include <cmath>

#include "platform/anim/tween.h"
#include "platform/core/world.h"
#include "platform/io/application.h"
#include "platform/io/settings.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "shell/Constant.h"
#include "shell/MainMenuController.h"
#include "shell/ShareManager.h"
#include "shell/SoundManager.h"

namespace {
void buttonSound() {
  if (SoundManager::instance) SoundManager::instance->PlayButtonSound(ButtonSoundType::Normal);
}
void openLink(const std::string& url) {
  auto opened = pf::app::openUrl(url);
  if (!opened.ok) pf::log::debug(opened.error);
}
void openSetting(const char* key) { openLink(pf::settings().get(key)); }
}  // namespace

void ExtendedMenu::start() { inst = this; }

void ExtendedMenu::OpenFromHome() {
  inst = this;
  tempPanelId = 0;
  Home_click();
}

void ExtendedMenu::OpenFromMoreGames() {
  inst = this;
  tempPanelId = 0;
  Games_click();
}

// Compares object pointers, so the chosen tab is switched on and the others off in one pass.
// Panels that are not set are skipped; an unset tab therefore hides the rest.
void ExtendedMenu::showOnly(const pf::Ref<pf::Object>& tab) {
  for (const auto* t : {&homePanel, &settingPanel, &gamePanel, &infoPanel})
    if (*t) (*t)->setActive(t->get() == tab.get());
}

void ExtendedMenu::Home_click() { showOnly(homePanel); }
void ExtendedMenu::Games_click() { showOnly(gamePanel); }
void ExtendedMenu::Settings_click() { showOnly(settingPanel); }
void ExtendedMenu::Info_click() { showOnly(infoPanel); }

void ExtendedMenu::CloseTab(pf::Object& tab) {
  buttonSound();
  if (MainMenuController* menu = MainMenuController::instance) {
    // A close during the slide that opened this menu takes the slide over: it ends first.
    menu->FinishPanelSlide();
    // The index handed over here was set by the open method; without a live menu it falls back to
    // 0.
    menu->lastPanelIndex = inst ? inst->tempPanelId : 0;
  }
  // The tab sits under the menu's root, so hiding the parent closes the whole panel while the tab
  // itself keeps its active state for the next opening.
  if (pf::Transform* parent = tab.transform().parent()) parent->object().setActive(false);
  if (inst && inst->MainHomePanel) inst->MainHomePanel->setActive(true);
}

void Home::Close_btn() { ExtendedMenu::CloseTab(object()); }
void Home::FreePaintable() {
  buttonSound();
  openSetting("links.worksheet");
}
void Home::InviteFriend() {
  buttonSound();
  if (ShareManager::instance) ShareManager::instance->ShareImage();
}
void Home::RateUs() {
  buttonSound();
  openLink(Constant::RATEUSANDROID);
}
void Home::Feedback() {
  buttonSound();
  openSetting("links.contact");
}
void Home::FB() {
  buttonSound();
  openSetting("links.social");
}
void Home::Youtube() {
  buttonSound();
  openSetting("links.videoPlaylists");
}
void Home::Instagram() {
  buttonSound();
  openSetting("links.photos");
}
void Home::LinkedIn() {
  buttonSound();
  openSetting("links.company");
}

void GameItem::start() {
  if (auto* b = getComponent<pf::Button>()) {
    // The handler holds a Ref, since a click could come after this item is destroyed. The path is
    // read at click time, so Games::start may fill it in after this subscription.
    pf::Ref<GameItem> self = this;
    b->onClick.subscribe([self] {
      if (!self) return;
      buttonSound();
      openLink(self->path);
    });
  }
}

void Games::start() {
  if (!scrollcontent || !tileTemplate) return;
  pf::World& w = object().world();
  for (size_t i = 0; i < androidGameTiles.size(); ++i) {
    pf::Button* tile = w.instantiate(*tileTemplate, &scrollcontent->transform(), false);
    tile->object().setActive(true);
    tile->transform().setLocalScale({1, 1, 1});
    pf::Vec3 p = tile->transform().localPosition();
    tile->transform().setLocalPosition({p.x, p.y, 1});
    pf::Transform& t = tile->transform();
    if (t.childCount() > 0)
      if (auto* img = t.child(0)->object().get<pf::Image>()) img->sprite = androidGameTiles[i];
    // The link list may be shorter than the picture list: tiles past its end get an empty path
    // instead of an out-of-range read.
    if (auto* item = tile->object().get<GameItem>())
      item->path = i < androidGameLinkPaths.size() ? androidGameLinkPaths[i] : "";
  }
  if (auto* grid = scrollcontent->get<pf::GridLayoutGroup>()) grid->arrange();
}

void Games::Close_btn() { ExtendedMenu::CloseTab(object()); }

void About::start() {
  if (scrollContent) {
    pf::Transform& t = scrollContent->transform();
    for (int i = 0; i < t.childCount(); ++i) {
      pf::Object& section = t.child(i)->object();
      childContentList.push_back(&section);
      // The stored heights are running totals, the lower edge of each section. Sections 300, 500
      // and 400 high give 300, 800 and 1200.
      if (auto* rt = section.get<pf::RectTransform>()) tempHeight += rt->rect().height;
      childContentHeightList.push_back(tempHeight);
    }
  }
  if (myScrollbar) scrollLastValue = myScrollbar->value();
  colour(count);
}

void About::Close_btn() { ExtendedMenu::CloseTab(object()); }

// Lights the button at index on and greys the others; an index outside the list greys them all.
void About::colour(int on) {
  for (size_t i = 0; i < btns.size(); ++i) {
    if (!btns[i]) continue;
    pf::Transform& t = btns[i]->transform();
    if (t.childCount() == 0) continue;
    if (auto* text = t.child(0)->object().get<pf::Text>())
      text->setColorHtml(static_cast<int>(i) == on ? kOn : kOff);
  }
}

void About::ButtonClick(int id) {
  buttonSound();
  colour(id);
  if (!scrollContent || id < 0 || id >= static_cast<int>(childContentList.size()) || !childContentList[id]) return;
  // While this is set, ScrollbarValueChange returns at once, so the sections passed during the
  // glide don't change the highlight. The tween's end clears it.
  isClickOnButton = true;
  pf::Transform& content = scrollContent->transform();
  // Sections lie below the content's origin at negative y, and the content moves up by the same
  // distance: a section at y -800 needs the content at y 800.
  float target = std::fabs(childContentList[static_cast<size_t>(id)]->transform().localPosition().y);
  pf::Ref<About> self = this;
  pf::tween::to([&content] { return content.localPosition().y; },
                [&content](float y) {
                  pf::Vec3 p = content.localPosition();
                  content.setLocalPosition({p.x, y, p.z});
                },
                target, kScrollSeconds)
      .setTarget(&content)
      .onComplete([self] {
        if (self) self->isClickOnButton = false;
      });
}

// Moves the highlight by at most one section per call. With totals 300, 800, 1200 and count 0, a
// falling value at y 350 passes 300 and count becomes 1; a rising value at y 250 is above 300
// again and count returns to 0.
void About::ScrollbarValueChange() {
  if (isClickOnButton || !myScrollbar || !scrollContent) return;
  float value = myScrollbar->value();
  float y = scrollContent->transform().localPosition().y;
  const int sections = static_cast<int>(childContentHeightList.size());
  if (scrollLastValue > value) {
    // The last test keeps count on the final section, whose total has no section after it.
    if (count < sections && childContentHeightList[static_cast<size_t>(count)] < y && count < sections - 1) {
      count += 1;
      colour(count);
    }
  } else if (value >= 0) {
    if (count > 0 && childContentHeightList[static_cast<size_t>(count - 1)] > y) {
      count -= 1;
      pf::log::debug("count-->" + std::to_string(count));
      colour(count);
    }
  }
  scrollLastValue = value;
}
