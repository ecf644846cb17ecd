/*
 * Runs a balloon popping game from spawning to the end of a round. A repeating call on the manager
 * builds one balloon at a time, gives it a skin and a number, letter or face, and hands its sound,
 * burst and id to the balloon's touch component. That component watches for the finger itself,
 * bursts the balloon and reports the id to the manager through the static instance. The manager
 * moves on only for the current item, and after the last one it stops spawning, waits and starts
 * over. The balloon being built, its label and its sorting order pass between the manager's
 * methods as members.
 */
#include "fun/BalloonGame.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/audio/source.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "shell/FirebaseManager.h"
#include "shell/GameManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/Movers.h"
#include "shell/SoundManager.h"

namespace fun {

const std::vector<pf::Color>& blastColors() {
  // Built once and shared. Red, magenta and yellow stand in it twice, so each has 2 chances in 11
  // and the other colours 1.
  static const std::vector<pf::Color> colors{
      {1, 1, 1, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1},           {1, 0, 0, 1},
      {1, 0.92156863f, 0.015686275f, 1},           {1, 0.92156863f, 0.015686275f, 1}, {1, 0, 0.5f, 1},
      {1, 0, 0, 1}, {1, 0, 1, 1}};
  return colors;
}

void tintBlast(pf::Object& blast, pf::Color c) {
  // A particle system is preferred; the sprite is tinted only when there is none, and with neither
  // nothing happens.
  if (auto* ps = blast.get<pf::ParticleSystem>())
    ps->startColor = pf::ColorRange(c);
  else if (auto* sr = blast.get<pf::SpriteRenderer>())
    sr->color = c;
}

}  // namespace fun

namespace {

pf::SpriteRenderer* rendererOf(pf::Object& o, int child) {
  // A negative index means the object itself. A missing child gives null, which callers must
  // check.
  if (child < 0) return o.get<pf::SpriteRenderer>();
  if (o.transform().childCount() <= child) return nullptr;
  return o.transform().child(child)->object().get<pf::SpriteRenderer>();
}

}  // namespace

// ---- BalloonGame ----

void BalloonGame::awake() {
  // The first manager to wake keeps the place.
  if (!instance) instance = this;
}

void BalloonGame::onDestroy() {
  // Only the registered manager clears the instance, so destroying a second one leaves the first
  // in use.
  if (instance.get() == this) instance = nullptr;
}

void BalloonGame::start() {
  layerOrder = 1;
  if ((gametype == 1 || gametype == 2 || gametype == 7) && !languagePrefabs.empty() && languagePrefabs[0]) {
    pf::Object* voices = object().world().instantiate(*languagePrefabs[0], &transform());
    allAudio = voices->getAll<pf::AudioSource>();
    if (gametype == 2) {
      if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(1);
      // The round ends when counter reaches this number, so 21 with a start of 1 covers 1 to 20,
      // and 26 with a start of 0 covers the letters a to z.
      currentObjectNumber = 21;
      counter = 1;
    } else if (gametype == 1) {
      if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(0);
      currentObjectNumber = 26;
      counter = 0;
    }
  } else if (gametype != 1 && gametype != 2 && gametype != 7) {
    allAudio = object().getAll<pf::AudioSource>();
  }
  if (learnSpritesObject) learnSprites = learnSpritesObject->learnSprites;
  balloonSize = {1.2f, 1.2f, 1};
  invokeRepeating(&BalloonGame::GenerateRandomBalloon, 0.25f, 1.f);
  invokeRepeating(&BalloonGame::ChangeBackground, 12.f, 15.f);
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
}

