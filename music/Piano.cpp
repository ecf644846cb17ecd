/*
 * Turns a pressed key into its sound plus a floating note, and runs the decorations that answer
 * taps. PlayPiano hands over to Piano30::GenerateNotePrefab, which creates a note and sets its
 * scale, parent, rise, fade and end of life in one go, so nothing has to track the note
 * afterwards. Music items take turns with the background track and keep isPlaying in step with
 * what is heard. The lion keeps its latest voice in PianoGameManager, whose instance must be set
 * for the lion to react.
 */
#include "music/Piano.h"

#include "music/NoteFades.h"

#include "platform/anim/tween.h"
#include "platform/audio/source.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "shell/FirebaseManager.h"
#include "shell/GameManager.h"
#include "shell/Movers.h"
#include "shell/SoundManager.h"

namespace {
constexpr float kNoteScale = 1.5f;
constexpr float kNoteRise = 2.5f;
constexpr float kNoteFadeOutAfter = 0.2f;
// The fade-out is over after about 1.2 s (0.2 s wait, then twenty steps of 0.05 s), so the note is
// already invisible when it is destroyed.
constexpr float kNoteLife = 1.9f;
constexpr float kFadeStep = 0.05f;
constexpr int kBackgroundTrack = 8;

SoundManager* sound() { return SoundManager::instance.get(); }
}  // namespace

// ---- Piano30 -------------------------------------------------------------------------------

void Piano30::start() {
  colliders.clear();
  auto gather = [this](pf::Object& o) {
    if (auto* c = o.get<pf::Collider2D>()) colliders.emplace_back(c);
  };
  gather(object());
  for (int i = 0; i < transform().childCount(); ++i) {
    pf::Object& child = transform().child(i)->object();
    // Only active direct children are gathered; a key's highlight hangs one level deeper and is
    // not reached.
    if (child.activeInHierarchy()) gather(child);
  }
  platform = pf::app::platform();
  isTouching = false;
}

void Piano30::PlayPiano(pf::Collider2D& pianoTile) {
  if (SoundManager* s = sound()) s->PlaySFX(pianoTile.object().get<pf::AudioSource>());
  pf::Vec3 p = pianoTile.object().transform().position();
  pf::Transform* parent = pianoTile.object().transform().parent();
  // The note goes under the key's grandparent, beside the keyboard root, so it never joins the
  // children that start() scans for keys.
  GenerateNotePrefab({p.x, p.y, 0}, kNoteScale, parent ? parent->parent() : nullptr);
}

void Piano30::GenerateNotePrefab(pf::Vec3 notePosition, float scale, pf::Transform* noteParent) {
  if (!musicNotePrefab) return;
  pf::Object* note = object().world().instantiate(*musicNotePrefab, notePosition, pf::Quat::identity());
  auto* n = note->get<MusicalNotePrefab>();
  if (!n) return;
  n->Scale(scale);
  note->transform().setParent(noteParent, true);
  n->MoveNotePrefab(kNoteRise, kNoteFadeOutAfter);
  n->Destroy(kNoteLife);
}

// ---- MusicalNotePrefab ---------------------------------------------------------------------

void MusicalNotePrefab::findSprite() {
  // Called from both MoveNotePrefab and GenerateNotePrefab, so whichever runs first does the
  // lookup; a sprite that is already set is kept.
  if (!noteSprite) noteSprite = getComponentInChildren<pf::SpriteRenderer>();
}

void MusicalNotePrefab::Scale(float scale) { transform().setLocalScale({scale, scale, 1}); }

void MusicalNotePrefab::MoveNotePrefab(float distance, float startAfterSec) {
  if (auto* mover = getComponentInChildren<MoveObject>(true)) {
    pf::Vec3 p = transform().position();
    // The target is set before the mover is enabled, because the template's mover already has
    // isMoving on. A note born at y -1.1 gets the target 1.4.
    mover->newPosition = {p.x, p.y + distance, 0};
    mover->setEnabled(true);
  }
  findSprite();
  startRoutine(FadeOutImage(noteSprite, kFadeStep, kFadeStep, startAfterSec));
}

