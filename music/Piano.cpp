#include "music/Piano.h"

#include "platform/anim/tween.h"
#include "platform/audio/source.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "shell/FirebaseManager.h"
#include "shell/GameManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/Movers.h"
#include "shell/SoundManager.h"

namespace {
constexpr float kNoteScale = 1.5f;
constexpr float kNoteRise = 2.5f;
constexpr float kNoteFadeOutAfter = 0.2f;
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
    if (child.activeInHierarchy()) gather(child);
  }
  platform = pf::app::platform();
  isTouching = false;
}

void Piano30::update() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  if (platform == pf::RuntimePlatform::WindowsEditor) {
    pf::Vec2 pos = pf::Input::mousePosition();
    if (pf::Input::getMouseButtonDown(0))
      CheckTouch(pos, 0);
    else if (pf::Input::getMouseButton(0))
      CheckTouchMove(pos, 0);
    else if (pf::Input::getMouseButtonUp(0))
      CheckTouchEnd(pos, 0);
    return;
  }
  if (platform != pf::RuntimePlatform::Android && platform != pf::RuntimePlatform::IPhonePlayer) return;
  const std::vector<pf::Touch>& touches = pf::Input::touches();
  if (touches.empty()) {
    Reset();
    return;
  }
  isTouching = true;
  // The index in this frame's list, not a lasting finger identity.
  for (int i = 0; i < static_cast<int>(touches.size()); ++i) {
    const pf::Touch& t = touches[static_cast<size_t>(i)];
    switch (t.phase) {
      case pf::TouchPhase::Began: CheckTouch(t.position, i); break;
      case pf::TouchPhase::Moved: CheckTouchMove(t.position, i); break;
      case pf::TouchPhase::Ended:
      case pf::TouchPhase::Canceled: CheckTouchEnd(t.position, i); break;
      case pf::TouchPhase::Stationary: break;
    }
  }
}

pf::Collider2D* Piano30::keyAt(pf::Vec2 pos) const {
  pf::Vec3 world = pf::Input::screenToWorld(pos);
  pf::Collider2D* hit = pf::Physics2D::overlapPoint({world.x, world.y});
  if (!hit) return nullptr;
  for (const auto& c : colliders)
    if (c.get() == hit) return hit;
  return nullptr;
}

void Piano30::SetHighlight(pf::Collider2D& key, bool on) {
  pf::Transform& t = key.object().transform();
  if (t.childCount() > 0) t.child(0)->object().setActive(on);
}

bool Piano30::heldByAnyTouch(const pf::Collider2D* key) const {
  for (const auto& [id, held] : touchRecorder)
    if (held.get() == key) return true;
  return false;
}

void Piano30::CheckTouch(pf::Vec2 pos, int touchId) {
  pf::Collider2D* key = keyAt(pos);
  if (!key) return;
  PlayPiano(*key);
  SetHighlight(*key, true);
  RecordTouches(touchId, *key);
}

void Piano30::CheckTouchMove(pf::Vec2 pos, int touchId) {
  auto entry = touchRecorder.find(touchId);
  if (entry == touchRecorder.end()) return;
  pf::Vec3 world = pf::Input::screenToWorld(pos);
  pf::Collider2D* under = pf::Physics2D::overlapPoint({world.x, world.y});
  if (under == entry->second.get()) return;
  if (entry->second) SetHighlight(*entry->second, false);
  pf::Collider2D* key = keyAt(pos);
  if (!key || heldByAnyTouch(key)) return;
  PlayPiano(*key);
  SetHighlight(*key, true);
  entry->second = key;
}

void Piano30::CheckTouchEnd(pf::Vec2 pos, int touchId) {
  pf::Collider2D* key = keyAt(pos);
  if (!key) return;
  SetHighlight(*key, false);
  touchRecorder.erase(touchId);
}

void Piano30::PlayPiano(pf::Collider2D& pianoTile) {
  if (SoundManager* s = sound()) s->PlaySFX(pianoTile.object().get<pf::AudioSource>());
  pf::Vec3 p = pianoTile.object().transform().position();
  pf::Transform* parent = pianoTile.object().transform().parent();
  GenerateNotePrefab({p.x, p.y, 0}, kNoteScale, parent ? parent->parent() : nullptr);
}

