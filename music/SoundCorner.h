#pragma once
// Sound corner: five boards of ten things each (a house, a street of cars, ...) above a row of ten
// keys that show them. A key or the thing itself plays its sound and animation; in the house the
// switch lights the bulb and the radio loops until tapped again; a car drives off one side and
// comes back from the other. A next button slides the row of boards on, in a circle of five.
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/sprite.h"
#include "platform/ui/widgets.h"

class SceneManagerSoundPortion : public pf::Behaviour<SceneManagerSoundPortion> {
 public:
  static inline pf::Ref<SceneManagerSoundPortion> instance;

  std::vector<pf::Ref<pf::Object>> levels;
  std::vector<pf::Ref<pf::Object>> buttonImages;
  int selectedLevelNo = 0;
  pf::Ref<pf::Object> levelParent;
  pf::Ref<pf::Button> nextGameButton;
  float time = 0.1f;
  pf::Ref<pf::Object> buttonParent;
  std::vector<pf::Ref<pf::Object>> buttonWhiteImage;
  std::vector<pf::AudioClipPtr> audioClips;
  std::vector<pf::Ref<pf::Object>> GameObjects;
  std::vector<pf::Ref<pf::Object>> buttons;
  float colliderDeActiveTime = 2;
  pf::Ref<pf::Object> selectedLevel;
  std::vector<pf::Vec2> carGameObjectsDefaultPos;
  bool offBgMusic = true;
  pf::AudioClipPtr sofaSound, bulbSound;
  pf::AudioClipPtr btnTapAudio;
  pf::Ref<pf::Object> bulb, switchh;
  int nextButtonClickCount = 0;
  int numberOfLevel = 5;
  float xDistanceFromOneLevelToAnotherLevel = 28;
  // Set at the start and at each next press, cleared when the key pictures have been dealt.
  bool disableClickOnScreen = false;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onDestroy() override;

  void OnNextLevelButtonClick();
  pf::Routine KeyButtonImageUpdate(float delayTime, std::vector<std::shared_ptr<pf::Sprite>> selectedButtonImages);
  void AssignDefaultPos();

  // Whether the level's name holds `kind` ("house", "car").
  static bool isKind(const pf::Object* level, const char* kind);
  bool inHouse() const { return isKind(selectedLevel.get(), "house"); }
  bool inCarLevel() const { return isKind(selectedLevel.get(), "car"); }
  // The radio toggle shared by its key and the radio itself: `animated` is the radio's animator's
  // object.
  void ToggleRadio(const pf::AudioClipPtr& clip, pf::Object* animated);
};

class LevelManager : public pf::Behaviour<LevelManager> {
 public:
  std::vector<pf::AudioClipPtr> audioClips;
  std::vector<pf::Ref<pf::Object>> gameObjects;
  std::vector<std::shared_ptr<pf::Sprite>> buttonImages;

  bool wantsFrameCalls() const override { return false; }
  void onEnable() override;
  void AudioClipsAndGameObjectsUpdate();
};

class ButtonClick : public pf::Behaviour<ButtonClick> {
 public:
  enum class movingDirection { LEFT = 0, RIGHT = 1 };

  int buttonId = 0;
  movingDirection direction = movingDirection::LEFT;
  pf::AudioClipPtr audioClip;
  pf::Vec2 defaultPos;

  bool wantsFrameCalls() const override { return false; }
  void onMouseDown() override;
  void ActiveCollider();
  void WhiteButtonActive();
};

class ObjectClick : public pf::Behaviour<ObjectClick> {
 public:
  enum class movingDirection { LEFT = 0, RIGHT = 1 };

  int objectId = 0;
  movingDirection direction = movingDirection::LEFT;

  bool wantsFrameCalls() const override { return false; }
  void onMouseDown() override;
  void ActiveCollider();
};

class WhiteButtonDeactive : public pf::Behaviour<WhiteButtonDeactive> {
 public:
  bool wantsFrameCalls() const override { return false; }
  void onEnable() override;
  void DeActivate();
};

// Puts every sprite renderer below it on the "Character" sorting layer when its scene starts.
class Character : public pf::Behaviour<Character> {
 public:
  bool wantsFrameCalls() const override { return false; }
  void start() override;
};
