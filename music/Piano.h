#pragma once
// Piano: a free-play keyboard. Each key pressed or glided onto sounds its note and sends a note
// picture floating up; decorations around it wobble with a sound, loop a tune in place of the
// background track, or (the lion) play one of three moves with a voice.
#include <memory>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "music/TouchKeys.h"

// The keyboard, on its root object: every active child with a 2D collider is a key, with its own
// audio source and a highlight as its first child.
class Piano30 : public TouchKeys<Piano30> {
 public:
  pf::Ref<pf::Object> musicNotePrefab;

  void start() override;

  void PlayPiano(pf::Collider2D& pianoTile);
  void GenerateNotePrefab(pf::Vec3 notePosition, float scale, pf::Transform* noteParent);
};

// The floating note: a picture that fades in, rises on the mover below it and fades out.
class MusicalNotePrefab : public pf::Behaviour<MusicalNotePrefab> {
 public:
  std::vector<std::shared_ptr<pf::Sprite>> musicalNoteSprites;
  pf::Ref<pf::SpriteRenderer> noteSprite;

  bool wantsFrameCalls() const override { return false; }
  void start() override { GenerateNotePrefab(); }

  void Scale(float scale);
  void MoveNotePrefab(float distance, float startAfterSec);
  void Destroy(float destroyTime);
  pf::Routine FadeInImage(pf::Ref<pf::SpriteRenderer> image);
  pf::Routine FadeOutImage(pf::Ref<pf::SpriteRenderer> image, float delay, float waitTime, float startAfterSec);
  void GenerateNotePrefab();

 private:
  void findSprite();
};

// A decoration: a sound item, a music item (loops in place of the background track) or the lion.
class PianoGameItem : public pf::Behaviour<PianoGameItem> {
 public:
  pf::AudioClipPtr audioClip;
  bool offSfxMusic = false;
  bool isPlaying = false;
  bool isLion = false;
  pf::Ref<pf::Animator> ani;
  pf::Ref<PianoGameItem> pianoGameItem;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;
  void LionWOrk();

  // What a tap does to this item alone (the gate, the lion, a sound, a music toggle).
  void TapAction();
};

class PianoGameManager : public pf::Behaviour<PianoGameManager> {
 public:
  static inline pf::Ref<PianoGameManager> instance;
  std::vector<pf::AudioClipPtr> lioSound;
  pf::Ref<pf::Object> tapLion;
  pf::AudioClipPtr lionPrevclip;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDestroy() override;
};