void MusicalNotePrefab::Destroy(float destroyTime) { object().world().destroy(&object(), destroyTime); }

pf::Routine MusicalNotePrefab::FadeInImage(pf::Ref<pf::SpriteRenderer> image) { return music::fadeNoteIn(image); }

pf::Routine MusicalNotePrefab::FadeOutImage(pf::Ref<pf::SpriteRenderer> image, float delay, float waitTime,
                                            float startAfterSec) {
  return music::fadeNoteOut(image, delay, waitTime, startAfterSec);
}

void MusicalNotePrefab::GenerateNotePrefab() {
  findSprite();
  // The empty check guards the index: with no pictures there is no valid entry to draw, and the
  // sprite stays as it is.
  if (noteSprite && !musicalNoteSprites.empty())
    noteSprite->sprite = musicalNoteSprites[static_cast<size_t>(
        pf::rnd::range(0, static_cast<int>(musicalNoteSprites.size())))];
  if (pf::rnd::range(0, 2) == 0) transform().rotate({0, 180, 0}, pf::Space::Self);
  startRoutine(FadeInImage(noteSprite));
}

// ---- PianoGameItem -------------------------------------------------------------------------

void PianoGameItem::start() { ani = getComponent<pf::Animator>(); }

void PianoGameItem::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  // The partner is stopped first because its stop branch restarts the background track, which this
  // item's own tap then silences. In the other order the track would play on under the new tune.
  if (pianoGameItem && pianoGameItem->isPlaying) pianoGameItem->TapAction();
  TapAction();
}

void PianoGameItem::TapAction() {
  if (GameManager::instance && GameManager::instance->disableClickOnScreen) return;
  SoundManager* s = sound();
  if (isLion) {
    if (PianoGameManager* m = PianoGameManager::instance.get()) {
      // Cuts the previous voice so that quick taps don't stack voices on each other.
      if (m->lionPrevclip && s) s->StopSfx(m->lionPrevclip);
    }
    LionWOrk();
    return;
  }
  if (!offSfxMusic) {
    if (s) s->PlaySfxSound(audioClip, false, false, 0);
    // Finishes a shake still running, so the new one starts from the rest scale and repeated taps
    // don't leave the item distorted.
    pf::tween::complete(transform());
    pf::tween::shakeScale(transform(), 0.3f, 0.3f, 10, 90, true).setTarget(&transform());
    return;
  }
  if (!isPlaying) {
    if (s) {
      // Has to come before this item's own clip starts, or it would stop that too.
      s->StopAllSfx();
      s->StopBgMusic();
    }
    if (ani) ani->play("play");
    if (s) s->PlaySfxSound(audioClip, true, false, 0);
    isPlaying = true;
    return;
  }
  if (ani) ani->play("idle");
  if (s) {
    s->StopSfx(audioClip);
    s->PlayBackgroundMusic(kBackgroundTrack);
  }
  isPlaying = false;
}

void PianoGameItem::LionWOrk() {
  PianoGameManager* m = PianoGameManager::instance.get();
  if (!m) return;
  if (m->tapLion) m->tapLion->setActive(false);
  int n = pf::rnd::range(1, 4);
  if (ani) ani->play(std::to_string(n));
  // The draw gives 1 to 3, which is both the animator state's name and the index of the voice. If
  // the list has no entry n, the clip from before stays and is played.
  if (n < static_cast<int>(m->lioSound.size())) m->lionPrevclip = m->lioSound[static_cast<size_t>(n)];
  if (SoundManager* s = sound()) s->PlaySfxSound(m->lionPrevclip, false, false, 0);
}

// ---- PianoGameManager ----------------------------------------------------------------------

void PianoGameManager::awake() {
  if (!instance) instance = this;
}

void PianoGameManager::onDestroy() {
  // Only the registered manager clears the instance, so a second one going away leaves the first
  // in place.
  if (instance.get() == this) instance = nullptr;
}

void PianoGameManager::start() {
  if (FirebaseManager* f = FirebaseManager::instance.get()) f->LogEventSceneName();
  if (SoundManager* s = sound()) s->PlayBackgroundMusic(kBackgroundTrack);
  if (tapLion) tapLion->setActive(true);
}
