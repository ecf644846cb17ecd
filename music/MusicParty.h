#pragma once
// Music party: a stage behind a curtain with a pull cord. The cord opens it on the cow band or
// the cat band; a tap on a member's instrument starts or stops its loop (or, in singing mode, its
// song). The background track is silent while any instrument plays. A mood button switches the
// band between instruments and singing, a character button swaps the bands.
#include <memory>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/clip.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/sprite.h"
#include "platform/ui/widgets.h"

class MusicPartyController : public pf::Behaviour<MusicPartyController> {
 public:
  static inline pf::Ref<MusicPartyController> instance;

  pf::Ref<pf::Object> part1, part2;
  pf::Ref<pf::Object> part3;
  pf::Ref<pf::Object> moodChangeBtn;
  pf::Ref<pf::Object> cow, cat;
  bool isSingingState = false;
  pf::Event<> actionStateChange;
  pf::Event<> actionStateChange2;
  int playingInstrumentCount = 0;
  pf::Ref<pf::Button> puliBtn;
  pf::Ref<pf::Button> charBtn;
  std::vector<std::shared_ptr<pf::Sprite>> charBtnImage;
  pf::Ref<pf::Object> puliTap;
  bool isChange = false;
  bool clickBlock = false;
  float blocktime = 0.5f;
  pf::AudioClipPtr puliSound;
  pf::AudioClipPtr curtainSound;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDestroy() override;

  void PuliBtnClick();
  void MoodChangeBtnClick();
  void CharacterChangeBtn();
  pf::Routine OpenStage();
  pf::Routine MoodChangeTask();
  pf::Routine DelayChange();
  pf::Routine CurtainSound();

 private:
  void setCharacterPicture(size_t entry);
  bool showsCow() const;
};

class MusicPartyTap : public pf::Behaviour<MusicPartyTap> {
 public:
  enum class Types { guitar = 0, drum = 1, saxophone = 2, mic = 3 };

  Types musicTypes = Types::guitar;
  pf::Ref<pf::Animator> animator;
  bool isPlaying = false;
  pf::Ref<MusicPartyController> musicPartyController;
  pf::AudioClipPtr musicSound;
  pf::AudioClipPtr aniSound;

  bool wantsFrameCalls() const override { return false; }
  void onEnable() override;
  void onDisable() override;
  void onMouseDown() override;

  void MoodChange();
  void CharacterChange();
  pf::Routine tapDelay();

 private:
  pf::Routine StartLock();
  void setColliderEnabled(bool on);
  bool enabledOnce_ = false;
  pf::Event<>::Id moodId_ = 0, characterId_ = 0;
};
