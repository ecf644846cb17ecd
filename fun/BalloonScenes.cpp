// Scene data of the balloon game: the balloon template, bodies, faces, blasts, birds, the three
// skies, the item voices, the row of item buttons at the top and the celebration.
#include <string>

#include "fun/BalloonGame.h"
#include "fun/Decorations.h"
#include "fun/FunScenes.h"
#include "platform/anim/animator.h"
#include "platform/audio/source.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "shell/GameManager.h"
#include "shell/InGameNavigation.h"
#include "shell/AnimationBehaviours.h"
#include "shell/Movers.h"
#include "shell/TouchBehaviours.h"
#include "shell/SceneKit.h"
#include "shell/SoundManager.h"

namespace fun {

namespace {

// Body pictures are 200 x 300 px: 1.33 x 2 units on the balloon, whose letter or face (one unit
// across) sits on the round part above the centre.
constexpr float kBodyPixelsPerUnit = 150;
// At this density a 256 px picture comes out one unit across, as a 300 px one does at
// kFacePixelsPerUnit.
constexpr float kItemPixelsPerUnit = 256;
constexpr float kFacePixelsPerUnit = 300;
// Both places are local to the Balloon object, so whatever hangs there follows its sway and scale.
const pf::Vec3 kItemPlace{0, 0.3f, 1};
const pf::Vec3 kUnitsPlace{0.3f, 0.47f, 1};

// Loads the bare texture first so that the sprite can be cut at the density asked for. When there
// is no texture of that name the ready-made sprite is used instead, and `ppu` then has no effect.
std::shared_ptr<pf::Sprite> picture(const std::string& name, float ppu) {
  auto tex = pf::sprites::loadTexture(name);
  if (!tex) return pf::sprites::load(name);
  return pf::Sprite::create(tex, ppu);
}

// Keeps the order of `names`, one entry per name, so an index into the result is also an index
// into the name list.
std::vector<std::shared_ptr<pf::Sprite>> pictures(const std::vector<std::string>& names, float ppu) {
  std::vector<std::shared_ptr<pf::Sprite>> out;
  for (const auto& n : names) out.push_back(picture(n, ppu));
  return out;
}

// Four gentle sways; the balloon's "index" picks one.
std::shared_ptr<pf::AnimatorController> sways() {
  auto ctrl = std::make_shared<pf::AnimatorController>();
  // -1 equals none of the values 0 to 3 tested below, so no transition out of "still" fires until
  // a sway is picked.
  ctrl->addParameter("index", pf::ParamType::Int, -1);
  auto still = std::make_shared<pf::AnimationClip>("still", true);
  still->key("", pf::AnimProperty::Rotation, 0, {0, 0, 0});
  ctrl->addState("still", still);
  const float kAngle[4] = {6, 9, 4, 12};
  const float kPeriod[4] = {2.4f, 3.f, 1.8f, 3.6f};
  // Each sway starts and ends upright, so it repeats without a jump. For i = 0 it leans 6 degrees
  // at 0.6 s, -6 at 1.8 s and is back at 0 at 2.4 s.
  for (int i = 0; i < 4; ++i) {
    std::string name = "sway" + std::to_string(i);
    auto c = std::make_shared<pf::AnimationClip>(name, true);
    float p = kPeriod[i], a = kAngle[i];
    c->key("", pf::AnimProperty::Rotation, 0, {0, 0, 0})
        .key("", pf::AnimProperty::Rotation, p * 0.25f, {0, 0, a})
        .key("", pf::AnimProperty::Rotation, p * 0.75f, {0, 0, -a})
        .key("", pf::AnimProperty::Rotation, p, {0, 0, 0});
    ctrl->addState(name, c);
    // The transitions leave only from "still": once a balloon sways, setting another index does
    // not switch it to another sway.
    ctrl->addTransition("still", name).whenEquals("index", i);
  }
  return ctrl;
}

// Builds an empty root with the balloon as its child 0; the picture, sway, mover, touch and pop
// sound all sit on that child. celebration() reaches it by that position, so nothing may be put in
// front of it. The template itself has no collider.
pf::Object* balloonTemplate(pf::World& w, const std::string& picturesOnIt) {
  pf::Object* root = w.createTemplate("BalloonRoot");
  pf::Object* b = w.create("Balloon", &root->transform());
  auto* body = b->add<pf::SpriteRenderer>();
  body->sprite = picture("balloon_red", kBodyPixelsPerUnit);
  b->add<pf::Animator>(sways());
  auto* mover = b->add<MoveObject>();
  mover->newPosition = {0, 9, 0};
  mover->speed = 2;
  mover->isMoving = true;
  b->add<BalloonTouch>();
  b->add<pf::AudioSource>(kit::clip("fx_balloon_pop"));
  pf::Object* item = w.create("Item", &b->transform());
  item->transform().setLocalPosition(kItemPlace);
  auto* itemRenderer = item->add<pf::SpriteRenderer>();
  // An empty name leaves the item without a picture, for letters, digits or faces given per
  // balloon. A named one is cut at 240 px per unit, so a 300 px picture is 1.25 units across, a
  // quarter larger than a face.
  if (!picturesOnIt.empty()) itemRenderer->sprite = picture(picturesOnIt, kFacePixelsPerUnit * 0.8f);
  pf::Object* units = w.create("Units", &b->transform());
  units->transform().setLocalPosition(kUnitsPlace);
  units->transform().setLocalScale({0.6f, 0.6f, 1});
  units->add<pf::SpriteRenderer>();
  return root;
}

// A burst of bits that removes itself.
pf::Object* blast(pf::World& w, const std::string& name, const std::string& bit, int count, float speed) {
  pf::Object* t = w.createTemplate(name);
  kit::BurstSpec b;
  b.picture = bit;
  b.count = count;
  // Bits leave at anything from half to full speed, 2.5 to 5 for the dots, so that the burst
  // spreads out instead of forming a ring.
  b.speed = {speed * 0.5f, speed};
  b.size = {0.12f, 0.3f};
  b.rotation = {0, 360};
  b.gravity = 0.2f;
  b.stop = pf::ParticleStopAction::Destroy;
  // Draws above the birds at 150 and the tied balloons at 40, and below the falling stars at 250
  // and the confetti at 300.
  b.order = 200;
  kit::addBurst(*t, b);
  return t;
}

pf::Object* bird(pf::World& w, const std::string& name, const std::string& pic) {
  pf::Object* t = w.createTemplate(name);
  t->transform().setLocalScale({0.55f, 0.55f, 1});
  auto* r = t->add<pf::SpriteRenderer>();
  r->sprite = pf::sprites::load(pic);
  r->setSortingOrder(150);
  // The bird takes its own x as the mover's target before the mover starts.
  t->add<BirdSmiling>();
  auto* mover = t->add<MoveObject>();
  mover->newPosition = {0, 9, 0};
  mover->speed = 1;
  mover->isMoving = true;
  return t;
}

// Built once, on the first call. The two air balloons come last, at indexes 10 and 11, and
// balloonSprites takes over this order.
const std::vector<std::string>& bodyNames() {
  static const std::vector<std::string> names{"balloon_red",      "balloon_orange",      "balloon_yellow",
                                              "balloon_green",    "balloon_blue",        "balloon_purple",
                                              "balloon_pink",     "balloon_sky",         "fun_balloon_teal",
                                              "fun_balloon_lime", "fun_air_balloon_red", "fun_air_balloon_blue"};
  return names;
}
const std::vector<std::string>& faceNames() {
  static const std::vector<std::string> names{"fun_face_grin",  "fun_face_smile", "fun_face_wink",
                                              "fun_face_tongue", "fun_face_stars", "fun_face_laugh"};
  return names;
}

// Each call creates new templates, so the game and its celebration hold separate sets. The dots
// must stay first: the tied balloons use entry 0.
std::vector<pf::Ref<pf::Object>> blasts(pf::World& w) {
  return {blast(w, "BlastDots", "dot_white", 28, 5), blast(w, "BlastStars", "star_small", 20, 4),
          blast(w, "BlastBig", "star_yellow", 36, 6)};
}
std::vector<pf::Ref<pf::Object>> birds(pf::World& w) {
  return {bird(w, "BirdBlue", "animal_bird"), bird(w, "BirdParrot", "fun_bird_parrot"),
          bird(w, "BirdDove", "fun_bird_dove")};
}

// The celebration: confetti from the top, a five-second shower of face balloons and falling
// stars; the whole of it goes after 21 s.
pf::Object* celebration(pf::World& w) {
  pf::Object* t = w.createTemplate("Celebration");
  t->add<DestroyParticle>()->destroyTime = 21;
  pf::Object* confetti = w.create("Confetti", &t->transform());
  confetti->transform().setPosition({0, 5.6f, 0});
  // Turned half round, because the emitter sits at the top and its bits have to come down.
  confetti->transform().setEulerAngles({0, 0, 180});
  auto* ps = confetti->add<pf::ParticleSystem>();
  ps->sprite = pf::sprites::load("star_small");
  ps->looping = false;
  ps->duration = 4;
  ps->rateOverTime = 25;
  // 120 bits at once and 25 a second for 4 s make about 220. The last ones live at most 4.5 s, so
  // the confetti is over after about 8.5 s, well before the whole celebration is removed.
  ps->bursts = {{0, 120}};
  ps->shapeAngle = 70;
  ps->shapeRadius = 7;
  ps->startSpeed = {2, 6};
  ps->startLifetime = {3, 4.5f};
  ps->startSize = {0.2f, 0.45f};
  ps->startRotation = {0, 360};
  ps->gravityModifier = 0.12f;
  ps->startColor = pf::ColorRange({1, 0.85f, 0.2f, 1}, {1, 0.4f, 0.7f, 1});
  ps->fadeOut = true;
  ps->setSortingOrder(300);

  pf::Object* shower = w.create("Shower", &t->transform());
  auto* d = shower->add<BalloonGameDefault>();
  // The shower gets a template of its own, so the collider added to it does not reach the one the
  // main game copies. It goes on child 0, the object that carries BalloonTouch.
  pf::Object* tmpl = balloonTemplate(w, "");
  tmpl->transform().child(0)->object().add<pf::CapsuleCollider2D>();
  d->balloonPrefab = tmpl;
  d->balloonSprites = pictures(bodyNames(), kBodyPixelsPerUnit);
  d->blastPrefabs = blasts(w);
  d->balloonFaces = pictures(faceNames(), kFacePixelsPerUnit);
  d->birdPrefabs = birds(w);
  d->selfStopTimer = 5;
  fallingStars(w, &t->transform(), 6, 250);
  return t;
}

// Balloons tied in the corners that pop under a tap, each with a blast colour of its own.
void tiedBalloons(pf::World& w, pf::Object& blastTemplate) {
  // `colour` is handed on as balloonIndex. Counted along the blastColors() table, 4 is magenta, 2
  // is green and 6 is yellow, each near the colour of its body.
  struct Tied {
    pf::Vec3 at;
    const char* body;
    int colour;
  };
  const Tied kTied[] = {{{-7.7f, -2.3f, 0}, "balloon_purple", 4}, {{7.7f, -2.5f, 0}, "balloon_green", 2},
                        {{6.6f, -1.5f, 0}, "balloon_orange", 6}};
  int i = 0;
  for (const Tied& t : kTied) {
    pf::Object* b = w.create("TiedBalloon" + std::to_string(i++));
    b->transform().setPosition(t.at);
    auto* r = b->add<pf::SpriteRenderer>();
    r->sprite = picture(t.body, kBodyPixelsPerUnit);
    r->setSortingOrder(40);
    b->add<pf::CapsuleCollider2D>();
    b->add<pf::AudioSource>(kit::clip("fx_balloon_pop"));
    auto* touch = b->add<TouchBalloon>();
    touch->balloonBlastPrefab = &blastTemplate;
    touch->balloonIndex = t.colour;
    pf::Object* face = w.create("Face", &b->transform());
    face->transform().setLocalPosition(kItemPlace);
    auto* f = face->add<pf::SpriteRenderer>();
    f->sprite = picture("fun_face_smile", kFacePixelsPerUnit);
    // One above the body's 40, so that the face is not hidden behind its own balloon.
    f->setSortingOrder(41);
  }
}

// An animal running along the hills every 14 s.
void runningAnimals(pf::World& w) {
  pf::Object* spawner = w.create("RunningAnimals");
  auto* run = spawner->add<RunningAnimals>();
  for (const char* animal : {"dog", "rabbit", "horse", "duck"}) {
    pf::Object* t = w.createTemplate(std::string("Running_") + animal);
    t->transform().setPosition({-11, -3.3f, 0});
    t->transform().setLocalScale({0.7f, 0.7f, 1});
    // The pictures face left; turned, they run to the right.
    t->transform().setLocalEulerAngles({0, 180, 0});
    auto* r = t->add<pf::SpriteRenderer>();
    r->sprite = pf::sprites::load(std::string("animal_") + animal);
    r->setSortingOrder(30);
    auto* mover = t->add<MoveObject>();
    // The run covers 22 units, from x -11 to 11. With speed 3 taken as units per second that is
    // about 7.3 s, so the 9 s lifetime below ends after the animal has left on the right.
    mover->newPosition = {11, -3.3f, 0};
    mover->speed = 3;
    mover->isMoving = true;
    t->add<DestroyParticle>()->destroyTime = 9;
    run->animalPrefabs.emplace_back(t);
  }
}

// Adds one source per clip in list order, even for a null clip, so source n belongs to item n.
pf::Object* voices(pf::World& w, const std::vector<pf::AudioClipPtr>& clips) {
  pf::Object* t = w.createTemplate("Voices");
  for (const auto& c : clips) t->add<pf::AudioSource>(c);
  return t;
}

// The row of item buttons at the top: dim until the item's balloon is popped, then saying it.
void itemButtons(pf::World& w, BalloonGame& game, const std::vector<std::string>& pics,
                 const std::vector<pf::AudioClipPtr>& said) {
  pf::Canvas* canvas = kit::canvas(w, "TopButtons", 5);
  // Rounds up, so an odd count puts the extra button in the upper row: 26 letters give 13 and 13,
  // 20 numbers 10 and 10, and 7 would give 4 and 3. With no pictures this is 0, but the loop that
  // divides by it does not run.
  const int perRow = (static_cast<int>(pics.size()) + 1) / 2;
  constexpr float kStep = 60, kSize = 56;
  for (size_t i = 0; i < pics.size(); ++i) {
    int row = static_cast<int>(i) / perRow, col = static_cast<int>(i) % perRow;
    // Centres the row on x 0. With 13 columns the first is at (0 - 6) * 60 = -360 and the last at
    // 360; with 10 they run from -270 to 270.
    float x = (static_cast<float>(col) - static_cast<float>(perRow - 1) / 2) * kStep;
    // With fewer sounds than pictures the remaining buttons get no clip, and a click on them is
    // silent.
    pf::AudioClipPtr clip = i < said.size() ? said[i] : nullptr;
    // The upper row sits at y 325 and the lower at 263. The click handler keeps its own copy of
    // `clip`, since it runs long after this loop has ended, and looks up the sound manager only
    // when clicked.
    pf::Button* b = kit::button(canvas->object(), "Item" + std::to_string(i), pics[i], {x, 325 - row * 62.f},
                                {kSize, kSize}, [clip] {
                                  if (SoundManager::instance && clip) SoundManager::instance->PlaySfxSound(clip);
                                });
    // This faint tint is the dim look: a button shows it for as long as it is not interactable,
    // which is how each one starts.
    b->colors.disabled = {1, 1, 1, 0.3f};
    b->setInteractable(false);
    // Added in picture order, so the position in topAlphabetImage is the item's index.
    game.topAlphabetImage.emplace_back(b);
  }
}

// Builds what the three balloon games share and returns the game, so that the caller can add its
// own voices, pictures and buttons. `onTemplate` names a picture that every balloon carries from
// the start, or is empty.
BalloonGame& balloonScene(pf::World& w, int gametype, const std::string& onTemplate) {
  kit::mainCamera(w, {0.7f, 0.88f, 1, 1});
  kit::eventSystem(w);
  pf::Object* gameObj = w.create("BalloonGame");
  auto* game = gameObj->add<BalloonGame>();
  game->gametype = gametype;
  game->balloonPrefab = balloonTemplate(w, onTemplate);
  game->balloonSprites = pictures(bodyNames(), kBodyPixelsPerUnit);
  game->blastPrefabs = blasts(w);
  game->balloonFaces = pictures(faceNames(), kFacePixelsPerUnit);
  game->birdPrefabs = birds(w);
  int i = 0;
  for (const char* sky : {"fun_sky_day", "fun_sky_dusk", "fun_sky_meadow"}) {
    pf::SpriteRenderer* bg = kit::background(w, sky, -100 + i);
    bg->object().name = std::string("Background") + std::to_string(i);
    // Only the first sky starts active, in step with backGroundNum, which starts at 0.
    if (i > 0) bg->object().setActive(false);
    game->Backgrounds.emplace_back(&bg->object());
    ++i;
  }
  game->partical = celebration(w);
  game->zuk = kit::clip("zuk");
  // Must come after blastPrefabs has been filled, since it dereferences the first entry.
  tiedBalloons(w, *game->blastPrefabs[0]);
  runningAnimals(w);
  return *game;
}

}  // namespace

// The spawner is created under `parent`, so it goes when the parent is destroyed; in the
// celebration that ends the stars together with the rest. `seconds` limits how long it runs and
// `order` is the layer given to its stars.
pf::Object* fallingStars(pf::World& w, pf::Transform* parent, float seconds, int order) {
  pf::Object* spawner = w.create("FallingStars", parent);
  auto* falling = spawner->add<FallingObjects>();
  pf::Object* star = w.createTemplate("FallingStar");
  star->transform().setLocalScale({0.5f, 0.5f, 1});
  // The template star has neither picture nor target: the spawner below holds the three pictures,
  // the start and end heights and the left and right limits.
  star->add<pf::SpriteRenderer>();
  auto* mover = star->add<MoveObject>();
  mover->isMoving = true;
  star->add<RotateObject>();
  star->add<DestroyParticle>()->destroyTime = 9;
  falling->objectPrefab = star;
  falling->allSprites = {pf::sprites::load("star_yellow"), pf::sprites::load("star_pink"), pf::sprites::load("star_big")};
  falling->delaySpeed = 0.3f;
  falling->startPositionY = 6;
  falling->endPositionY = -6.5f;
  falling->maxLeft = -8;
  falling->maxRight = 8;
  falling->layerIndex = order;
  falling->selfStopTime = seconds;
  return spawner;
}

void buildBallonPopAlphabet(pf::World& w) {
  BalloonGame& game = balloonScene(w, 1, "");
  auto said = kit::clipList("alphabetSound");
  // Made before the z entry of `said` may be swapped below, so the voice sources keep the listed
  // clip while the buttons, built later, get the swapped one.
  game.languagePrefabs = {voices(w, said)};
  std::vector<std::string> names;
  // Gives a to z the indexes 0 to 25, in step with the buttons made from the same list.
  for (char c = 'a'; c <= 'z'; ++c) names.push_back(std::string("small_") + c);
  game.learnSprites = pictures(names, kItemPixelsPerUnit);
  // The z button says z the way the balloon does.
  if (said.size() == 26 && GameManager::instance && !GameManager::instance->gameData.isUsaEnglish) said[25] = game.zuk;
  itemButtons(w, game, names, said);
  shell::addInGameNavigation(w);
}

void buildBallonPopNumber(pf::World& w) {
  BalloonGame& game = balloonScene(w, 2, "");
  auto said = kit::clipList("numberSound");
  game.languagePrefabs = {voices(w, said)};
  std::vector<std::string> digits, numbers;
  // Two lists, because balloons and buttons differ. The digits start at 0, so learnSprites[n]
  // shows the digit n. The buttons start at 1, so button 0 shows 1, which fits currentId()
  // returning counter - 1 in this game.
  for (int n = 0; n <= 9; ++n) digits.push_back("numeral_" + std::to_string(n));
  for (int n = 1; n <= 20; ++n) numbers.push_back("numeral_" + std::to_string(n));
  game.learnSprites = pictures(digits, kItemPixelsPerUnit);
  itemButtons(w, game, numbers, said);
  shell::addInGameNavigation(w);
}

void buildVehicalsBallonPop(pf::World& w) {
  // The car is already on the template, so this game sets no learnSprites and makes no top
  // buttons: topAlphabetImage stays empty.
  BalloonGame& game = balloonScene(w, 7, "vehicle_car");
  game.languagePrefabs = {voices(w, kit::clipList("numberSound"))};
  shell::addInGameNavigation(w);
}

}  // namespace fun
