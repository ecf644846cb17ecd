/*
 * Runs a round-based catching game in which a wanted colour is announced and the player taps a
 * passing bee. CreateBee loops on its own and keeps bees coming, while start plays the intro and
 * opens the first round. A tap goes from the bee's onMouseDown through TapOnBee into
 * TapOnBeeCoroutine, which judges it, plays it out and either reopens the round or begins the
 * next. isLock guards that whole path, so one tap at a time is handled, and beeForCaughtColorId is
 * shared by the announcement, the spawner and the judging.
 */
#include "colour/ColorBeeCatching.h"

#include <algorithm>
#include <utility>

#include "colour/ColourPlay.h"
#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/widgets.h"
#include "shell/FirebaseManager.h"
#include "shell/GameManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SceneKit.h"
#include "shell/SoundManager.h"

namespace {

ColorBeeCatchingController* game() { return ColorBeeCatchingController::instance.get(); }

void playColourName(int id) {
  if (!SoundManager::instance || id < 0) return;
  const auto& names = SoundManager::instance->colorSound;
  if (static_cast<size_t>(id) < names.size()) colour::sfx(names[static_cast<size_t>(id)]);
}

constexpr int kColours = 10;
constexpr int kJarPlaces = 5;
constexpr float kSplashAway = 15;

}  // namespace

pf::Color ColorBeeCatchingController::gameColour(int id) {
  if (!GameManager::instance || id < 0) return pf::Color::white();
  const auto& all = GameManager::instance->allColorForGame;
  return static_cast<size_t>(id) < all.size() ? pf::Color(all[static_cast<size_t>(id)]) : pf::Color::white();
}

void ColorBeeCatchingController::awake() {
  // The first controller to wake keeps the slot. A later one leaves it alone, and onDestroy clears
  // it only for its owner.
  if (!instance) instance = this;
}

void ColorBeeCatchingController::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void ColorBeeCatchingController::start() {
  if (instance.get() != this) return;
  // The jar fills its places in a new order each visit.
  kit::shuffleByKeys(beeInJar);

  // Bees fly before a colour is wanted. The fifth bee, the first to take the wanted colour, comes
  // after four waits of at least 2 s, while the lion's walk picks that colour after about 4 s.
  startRoutine(CreateBee());
  if (lionAnim) lionAnim->setEnabled(false);
  isLock = true;
  if (colorSplash) {
    const pf::Vec3 p = colorSplash->transform().position();
    // The resting place is saved before the splash is moved away, as later rounds slide it back to
    // this x.
    colorSplashPos = {p.x, p.y, 0};
    colorSplash->transform().setPosition({kSplashAway, p.y, p.z});
  }
  if (lion) {
    ColorBeeCatchingController* self = this;
    pf::tween::moveX(lion->transform(), 0, 3).setDelay(1).onComplete([self] {
      // Compares pointers before touching self: onDestroy clears instance, so a tween that
      // outlives the controller stops here.
      if (instance.get() != self) return;
      if (self->lionAnim) self->lionAnim->setEnabled(true);
      self->startRoutine(self->PlayHiSound());
      if (self->jarAnim)
        if (pf::Transform* holder = self->jarAnim->transform().parent()) pf::tween::moveY(*holder, -3, 1);
      self->CreateColorBeeForCaught();
      // With no splash to wait for, taps open at once; otherwise they open when it has slid in.
      if (!self->colorSplash) {
        self->isLock = false;
        return;
      }
      pf::tween::moveX(self->colorSplash->transform(), self->colorSplashPos.x, 1).onComplete([self] {
        if (instance.get() != self) return;
        self->isLock = false;
        if (!self->hasDragShown && self->handDrag) {
          self->handDrag->setActive(true);
          self->hasDragShown = true;
        }
      });
    });
  }
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(3);
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
}

pf::Routine ColorBeeCatchingController::PlayHiSound() {
  co_await pf::WaitForSeconds(1.f);
  if (SoundManager::instance) colour::sfx(SoundManager::instance->hi);
}

void ColorBeeCatchingController::CreateColorBeeForCaught() {
  // A new draw may repeat the last colour. On later rounds this runs while the splash is away, so
  // the tint changes out of view.
  beeForCaughtColorId = pf::rnd::range(0, kColours);
  if (colorSplash)
    if (auto* img = colorSplash->get<pf::Image>()) img->color = gameColour(beeForCaughtColorId);
  startRoutine(CatchBeeSound());
}

pf::Routine ColorBeeCatchingController::CatchBeeSound() {
  co_await pf::WaitForSeconds(2.f);
  if (SoundManager::instance) colour::sfx(SoundManager::instance->catchthe);
  co_await pf::WaitForSeconds(1.f);
  // Read after 3 s of waiting, so the voice names the colour wanted at that moment.
  playColourName(beeForCaughtColorId);
  co_await pf::WaitForSeconds(1.f);
  if (SoundManager::instance) colour::sfx(SoundManager::instance->honeybee);
}

