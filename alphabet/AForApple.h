#pragma once
// A for Apple: a keyboard of 26 letter keys, each opening a spoken word page that spells its
// word; a capital/small switch, a silly button and the alphabet song.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/render/sprite.h"
#include "platform/ui/widgets.h"

class AForAppleController : public pf::Behaviour<AForAppleController> {
 public:
  static constexpr float kSillyLockSeconds = 2.f;

  std::vector<std::shared_ptr<pf::Sprite>> capsAlphabetSprite;
  std::vector<std::shared_ptr<pf::Sprite>> smallAlphabetSprite;
  std::vector<std::shared_ptr<pf::Sprite>> capsAlphabetSpriteForScreen;
  std::vector<std::shared_ptr<pf::Sprite>> smallAlphabetSpriteForScreen;
  std::vector<pf::AudioClipPtr> alphabetAudio;
  pf::Ref<pf::Object> alphabetSpritePrefab;
  std::vector<pf::Ref<pf::Object>> wordPrefabs;
  std::vector<pf::Ref<pf::Object>> allKeys;
  static inline pf::Ref<AForAppleController> instance;
  pf::Ref<pf::Object> objectHolder;
  bool isCaps = true;
  std::vector<pf::Ref<pf::Object>> sillyPrefabs;
  int layer = 500;
  std::shared_ptr<pf::Sprite> capsImage;
  std::shared_ptr<pf::Sprite> smallImage;
  pf::Ref<pf::Image> capsSmallBtn;
  pf::AudioClipPtr zuk;
  pf::AudioClipPtr zebraUk;
  pf::Ref<pf::Object> songTimeline;
  bool isLock = false;
  std::shared_ptr<pf::Sprite> sillyBtn;
  std::shared_ptr<pf::Sprite> sillyBtnSleep;
  pf::Ref<pf::Image> sillyBtnImage;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDestroy() override;

  void ClickOnKeys(int id);
  void ChangeCapsAndSmall();
  void SillyBtn();
  void Song();
  void Delay();
};

// On a child of the song object; the song's sequence calls it at its end.
class DisableObject : public pf::Behaviour<DisableObject> {
 public:
  bool wantsFrameCalls() const override { return false; }
  void DisableParent();
};

// On each silly object; its own animation calls it at its end.
class DestroySillyObject : public pf::Behaviour<DestroySillyObject> {
 public:
  bool wantsFrameCalls() const override { return false; }
  void DestroyAfterAnimation();
};

// A word page's lesson: the big first letter, the word, the word spelt letter by letter, the
// word again and then every 5 s.
class ReadSpelling : public pf::Behaviour<ReadSpelling> {
 public:
  static constexpr float kRepeatSeconds = 5.f;
  static constexpr float kLineDrop = 1.6f;
  static constexpr float kSmallScale = 0.55f;

  std::string audioWord;
  float delayTime = 1;
  pf::Vec3 spritePosition;
  pf::Ref<pf::Transform> alphabetStartPos;
  int breakLineAtChar = 0;
  int characterCount = 0;
  pf::Vec3 originalSpritePosition;
  pf::Ref<pf::Object> firstAlphabet;
  bool isCaps = true;
  float prevWidth = 0;
  float offset = 0.04f;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;

  pf::Routine AlphabetAppearOneByOne();
  void PlaySound();
  void ShowAlphabetSprite(char sprite);
};

// A tappable picture of a word page: grows in, and answers each tap with its sound and its
// "play" animation.
class TapOnItemAForApple : public pf::Behaviour<TapOnItemAForApple> {
 public:
  int objectId = 0;
  bool willAnimateInScale = true;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;
  void ObjectSoundOnTap();
};
