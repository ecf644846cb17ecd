#include "shell/InGameNavigation.h"

#include "platform/anim/tween.h"
#include "platform/core/world.h"
#include "platform/ui/widgets.h"
#include "shell/AdManager.h"
#include "shell/Constant.h"
#include "shell/GameManager.h"
#include "shell/SceneKit.h"
#include "shell/SoundManager.h"

namespace {
std::string trimmed(const std::string& s) {
  const char* blanks = " \t\r\n\v\f";
  size_t a = s.find_first_not_of(blanks);
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(blanks);
  return s.substr(a, b - a + 1);
}

pf::Object* findSubmenu(pf::World& w) {
  auto* s = w.findObjectOfType<Submenu>(true);
  return s ? &s->object() : nullptr;
}
}  // namespace

void BtnPanel::PlayBtnClick(int index) {
  if (index == 0) {
    if (GameManager::instance) GameManager::instance->LoadScene(Constant::MAINMENU);
  } else if (index == 1) {
    if (SoundManager::instance) SoundManager::instance->PlayMonsterSound();
  }
}

void DoubleTapToOpen::start() {
  if (auto* b = getComponent<pf::Button>()) {
    pf::Ref<DoubleTapToOpen> self = this;
    b->onClick.subscribe([self] {
      if (self) self->TapOnButton();
    });
  }
  buttonScale = transform().localScale();
  submenuGameobject = findSubmenu(object().world());
}

void DoubleTapToOpen::TapOnButton() {
  if (SoundManager* sm = SoundManager::instance) sm->PlaySfxSound(sm->buttonSound1, false, false, 0);
  if (counter == 0) {
    counter = 1;
    resetTimer_ = startRoutine(ResetCounter());
  } else if (counter == 1) {
    OpenPop();
    pf::tween::kill(transform());
    transform().setLocalScale(buttonScale);
    counter = 0;
    if (resetTimer_.valid()) stopRoutine(resetTimer_);
    resetTimer_ = {};
  }
}

void DoubleTapToOpen::OpenPop() {
  if (!submenuGameobject) submenuGameobject = findSubmenu(object().world());
  if (submenuGameobject) submenuGameobject->setActive(true);
  if (AdManager::instance) AdManager::instance->Showinterstitial();
}

pf::Routine DoubleTapToOpen::ResetCounter() {
  pf::tween::kill(transform());
  pf::Vec3 s = buttonScale;
  pf::Vec3 grown{s.x > 0 ? s.x + 0.2f : s.x - 0.2f, s.y + 0.2f, s.z};
  pf::tween::scale(transform(), grown, kScaleSeconds).setTarget(&transform());
  co_await pf::WaitForSeconds(kWindowSeconds);
  pf::Ref<DoubleTapToOpen> self = this;
  pf::tween::scale(transform(), buttonScale, kScaleSeconds).setTarget(&transform()).onComplete([self] {
    // The window's tweens replaced the pulse: once the button is back, the pulse may start again.
    if (HomeBtnAnimation* pulse = self ? self->getComponent<HomeBtnAnimation>() : nullptr) pulse->b = false;
  });
  counter = 0;
}

void SubmenuButton::start() {
  if (auto* b = getComponent<pf::Button>()) {
    pf::Ref<SubmenuButton> self = this;
    b->onClick.subscribe([self] {
      if (self) self->TapOnButton();
    });
  }
  sceneName = object().name;
}

void SubmenuButton::TapOnButton() {
  if (SoundManager::instance) SoundManager::instance->PlayButtonSound(ButtonSoundType::Normal);
  LoadScene();
}

void SubmenuButton::LoadScene() {
  if (sceneName == object().world().activeSceneName()) {
    pf::Transform* parent = transform().parent();
    pf::Transform* grand = parent ? parent->parent() : nullptr;
    if (grand) grand->object().setActive(false);
    return;
  }
  if (GameManager::instance) GameManager::instance->LoadScene(trimmed(sceneName));
}

void HomeBtnAnimation::start() { startRoutine(Loop()); }

pf::Routine HomeBtnAnimation::Loop() {
  for (;;) {
    bool shown = target && target->activeInHierarchy();
    if (shown && b) {
      pf::tween::kill(transform());
      transform().setLocalScale({1, 1, 1});
      b = false;
    } else if (!shown && !b) {
      b = true;
      pf::tween::scale(transform(), 1.1f, 0.5f).setLoops(-1, pf::LoopType::Yoyo).setTarget(&transform());
    }
    co_await pf::WaitForSeconds(kCheckSeconds);
  }
}

