#pragma once
// Xylophone: a row of bars under any number of touches (or the mouse), in one of several sound
// sets chosen by separate buttons. A bar that plays lights up, sends a note floating up and
// throws a spark; every tenth note drops a decoration. The note names show one after another
// at the start and again at each press of the label button.
#include <memory>
#include <vector>

#include "music/TouchKeys.h"
#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace pf {
class Camera;
}

// On the object that holds the bars: every active 2D collider on or below it is a bar, with its
// highlight as first child and one audio source per sound set.
class XylophoneManager : public TouchKeys<XylophoneManager> {
 public:
  static inline pf::Ref<XylophoneManager> instance;

  int soundId = 0;
  std::vector<pf::Ref<pf::Object>> cDE;
  std::vector<pf::Ref<pf::Object>> dOREMI;
  pf::Ref<pf::Object> dOReMiButton;
  std::vector<std::shared_ptr<pf::Sprite>> doReMiImage;
  bool showDOREMI = true;
  pf::Ref<pf::Camera> myCamera;
  bool canToggleDoReMiButton = true;
  pf::Ref<pf::Object> sparkPartical;
  pf::Ref<pf::Object> musicNotePrefab;
  std::vector<std::shared_ptr<pf::Sprite>> musicalNoteSprites;
  std::vector<pf::Ref<pf::Object>> fallingObjectPrefabs;
  pf::AudioClipPtr tapAudio;
  int fallingObjectInterval = 10;
  int fallingObject = 1;

  void awake() override;
  void start() override;
  void onDestroy() override;

  pf::Routine ShowPianoText(std::vector<pf::Ref<pf::Object>> texts);
  void ToggleDoReMiButton();
  static void HideTexts(const std::vector<pf::Ref<pf::Object>>& texts);
  void Reset();
  void PlayPiano(pf::Collider2D& pianoTile);
  void GenerateNotePrefab(pf::Vec3 notePosition, float scale, pf::Transform* noteParent);

 private:
  bool buttonCascade_ = false;
};

// The sound-set buttons: every active 2D collider on or below it is one set, in order.
class XyloButtonOnClick : public pf::Behaviour<XyloButtonOnClick> {
 public:
  pf::RuntimePlatform platform = pf::RuntimePlatform::Android;
  pf::Ref<XylophoneManager> pianoScript;
  std::vector<pf::Ref<pf::Collider2D>> colliders;
  int selectedButtonId = 0;
  pf::Ref<pf::Object> keys;
  pf::Ref<pf::Object> selectedButtonImage;

  void start() override;
  void update() override;
  void CheckTouch(pf::Vec2 position);
};

// The floating note: fades in, rises and fades out.
class XylophoneMusicalNotePrefab : public pf::Behaviour<XylophoneMusicalNotePrefab> {
 public:
  pf::Ref<pf::SpriteRenderer> noteSprite;

  bool wantsFrameCalls() const override { return false; }
  void start() override;

  void Scale(float scale);
  void MoveNotePrefab(float startAfterSec);
  void Destroy(float destroyTime);
  pf::Routine FadeInImage(pf::Ref<pf::SpriteRenderer> image);
  pf::Routine FadeOutImage(pf::Ref<pf::SpriteRenderer> image, float delay, float waitTime, float startAfterSec);
};

// A decoration's own motion: it drifts down, swaying, and goes below the screen.
class FallingDecoration : public pf::Behaviour<FallingDecoration> {
 public:
  float speed = 1.6f;
  float sway = 0.6f;
  float bottom = -7;

  void update() override;

 private:
  float age_ = 0;
  float startX_ = 0;
  bool started_ = false;
};
