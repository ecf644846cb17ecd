// The start scene: the persistent services with their canvases, then the splash itself.
#include "platform/anim/animator.h"
#include "platform/audio/source.h"
#include "platform/io/settings.h"
#include "shell/AdInHouse.h"
#include "shell/AdManager.h"
#include "shell/FirebaseManager.h"
#include "shell/GameManager.h"
#include "shell/LoadAsseteBundle.h"
#include "shell/PressandHold.h"
#include "shell/SceneKit.h"
#include "shell/ShareManager.h"
#include "shell/ShellScenes.h"
#include "shell/SoundManager.h"
#include "shell/Splash.h"

namespace shell {

namespace {

const pf::Color kInk{0.15f, 0.2f, 0.35f, 1};

// The colours the colour and shape games index, in the order of the spoken colour names.
std::vector<pf::Color32> gameColours() {
  // Games refer to a colour by its position here, so moving an entry would pair it with another
  // colour's spoken name.
  return {{235, 64, 52},   {255, 149, 0},   {255, 214, 10},  {76, 187, 23},   {30, 136, 229}, {142, 68, 173},
          {255, 105, 180}, {141, 85, 36},   {33, 33, 33},    {250, 250, 250}, {150, 150, 150}, {255, 193, 37}};
}

// Grows in from the middle when it appears; slides up and away on "exit".
std::shared_ptr<pf::AnimatorController> loadingAnimation() {
  auto enter = std::make_shared<pf::AnimationClip>("enter");
  // The panel overshoots before it settles: scale 0.6 at the start, 1.05 at 0.3 s, then 1 at 0.45
  // s. The background is fully opaque by 0.3 s, while the panel is still settling.
  enter->key("Panel", pf::AnimProperty::Scale, 0, {0.6f, 0.6f, 1})
      .key("Panel", pf::AnimProperty::Scale, 0.3f, {1.05f, 1.05f, 1})
      .key("Panel", pf::AnimProperty::Scale, 0.45f, {1, 1, 1})
      .keyAlpha("Background", 0, 0)
      .keyAlpha("Background", 0.3f, 1);
  auto exit = std::make_shared<pf::AnimationClip>("exit");
  // The background holds until 0.2 s and is clear at 0.7 s, a little after the panel has finished
  // its 800 units of travel at 0.6 s.
  exit->key("Panel", pf::AnimProperty::LocalPosition, 0, {0, 0, 0})
      .key("Panel", pf::AnimProperty::LocalPosition, 0.6f, {0, 800, 0})
      .keyAlpha("Background", 0.2f, 1)
      .keyAlpha("Background", 0.7f, 0);
  auto ctrl = std::make_shared<pf::AnimatorController>();
  // "exit" names the clip, the trigger and the state alike. The only transition runs from "enter"
  // to "exit", so showing the canvas again needs the controller back in "enter".
  ctrl->addParameter("exit", pf::ParamType::Trigger);
  ctrl->addState("enter", enter);
  ctrl->addState("exit", exit);
  ctrl->addTransition("enter", "exit").when("exit");
  return ctrl;
}

// The canvas hangs under the GameManager's object, as the prompts below do, and so shares its
// lifetime. Its order number, 1000, is the highest of the service canvases, against 950, 900 and
// 800 for the others.
void buildLoadingCanvas(pf::World& w, GameManager& gm) {
  pf::Canvas* c = kit::canvas(w, "LoadingCanvas", 1000, &gm.object().transform());
  pf::Object& root = c->object();
  kit::fillImage(root, "Background", "loading_background");
  pf::Object* panel = kit::node(root, "Panel", {0, 0}, {600, 400});
  kit::image(*panel, "Spinner", "loading_spinner", {0, 40}, {160, 160});
  kit::text(*panel, "Label", "Loading...", {0, -110}, {500, 80}, 48, kInk);
  // The clips address their targets by the names "Background" and "Panel", so those two nodes must
  // keep their names and stay children of the object that carries the animator.
  gm.loadingAnimator = root.add<pf::Animator>(loadingAnimation());
  gm.loadingCanvas = &root;
  // Hidden last, once the manager holds both the canvas and its animator; from here on the
  // manager's references are the way to show it.
  root.setActive(false);
}

void buildRateUsCanvas(pf::World& w, GameManager& gm) {
  pf::Canvas* c = kit::canvas(w, "RateUsCanvas", 900, &gm.object().transform());
  pf::Object& root = c->object();
  kit::fillImage(root, "Shade", "")->color = {0, 0, 0, 0.45f};
  pf::Image* panel = kit::image(root, "Panel", "panel_rate_us", {0, 0}, {720, 480});
  // The click handlers outlive this function, so they copy a Ref and test it. A Ref turns false
  // once its object is gone, and a late click then does nothing.
  pf::Ref<GameManager> g = &gm;
  // The question sits between the picture's stars and its heart; the answers below the heart, each
  // named for the grown-up who reads it. Going to the store takes a grown-up's hold.
  kit::text(panel->object(), "Question", "Do you like playing? Please rate us!", {0, 72}, {600, 56}, 32, kInk);
  // There is no click handler on this button: the hold component answers for it, and buttonId
  // tells it which action is meant. A handler added here would let a plain tap through.
  pf::Button* yes = kit::button(panel->object(), "Yes", "button_yes", {-170, -90}, {96, 96}, nullptr);
  yes->object().add<PressandHold>()->buttonId = 2;
  kit::button(panel->object(), "Later", "button_later", {0, -90}, {96, 96}, [g] {
    if (g) g->CloseRateUsCanvas();
  });
  kit::button(panel->object(), "Never", "button_never", {170, -90}, {96, 96}, [g] {
    if (g) g->RateUsNeverClick();
  });
  // The x values repeat those of the three buttons above, so each caption sits centred under its
  // button; move both together.
  const struct {
    float x;
    const char* words;
  } answers[] = {{-170, "Rate us"}, {0, "Not now"}, {170, "Never ask"}};
  for (const auto& a : answers) kit::text(panel->object(), "Answer", a.words, {a.x, -158}, {170, 30}, 24, kInk);
  gm.rateusCanvas = &root;
  root.setActive(false);
}

void buildInHouseCanvas(pf::World& w, GameManager& gm) {
  pf::Canvas* c = kit::canvas(w, "InHouseAdsCanvas", 900, &gm.object().transform());
  pf::Object& root = c->object();
  kit::fillImage(root, "Shade", "")->color = {0, 0, 0, 0.45f};
  pf::Image* panel = kit::image(root, "Panel", "panel_advert", {0, 0}, {900, 600});
  pf::Ref<GameManager> g = &gm;
  // As with the "Yes" button above, the picture has no click handler and is answered by a hold,
  // here with the id 11.
  pf::Button* picture = kit::button(panel->object(), "AdImage", "", {0, 10}, {760, 430}, nullptr);
  picture->object().add<PressandHold>()->buttonId = 11;
  // The component is given the button's own Image, so the picture it works on and the surface a
  // finger holds are one object.
  root.add<AdInHouseCanvas>()->myImage = picture->object().get<pf::Image>();
  kit::button(panel->object(), "Close", "button_close", {400, 250}, {110, 110}, [g] {
    if (g) g->InHouseCanvasClose();
  });
  pf::Button* never = kit::button(panel->object(), "Never", "button_no", {0, -250}, {110, 110}, [g] {
    if (g) g->InHouseNeverClick();
  });
  // The manager gets this button apart from the canvas, so it can reach the button without
  // searching for it by name.
  gm.inhouseAdsNeverBtn = &never->object();
  gm.inhouseAdsCanvas = &root;
  root.setActive(false);
}

// Unlike the prompts, the canvas object stays active here and only its panel starts hidden.
// Showing the message therefore means activating pressandholdParant, and the text is set through
// pressandholdTxt.
void buildPressAndHoldPanel(pf::World& w, GameManager& gm) {
  pf::Canvas* c = kit::canvas(w, "PressAndHoldCanvas", 950, &gm.object().transform());
  pf::Image* panel = kit::image(c->object(), "Panel", "panel_white", {0, -250}, {720, 120});
  gm.pressandholdTxt = kit::text(panel->object(), "Message", "", {0, 0}, {680, 100}, 40, kInk);
  gm.pressandholdParant = &panel->object();
  panel->object().setActive(false);
}

void buildSoundManager(pf::World& w) {
  pf::Object* o = w.create("SoundManager");
  // The nine sources are added before the manager, so they are already on the object when the
  // manager is created. Code that picks a source by index depends on this order.
  for (int i = 0; i < 9; ++i) o->add<pf::AudioSource>();
  auto* sm = o->add<SoundManager>();
  // Each entry pairs a clip name with a pointer to the manager's field for it, so a new entry in
  // namedClips() is filled here without a change to this loop.
  for (auto& [name, slot] : sm->namedClips()) *slot = kit::clip(name);
  sm->bgClips = kit::clipList("bgClips");
  sm->expressionSound = kit::clipList("expressionSound");
  sm->monsterSound = kit::clipList("monsterSound");
  sm->colorSound = kit::clipList("colorSound");
  // Index 1 is valid because the loop above made nine sources; with fewer than two this would read
  // past the end.
  auto sources = o->getAll<pf::AudioSource>();
  sources[1]->setVolume(0.45f);  // music sits under the voices
}

void buildDownloadPopUp(pf::World& w, LoadAsseteBundle& lab) {
  pf::Canvas* c = kit::canvas(w, "DownloadCanvas", 800, &lab.object().transform());
  pf::Object& root = c->object();
  pf::Image* popup = kit::image(root, "DownloadPopUp", "panel_white", {0, 0}, {720, 360});
  kit::text(popup->object(), "Title", "New games are coming!", {0, 100}, {640, 80}, 42, kInk);
  kit::image(popup->object(), "BarBack", "loading_bar_back", {0, -10}, {560, 60});
  pf::Image* bar = kit::image(popup->object(), "Bar", "loading_bar_fill", {0, -10}, {560, 60});
  // A filled image shows just the share given by its fill amount, so the bar grows over BarBack,
  // which has the same place and size. It starts at 0 to agree with the "0%" in the text below.
  bar->type = pf::Image::Type::Filled;
  bar->setFillAmount(0);
  lab.progressBar = bar;
  lab.progressText = kit::text(popup->object(), "Progress", "Downloading...  0%", {0, -100}, {640, 70}, 36, kInk);
  lab.downloadProgressPopUp = &popup->object();
  // The popup and the offline notice are hidden one by one while their canvas stays active, so
  // either can be shown without the other.
  popup->object().setActive(false);

  pf::Image* offline = kit::image(root, "NoInternet", "panel_white", {0, 0}, {720, 360});
  kit::text(offline->object(), "Message", "No internet connection.\nPlease try again later.", {0, 40}, {640, 160},
            40, kInk);
  pf::Ref<pf::Object> panel = &offline->object();
  kit::button(offline->object(), "Close", "button_close", {0, -110}, {110, 110}, [panel] {
    if (panel) panel->setActive(false);
  });
  lab.noInternet = panel;
  offline->object().setActive(false);
}

}  // namespace

// Creates the GameManager first, because its canvases are parented to it and write their
// references into its fields. The caller must supply an event system, and a camera if the scene
// needs one. Each call makes a whole new set of objects, with no check here for an earlier set.
void buildServices(pf::World& w) {
  pf::Object* gmObj = w.create("GameManager");
  auto* gm = gmObj->add<GameManager>();
  gm->allColorForGame = gameColours();
  gm->inhouseAds = w.create("InHouseAds", &gmObj->transform())->add<AdInHouse>();
  gm->inhouseAds->uRL = pf::settings().get("inHouseAds.folder");
  buildLoadingCanvas(w, *gm);
  buildRateUsCanvas(w, *gm);
  buildInHouseCanvas(w, *gm);
  buildPressAndHoldPanel(w, *gm);

  buildSoundManager(w);
  w.create("FirebaseManager")->add<FirebaseManager>();
  pf::Object* ads = w.create("AdManager");
  // Without a setting, test mode is on; live adverts have to be asked for by setting ads.testMode
  // to false.
  ads->add<AdManager>()->isTestMood = pf::settings().getBool("ads.testMode", true);
  ads->add<DoNotDestroy>();
  w.create("ShareManager")->add<ShareManager>();
  pf::Object* bundle = w.create("LoadAsseteBundle");
  auto* lab = bundle->add<LoadAsseteBundle>();
  bundle->add<DoNotDestroy>();
  buildDownloadPopUp(w, *lab);
  // Comes last so that the buttons of the prompts and the download canvas already exist when
  // sounds are added. A button created after this call needs its own call.
  kit::addButtonSounds(w);
}

void buildSplash(pf::World& w) {
  kit::mainCamera(w, {0.55f, 0.82f, 0.98f, 1});
  kit::eventSystem(w);
  // The services come before the splash canvas, so the Splash component is added to a world that
  // already has its managers.
  buildServices(w);

  pf::Canvas* c = kit::canvas(w, "SplashCanvas", 0);
  kit::fillImage(c->object(), "Background", "splash_background");
  kit::image(c->object(), "Title", "splash_title", {0, 40}, {900, 300});
  pf::Text* version = kit::text(c->object(), "Version", "", {450, -320}, {300, 50}, 28, {1, 1, 1, 1},
                                pf::TextAnchor::MiddleRight);
  // The label is assigned after add() returns, so code that runs during add() cannot count on
  // version being set.
  c->object().add<Splash>()->version = version;
}

}  // namespace shell