namespace shell {

const std::vector<GameEntry>& allGames() {
  // The tracing scenes have no field in Constant; they are reached from here.
  static const std::string kLetterTracing = "AlphabetTracing", kNumberTracing = "NumberTracing";
  static const std::vector<GameEntry> games{
      {&kLetterTracing, "capital_a"},
      {&kNumberTracing, "numeral_1"},
      {&Constant::AFORAPPLE, "game_button_aforapple"},
      {&Constant::FINDABC, "game_button_findabc"},
      {&Constant::ABCMATCHANDSTACK, "game_button_abcmatchandstack"},
      {&Constant::BALLONPOPALPHABET, "game_button_ballonpopalphabet"},
      {&Constant::LEARNCOUNTING, "game_button_learncounting"},
      {&Constant::NUMBERCOUNTING, "game_button_numbercounting"},
      {&Constant::LEARNINGGAME, "game_button_learninggame"},
      {&Constant::MATCHANDSTACK123, "game_button_matchandstack123"},
      {&Constant::BALLONPOPNUMBER, "game_button_ballonpopnumber"},
      {&Constant::LEARNSHAPE, "game_button_learnshape"},
      {&Constant::CLOUDEFISHSHAPE, "game_button_cloudefishshape"},
      {&Constant::MONSTERSHAPE, "game_button_monstershape"},
      {&Constant::POPSHAPE, "game_button_popshape"},
      {&Constant::COLORINGACTIVITY, "game_button_coloringactivity"},
      {&Constant::POPCOLOR, "game_button_popcolor"},
      {&Constant::COLORBEECATCHING, "game_button_colorbeecatching"},
      {&Constant::LEARNCOLOR, "game_button_learncolor"},
      {&Constant::ANIMALSHADOMATCHING, "game_button_animalshadomatching"},
      {&Constant::ANIMALCARE, "game_button_animalcare"},
      {&Constant::CONNECTTHEDOT, "game_button_connectthedot"},
      {&Constant::ANIMALPUZZEL, "game_button_animalpuzzel"},
      {&Constant::MATCHANDDRIVE, "game_button_matchanddrive"},
      {&Constant::SURPRISEEGG, "game_button_surpriseegg"},
      {&Constant::SHADOWMATCH, "game_button_shadowmatch"},
      {&Constant::VEHICALSBALLONPOP, "game_button_vehicalsballonpop"},
      {&Constant::PIANO, "game_button_piano"},
      {&Constant::HOTAIRBALLON, "game_button_hotairballon"},
      {&Constant::MUSICPARTY, "game_button_musicparty"},
      {&Constant::MUSICROOM, "game_button_musicroom"},
      {&Constant::SCREENCLEANING, "game_button_screencleaning"},
      {&Constant::HIPPOGAME, "game_button_hippogame"},
      {&Constant::FISHBUBBLEPOP, "game_button_fishbubblepop"},
      {&Constant::HEDGEHOG, "game_button_hedgehog"},
      {&Constant::HITTHEFLY, "game_button_hitthefly"},
      {&Constant::CAKEANDINSECTS, "game_button_cakeandinsects"},
      {&Constant::MESSAGEING, "game_button_messageing"},
      {&Constant::WHACKMOLE, "game_button_whackmole"},
  };
  return games;
}

void addInGameNavigation(pf::World& w, pf::Vec2 homePosition, pf::Vec2 menuPosition) {
  pf::Canvas* c = kit::canvas(w, "InGameNavigation", 500);
  pf::Object& root = c->object();

  pf::Object* panel = kit::node(root, "BtnPanel", homePosition, {120, 120});
  auto* btnPanel = panel->add<BtnPanel>();
  pf::Ref<BtnPanel> bp = btnPanel;
  kit::button(*panel, "HomeButton", "button_home", {0, 0}, {110, 110}, [bp] {
    if (bp) bp->PlayBtnClick(0);
  });

  // The sub-menu: root (hidden) > grid > one button per game scene, named after its scene.
  pf::Object* sub = kit::fill(root, "Submenu");
  sub->add<Submenu>();
  kit::fillImage(*sub, "Shade", "")->color = {0, 0, 0, 0.45f};
  kit::image(*sub, "Panel", "submenu_panel", {0, -10}, {1040, 600});
  pf::Object* grid = kit::node(*sub, "Games", {0, -10}, {960, 520});
  const auto& games = allGames();
  for (size_t i = 0; i < games.size(); ++i) {
    float col = static_cast<float>(i % 8), row = static_cast<float>(i / 8);
    pf::Button* b = kit::button(*grid, *games[i].scene, games[i].picture, {-420 + col * 120, 196 - row * 98},
                                {88, 88}, nullptr);
    b->object().add<SubmenuButton>();
  }
  sub->setActive(false);

  pf::Button* menu = kit::button(root, "MenuButton", "button_menu", menuPosition, {110, 110}, nullptr);
  menu->object().add<DoubleTapToOpen>();
  menu->object().add<HomeBtnAnimation>()->target = sub;
}

}  // namespace shell
