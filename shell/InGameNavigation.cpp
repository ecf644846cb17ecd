/*
 * Builds the navigation laid over a game scene: a home button, and a menu button whose double tap
 * opens a grid of all games. The game table supplies each grid button's scene name and picture. A
 * grid button takes its target scene from its object's name and asks GameManager to load it, or
 * closes the sub-menu if that scene is already active. Double-tap feedback and the idle pulse both
 * scale the menu button, so they kill each other's tweens and share the flag b.
 */
#include "shell/InGameNavigation.h"

#include "platform/anim/tween.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"
#include "shell/AdManager.h"
#include "shell/Constant.h"
#include "shell/GameManager.h"
#include "shell/SceneKit.h"
#include "shell/SoundManager.h"
#include "shell/TouchBehaviours.h"

namespace {
// Cuts blanks from both ends: in "  Piano " the first kept index is 2 and the last 6, so 6 - 2 + 1
// = 5 characters remain. Text with nothing but blanks gives an empty string, tested before the
// second search.
std::string trimmed(const std::string& s) {
  const char* blanks = " \t\r\n\v\f";
  size_t a = s.find_first_not_of(blanks);
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(blanks);
  return s.substr(a, b - a + 1);
}

// The sub-menu is inactive until it is opened, hence the true passed to the search. Returns null
// in a world without one.
pf::Object* findSubmenu(pf::World& w) {
  auto* s = w.findObjectOfType<Submenu>(true);
  return s ? &s->object() : nullptr;
}
}  // namespace

// Index 0 goes to the main menu and 1 plays the monster sound; other values do nothing.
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
  // This is the resting scale that every tap returns to, so it has to be read while no tween is
  // changing the button.
  buttonScale = transform().localScale();
  submenuGameobject = findSubmenu(object().world());
}

// The first tap sets counter to 1 and opens a time window; a second tap inside it opens the
// sub-menu. If the window runs out, ResetCounter puts counter back to 0 and the next tap counts as
// a first one again.
void DoubleTapToOpen::TapOnButton() {
  if (SoundManager* sm = SoundManager::instance) sm->PlaySfxSound(sm->buttonSound1, false, false, 0);
  if (counter == 0) {
    counter = 1;
    resetTimer_ = startRoutine(ResetCounter());
  } else if (counter == 1) {
    OpenPop();
    // The growth from the first tap may still be running; it is killed before the scale is set, or
    // it would overwrite it.
    pf::tween::kill(transform());
    transform().setLocalScale(buttonScale);
    counter = 0;
    // The old timer must not live on: it would set counter to 0 in the middle of a later window
    // and turn that window's second tap into a first.
    if (resetTimer_.valid()) stopRoutine(resetTimer_);
    resetTimer_ = {};
  }
}

void DoubleTapToOpen::OpenPop() {
  // The lookup is repeated if start found nothing, or if the object found then has since been
  // destroyed.
  if (!submenuGameobject) submenuGameobject = findSubmenu(object().world());
  if (submenuGameobject) submenuGameobject->setActive(true);
  if (AdManager::instance) AdManager::instance->Showinterstitial();
}

pf::Routine DoubleTapToOpen::ResetCounter() {
  // The idle pulse of HomeBtnAnimation has the same transform as its target, so this ends it too
  // and leaves the scale to the window's tweens.
  pf::tween::kill(transform());
  pf::Vec3 s = buttonScale;
  // Grows away from zero on x, so a mirrored button keeps its direction: x 1 becomes 1.2 and x -1
  // becomes -1.2.
  pf::Vec3 grown{s.x > 0 ? s.x + 0.2f : s.x - 0.2f, s.y + 0.2f, s.z};
  pf::tween::scale(transform(), grown, kScaleSeconds).setTarget(&transform());
  co_await pf::WaitForSeconds(kWindowSeconds);
  // The shrinking tween finishes after this coroutine has ended, so its callback checks a Ref
  // rather than relying on this.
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
  // The object's name is the scene to load; whoever creates the button must name it after its
  // scene, as addGameGrid does.
  sceneName = object().name;
}

void SubmenuButton::TapOnButton() {
  if (SoundManager::instance) SoundManager::instance->PlayButtonSound(ButtonSoundType::Normal);
  LoadScene();
}

void SubmenuButton::LoadScene() {
  // The player is already in this scene, so nothing is loaded and the menu just gets out of the
  // way.
  if (sceneName == object().world().activeSceneName()) {
    // The sub-menu that holds the button closes; a button outside one hides its grandparent.
    if (auto* sub = getComponentInParent<Submenu>()) {
      sub->object().setActive(false);
      return;
    }
    pf::Transform* parent = transform().parent();
    pf::Transform* grand = parent ? parent->parent() : nullptr;
    if (grand) grand->object().setActive(false);
    return;
  }
  if (GameManager::instance) GameManager::instance->LoadScene(trimmed(sceneName));
}

void HomeBtnAnimation::start() { startRoutine(Loop()); }

