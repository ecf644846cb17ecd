#pragma once
// Fish bubble pop: eight fish swim to eight places and a shark glides in. A tap wraps a fish in a bubble the
// shark blows (and may make the other fish dart off and back). With all eight in bubbles the shark leaves;
// then each tap pops a bubble and its fish swims away. The last one gone, a new round starts.
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

class FishBubbleManager : public pf::Behaviour<FishBubbleManager> {
 public:
  static constexpr int kFish = 8;
  static constexpr float kSpawnEvery = 0.5f, kSwimIn = 2, kSharkIn = 7, kSharkOut = 15, kSharkMove = 1;
  static constexpr float kSharkWait = 2, kScatter = 1, kScatterStagger = 0.1f;

  pf::Ref<pf::Object> shark;
  pf::Ref<pf::Object> sharkObj;
  std::vector<pf::Ref<pf::Object>> fishList;
  std::vector<pf::Ref<pf::Object>> allFishOnScreen;
  std::vector<pf::Ref<pf::Object>> fishPos;
  pf::Ref<pf::Object> bubble;
  int fishCount = 0;
  int bubbleCount = 0;
  bool isBubbleBlust = false;
  pf::AudioClipPtr sharkSmileSound, sharkComingSound, saveFishSound, bubbleSound, bubblePopSound, bublleMoveSound,
      fishCatchSound;
  pf::Event<> enableCollider;
  pf::Ref<pf::Object> tapHand;

  static inline pf::Ref<FishBubbleManager> instence;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;

  pf::Routine FishDelay();
  void SharkSpawn();
  void MoveAllFish(pf::Object& go);
  void LoadGame();

  // The shark's animator plays `state`.
  void sharkPlays(const char* state);
  // A fish's bubble has arrived.
  void BubbleArrived();
};

class FishPos : public pf::Behaviour<FishPos> {
 public:
  static constexpr float kShake = 0.2f, kBubbleWait = 0.2f, kBubbleFly = 0.2f, kSwimOff = 0.5f, kSwimOffDelay = 0.25f;

  pf::Vec3 posIndex;
  bool firstTap = false;
  pf::Vec3 defaultPos;
  pf::Vec3 startPos;

  FishPos() = default;
  // A copy subscribes for itself when enabled.
  FishPos(const FishPos& o)
      : pf::Behaviour<FishPos>(o), posIndex(o.posIndex), firstTap(o.firstTap), defaultPos(o.defaultPos),
        startPos(o.startPos) {}
  FishPos& operator=(const FishPos&) = delete;

  bool wantsFrameCalls() const override { return false; }
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void onMouseDown() override;

  void FishCollider();
  pf::Routine BubbleSpawn();

  // The fish's root, which the tweens move.
  pf::Transform& root() const;
  // The bubble round it (its first child).
  pf::Object* bubbleChild() const;

 private:
  pf::Ref<FishBubbleManager> subscribedTo_;
  pf::Event<>::Id subscription_ = 0;
};