pf::Routine ColorBeeCatchingController::CreateBee() {
  int counter = 0;
  for (;;) {
    counter += 1;
    if (bee) {
      pf::Object* b = object().world().instantiate(*bee);
      b->setActive(true);
      auto* one = b->get<ColorBeeCatchingBee>();
      // Every fifth bee takes the wanted colour, so with waits of 2 to 4 s one turns up at least
      // every 10 to 20 s, whatever the random draws give.
      if (counter == 5) {
        counter = 0;
        if (one) one->SetBeeColor(beeForCaughtColorId);
      } else if (one) {
        one->SetBeeColor(pf::rnd::range(0, kColours));
      }
      pf::tween::moveX(b->transform(), 13, 16).setEase(pf::Ease::Linear);
      // Timed to the end of the 16 s flight. It also removes a caught bee, which the catch merely
      // hides.
      object().world().destroy(b, 16);
    }
    co_await pf::WaitForSeconds(pf::rnd::range(2.f, 4.f));
  }
}

void ColorBeeCatchingController::TapOnBee(pf::Object& go, int colorId) {
  if (handDrag) handDrag->setActive(false);
  // Locked before the routine starts, so a second tap can't begin another catch. The bee travels
  // as a Ref because its flight may end first.
  isLock = true;
  startRoutine(TapOnBeeCoroutine(pf::Ref<pf::Object>(&go), colorId));
}

void ColorBeeCatchingController::splashTo(float x) {
  if (colorSplash) pf::tween::moveX(colorSplash->transform(), x, 1);
}

void ColorBeeCatchingController::showPlace(size_t i, bool on) {
  if (i >= beeInJar.size() || !beeInJar[i]) return;
  if (pf::Transform* place = beeInJar[i]->transform().parent()) place->object().setActive(on);
}

pf::Routine ColorBeeCatchingController::TapOnBeeCoroutine(pf::Ref<pf::Object> go, int colorId) {
  const bool right = colorId == beeForCaughtColorId;
  const pf::Color colour = gameColour(colorId);
  for (auto& r : beePartForColorInLion)
    if (r) r->color = colour;
  // The bee may have flown its 16 s out meanwhile: the catch goes on all the same.
  if (lion && go) pf::tween::moveX(lion->transform(), go->transform().position().x, 0.2f);
  co_await pf::WaitForSeconds(0.2f);
  if (lionAnim) lionAnim->setTrigger(right ? "jump" : "miss");
  co_await pf::WaitForSeconds(1.f);
  if (right) {
    if (go) go->setActive(false);
    splashTo(kSplashAway);
    co_await pf::WaitForSeconds(1.f);
    if (jarAnim) jarAnim->setTrigger("add");
    // The count before the increment is the place index, so the first catch fills place 0 of the
    // shuffled list.
    const auto place = static_cast<size_t>(numberOfBeeCaught);
    showPlace(place, true);
    if (place < beeInJar.size() && beeInJar[place]) beeInJar[place]->color = colour;
    numberOfBeeCaught += 1;
    if (SoundManager::instance) SoundManager::instance->PlayExpressionSound(true);
    co_await pf::WaitForSeconds(1.f);
  } else {
    if (SoundManager::instance) SoundManager::instance->PlayExpressionSound(false);
    co_await pf::WaitForSeconds(1.f);
  }
  if (lion) pf::tween::moveX(lion->transform(), 0, 1);
  co_await pf::WaitForSeconds(1.f);
  // A miss keeps the wanted colour and leaves the splash in place; only a right catch draws a new
  // one. The count can reach five only through a right catch, since a full jar resets it below.
  if (numberOfBeeCaught != kJarPlaces) {
    isLock = false;
    if (right) {
      CreateColorBeeForCaught();
      splashTo(colorSplashPos.x);
    }
    co_return;
  }
  numberOfBeeCaught = 0;
  if (jarAnim) jarAnim->setTrigger("escape");
  if (lionAnim) lionAnim->setTrigger("fly");
  if (SoundManager::instance) {
    SoundManager::instance->PlayBeeSound();
    if (SoundManager::instance->expressionSound.size() > 4) colour::sfx(SoundManager::instance->expressionSound[4]);
  }
  // The jar's bees stay visible for 7 s of the escape, and the lock holds for 2 s more after they
  // are hidden.
  co_await pf::WaitForSeconds(7.f);
  for (size_t i = 0; i < static_cast<size_t>(kJarPlaces); ++i) showPlace(i, false);
  co_await pf::WaitForSeconds(2.f);
  isLock = false;
  CreateColorBeeForCaught();
  splashTo(colorSplashPos.x);
}

void ColorBeeCatchingBee::SetBeeColor(int id) {
  colorId = id;
  const pf::Color c = ColorBeeCatchingController::gameColour(id);
  for (auto& r : beePartForColor)
    if (r) r->color = c;
}

bool ColorBeeCatchingBee::CheckValidTap() const {
  pf::Camera* cam = pf::Camera::main();
  if (!cam) return false;
  const pf::Vec2 m = pf::Input::mousePosition();
  const float x = cam->screenToViewportPoint({m.x, m.y, 0}).x;
  // Taps in the outer tenth of the screen on either side are refused; 0.1 and 0.9 themselves are
  // refused too.
  return x > 0.1f && x < 0.9f;
}

void ColorBeeCatchingBee::onMouseDown() {
  ColorBeeCatchingController* g = game();
  if (!g || IsPointerOverUI::IsPointerOverUIElement() || g->isLock || !CheckValidTap()) return;
  // The tapped bee's colour is spoken for right and wrong taps alike; refused taps stay silent.
  playColourName(colorId);
  g->TapOnBee(object(), colorId);
}
