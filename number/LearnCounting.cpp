/*
 * Shows one counting card at a time and counts its pictures aloud. ClickOnKeys replaces the card
 * in objectHolder with a copy of the chosen prefab; the ReadNumber on the new card then starts its
 * own routine, with no call from the controller. That routine fetches digits and voices through
 * the static instance, so without a controller the pictures still appear, but no digits or voice.
 */
#include "number/LearnCounting.h"

#include "platform/anim/tween.h"
#include "platform/core/world.h"
#include "platform/render/renderer.h"
#include "shell/FirebaseManager.h"
#include "shell/SoundManager.h"

void LearnCountingController::awake() {
  if (!instance) {
    instance = this;
  } else if (instance.get() != this) {
    object().world().destroy(&object());
  }
}

void LearnCountingController::start() {
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(0);
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
}

void LearnCountingController::ClickOnKeys(int id) {
  pf::World& w = object().world();
  // The old card goes before id is checked, so an id out of range or an empty slot leaves no card
  // open. Ids start at 0: id 2 opens the third prefab.
  if (objectHolder) w.destroy(objectHolder.get());
  objectHolder = nullptr;
  if (id < 0 || id >= static_cast<int>(numberPrefabs.size()) || !numberPrefabs[static_cast<size_t>(id)]) return;
  const pf::Object& card = *numberPrefabs[static_cast<size_t>(id)];
  objectHolder = w.instantiate(card, card.transform().position(), pf::Quat::identity());
}

void ReadNumber::start() { startRoutine(ShowCounting()); }

pf::Routine ReadNumber::ShowCounting() {
  for (int i = 1; i <= static_cast<int>(items.size()); ++i) {
    if (pf::Object* item = items[static_cast<size_t>(i - 1)].get()) {
      item->setActive(true);
      pf::tween::punchScale(item->transform(), {0.25f, 0.25f, 0}, 0.4f, 6, 0.5f);
    }
    LearnCountingController* game = LearnCountingController::instance.get();
    auto digit = [game](int d) -> std::shared_ptr<pf::Sprite> {
      if (!game || d >= static_cast<int>(game->numberSpriteForScreen.size())) return nullptr;
      return game->numberSpriteForScreen[static_cast<size_t>(d)];
    };
    if (pf::SpriteRenderer* numeral = number.get()) {
      numeral->transform().setLocalScale(pf::Vec3::zero());
      if (i <= 9) {
        numeral->sprite = digit(i);
        pf::tween::scale(numeral->transform(), 1.2f, 0.5f);
      } else if (i <= 29) {
        // From 10 to 29 the numeral holds the tens and its child 0 the units: 12 gives digit(1)
        // and digit(2).
        pf::tween::scale(numeral->transform(), 1.f, 0.5f);
        if (numeral->transform().childCount() > 0) {
          pf::Object& units = numeral->transform().child(0)->object();
          units.setActive(true);
          if (auto* r = units.get<pf::SpriteRenderer>()) r->sprite = digit(i % 10);
        }
        numeral->sprite = digit(i / 10);
      }
    }
    co_await pf::WaitForSeconds(0.5f);
    // The controller may have gone during the wait, so the instance is read again.
    game = LearnCountingController::instance.get();
    if (game && SoundManager::instance && i - 1 < static_cast<int>(game->numberAudio.size()))
      SoundManager::instance->PlaySfxSound(game->numberAudio[static_cast<size_t>(i - 1)], false, false, 0);
    co_await pf::WaitForSeconds(1.5f);
  }
}