void BalloonGame::GenerateRandomBalloon() {
  if (!balloonPrefab || balloonSprites.empty()) return;
  pf::World& w = object().world();
  float x = pf::rnd::range(-6.f, 6.f);
  pf::Object* copy = w.instantiate(*balloonPrefab, {x, -7, 0}, pf::Quat::identity(), &transform());
  copy->transform().setLocalScale(balloonSize);
  if (copy->transform().childCount() == 0) return;
  // The visible balloon is the first child of the copy. The methods that add a label work on this
  // member, so it must be set before they run.
  balloon = &copy->transform().child(0)->object();

  const int count = static_cast<int>(balloonSprites.size());
  // Used directly as an index, so the integer range must leave out its upper end.
  balloonIndex = pf::rnd::range(0, count);
  if (auto* body = rendererOf(*balloon, -1)) {
    body->sprite = balloonSprites[static_cast<size_t>(balloonIndex)];
    body->setSortingOrder(layerOrder);
  }
  // The label is drawn one above its own balloon. Bodies take 1, 3, 5 up to 11 and labels 2, 4, 6
  // up to 12; after 12 the order starts again at 1.
  layerOrder += 1;
  if (auto* anim = balloon->get<pf::Animator>()) anim->setInteger("index", pf::rnd::range(0, 4));
  balloon->add<pf::CapsuleCollider2D>();
  auto* mover = balloon->get<MoveObject>();
  if (mover) {
    mover->newPosition = {pf::rnd::range(-6.5f, 6.6f), 9, 0};
    mover->speed = pf::rnd::range(1.4f, 3.5f);
  }
  // The last two skins take a face whatever is drawn. For the others 0 means a face and anything
  // else the current item, except that type 7 goes to CreateAlphabetBalloon each time.
  int b = pf::rnd::range(0, 3);
  int id = -1;
  if (balloonIndex >= count - 2)
    CreateFaceBalloon(true);
  else if (b != 0 || gametype == 7)
    id = CreateAlphabetBalloon();
  else
    CreateFaceBalloon(false);
  if (layerOrder >= 12)
    layerOrder = 1;
  else
    layerOrder += 1;

  if (auto* touch = balloon->get<BalloonTouch>()) {
    touch->charName = charName;
    // "00" marks a balloon that teaches no item. Its id becomes -1, so bursting it does not report
    // to UpdateResult.
    if (charName == "00" || id < 0) {
      touch->balloonId = -1;
    } else {
      // Id 25 is the letter z, whose sound differs between British and American English. Ids of
      // the number game stay below 25.
      bool uk = GameManager::instance && !GameManager::instance->gameData.isUsaEnglish;
      if (id == 25 && uk)
        touch->buttonSound = zuk;
      else if (static_cast<size_t>(id) < allAudio.size())
        touch->buttonSound = allAudio[static_cast<size_t>(id)]->clip();
      touch->balloonId = id;
    }
    // The last burst is kept for the last skin, and the others draw from the rest: with four
    // prefabs, from 0 to 2. The max keeps the range from being empty when there is one prefab.
    const int blasts = static_cast<int>(blastPrefabs.size());
    if (blasts > 0)
      touch->blastPrefab = balloonIndex == count - 1 ? blastPrefabs.back()
                                                     : blastPrefabs[static_cast<size_t>(pf::rnd::range(0, std::max(1, blasts - 1)))];
    const int birds = static_cast<int>(birdPrefabs.size());
    touch->otherPrefab = nullptr;
    if (birds > 0) {
      // Draws from the birds between the first and the last: with five, 1 to 3. The max and the
      // remainder keep the index valid for short lists, so a single bird gives 1 % 1 = 0.
      auto drawn = [&] { return birdPrefabs[static_cast<size_t>(pf::rnd::range(1, std::max(2, birds - 1)) % birds)]; };
      if (balloonIndex == 10) {
        touch->otherPrefab = pf::rnd::range(0, 2) == 1 ? birdPrefabs[0] : drawn();
      } else if (b == 0 && pf::rnd::range(0, 2) == 1) {
        touch->otherPrefab = drawn();
      }
    }
  }
  // Timed for the whole copy, popped or not. A burst therefore only hides the balloon, and this
  // call is what removes it.
  w.destroy(copy, destroyTime);
}

void BalloonGame::CreateFaceBalloon(bool airBalloon) {
  // Set before the early returns, so the label of the balloon before cannot carry over.
  charName = "00";
  if (!balloon || balloonFaces.empty()) return;
  pf::SpriteRenderer* face = rendererOf(*balloon, 0);
  if (!face) return;
  face->sprite = balloonFaces[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(balloonFaces.size())))];
  face->setSortingOrder(layerOrder);
  if (pf::rnd::range(0, 2) == 0) face->transform().setLocalEulerAngles({0, 180, 0});
  if (airBalloon) face->transform().setLocalPosition({0, 0.45f, 1});
}

int BalloonGame::CreateAlphabetBalloon() {
  charName = "00";
  if (!balloon) return 0;
  pf::SpriteRenderer* first = rendererOf(*balloon, 0);
  pf::SpriteRenderer* second = rendererOf(*balloon, 1);
  if (gametype == 2) {
    // The id is one less than the number. For 14 the sprites are 1 and 4, the name is "14" and the
    // id 13; the first digit is shrunk and moved left to make room for the second.
    int n = counter;
    auto [a, b] = GetNumberSprites(n);
    if (first) {
      first->sprite = a;
      first->setSortingOrder(layerOrder);
      if (b) {
        first->transform().setLocalScale({0.6f, 0.6f, 1});
        first->transform().setLocalPosition({-0.36f, 0.47f, 1});
      }
    }
    if (b && second) {
      second->sprite = b;
      second->setSortingOrder(layerOrder);
    }
    charName = std::to_string(n);
    return n - 1;
  }
  if (gametype == 1) {
    int n = counter;
    if (first && n >= 0 && static_cast<size_t>(n) < learnSprites.size()) {
      first->sprite = learnSprites[static_cast<size_t>(n)];
      first->setSortingOrder(layerOrder);
    }
    // 97 is the character code of 'a', so counter 2 gives "c" and id 2.
    charName = std::string(1, static_cast<char>(97 + n));
    return n;
  }
  // Other types have no label. The name is still "00", so the caller turns this 0 into id -1.
  return 0;
}