// Checks at intervals whether the target shows, and pulses the button while it doesn't. The flag b
// remembers that the pulse was started, so a check acts just when target and flag disagree. After
// a double tap the pulse is dead but b is still true; the next check with the sub-menu open clears
// b, and closing it starts the pulse again.
pf::Routine HomeBtnAnimation::Loop() {
  for (;;) {
    bool shown = target && target->activeInHierarchy();
    if (shown && b) {
      pf::tween::kill(transform());
      transform().setLocalScale({1, 1, 1});
      b = false;
    } else if (!shown && !b) {
      b = true;
      // The target set here is what lets kill on the transform, here and in DoubleTapToOpen, find
      // this repeating tween.
      pf::tween::scale(transform(), 1.1f, 0.5f).setLoops(-1, pf::LoopType::Yoyo).setTarget(&transform());
    }
    co_await pf::WaitForSeconds(kCheckSeconds);
  }
}

namespace shell {

// The entries hold pointers to the scene and menu names, not copies, so those strings must outlive
// the table; that is why the local names are static. The table is built on the first call, and its
// order is the order of the buttons in the grid. A new game needs its scene name, picture and menu
// here.
const std::vector<GameEntry>& allGames() {
  // The tracing scenes have no field in Constant.
  static const std::string kLetterTracing = "AlphabetTracing", kNumberTracing = "NumberTracing";
  static const std::string kLetterRoad = "LetterSequenceRoad", kLetterMatching = "LetterMatching",
                           kTouchAlphabet = "TouchAlphabet";
  static const std::string kCountTheLetters = "CountTheLetters";
  const std::string *abc = &Constant::ALPHABETMENU, *num = &Constant::NUMBERMENU, *shape = &Constant::SHAPEMENU,
                    *colour = &Constant::COLORMENU, *animal = &kAnimalMenu, *vehicle = &kVehicalsMenu,
                    *music = &kMusicMenu, *fun = &kFungameMenu;
  static const std::vector<GameEntry> games{
      {&kLetterTracing, "game_button_alphabettracing", abc},
      {&Constant::AFORAPPLE, "game_button_aforapple", abc},
      {&Constant::FINDABC, "game_button_findabc", abc},
      {&Constant::ABCMATCHANDSTACK, "game_button_abcmatchandstack", abc},
      {&Constant::BALLONPOPALPHABET, "game_button_ballonpopalphabet", abc},
      {&kLetterRoad, "game_button_lettersequenceroad", abc},
      {&kLetterMatching, "game_button_lettermatching", abc},
      {&kTouchAlphabet, "game_button_touchalphabet", abc},
      {&kNumberTracing, "game_button_numbertracing", num},
      {&Constant::LEARNCOUNTING, "game_button_learncounting", num},
      {&Constant::NUMBERCOUNTING, "game_button_numbercounting", num},
      {&Constant::LEARNINGGAME, "game_button_learninggame", num},
      {&Constant::MATCHANDSTACK123, "game_button_matchandstack123", num},
      {&Constant::BALLONPOPNUMBER, "game_button_ballonpopnumber", num},
      {&kCountTheLetters, "game_button_countletters", num},
      {&Constant::LEARNSHAPE, "game_button_learnshape", shape},
      {&Constant::CLOUDEFISHSHAPE, "game_button_cloudefishshape", shape},
      {&Constant::MONSTERSHAPE, "game_button_monstershape", shape},
      {&Constant::POPSHAPE, "game_button_popshape", shape},
      {&kHalfShapeMatching, "game_button_halfshapematching", shape},
      {&kShapeSortingBus, "game_button_shapesortingbus", shape},
      {&kShapeBalloonPopping, "game_button_shapeballoonpopping", shape},
      {&kSubmarineSizeSorting, "game_button_submarinesizesorting", shape},
      {&Constant::COLORINGACTIVITY, "game_button_coloringactivity", colour},
      {&Constant::POPCOLOR, "game_button_popcolor", colour},
      {&Constant::COLORBEECATCHING, "game_button_colorbeecatching", colour},
      {&Constant::LEARNCOLOR, "game_button_learncolor", colour},
      {&kHalfColor, "game_button_halfcolor", colour},
      {&kRocketCaps, "game_button_rocketcaps", colour},
      {&kColorSorting, "game_button_colorsorting", colour},
      {&kTapTapColoring, "game_button_taptapcoloring", colour},
      {&Constant::ANIMALSHADOMATCHING, "game_button_animalshadomatching", animal},
      {&Constant::ANIMALCARE, "game_button_animalcare", animal},
      {&Constant::CONNECTTHEDOT, "game_button_connectthedot", animal},
      {&Constant::ANIMALPUZZEL, "game_button_animalpuzzel", animal},
      {&kAnimalDecorate, "game_button_animaldecorate", animal},
      {&kAnimalBubblePop, "game_button_animalbubblepop", animal},
      {&kAnimalSizeSorting, "game_button_animalsizesorting", animal},
      {&kAnimalSceneDesign, "game_button_animalscenedesign", animal},
      {&Constant::MATCHANDDRIVE, "game_button_matchanddrive", vehicle},
      {&Constant::SURPRISEEGG, "game_button_surpriseegg", vehicle},
      {&Constant::SHADOWMATCH, "game_button_shadowmatch", vehicle},
      {&Constant::VEHICALSBALLONPOP, "game_button_vehicalsballonpop", vehicle},
      {&kPurposeCarRace, "game_button_purposecarrace", vehicle},
      {&kSkyRace, "game_button_skyrace", vehicle},
      {&kTransportBubbles, "game_button_transportbubbles", vehicle},
      {&kVehicleMemoryMatch, "game_button_vehiclememorymatch", vehicle},
      {&kCarPopIt, "game_button_carpopit", vehicle},
      {&Constant::PIANO, "game_button_piano", music},
      {&Constant::HOTAIRBALLON, "game_button_hotairballon", music},
      {&Constant::MUSICPARTY, "game_button_musicparty", music},
      {&Constant::MUSICROOM, "game_button_musicroom", music},
      {&kFireworkLines, "game_button_fireworklines", music},
      {&kXylophone, "game_button_xylophone", music},
      {&kDanceParty, "game_button_danceparty", music},
      {&kSoundCorner, "game_button_soundcorner", music},
      {&Constant::SCREENCLEANING, "game_button_screencleaning", fun},
      {&Constant::HIPPOGAME, "game_button_hippogame", fun},
      {&Constant::FISHBUBBLEPOP, "game_button_fishbubblepop", fun},
      {&Constant::HEDGEHOG, "game_button_hedgehog", fun},
      {&Constant::HITTHEFLY, "game_button_hitthefly", fun},
      {&Constant::CAKEANDINSECTS, "game_button_cakeandinsects", fun},
      {&Constant::MESSAGEING, "game_button_messageing", fun},
      {&Constant::WHACKMOLE, "game_button_whackmole", fun},
      {&kFireworks, "game_button_fireworks", fun},
  };
  return games;
}

// Compares the text of the names, not the pointers, so any equal string finds its entry. A scene
// that isn't in the table gives an empty string.
std::string gamePicture(const std::string& scene) {
  for (const auto& g : allGames())
    if (*g.scene == scene) return g.picture;
  return "";
}

pf::Object* addGameGrid(pf::Object& parent, pf::Vec2 pos, pf::Vec2 size, int columns, float cell, float gap) {
  pf::Object* view = kit::node(parent, "Games", pos, size);
  view->add<pf::RectMask2D>();
  auto* scroll = view->add<pf::ScrollRect>();
  scroll->horizontal = false;
  pf::Object* content = kit::node(*view, "Content", {0, 0}, size);
  // Anchors and pivot sit at the top centre, so the first row starts at the top of the view and
  // further rows extend downward, within reach of the vertical scroll.
  auto& crt = pf::ui::rect(*content);
  crt.setAnchors({0.5f, 1}, {0.5f, 1});
  crt.setPivot({0.5f, 1});
  crt.setAnchoredPosition({0, 0});
  auto* grid = content->add<pf::GridLayoutGroup>();
  grid->cellSize = {cell, cell};
  grid->spacing = {gap, gap};
  grid->constraint = pf::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = columns;
  grid->padding = {0, 0, gap / 2, gap / 2};
  // The content must grow with the number of games. In the sub-menu, 65 games in 8 columns make 9
  // rows: 9 * 104 + 8 * 14 plus two paddings of 7 is 1062 units, against a view 520 high.
  grid->fitContent = true;
  scroll->content = &crt;
  for (const auto& g : allGames()) {
    // The scene name is passed as the object's name because SubmenuButton::start reads it from
    // there. No click handler is given; SubmenuButton subscribes its own.
    pf::Button* b = kit::button(*content, *g.scene, g.picture, {0, 0}, {cell, cell}, nullptr);
    b->object().add<SubmenuButton>();
  }
  return view;
}

// Builds the sub-menu before the menu button, because the button's pulse needs it as its target.
// The home button works through a Ref to the panel, which its handler checks on each click.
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
  // Four rows of eight show at a time inside the panel's frame; the rest scroll up from below.
  addGameGrid(*sub, {0, -10}, {940, 520}, 8, 104, 14);
  // Hidden once its contents are in place; DoubleTapToOpen::OpenPop makes it active again.
  sub->setActive(false);

  pf::Button* menu = kit::button(root, "MenuButton", "button_menu", menuPosition, {110, 110}, nullptr);
  // Its sound comes before the double tap's own handler, which then takes over the button's scale.
  menu->object().add<ButtonSound>();
  menu->object().add<DoubleTapToOpen>();
  menu->object().add<HomeBtnAnimation>()->target = sub;
  kit::addButtonSounds(root);
}

}  // namespace shell
