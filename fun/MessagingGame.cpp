/*
 * Answers each accepted tap with two chat bubbles and two sounds. The click handlers hand their
 * lists to post, which takes the lock, shifts the older bubbles through changePosition, shows the
 * tapped picture and starts two routines with the same timing, one for the reply's bubble and one
 * for its sound. The bubbles listen to that static event themselves, so the controller keeps no
 * list of them.
 */
#include "fun/MessagingGame.h"

#include "fun/FunKit.h"
#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/ui/widgets.h"
#include "shell/FirebaseManager.h"
#include "shell/SoundManager.h"

namespace {
constexpr int kTrack = 7;
constexpr float kPictureScale = 1.4f, kBoxScale = 0.9f, kGrow = 0.2f, kPictureDelay = 0.2f, kBoxDelay = 0.4f;

void stopSfx(const pf::AudioClipPtr& clip) {
  if (SoundManager::instance && clip) SoundManager::instance->StopSfx(clip);
}
}  // namespace

// ---- MessagingGameController ----

void MessagingGameController::start() {
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(kTrack);
}

pf::Object* MessagingGameController::createBubble(const pf::Ref<pf::Object>& box,
                                                  const std::shared_ptr<pf::Sprite>& picture) {
  if (!box || !messageholder) return nullptr;
  pf::Object* bubble = object().world().instantiate(*box, messageholder.get());
  if (auto* m = bubble->get<MessagingGameMessage>(); m && m->message)
    if (auto* img = m->message->get<pf::Image>()) img->sprite = picture;
  return bubble;
}

int MessagingGameController::post(const std::vector<std::shared_ptr<pf::Sprite>>& pictures,
                                  const std::vector<pf::AudioClipPtr>& sounds, int id) {
  // The lists must be equally long because one index serves picture and sound. An empty kind ends
  // here too, so the random draw below has something to pick from.
  if (isLock || id < 0 || id >= static_cast<int>(pictures.size()) || sounds.size() != pictures.size()) return -1;
  isLock = true;
  // Raised before the new bubble exists, so only older ones move; the other way round it would
  // leave its start place at once.
  changePosition.raise();
  createBubble(messagebox1, pictures[static_cast<size_t>(id)]);
  fun::sfx(sounds[static_cast<size_t>(id)]);
  int r = pf::rnd::range(0, static_cast<int>(pictures.size()));
  startRoutine(DelayOnClick(pictures[static_cast<size_t>(r)]));
  startRoutine(DelayOnSound(sounds[static_cast<size_t>(r)], sounds[static_cast<size_t>(id)]));
  return r;
}

void MessagingGameController::SmilyBtnClick(int id) {
  int r = post(smily, smilySound, id);
  if (r >= 0) smilyIndex = r;
}
void MessagingGameController::StickerBtnClick(int id) { post(sticker, stickerSound, id); }
void MessagingGameController::CarBtnClick(int id) { post(car, carSound, id); }
void MessagingGameController::AlienBtnClick(int id) { post(alien, alienSound, id); }

// The sprite comes by value so that it stays alive across the waits, which last 1.5 seconds
// together.
pf::Routine MessagingGameController::DelayOnClick(std::shared_ptr<pf::Sprite> sp) {
  co_await pf::WaitForSeconds(kReplyDelay);
  changePosition.raise();
  createBubble(messagebox2, sp);
  co_await pf::WaitForSeconds(kReplySound);
  isLock = false;
}

pf::Routine MessagingGameController::DelayOnSound(pf::AudioClipPtr ac, pf::AudioClipPtr ac2) {
  co_await pf::WaitForSeconds(kReplyDelay);
  // Stopped before the reply plays: the draw may pick the tapped picture again, and then a later
  // stop would silence the reply, as both clips are the same.
  stopSfx(ac2);
  fun::sfx(ac, true);
  co_await pf::WaitForSeconds(kReplySound);
  stopSfx(ac);
  isLock = false;
}

std::shared_ptr<pf::Sprite> MessagingGameController::IfNeededReturnRandomSprite() const {
  const std::vector<std::shared_ptr<pf::Sprite>>* kinds[] = {&smily, &sticker, &car, &alien};
  const auto& list = *kinds[pf::rnd::range(0, 4)];
  if (list.empty()) return nullptr;
  return list[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(list.size())))];
}

std::vector<pf::Object*> MessagingGameController::bubbles() const {
  std::vector<pf::Object*> out;
  if (!messageholder) return out;
  for (int i = 0; i < messageholder->childCount(); ++i) {
    pf::Object& o = messageholder->child(i)->object();
    if (!o.isDestroying() && o.get<MessagingGameMessage>()) out.push_back(&o);
  }
  return out;
}

// ---- MessagingGameMessage ----

void MessagingGameMessage::onEnable() {
  if (character) pf::tween::scale(character->transform(), kPictureScale, kGrow).setDelay(kPictureDelay);
  if (box) pf::tween::scale(box->transform(), kBoxScale, kGrow).setDelay(kBoxDelay);
  // Zero means not subscribed, so enabling twice adds no second listener and onDisable can run
  // repeatedly.
  if (!subscription_) subscription_ = MessagingGameController::changePosition.subscribe([this] { UpdatePosition(); });
}

void MessagingGameMessage::onDisable() {
  if (subscription_) MessagingGameController::changePosition.unsubscribe(subscription_);
  subscription_ = 0;
}

void MessagingGameMessage::UpdatePosition() {
  float y = transform().position().y;
  pf::tween::moveY(transform(), y + kStep, kStepTime).setEase(pf::Ease::Linear);
  // Tests the height before this step. A bubble that starts at -3.6 stands at 9.9 after nine steps
  // and 11.4 after ten, so the eleventh call removes it, along with the tween just started.
  if (y > kTop) {
    onDisable();
    pf::tween::kill(transform());
    object().world().destroy(&object());
  }
}