std::pair<std::shared_ptr<pf::Sprite>, std::shared_ptr<pf::Sprite>> BalloonGame::GetNumberSprites(int n) const {
  // An index outside the list gives null instead of reading past its end.
  auto at = [this](int i) -> std::shared_ptr<pf::Sprite> {
    return i >= 0 && static_cast<size_t>(i) < learnSprites.size() ? learnSprites[static_cast<size_t>(i)] : nullptr;
  };
  // 7 gives sprite 7 and null, which tells the caller there is one digit; 20 gives 2 and 0.
  if (n < 10) return {at(n), nullptr};
  return {at(n / 10), at(n % 10)};
}

float BalloonGame::GetSize() {
  balloonSize = {1.2f, 1.2f, 1};
  return 1;
}

void BalloonGame::ChangeBackground() {
  const int shown = std::min<int>(3, static_cast<int>(Backgrounds.size()));
  // With fewer than two backgrounds the loop below could never find a different one. No more than
  // the first three take part.
  if (shown < 2) return;
  int i = backGroundNum;
  while (i == backGroundNum) i = pf::rnd::range(0, shown);
  startRoutine(FadeImage(Backgrounds[static_cast<size_t>(i)], Backgrounds[static_cast<size_t>(backGroundNum)]));
  backGroundNum = i;
}

// The references are taken by value so that the routine keeps its own copies across the wait,
// while the manager's members move on.
pf::Routine BalloonGame::FadeImage(pf::Ref<pf::Object> nextBg, pf::Ref<pf::Object> currentBg) {
  if (currentBg)
    for (auto* r : currentBg->getAllInChildren<pf::SpriteRenderer>(true))
      pf::tween::fade(*r, 0, 1).setEase(pf::Ease::Linear);
  if (nextBg) {
    for (auto* r : nextBg->getAllInChildren<pf::SpriteRenderer>(true)) {
      // Made transparent before the object is switched on, so the new background does not flash at
      // full strength.
      r->color.a = 0;
      pf::tween::fade(*r, 1, 1).setEase(pf::Ease::Linear);
    }
    nextBg->setActive(true);
  }
  // As long as the fades, so the old background is switched off once it can no longer be seen.
  co_await pf::WaitForSeconds(1.f);
  if (currentBg) currentBg->setActive(false);
}

void BalloonGame::setButtons(int index, bool on) {
  if (index < 0 || static_cast<size_t>(index) >= topAlphabetImage.size()) return;
  pf::Button* button = topAlphabetImage[static_cast<size_t>(index)].get();
  if (!button) return;
  button->setInteractable(on);
  // A button may hold a second one as its first child; both must change together.
  if (button->transform().childCount())
    if (auto* inner = button->transform().child(0)->object().get<pf::Button>()) inner->setInteractable(on);
}

void BalloonGame::UpdateResult(int index) {
  setButtons(index, true);
  // Only the current item's balloon moves the round on: a balloon of an older item, or one of
  // the last round still in the air after the reset, only lights its button again.
  if (index <= lastCounter || index != currentId()) return;
  // With two c balloons in the air, the first sets this to 2 and counter to 3. The second then
  // arrives with 2, which is not above 2, and changes nothing more.
  lastCounter = index;
  counter += 1;
  if (counter == currentObjectNumber) reset_ = startRoutine(ResetGame());
}

pf::Routine BalloonGame::ResetGame() {
  // Stopped first, so no new balloons appear in the eight seconds before the next round.
  cancelInvoke(&BalloonGame::GenerateRandomBalloon);
  co_await pf::WaitForSeconds(3.f);
  if (SoundManager::instance) SoundManager::instance->PlayExpressionSound(true);
  if (partical) object().world().instantiate(*partical);
  co_await pf::WaitForSeconds(5.f);
  balloonSize = {1.2f, 1.2f, 1};
  counter = gametype == 2 ? 1 : 0;
  // Back below the lowest id, or the first item of the new round would count as already done.
  lastCounter = -1;
  invokeRepeating(&BalloonGame::GenerateRandomBalloon, 0.25f, 1.f);
  for (size_t i = 0; i < topAlphabetImage.size(); ++i) setButtons(static_cast<int>(i), false);
}

