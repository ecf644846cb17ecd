// The extended menu, the two settings screens, sharing from the home tab, and localization.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/source.h"
#include "platform/audio/system.h"
#include "platform/core/files.h"
#include "platform/io/analytics.h"
#include "platform/io/application.h"
#include "platform/io/files.h"
#include "platform/io/share.h"
#include "platform/ui/widgets.h"
#include "shell/Constant.h"
#include "shell/DataHelper.h"
#include "shell/ExtendedMenu.h"
#include "shell/Localization.h"
#include "shell/MainMenuController.h"
#include "shell/SettingPanel.h"
#include "shell/ShareManager.h"
#include "shell/SoundManager.h"
#include "grown_up_support.h"

using namespace pf;

namespace {

// Each test starts the whole app in a data folder named after itself and waits for the main menu.
// The tests then drive screens through `menu` and read back what DataHelper::Load returns, so a
// passing check covers the saved value as well as the picture on the switch.
struct Menus : ::testing::Test {
  std::unique_ptr<test::Harness> h;
  MainMenuController* menu = nullptr;
  void SetUp() override {
    h = shelltest::startAppWith(shelltest::freshDataDir(::testing::UnitTest::GetInstance()->current_test_info()->name()),
                                [] { web::setInternetReachable(false); });
    // The menu pointer is taken from the static instance once the MainMenu scene is active and two
    // more frames have run. Reading it earlier could give a null pointer.
    ASSERT_TRUE(h->stepUntil([&] { return h->world().activeSceneName() == "MainMenu"; }));
    h->step(2);
    menu = MainMenuController::instance;
    // The press-and-hold tests expect their first tap to turn the setting on, so it has to start
    // off.
    GameManager::instance->gameData.isLongPress = false;
  }
  // The reachability override is set through a free function and outlives the harness, so it is
  // lifted here to keep it from reaching later tests.
  void TearDown() override { web::setInternetReachable(std::nullopt); }
  // Steps 1.1 seconds after asking for the panel, so callers look at the screen after the change
  // and not in the middle of it.
  void panel(int id) {
    menu->PanelAnimation(id);
    h->seconds(1.1);
  }
  // Looks through direct children only, active or not, so a hidden box is still found. The result
  // is null when there is none, and tests that dereference it straight away rely on the screen
  // having one.
  static Object* messageBox(Object& screen) {
    for (int i = 0; i < screen.transform().childCount(); ++i) {
      Object& c = screen.transform().child(i)->object();
      if (c.name == "MessageBox") return &c;
    }
    return nullptr;
  }
  // A missing box and a hidden box both give an empty string, so matching a message also proves
  // that the box is showing. The text must sit on the box's first child.
  std::string message(Object& screen) {
    Object* box = messageBox(screen);
    return box && box->activeSelf() ? box->transform().child(0)->object().get<Text>()->text : "";
  }
  // Counts the play events recorded so far whose source is the button source. The total keeps
  // growing, so tests take a baseline first and compare differences.
  int buttonSounds() {
    int n = 0;
    for (auto& e : h->engine().system<AudioSystem>()->playEvents())
      n += e.source.get() == SoundManager::instance->asForButtons.get();
    return n;
  }
};

TEST_F(Menus, TheExtendedMenuOpensOnItsHomeTabFromPanelOneAndOnItsGamesTabElsewhere) {
  panel(1);
  auto* ext = menu->allItemPanel[1]->get<ExtendedMenu>();
  EXPECT_TRUE(ext->homePanel->activeSelf());
  EXPECT_FALSE(ext->gamePanel->activeSelf());
  ext->Info_click();
  int shown = 0;
  // Adds up the active flags as 0 or 1, so a sum of 1 means the info tab replaced the home tab and
  // did not open on top of it.
  for (auto* t : {&ext->homePanel, &ext->gamePanel, &ext->settingPanel, &ext->infoPanel}) shown += (*t)->activeSelf();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(ext->infoPanel->activeSelf());
  // The home panel is inactive by now, yet its close handler still works when called directly. The
  // effect is checked without a step: panel 1 hides, panel 0 shows and the last index returns to
  // 0.
  ext->homePanel->get<Home>()->Close_btn();
  EXPECT_FALSE(menu->allItemPanel[1]->activeSelf());
  EXPECT_TRUE(menu->allItemPanel[0]->activeSelf());
  EXPECT_EQ(menu->lastPanelIndex, 0);
  panel(2);
  auto* other = menu->allItemPanel[2]->get<ExtendedMenu>();
  EXPECT_TRUE(other->gamePanel->activeSelf());
  EXPECT_FALSE(other->homePanel->activeSelf());
  // The tiles: one per picture, each opening its link.
  auto* games = other->gamePanel->get<Games>();
  EXPECT_EQ(games->scrollcontent->transform().childCount(), 6);
  auto* first = games->scrollcontent->transform().child(0)->object().get<GameItem>();
  EXPECT_EQ(first->path, games->androidGameLinkPaths[0]);
  EXPECT_EQ(first->transform().localPosition().z, 1.f);
  app::clearOpenedLinks();
  // Raising the event directly skips the pointer, so the tile need not be in view or clear of
  // other elements.
  first->object().get<Button>()->onClick.raise();
  ASSERT_EQ(app::openedLinks().size(), 1u);
  EXPECT_EQ(app::openedLinks()[0], games->androidGameLinkPaths[0]);
}

TEST_F(Menus, SectionButtonsScrollForASecondAndTheHighlightFollowsTheScrollbar) {
  panel(1);
  auto* ext = menu->allItemPanel[1]->get<ExtendedMenu>();
  ext->Info_click();
  h->step(2);
  auto* about = ext->infoPanel->get<About>();
  ASSERT_EQ(about->childContentHeightList.size(), 4u);
  // The list holds running totals, not single heights: with four equal sections of 500 it would
  // read 500, 1000, 1500, 2000. Section 2 therefore starts at twice the first entry, which is
  // where its button must scroll to.
  EXPECT_FLOAT_EQ(about->childContentHeightList[3], 4 * about->childContentHeightList[0]);
  auto colourOf = [&](int i) { return about->btns[static_cast<size_t>(i)]->transform().child(0)->object().get<Text>()->color; };
  Color on{0x33 / 255.f, 0xa7 / 255.f, 1, 1};
  EXPECT_NEAR(colourOf(0).g, on.g, 0.01f);
  about->ButtonClick(2);
  EXPECT_TRUE(about->isClickOnButton);
  EXPECT_NEAR(colourOf(2).g, on.g, 0.01f);
  // Red tells the two colours apart: about 0.64 for a plain button against 0.2 for the highlighted
  // one. It shows that button 0 lost its highlight when button 2 gained it.
  EXPECT_NEAR(colourOf(0).r, 0xa3 / 255.f, 0.01f);
  about->myScrollbar->setValue(0.1f);  // ignored while the button's scroll runs
  // The section index is still 0 although button 2 is already highlighted, so the scrollbar's
  // handler did not act on the new value.
  EXPECT_EQ(about->count, 0);
  h->seconds(1.1);
  EXPECT_FALSE(about->isClickOnButton);
  EXPECT_NEAR(about->scrollContent->transform().localPosition().y, 2 * about->childContentHeightList[0], 1);
  // Scroll past the end: the last section stays highlighted.
  for (int i = 0; i < 6; ++i) {
    // Six rounds move the content by 2400 units and lower the scrollbar by up to 0.9 in all. The
    // index must stop at 3, the last of four sections, and not run past the list.
    Vec3 p = about->scrollContent->transform().localPosition();
    about->scrollContent->transform().setLocalPosition({p.x, p.y + 400, p.z});
    about->myScrollbar->setValue(about->myScrollbar->value() - 0.15f);
  }
  EXPECT_EQ(about->count, 3);
}

TEST_F(Menus, SettingsPanelSwitchesShowTheirMessagesAndSave) {
  panel(3);
  Object& screen = *menu->allItemPanel[3];
  auto* sp = screen.get<SettingPanel>();
  EXPECT_FALSE(messageBox(screen)->activeSelf());
  EXPECT_EQ(sp->music->sprite, sp->on);
  int sounds = buttonSounds();
  shelltest::tap(*h, "MusicSwitch");
  EXPECT_EQ(message(screen), "music turned off");
  EXPECT_EQ(sp->music->sprite, sp->off);
  EXPECT_FALSE(DataHelper::Load().isMusicOn);
  EXPECT_FALSE(SoundManager::instance->asForBackground->isPlaying());
  shelltest::tap(*h, "SoundSwitch");
  EXPECT_EQ(sp->sound->sprite, sp->off);
  EXPECT_FALSE(DataHelper::Load().isSoundOn);
  EXPECT_EQ(message(screen), "music turned off") << "the sound switch has no message";
  EXPECT_EQ(buttonSounds(), sounds) << "neither switch plays the button sound";
  // The box hides by itself within 2.1 seconds. Waiting for that means the next message can only
  // come from the next tap.
  h->seconds(2.1);
  EXPECT_FALSE(messageBox(screen)->activeSelf());
  shelltest::tap(*h, "Press and holdSwitch");
  EXPECT_EQ(message(screen), "Long Press turned on");
  EXPECT_TRUE(DataHelper::Load().isLongPress);
  shelltest::tap(*h, "Press and holdSwitch");
  EXPECT_EQ(message(screen), "Long Press turned off");
  EXPECT_FALSE(DataHelper::Load().isLongPress);
  shelltest::tap(*h, "UK");
  EXPECT_EQ(message(screen), "uk english turned on");
  EXPECT_FALSE(DataHelper::Load().isUsaEnglish);
  // The two language toggles exclude each other: choosing UK also switches USA off.
  EXPECT_FALSE(sp->usa->isOn());
  shelltest::tap(*h, "USA");
  EXPECT_EQ(message(screen), "usa english turned on");
  EXPECT_TRUE(DataHelper::Load().isUsaEnglish);
}

TEST_F(Menus, TheSettingsTabReadsWhatTheOtherScreenChangedAndItsLanguageList) {
  panel(3);
  // Both settings are changed on panel 3 and read on the settings tab of panel 1, which must take
  // its switches and list from the shared settings and not from defaults of its own.
  shelltest::tap(*h, "MusicSwitch");
  shelltest::tap(*h, "UK");
  menu->PanelAnimation(0);
  h->seconds(1.1);
  panel(1);
  auto* ext = menu->allItemPanel[1]->get<ExtendedMenu>();
  int sounds = buttonSounds();
  ext->Settings_click();
  h->step();
  auto* gs = ext->settingPanel->get<GameSettings>();
  Object& tab = *ext->settingPanel;
  EXPECT_EQ(gs->btns[0]->object().get<Image>()->sprite, gs->toggleOff) << "music off from the other screen";
  EXPECT_EQ(gs->btns[1]->object().get<Image>()->sprite, gs->toggleOn);
  // Option 0 is US and option 1 is UK, so the earlier tap on UK shows up here as 1.
  EXPECT_EQ(gs->languageDB->value(), 1);
  EXPECT_EQ(gs->languageDB->options[0].text, "English US");
  EXPECT_EQ(buttonSounds(), sounds + 1) << "setting the list runs its change handler";
  EXPECT_FALSE(messageBox(tab)->activeSelf()) << "the opening hides the box again";
  EXPECT_FALSE(DataHelper::Load().isUsaEnglish);

  // Choosing from the opened list.
  shelltest::tap(*h, "Language");
  ASSERT_TRUE(gs->languageDB->isExpanded());
  h->step();
  gs->languageDB->itemButtons()[0]->onClick.raise();
  h->step();
  EXPECT_EQ(message(tab), "usa english turned on");
  EXPECT_TRUE(DataHelper::Load().isUsaEnglish);
  gs->languageDB->options[1].text = "English (UK)";
  // Setting the value runs the change handler at once, so the message and the saved language are
  // checked without a step.
  gs->languageDB->setValue(1);
  EXPECT_EQ(message(tab), "uk english turned on");
  EXPECT_FALSE(DataHelper::Load().isUsaEnglish);

  // The language choices above may have added sounds, so the baseline is taken again before the
  // music switch.
  sounds = buttonSounds();
  shelltest::tap(*h, "MusicSwitch");
  EXPECT_EQ(message(tab), "music turned on");
  EXPECT_EQ(buttonSounds(), sounds + 1) << "this music switch plays the button sound";
  shelltest::tap(*h, "SoundSwitch");
  EXPECT_EQ(gs->btns[1]->object().get<Image>()->sprite, gs->toggleOff);
  shelltest::tap(*h, "NotificationsSwitch");
  EXPECT_FALSE(gs->isNotificationOn);
  EXPECT_EQ(gs->btns[2]->object().get<Image>()->sprite, gs->toggleOff);
  shelltest::tap(*h, "Press and holdSwitch");
  EXPECT_EQ(message(tab), "Long Press turned on");
  app::clearOpenedLinks();
  shelltest::tap(*h, "Privacy");
  shelltest::tap(*h, "Terms");
  EXPECT_EQ(app::openedLinks(), (std::vector<std::string>{settings().get("links.privacy"), settings().get("links.terms")}));
}

TEST_F(Menus, InviteAFriendSharesTheInvitationAndLogsTheEventASecondLater) {
  panel(1);
  auto shares = [] { return sdk::ShareSheet::get().records().size(); };
  auto userShares = [] {
    auto& n = sdk::Analytics::get().eventNames();
    return std::count(n.begin(), n.end(), "User_share");
  };
  // Share records and event names live in singletons and may hold entries from earlier tests, so
  // both are compared with a starting count.
  size_t before = shares();
  auto logged = userShares();
  shelltest::tap(*h, "Invite");
  h->seconds(0.3);
  shelltest::tap(*h, "Invite");  // a share runs: nothing
  // About 0.65 seconds after the first tap there is one new share. A second one would mean that
  // the tap at 0.3 seconds had started its own.
  h->seconds(0.35);
  ASSERT_EQ(shares(), before + 1);
  // The newest record is the path of a file holding the shared text. If it cannot be read the text
  // is empty, and the searches below fail instead of the test crashing.
  auto text = fs::readFile(sdk::ShareSheet::get().records().back()).value_or("");
  EXPECT_NE(text.find("MARINDEL FOR KIDS"), std::string::npos);
  EXPECT_NE(text.find("TRY THIS AWESOME MARINDEL GAME. GET IT ON THE PLAYSTORE AT -"), std::string::npos);
  EXPECT_NE(text.find(Constant::RATEUSANDROID), std::string::npos);
  h->seconds(0.8);  // about 1.5 s after the tap
  EXPECT_EQ(userShares(), logged);
  // This brings the time to about 1.65 seconds after the first tap. The event falls between this
  // check and the one before it, roughly a second after the share.
  h->seconds(0.2);
  EXPECT_EQ(userShares(), logged + 1);
}

// Localization files in a read-only data folder of the test's own.
struct Localize : ::testing::Test {
  std::string dir = shelltest::freshDataDir("localize");
  std::unique_ptr<test::Harness> h;
  LocalizationManager* manager = nullptr;
  void SetUp() override {
    std::filesystem::create_directories(dir);
    io::writeFile(dir + "/en.json", R"({"items":[{"key":"play","value":"Play"},{"key":"blank","value":""}],"x":1})");
    // The third entry repeats key "a", so a load that stops there keeps "a" as 1 and "b" as 2 and
    // never reaches "c".
    io::writeFile(dir + "/twice.json",
                  R"({"items":[{"key":"a","value":"1"},{"key":"b","value":"2"},{"key":"a","value":"3"},{"key":"c","value":"4"}]})");
    // The text breaks off inside the array, so the file exists and can be read but does not parse.
    io::writeFile(dir + "/bad.json", "{\"items\": [");
    EngineConfig cfg;
    // The path must be in the config before the harness is built from it.
    cfg.readOnlyDataPath = dir;
    h = std::make_unique<test::Harness>(1, cfg);
    h->boot("L", [&](World& w) { manager = w.create("Localization")->add<LocalizationManager>(); });
    h->step();
  }
};

TEST_F(Localize, TheBlockingLoadReadsTheFileAndReportsFailuresButIsReady) {
  manager->LoadLocalizedText("en.json");
  EXPECT_TRUE(manager->GetIsReady());
  EXPECT_EQ(manager->GetLocalizedValue("play"), "Play");
  EXPECT_EQ(manager->GetLocalizedValue("nothing"), "");
  EXPECT_EQ(h->errorCount(), 0u);

  manager->LoadLocalizedText("twice.json");
  EXPECT_TRUE(h->logged("Cannot find file!"));
  EXPECT_EQ(manager->localizedText->size(), 2u) << "the entries before the repeated key stay";
  EXPECT_EQ(manager->GetLocalizedValue("a"), "1");

  for (const char* name : {"missing.json", "bad.json"}) {
    // The earlier loads left the flag true. Clearing it proves that the failing load sets it
    // again.
    manager->isReady = false;
    size_t errors = h->errorCount();
    manager->LoadLocalizedText(name);
    EXPECT_EQ(h->errorCount(), errors + 1) << name;
    // The table held two entries from the load before, so a failed load clears the old texts and
    // does not keep them.
    EXPECT_TRUE(manager->localizedText->empty()) << name;
    EXPECT_TRUE(manager->GetIsReady()) << name;
  }
}

TEST_F(Localize, TheRoutineStopsAtAFailureAndLabelsKeepTextTheTableLacks) {
  manager->startRoutine(manager->LoadLocalizedTextOnAndroid("bad.json"));
  h->step();
  // Unlike the blocking load, the routine leaves the manager not ready after a failure. The same
  // manager can then run it again with a good file and become ready.
  EXPECT_FALSE(manager->GetIsReady());
  manager->startRoutine(manager->LoadLocalizedTextOnAndroid("en.json"));
  h->step();
  EXPECT_TRUE(manager->GetIsReady());
  struct Case {
    // "blank" is in the table with an empty value and "nothing" is not in it at all. Both look up
    // as an empty string, and the label then keeps its own text.
    const char* key;
    const char* shown;
  } cases[] = {{"play", "Play"}, {"blank", "start text"}, {"nothing", "start text"}};
  for (const auto& c : cases) {
    Object* o = h->world().create(c.key);
    // The text is set before the localizing component is added and the frame runs, so there is
    // something to keep when the lookup comes back empty.
    o->add<Text>()->text = "start text";
    o->add<LocalizedUIText>()->key = c.key;
    h->step();
    EXPECT_EQ(o->get<Text>()->text, c.shown) << c.key;
  }
}

}  // namespace