void Piano30::RecordTouches(int touchId, pf::Collider2D& button) {
  if (!touchRecorder.emplace(touchId, &button).second) pf::log::debug("error");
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

void Piano30::Reset() {
  if (!isTouching) return;
  isTouching = false;
  if (!touchRecorder.empty()) touchRecorder.clear();
  for (const auto& c : colliders)
    if (c) SetHighlight(*c, false);
}

// ---- MusicalNotePrefab ---------------------------------------------------------------------

void MusicalNotePrefab::findSprite() {
  if (!noteSprite) noteSprite = getComponentInChildren<pf::SpriteRenderer>();
}

void MusicalNotePrefab::Scale(float scale) { transform().setLocalScale({scale, scale, 1}); }

void MusicalNotePrefab::MoveNotePrefab(float distance, float startAfterSec) {
  if (auto* mover = getComponentInChildren<MoveObject>(true)) {
    pf::Vec3 p = transform().position();
    mover->newPosition = {p.x, p.y + distance, 0};
    mover->setEnabled(true);
  }
  findSprite();
  startRoutine(FadeOutImage(noteSprite, kFadeStep, kFadeStep, startAfterSec));
}

void MusicalNotePrefab::Destroy(float destroyTime) { object().world().destroy(&object(), destroyTime); }

pf::Routine MusicalNotePrefab::FadeInImage(pf::Ref<pf::SpriteRenderer> image) {
  for (int step = 1; step <= 10; ++step) {
    co_await pf::WaitForSeconds(kFadeStep);
    if (image) image->color = {1, 1, 1, static_cast<float>(step) / 10.f};
  }
}

pf::Routine MusicalNotePrefab::FadeOutImage(pf::Ref<pf::SpriteRenderer> image, float delay, float waitTime,
                                            float startAfterSec) {
  co_await pf::WaitForSeconds(startAfterSec);
  // Counted in whole steps so twenty steps of 0.05 land on zero, not a rounding short of it.
  const int steps = static_cast<int>(1.f / delay + 0.5f);
  for (int step = 1; step <= steps; ++step) {
    co_await pf::WaitForSeconds(waitTime);
    if (image) image->color = {1, 1, 1, std::max(0.f, 1.f - static_cast<float>(step) * delay)};
  }
}

void MusicalNotePrefab::GenerateNotePrefab() {
  findSprite();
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
  if (pianoGameItem && pianoGameItem->isPlaying) pianoGameItem->TapAction();
  TapAction();
}

void PianoGameItem::TapAction() {
  if (GameManager::instance && GameManager::instance->disableClickOnScreen) return;
  SoundManager* s = sound();
  if (isLion) {
    if (PianoGameManager* m = PianoGameManager::instance.get()) {
      if (m->lionPrevclip && s) s->StopSfx(m->lionPrevclip);
    }
    LionWOrk();
    return;
  }
  if (!offSfxMusic) {
    if (s) s->PlaySfxSound(audioClip, false, false, 0);
    pf::tween::complete(transform());
    pf::tween::shakeScale(transform(), 0.3f, 0.3f, 10, 90, true).setTarget(&transform());
    return;
  }
  if (!isPlaying) {
    if (s) {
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
  if (n < static_cast<int>(m->lioSound.size())) m->lionPrevclip = m->lioSound[static_cast<size_t>(n)];
  if (SoundManager* s = sound()) s->PlaySfxSound(m->lionPrevclip, false, false, 0);
}

// ---- PianoGameManager ----------------------------------------------------------------------

void PianoGameManager::awake() {
  if (!instance) instance = this;
}

void PianoGameManager::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void PianoGameManager::start() {
  if (FirebaseManager* f = FirebaseManager::instance.get()) f->LogEventSceneName();
  if (SoundManager* s = sound()) s->PlayBackgroundMusic(kBackgroundTrack);
  if (tapLion) tapLion->setActive(true);
}
