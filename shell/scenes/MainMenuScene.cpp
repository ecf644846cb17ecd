// The main menu: a toy computer whose screen holds the four category buttons and the status icons.
#include "platform/render/sprite.h"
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

  // Panel 0: home, with the four categories.
  pf::Object* home = kit::fill(*screen, "HomePanel");
  const char* pictures[] = {"menu_button_alphabet", "menu_button_numbers", "menu_button_shapes", "menu_button_colours"};
  const char* names[] = {"AlphabetButton", "NumberButton", "ShapeButton", "ColorButton"};
  for (int i = 0; i < 4; ++i)
    kit::button(*home, names[i], pictures[i], {-330.f + 220.f * static_cast<float>(i), -20}, {190, 190}, [m, i] {
      if (m) m->PlayBtnClick(i);
    });

  // Grown-up buttons along the bottom of the home panel: each needs a 2-second hold.
  struct Held {
    const char* name;
    const char* picture;
    int id;
  } held[] = {{"GrownUps", "link_button_grownups", 1}, {"Settings", "link_button_settings", 18},
              {"Share", "link_button_share", 5},       {"Rate", "link_button_rate", 2},
              {"Video", "link_button_video", 6},       {"Exit", "link_button_exit", 4}};
  for (int i = 0; i < 6; ++i) {
    pf::Button* b = kit::button(*home, held[i].name, held[i].picture, {-375.f + 75.f * static_cast<float>(i), -168},
                                {66, 66}, nullptr);
    b->object().add<PressandHold>()->buttonId = held[i].id;
  }
  kit::button(*home, "MoreApps", "link_button_company", {400, -168}, {66, 66}, [m] {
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
    pf::Button* b = kit::button(*screen, ic.name, "", {ic.x, 170}, {52, 52}, [m, id = ic.id] {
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
}

}  // namespace shell
