#pragma once
// Star connect-the-dot: a dot-to-dot animal slides in; only the next star to join shows,
// pulsing. A tapped star draws the pencil to it from the last one and the dotted line between
// them turns solid. After the last star the coloured animal shows, says its name and its voice,
// comes to life and walks off, and the next picture slides in.
#include <vector>

#include "platform/anim/tween.h"
#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace pf {
class Collider2D;
}

class ConnectTheDotManager : public pf::Behaviour<ConnectTheDotManager> {
 public:
  std::vector<pf::Ref<pf::Object>> animalprefab;
  int animalcount = 0;
  int animalListlength = 0;
  std::vector<pf::AudioClipPtr> animalnamesound, animalvoice;
  pf::AudioClipPtr startVoiceSound, animalMoveSound, pencilMoveSound, pencilendSound;
  std::vector<pf::AudioClipPtr> completeSound;
  pf::Ref<pf::Object> matchParticalEffect;

  static inline pf::Ref<ConnectTheDotManager> instence;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDestroy() override;

  void AnimalInstantiate();
  void ShuffelList();
  // The picture now shown (empty between pictures).
  pf::Object* current() const { return current_.get(); }

  static void Sfx(const pf::AudioClipPtr& clip, bool canPlaySameAudio = false);

 private:
  friend class StarConnectTheDot;
  pf::Object* CreatePicture();
  pf::Ref<pf::Object> current_;
};

class connectTheDotAnimal : public pf::Behaviour<connectTheDotAnimal> {
 public:
  static constexpr float kSlideSeconds = 2;

  std::vector<pf::Ref<pf::Object>> stars, dotline, whiteline, blackdot;
  pf::Ref<pf::Object> animal, pencil, star1, whitelineparent;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  // Whether the picture has slid in (its first star can be tapped).
  bool arrived() const { return arrived_; }

 private:
  bool arrived_ = false;
};

class StarConnectTheDot : public pf::Behaviour<StarConnectTheDot> {
 public:
  static constexpr float kPencilSeconds = 0.7f;

  int starId = 0;
  bool tap = false;
  pf::Ref<::connectTheDotAnimal> connectTheDotAnimal;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;
  pf::Routine Delay();

 private:
  void Arrived(int next);
  pf::Tween pulse_;
};
