// The main menu: a toy computer whose screen holds the eight category buttons, the grown-up buttons
// and the status icons.
#include "platform/render/sprite.h"
#include "shell/ExtendedMenu.h"
#include "shell/InGameNavigation.h"
#include "shell/MainMenuController.h"
#include "shell/PressandHold.h"
#include "shell/scenes/GrownUpScenes.h"
#include "shell/SceneKit.h"
#include "shell/ShellScenes.h"

namespace shell {

namespace {

std::vector<std::shared_ptr<pf::Sprite>> frames(std::initializer_list<const char*> names) {
  std::vector<std::shared_ptr<pf::Sprite>> out;
  for (const char* n : names) out.push_back(pf::sprites::load(n));
  return out;
}

}  // namespace

void buildMainMenu(pf::World& w) {
  kit::mainCamera(w, {0.55f, 0.82f, 0.98f, 1});
  kit::eventSystem(w);

  pf::Canvas* c = kit::canvas(w, "MainMenuCanvas", 0);
  pf::Object& root = c->object();
  auto* menu = root.add<MainMenuController>();
  pf::Ref<MainMenuController> m = menu;

  kit::fillImage(root, "Background", "menu_background");
  kit::image(root, "Computer", "menu_computer_frame", {0, -10}, {1100, 660});
  pf::Object* screen = kit::node(root, "Screen", {0, 50}, {930, 410});
  kit::fillImage(*screen, "ScreenBackground", "menu_screen_background");

  // Panel 0: home. The eight categories fill the screen in two rows of four; the four with a
  // field in Constant go through PlayBtnClick, the other four carry their menu's scene name.
  pf::Object* home = kit::fill(*screen, "HomePanel");
  struct Category {
    const char* name;
    const char* picture;
  } categories[] = {{"AlphabetButton", "menu_button_alphabet"}, {"NumberButton", "menu_button_numbers"},
                    {"ShapeButton", "menu_button_shapes"},       {"ColorButton", "menu_button_colours"},
                    {kAnimalMenu.c_str(), "menu_button_animals"}, {kVehicalsMenu.c_str(), "menu_button_vehicles"},
                    {kMusicMenu.c_str(), "menu_button_music"},    {kFungameMenu.c_str(), "menu_button_fun"}};
  for (int i = 0; i < 8; ++i) {
    pf::Vec2 at{-300.f + 200.f * static_cast<float>(i % 4), i < 4 ? 60.f : -110.f};
    std::function<void()> onTap;
    if (i < 4)
      onTap = [m, i] {
        if (m) m->PlayBtnClick(i);
      };
    pf::Button* b = kit::button(*home, categories[i].name, categories[i].picture, at, {156, 156}, onTap);
    if (i >= 4) b->object().add<SubmenuButton>();
  }

  // Grown-up buttons along the top of the screen, left of the status icons: each needs a
  // 2-second hold, and the other apps' links a grown-up check.
  struct Held {
    const char* name;
    const char* picture;
    int id;
  } held[] = {{"GrownUps", "link_button_grownups", 1}, {"Settings", "link_button_settings", 18},
              {"Share", "link_button_share", 5},       {"Rate", "link_button_rate", 2},
              {"Video", "link_button_video", 6},       {"Exit", "link_button_exit", 4}};
  for (int i = 0; i < 6; ++i) {
    pf::Button* b = kit::button(*home, held[i].name, held[i].picture, {-420.f + 68.f * static_cast<float>(i), 172},
                                {60, 60}, nullptr);
    b->object().add<PressandHold>()->buttonId = held[i].id;
  }
  kit::button(*home, "MoreApps", "link_button_company", {-12, 172}, {60, 60}, [m] {
    if (m) m->MoreAppsButtonClick(17);
  });

  // Panels 1 to 4 slide in from the home panel; each has a way back.
  menu->allItemPanel.push_back(home);
  for (int i = 1; i <= 4; ++i) {
    pf::Object* panel = kit::fill(*screen, "Panel" + std::to_string(i));
    if (i <= 2) {
      buildExtendedMenu(*panel, *home);
    } else {
      if (i == 3) buildSettingPanel(*panel);
      if (i == 4) buildQuitPanel(*panel, m);
      kit::button(*panel, "Back", "button_back", {-400, 150}, {90, 90}, [m] {
        if (m) m->PanelAnimation(0);
      });
    }
    panel->setActive(false);
    menu->allItemPanel.push_back(panel);
  }
  menu->grownUpPanel = buildGrownUpPopup(w);

  // Status icons along the top of the screen; each makes its sound when touched.
  struct Icon {
    const char* name;
    float x;
    int id;
  } icons[] = {{"Music", 300, 0}, {"Tower", 360, 1}, {"Battery", 420, 2}};
  for (auto& ic : icons) {
    pf::Button* b = kit::button(*screen, ic.name, "", {ic.x, 172}, {52, 52}, [m, id = ic.id] {
      if (m) m->PlayTopIconSound(id);
    });
    auto* img = b->object().get<pf::Image>();
    if (ic.id == 0) menu->music = img;
    if (ic.id == 1) menu->tower = img;
    if (ic.id == 2) menu->battery = img;
  }
  menu->bImage = frames({"status_battery_full", "status_battery_half", "status_battery_low"});
  menu->tImage = frames({"status_signal_full", "status_signal_half", "status_signal_low"});
  menu->mImage = frames({"status_music_on", "status_music_off"});
  menu->music->sprite = menu->mImage[0];
  menu->tower->sprite = menu->tImage[0];
  menu->battery->sprite = menu->bImage[0];
  // The settings switches keep the sounds their screens give them.
  std::vector<const pf::Object*> switches{menu->allItemPanel[3].get()};
  if (auto* ext = menu->allItemPanel[1]->get<ExtendedMenu>()) switches.push_back(ext->settingPanel.get());
  kit::addButtonSounds(w, switches);
}

}  // namespace shell