// ---- BalloonTouch ----

BalloonTouch::BalloonTouch() : blastColor(fun::blastColors()) {}

void BalloonTouch::start() {
  moveObj = object().get<MoveObject>();
  balloonAudio = object().getAll<pf::AudioSource>();
  platform = pf::app::platform();
}

bool BalloonTouch::hits(pf::Vec2 screen, pf::Vec3& world) const {
  // The point is filled in even on a miss. The balloon is hit only if the collider found there is
  // its own, so one balloon lying over another does not burst both.
  world = pf::Input::screenToWorld(screen);
  pf::Collider2D* found = pf::Physics2D::overlapPoint({world.x, world.y});
  return found && &found->object() == &object();
}

void BalloonTouch::update() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  pf::Vec3 point;
  if (platform == pf::RuntimePlatform::Android || platform == pf::RuntimePlatform::IPhonePlayer) {
    // A burst balloon lives on, hidden, until its timed removal, so the flag keeps it from
    // bursting twice.
    if (blasted) return;
    for (const pf::Touch& t : pf::Input::touches()) {
      // A moving finger counts as well as a new one, so a swipe can burst several balloons.
      if (t.phase != pf::TouchPhase::Began && t.phase != pf::TouchPhase::Moved) continue;
      if (hits(t.position, point)) {
        blasted = true;
        BalloonBlast(point);
        return;
      }
    }
  } else if (platform == pf::RuntimePlatform::WindowsEditor) {
    if (!blasted && pf::Input::getMouseButtonDown(0) && hits(pf::Input::mousePosition(), point)) {
      blasted = true;
      BalloonBlast(point);
    }
  }
}

void BalloonTouch::BalloonBlast(pf::Vec3 point) {
  // Stops the flight, so what is left of the balloon stays where it burst.
  if (moveObj) moveObj->setEnabled(false);
  pf::World& w = object().world();
  if (blastPrefab) {
    pf::Object* blast = w.instantiate(*blastPrefab, {point.x, point.y, 0}, pf::Quat::identity());
    pf::Color c = blastColor[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(blastColor.size())))];
    c.a = pf::rnd::range(0.5f, 0.9f);
    fun::tintBlast(*blast, c);
  }
  PlayAudio();
  RemoveBalloon();
  // Placed under the balloon's parent, the spawned copy, so it is removed with that copy when its
  // time runs out.
  if (otherPrefab) w.instantiate(*otherPrefab, {point.x, point.y, 0}, pf::Quat::identity(), transform().parent());
  if (BalloonGame::instance && balloonId != -1) BalloonGame::instance->UpdateResult(balloonId);
}

void BalloonTouch::PlayAudio() {
  if (charName == "00") {
    if (!balloonAudio.empty()) balloonAudio[0]->play();
    return;
  }
  // The spoken name gets a source of its own, so its volume and pitch leave the burst sound alone.
  // The 0.3 second delay lets the burst be heard first.
  auto* voice = object().add<pf::AudioSource>();
  voice->setClip(buttonSound);
  voice->setVolume(0.8f);
  voice->setPitch(1.23f);
  if (!balloonAudio.empty()) balloonAudio[0]->play();
  voice->playDelayed(0.3f);
}

// Hides the parts and not the object: the sounds just started play from sources on this object,
// and switching it off would cut them short.
void BalloonTouch::RemoveBalloon() {
  for (int i = 0; i < 2 && i < transform().childCount(); ++i) transform().child(i)->object().setActive(false);
  if (auto* r = object().get<pf::SpriteRenderer>()) r->setEnabled(false);
  if (auto* c = object().get<pf::CapsuleCollider2D>()) c->setEnabled(false);
}

bool BalloonTouch::CheckValidTap() const {
  if (GameManager::instance && GameManager::instance->disableClickOnScreen) return false;
  pf::Vec2 screen = pf::Input::screenSize();
  // The height is checked first to avoid dividing by zero. On a screen 1000 high, y must be above
  // 200.
  return screen.y > 0 && pf::Input::mousePosition().y / screen.y > 0.2f;
}

// ---- BirdSmiling ----

void BirdSmiling::start() {
  moveBird = object().get<MoveObject>();
  // Aims at its own x, so the bird does not drift sideways.
  if (moveBird) moveBird->newPosition.x = transform().position().x;
  invokeRepeating(&BirdSmiling::Move, 0.8f, 0.25f);
}

void BirdSmiling::Move() {
  // Adds 0.8 four times a second after a wait of 0.8 seconds; 1.8 seconds after the start that is
  // five steps, or 4 more speed.
  if (moveBird) moveBird->speed += 0.8f;
}
