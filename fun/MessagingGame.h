#pragma once
// Messaging: a pretend chat. A tap on a picture (smileys, stickers, cars, aliens) posts it as the
// child's own bubble with its sound; a second later a reply of the same kind comes back with its own
// sound. Each new bubble pushes the older ones up; those gone far above the view are removed.
#include <memory>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/sprite.h"

class MessagingGameController : public pf::Behaviour<MessagingGameController> {
 public:
  static constexpr float kReplyDelay = 1, kReplySound = 0.5f;

  pf::Ref<pf::Transform> messageholder;
  pf::Ref<pf::Object> messagebox1, messagebox2;
  std::vector<std::shared_ptr<pf::Sprite>> smily, sticker, car, alien;
  std::vector<pf::AudioClipPtr> smilySound, stickerSound, carSound, alienSound;
  static inline pf::Event<> changePosition;
  bool isLock = false;
  int smilyIndex = 0;

  bool wantsFrameCalls() const override { return false; }
  void start() override;

  void SmilyBtnClick(int id);
  void StickerBtnClick(int id);
  void CarBtnClick(int id);
  void AlienBtnClick(int id);

  pf::Routine DelayOnClick(std::shared_ptr<pf::Sprite> sp);
  pf::Routine DelayOnSound(pf::AudioClipPtr ac, pf::AudioClipPtr ac2);

  // Not used by the game.
  std::shared_ptr<pf::Sprite> IfNeededReturnRandomSprite() const;

  // The live bubbles, oldest first (for the tests and the tour).
  std::vector<pf::Object*> bubbles() const;

 private:
  // Posts picture `id` of one kind; returns the reply's index, or -1 when the tap is ignored.
  int post(const std::vector<std::shared_ptr<pf::Sprite>>& pictures, const std::vector<pf::AudioClipPtr>& sounds,
           int id);
  pf::Object* createBubble(const pf::Ref<pf::Object>& box, const std::shared_ptr<pf::Sprite>& picture);
};

class MessagingGameMessage : public pf::Behaviour<MessagingGameMessage> {
 public:
  static constexpr float kStep = 1.5f, kStepTime = 0.2f, kTop = 10;

  pf::Ref<pf::Object> box;
  pf::Ref<pf::Object> character;
  pf::Ref<pf::Object> message;

  bool wantsFrameCalls() const override { return false; }
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override { onDisable(); }

  void UpdatePosition();

 private:
  pf::Event<>::Id subscription_ = 0;
};
