#pragma once
// Caterpillar learning game: fruits and small obstacles travel from right to left; a tapped fruit
// flies into the caterpillar's mouth, which grows a segment and says the count. At ten the stream
// stops, the caterpillar flies away and a log brings a new one.
#include <cstdint>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/math.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace pf {
class Animator;
class AudioSource;
}
class Parallax;
class LearningGameWorm;
class LearningGameTapOnObject;

class LearningGameController : public pf::Behaviour<LearningGameController> {
 public:
  static constexpr int kSegments = 10;
  static constexpr float kOffScreenX = 12;  // items beyond it have not come on screen yet

  static inline pf::Ref<LearningGameController> instence;
  std::vector<pf::Ref<pf::Object>> obstracalPrefab;
  std::vector<pf::Ref<pf::Object>> fruitsPrefab;
  pf::Ref<pf::Object> worm;
  pf::Ref<pf::Object> woodLog;
  pf::Ref<LearningGameWorm> learningGameWorm;
  std::vector<pf::Color32> wormsColor;
  bool isLock = false;
  std::vector<pf::AudioClipPtr> numberAudio;
  std::vector<pf::Ref<pf::Object>> allItem;
  pf::Routine _coroutine;
  pf::Ref<Parallax> bg;
  pf::Ref<pf::Object> handDrag;
  bool hasDragShown = false;
  pf::Event<> gameComplete;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;

  pf::Routine CreateItem();
  void CreateWorm();
  void EatFruits(pf::Object& fruit);
  void PlayNumberAudio(int id);
  pf::AudioSource* CheckFreeAudioSource();
  void RemoveItemFromList(pf::Object& item);

 private:
  pf::Routine FirstLog();
  pf::Object* dropLog(float delay, float lifetime, bool first);
  void LogLanded(pf::Object& log, bool first);
};

class LearningGameWorm : public pf::Behaviour<LearningGameWorm> {
 public:
  pf::Ref<pf::Object> head;
  std::vector<pf::Ref<pf::Object>> allBodyPart;
  pf::Ref<pf::Animator> anim;
  int partCount = 0;
  int counter = 0;

  int PartCount() const { return partCount; }
  void PartCount(int n);

  bool wantsFrameCalls() const override { return false; }
  void start() override;

  void SetColor();
  void SetBeeLayer();
  pf::Routine FlySound();

 private:
  void Counted(int segment);
  void Fly();
};

class LearningGameTapOnObject : public pf::Behaviour<LearningGameTapOnObject> {
 public:
  enum class ItemType { bird = 0, ladybug = 1, bee = 2, hole = 3, fruits = 4 };

  ItemType itemType = ItemType::fruits;
  pf::Ref<pf::Object> glow;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void onMouseDown() override;

  void CheckOnGameComplete();
  pf::Routine Delay();

 private:
  pf::Event<>::Id listening_ = 0;
  pf::Ref<LearningGameController> listeningTo_;
};
