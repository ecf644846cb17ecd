// The grown-up screens of the main menu: extended menu tabs, settings, quit, the grown-up check.
#include "shell/scenes/GrownUpScenes.h"

#include "platform/io/settings.h"
#include "platform/render/sprite.h"
#include "platform/ui/rect_transform.h"
#include "shell/ExtendedMenu.h"
#include "shell/MainMenuController.h"
#include "shell/PressandHold.h"
#include "shell/SceneKit.h"
#include "shell/SettingPanel.h"

namespace shell {

namespace {

// Default text colour of these screens; label always uses it, so texts in another colour call
// kit::text directly.
const pf::Color kInk{0.15f, 0.2f, 0.35f, 1};

// Turns a method without arguments into a button handler that does nothing once the target is
// gone. Handlers that pass an argument, such as a digit or a section index, are written as their
// own lambdas.
template <class C>
std::function<void()> call(pf::Ref<C> target, void (C::*op)()) {
  return [target, op] {
    if (target) (target.get()->*op)();
  };
}

pf::Text* label(pf::Object& parent, const std::string& words, pf::Vec2 pos, pf::Vec2 size, int fontSize,
                pf::TextAnchor anchor = pf::TextAnchor::MiddleCenter) {
  return kit::text(parent, "Label", words, pos, size, fontSize, kInk, anchor);
}

// A message box (hidden) whose text the settings screens write.
pf::Ref<pf::Text> messageBox(pf::Object& parent, pf::Vec2 pos) {
  // What gets hidden is the box, and the returned text is its child. Showing a message therefore
  // means activating the text's parent, not just setting the words.
  pf::Image* box = kit::image(parent, "MessageBox", "panel_yellow", pos, {420, 70});
  pf::Text* t = kit::text(box->object(), "Message", "", {0, 0}, {400, 60}, 30, kInk);
  box->object().setActive(false);
  return t;
}

pf::Object* tab(pf::Object& panel, const std::string& name, const std::string& title) {
  // Shifted 55 to the right to leave room for the column of tab buttons: the tab's left edge is at
  // 55 - 400 = -345, and the buttons end at -405 + 44 = -361.
  pf::Object* t = kit::node(panel, name, {55, 0}, {800, 400});
  label(*t, title, {0, 165}, {500, 60}, 40);
  return t;
}

// The position is relative to the tab, so the button lands in the same corner on all four tabs.
void closeButton(pf::Object& tabObj, std::function<void()> onClick) {
  kit::button(tabObj, "Close", "button_close", {-300, 165}, {70, 70}, std::move(onClick));
}

void buildHomeTab(pf::Object& t) {
  pf::Ref<Home> home = t.add<Home>();
  closeButton(t, call(home, &Home::Close_btn));
  struct Link {
    const char* name;
    const char* picture;
    const char* words;
    void (Home::*op)();
  } links[] = {{"Worksheets", "link_button_worksheet", "Worksheets", &Home::FreePaintable},
               {"Invite", "link_button_invite", "Invite a friend", &Home::InviteFriend},
               {"Rate", "link_button_rate", "Rate us", &Home::RateUs},
               {"Feedback", "link_button_feedback", "Feedback", &Home::Feedback},
               {"Social", "link_button_social", "Follow us", &Home::FB},
               {"Videos", "link_button_video", "Videos", &Home::Youtube},
               {"Photos", "link_button_photos", "Photos", &Home::Instagram},
               {"Company", "link_button_company", "About us", &Home::LinkedIn}};
  // Four links to a row: i = 5 falls in column 1 of the second row, at x = -270 + 180 = -90 and y
  // = -100. The bound is written out, so it has to follow the length of links.
  for (int i = 0; i < 8; ++i) {
    float x = -270.f + 180.f * static_cast<float>(i % 4), y = i < 4 ? 60.f : -100.f;
    pf::Button* b = kit::button(t, links[i].name, links[i].picture, {x, y}, {100, 100}, call(home, links[i].op));
    // The words hang just below the picture: the button's lower edge is at -50, and the label, 36
    // high and centred at -68, starts there. As a child of the button it moves along with it.
    label(b->object(), links[i].words, {0, -68}, {180, 36}, 22);
  }
}

void buildGamesTab(pf::Object& t) {
  auto* games = t.add<Games>();
  pf::Ref<Games> g = games;
  closeButton(t, call(g, &Games::Close_btn));
  // Two whole rows of tiles between the title and the panel's bottom edge; more scroll.
  pf::Object* view = kit::node(t, "Viewport", {0, -12}, {720, 276});
  // Clips the tiles that are scrolled out of the viewport.
  view->add<pf::RectMask2D>();
  auto* scroll = view->add<pf::ScrollRect>();
  scroll->horizontal = false;
  pf::Object* content = kit::node(*view, "Content", {0, 0}, {720, 276});
  auto& crt = pf::ui::rect(*content);
  // Anchor and pivot both sit at the top centre, so content that grows taller extends downwards
  // and the first row keeps its place.
  crt.setAnchors({0.5f, 1}, {0.5f, 1});
  crt.setPivot({0.5f, 1});
  crt.setAnchoredPosition({0, 0});
  auto* grid = content->add<pf::GridLayoutGroup>();
  grid->cellSize = {120, 120};
  grid->spacing = {40, 16};
  grid->constraint = pf::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 4;
  // With this padding two rows measure 10 + 120 + 16 + 120 + 10 = 276, exactly the viewport's
  // height. A change to cell size, spacing or padding has to be matched there.
  grid->padding = {0, 0, 10, 10};
  grid->fitContent = true;
  scroll->content = &crt;

  // A pattern for the real tiles, not a tile itself: it has no tap handler, no picture yet, and is
  // hidden before it is handed to Games.
  pf::Button* tile = kit::button(t, "GameTile", "panel_white", {0, 0}, {120, 120}, nullptr);
  kit::image(tile->object(), "Picture", "", {0, 0}, {110, 110});
  tile->object().add<GameItem>();
  tile->object().setActive(false);
  games->tileTemplate = tile;
  games->scrollcontent = content;
  // Pictures and links are paired by index, so both lists get six entries whatever the settings
  // hold. With two links configured, tiles 3 to 6 get an empty link.
  auto links = pf::settings().getList("links.otherApps");
  for (int i = 1; i <= 6; ++i) {
    games->androidGameTiles.push_back(pf::sprites::load("game_tile_" + std::to_string(i)));
    games->androidGameLinkPaths.push_back(static_cast<size_t>(i) <= links.size() ? links[static_cast<size_t>(i - 1)] : "");
  }
}

void buildSettingsTab(pf::Object& t) {
  auto* gs = t.add<GameSettings>();
  pf::Ref<GameSettings> s = gs;
  closeButton(t, call(s, &GameSettings::Close_btn));
  gs->toggleOn = pf::sprites::load("switch_on");
  gs->toggleOff = pf::sprites::load("switch_off");
  struct Row {
    const char* words;
    void (GameSettings::*op)();
    pf::Vec2 pos;
  } rows[] = {{"Music", &GameSettings::Music, {-200, 90}},
              {"Sound", &GameSettings::Sound, {-200, 25}},
              {"Notifications", &GameSettings::Notification, {-200, -40}},
              {"Press and hold", &GameSettings::LongPress, {-200, -105}}};
  for (auto& r : rows) {
    // Right-aligned words end at -290 + 120 = -170, and the switch begins at -100 - 56 = -156,
    // which keeps a gap of 14 whatever the length of the words.
    label(t, r.words, {r.pos.x - 90, r.pos.y}, {240, 60}, 28, pf::TextAnchor::MiddleRight);
    gs->btns.push_back(kit::button(t, std::string(r.words) + "Switch", "switch_on", {r.pos.x + 100, r.pos.y}, {112, 56},
                                   call(s, r.op)));
  }
  label(t, "Voice", {200, 118}, {300, 50}, 28);
  pf::Image* box = kit::image(t, "Language", "panel_white", {200, 64}, {300, 60});
  auto* dd = box->object().add<pf::Dropdown>();
  dd->captionText = kit::text(box->object(), "Caption", "", {0, 0}, {280, 50}, 28, kInk);
  // The options are added before the handler is subscribed, so filling the list cannot trigger
  // LanguageChange.
  dd->addOptions({"English US", "English UK"});
  dd->itemHeight = 56;
  dd->itemFontSize = 28;
  dd->onValueChanged.subscribe([s](int) {
    if (s) s->LanguageChange();
  });
  gs->languageDB = dd;
  pf::Button* privacy = kit::button(t, "Privacy", "button_wide_blue", {200, -2}, {300, 64}, call(s, &GameSettings::PrivecyClick));
  kit::text(privacy->object(), "Label", "Privacy policy", {0, 0}, {280, 50}, 26, {1, 1, 1, 1});
  pf::Button* terms = kit::button(t, "Terms", "button_wide_teal", {200, -72}, {300, 64},
                                  call(s, &GameSettings::TrermConditionClick));
  kit::text(terms->object(), "Label", "Terms of use", {0, 0}, {280, 50}, 26, {1, 1, 1, 1});
  // Under the right-hand column, clear of the switches it reports on.
  gs->message = messageBox(t, {200, -140});
}

void buildInfoTab(pf::Object& t) {
  auto* about = t.add<About>();
  pf::Ref<About> a = about;
  closeButton(t, call(a, &About::Close_btn));
  const char* titles[] = {"About", "Games", "Privacy", "Help"};
  const char* texts[] = {
      "Playroom is a box of small learning games for young children: letters, numbers, shapes, colours, "
      "animals, vehicles and music.",
      "Every game runs in endless rounds and saves nothing. Tap the home button to go back; tap the menu "
      "button twice to pick another game.",
      "The games ask for no personal data. Links to other pages sit behind the grown-up buttons, which must "
      "be held for two seconds.",
      "Sound, music, the press-and-hold guard and the English voice can be changed in the settings."};
  // Used for the viewport, each section and the scrollbar track alike, so that one section fills
  // the view exactly.
  const float h = 250;
  pf::Object* view = kit::node(t, "Viewport", {-20, -40}, {640, h});
  auto& vrt = pf::ui::rect(*view);
  vrt.setPivot({0.5f, 1});
  // The pivot now lies on the top edge instead of the centre, so the position is raised by half
  // the height: -40 + 125 = 85. The viewport still covers the area given to kit::node.
  vrt.setAnchoredPosition({-20, -40 + h / 2});
  view->add<pf::RectMask2D>();
  auto* scroll = view->add<pf::ScrollRect>();
  scroll->horizontal = false;
  pf::Object* content = view->world().create("Content", &view->transform());
  content->setLayer("UI");
  auto& crt = pf::ui::rect(*content);
  crt.setAnchors({0.5f, 1}, {0.5f, 1});
  crt.setPivot({0.5f, 1});
  // Room for four sections stacked without gaps, 1000 in all. With 250 visible, the content can
  // travel 750, so the sections begin at 0, 1/3, 2/3 and all of the way down.
  crt.setSizeDelta({640, h * 4});
  crt.setAnchoredPosition({0, 0});
  scroll->content = &crt;
  for (int i = 0; i < 4; ++i) {
    pf::Object* section = view->world().create(std::string("Section") + titles[i], &content->transform());
    section->setLayer("UI");
    auto& srt = pf::ui::rect(*section);
    srt.setAnchors({0.5f, 1}, {0.5f, 1});
    srt.setPivot({0.5f, 1});
    srt.setSizeDelta({640, h});
    // Sections are measured down from the top of the content, so section 2 begins at -500.
    srt.setAnchoredPosition({0, -h * static_cast<float>(i)});
    label(*section, titles[i], {0, 90}, {600, 50}, 34);
    label(*section, texts[i], {0, -20}, {600, 170}, 26);
  }
  pf::Image* track = kit::image(t, "Scrollbar", "panel_plain", {330, -40}, {24, h});
  kit::image(track->object(), "Handle", "panel_blue", {0, 0}, {24, 60});
  auto* bar = track->object().add<pf::Scrollbar>();
  bar->direction = pf::Scrollbar::Direction::BottomToTop;
  // Picks up the Handle made just above, which has to exist by now and be the track's first child.
  bar->handleRect = track->object().transform().child(0)->object().get<pf::RectTransform>();
  scroll->verticalScrollbar = bar;
  // The new scroll value is dropped here, as ScrollbarValueChange takes no argument. About is
  // given the bar itself through myScrollbar.
  bar->onValueChanged.subscribe([a](float) {
    if (a) a->ScrollbarValueChange();
  });
  about->myScrollbar = bar;
  about->scrollContent = content;
  // The button's index is the section's index, both in the tap handler and in about->btns, so
  // titles, texts and buttons must keep one order. With a step of 150 and a width of 140 the
  // buttons stand 10 apart.
  for (int i = 0; i < 4; ++i) {
    pf::Button* b = kit::button(t, std::string("Show") + titles[i], "panel_white",
                                {-255.f + 150.f * static_cast<float>(i), 120}, {140, 50}, [a, i] {
                                  if (a) a->ButtonClick(i);
                                });
    kit::text(b->object(), "Label", titles[i], {0, 0}, {130, 44}, 26, {0.64f, 0.64f, 0.64f, 1});
    about->btns.push_back(b);
  }
}

}  // namespace

// Everything is created under panel and nothing is shared between calls, which lets the main menu
// build this screen into two of its panels.
void buildExtendedMenu(pf::Object& panel, pf::Object& home) {
  kit::fillImage(panel, "Background", "panel_white");
  auto* menu = panel.add<ExtendedMenu>();
  pf::Ref<ExtendedMenu> m = menu;
  // Kept so that the menu can return to the screen it was opened from.
  menu->MainHomePanel = &home;
  pf::Object* homeTab = tab(panel, "HomeTab", "For grown-ups");
  buildHomeTab(*homeTab);
  pf::Object* gamesTab = tab(panel, "GamesTab", "More games");
  buildGamesTab(*gamesTab);
  pf::Object* settingsTab = tab(panel, "SettingsTab", "Settings");
  buildSettingsTab(*settingsTab);
  pf::Object* infoTab = tab(panel, "InfoTab", "Info");
  buildInfoTab(*infoTab);
  menu->homePanel = homeTab;
  menu->gamePanel = gamesTab;
  menu->settingPanel = settingsTab;
  menu->infoPanel = infoTab;
  struct Tab {
    const char* name;
    const char* picture;
    void (ExtendedMenu::*op)();
  } tabs[] = {{"HomeTabButton", "tab_home", &ExtendedMenu::Home_click},
              {"GamesTabButton", "tab_games", &ExtendedMenu::Games_click},
              {"SettingsTabButton", "tab_settings", &ExtendedMenu::Settings_click},
              {"InfoTabButton", "tab_info", &ExtendedMenu::Info_click}};
  // The buttons belong to the panel and not to a tab, so they stay visible whichever tab is open.
  for (int i = 0; i < 4; ++i)
    kit::button(panel, tabs[i].name, tabs[i].picture, {-405, 150.f - 100.f * static_cast<float>(i)}, {88, 88},
                call(m, tabs[i].op));
  // Only the home tab starts visible. Hiding comes last, after all four tabs are filled and handed
  // to the menu.
  for (pf::Object* t : {gamesTab, settingsTab, infoTab}) t->setActive(false);
}

void buildSettingPanel(pf::Object& panel) {
  kit::fillImage(panel, "Background", "panel_white");
  auto* sp = panel.add<SettingPanel>();
  pf::Ref<SettingPanel> s = sp;
  sp->on = pf::sprites::load("switch_on");
  sp->off = pf::sprites::load("switch_off");
  label(panel, "Settings", {0, 160}, {500, 60}, 42);
  // Each row ties a switch to its handler and, through a pointer to member, to the SettingPanel
  // field that receives its image. A new switch needs all three.
  struct Row {
    const char* words;
    void (SettingPanel::*op)();
    pf::Ref<pf::Image> SettingPanel::*field;
    float y;
  } rows[] = {{"Sound", &SettingPanel::ToggleSound, &SettingPanel::sound, 80},
              {"Music", &SettingPanel::ToggleMusic, &SettingPanel::music, 0},
              {"Press and hold", &SettingPanel::ToggleLongPress, &SettingPanel::longpress, -80}};
  for (auto& r : rows) {
    label(panel, r.words, {-220, r.y}, {260, 60}, 30, pf::TextAnchor::MiddleRight);
    pf::Button* b = kit::button(panel, std::string(r.words) + "Switch", "switch_on", {-10, r.y}, {130, 65}, call(s, r.op));
    // Stores the button's own image in the field named by the row, giving the panel access to the
    // picture that shows on or off.
    sp->*(r.field) = b->object().get<pf::Image>();
  }
  auto* group = kit::node(panel, "English", {260, 0}, {300, 200})->add<pf::ToggleGroup>();
  label(group->object(), "Voice", {0, 80}, {300, 50}, 30);
  const char* names[] = {"USA", "UK"};
  const char* words[] = {"US English", "UK English"};
  // The first pass fills sp->usa and the second sp->uk, so names and words must keep the US entry
  // first.
  for (int i = 0; i < 2; ++i) {
    pf::Image* boxImg = kit::image(group->object(), names[i], "panel_plain", {-90, 20.f - 70.f * static_cast<float>(i)}, {54, 54});
    auto* toggle = boxImg->object().add<pf::Toggle>();
    toggle->graphic = kit::image(boxImg->object(), "Check", "button_yes", {0, 0}, {50, 50});
    toggle->setGroup(group);
    label(boxImg->object(), words[i], {140, 0}, {200, 50}, 28, pf::TextAnchor::MiddleLeft);
    (i == 0 ? sp->usa : sp->uk) = toggle;
  }
  // Listening to one toggle is enough: both are in the same group, so choosing UK switches USA off
  // and that change arrives here too.
  sp->usa->onValueChanged.subscribe([s](bool) {
    if (s) s->UkandUsaEnglish();
  });
  sp->message = messageBox(panel, {0, -165});
}

// Both answers go to the main menu's controller. No asks for panel 0, which the main menu fills
// with its home screen.
void buildQuitPanel(pf::Object& panel, pf::Ref<MainMenuController> menu) {
  kit::fillImage(panel, "Background", "panel_white");
  label(panel, "Do you want to leave?", {0, 80}, {700, 80}, 44);
  kit::button(panel, "Yes", "button_yes", {-110, -60}, {130, 130}, [menu] {
    if (menu) menu->YesOnQuitButton();
  });
  kit::button(panel, "No", "button_no", {110, -60}, {130, 130}, [menu] {
    if (menu) menu->PanelAnimation(0);
  });
}

pf::Object* buildGrownUpPopup(pf::World& w) {
  // Order 700 puts this canvas in front of the main menu's, which uses 0.
  pf::Canvas* c = kit::canvas(w, "GrownUpCanvas", 700);
  pf::Object& root = c->object();
  auto* popup = root.add<GrownUpPopup>();
  pf::Ref<GrownUpPopup> p = popup;
  // Black at 45 percent opacity, so the menu behind is dimmed but still visible.
  kit::fillImage(root, "Shade", "")->color = {0, 0, 0, 0.45f};
  pf::Object& panel = kit::image(root, "Panel", "panel_grown_up", {0, 0}, {900, 680})->object();
  label(panel, "For grown-ups", {0, 235}, {600, 60}, 40);
  label(panel, "Tap these numbers:", {0, 180}, {600, 46}, 28);
  // The three texts start blank and are passed to the popup in left-to-right order, at x = -220, 0
  // and 220.
  for (int i = 0; i < 3; ++i) {
    pf::Text* t = kit::text(panel, "Number" + std::to_string(i), "", {-220.f + 220.f * static_cast<float>(i), 122},
                            {210, 56}, 40, {0.55f, 0.2f, 0.65f, 1});
    popup->numbers.push_back(t);
  }
  pf::Image* field = kit::image(panel, "InputBox", "panel_white", {0, 52}, {300, 70});
  popup->inputText = kit::text(field->object(), "Input", "", {0, 0}, {280, 60}, 44, kInk);
  // Two rows of five keys, 0 to 4 above 5 to 9. Digit 7 is in column 2, so x = -240 + 240 = 0 and
  // y = -172. The handler copies d, so each key keeps its own digit.
  for (int d = 0; d < 10; ++d) {
    float x = -240.f + 120.f * static_cast<float>(d % 5), y = d < 5 ? -60.f : -172.f;
    kit::button(panel, "Key" + std::to_string(d), "digit_key_" + std::to_string(d), {x, y}, {104, 104}, [p, d] {
      if (p) p->OnNumberButtonClick(d);
    });
  }
  kit::button(panel, "Close", "button_close", {400, 280}, {80, 80}, call(p, &GrownUpPopup::CloseButtonClick));
  // Hidden after it is complete; the caller gets the root, since that is the object to activate
  // when the check is wanted.
  root.setActive(false);
  return &root;
}

}  // namespace shell
