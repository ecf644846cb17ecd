#pragma once
// The app's persistent sound service: a button source, a background source and seven effect
// sources, the sound and music switches, the background tracks and the named clips.
#include <vector>

#include "platform/audio/source.h"
#include "platform/core/object.h"
#include "shell/GameData.h"

enum class ButtonSoundType : int { Normal = 0, Spacial = 1 };

class SoundManager : public pf::Behaviour<SoundManager> {
 public:
  static inline pf::Ref<SoundManager> instance;

  pf::Ref<pf::AudioSource> asForButtons;
  pf::Ref<pf::AudioSource> asForBackground;
  pf::Ref<pf::AudioSource> asForAnySFX1, asForAnySFX2, asForAnySFX3;
  pf::Ref<pf::AudioSource> asForAnySFX7;
  pf::Ref<pf::AudioSource> asForAnySFX4, asForAnySFX5, asForAnySFX6;

  bool _soundToggle = true;
  bool _musicToggle = true;

  std::vector<pf::AudioClipPtr> bgClips;
  std::vector<pf::AudioClipPtr> expressionSound;
  std::vector<pf::AudioClipPtr> monsterSound;
  std::vector<pf::AudioClipPtr> colorSound;

  pf::AudioClipPtr buttonSound1, buttonSound2, pleaseSound, breakSound, catchthe, carRunning, cat, dog, elephant,
      fish, goat, iceball, kite, lion, bird, owl, queen, rabbit, tiger, xylo, zebra, yacht, boing, hi, bubbleBlast,
      shake, ballonFill, honeybee, colorFill, eraser, beeFly, battery, network, music, cameraSound, eggCrack,
      catterpillarEat, woodlogfall, chewing, ghost, swipe;

  // The save record, taken from the app object by Initialize.
  GameData* gameData = nullptr;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;

  void Initialize();
  void ToggleSound();
  void ToggleMusic();
  void PlaySfxSound(const pf::AudioClipPtr& clip, bool isLoop = false, bool canPlaySameAudio = false,
                    float delay = 0);
  void StopSfx(const pf::AudioClipPtr& clip);
  void StopAllSfx();
  void PlaySFX(pf::AudioSource* audioSource);
  void PlayButtonSound(ButtonSoundType type);
  void PlayBackgroundMusic(int cIndex);
  void PlayBackgroundMusic(const pf::AudioClipPtr& clip);
  void StopBgMusic();
  pf::AudioSource* CheckFreeAudioSource();
  bool IsAnyOnePlayingSameAudio(const pf::AudioClipPtr& clip);
  void PlayExpressionSound(bool isWright);
  void PlayMonsterSound();
  void PlayBeeSound();

  // Every named clip by its field name, for scene data that fills them by name.
  std::vector<std::pair<const char*, pf::AudioClipPtr*>> namedClips();

 private:
  // Effect sources 1 to 6, in number order.
  std::vector<pf::AudioSource*> firstSix() const;
  void save();
};
