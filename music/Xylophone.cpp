/*
 * Turns a struck bar into sound, light, a floating note, a spark and now and then a falling
 * decoration, and lets separate buttons choose the sound set. TouchKeys finds the struck bar and
 * calls PlayPiano on the manager. The two sides meet in soundId: a button's place in its collider
 * list becomes the index of the audio source PlayPiano takes from the bar, so buttons and sources
 * must be in the same order. The manager is reached through its static instance, set in awake().
 * Notes and decorations run on their own once spawned: a note goes by a timer, a decoration by its
 * height.
 */
#include "music/Xylophone.h"

#include <cmath>
#include <exception>

#include "music/NoteFades.h"
#include "platform/anim/tween.h"
#include "platform/audio/source.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/widgets.h"
#include "shell/FirebaseManager.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"

namespace {
constexpr int kBackgroundTrack = 8;
constexpr float kCascadeStart = 0.2f, kCascadeStep = 0.04f;
constexpr float kNoteTop = 2, kNoteRise = 1.4f, kNoteFadeAfter = 0.2f, kNoteLife = 1.5f, kFadeStep = 0.05f;

// The list is a snapshot: a collider that is off at this moment is left out, and one enabled later
// is not added. Its order matters for the set buttons, whose index is the set number.
std::vector<pf::Ref<pf::Collider2D>> activeColliders(pf::Object& root) {
  std::vector<pf::Ref<pf::Collider2D>> out;
  for (pf::Collider2D* c : root.getAllInChildren<pf::Collider2D>())
    if (c->isActiveAndEnabled()) out.emplace_back(c);
  return out;
}

// May return a collider that belongs to something else, such as a bar, so the caller must look it
// up in its own list.
pf::Collider2D* colliderAt(pf::Vec2 screen) {
  pf::Vec3 w = pf::Input::screenToWorld(screen);
  return pf::Physics2D::overlapPoint({w.x, w.y});
}
}  // namespace

// ---- XylophoneManager ----------------------------------------------------------------------

void XylophoneManager::awake() {
  // A second manager removes its whole object, not just this component, and leaves the first one
  // registered.
  if (instance && instance.get() != this) {
    object().world().destroy(&object());
    return;
  }
  instance = this;
}

void XylophoneManager::onDestroy() {
  // A duplicate thrown out by awake() must not clear the entry of the manager that stays, hence
  // the test.
  if (instance.get() == this) instance = nullptr;
}

void XylophoneManager::start() {
  if (SoundManager* s = SoundManager::instance.get()) s->PlayBackgroundMusic(kBackgroundTrack);
  colliders = activeColliders(object());
  platform = pf::app::platform();
  showDOREMI = true;
  startRoutine(ShowPianoText(cDE));
  if (!myCamera) myCamera = pf::Camera::main();
  isTouching = false;
  if (FirebaseManager* f = FirebaseManager::instance.get()) f->LogEventSceneName();
}

// Takes the list by value so the suspended routine owns its copy. With eight labels they appear at
// about 0.2, 0.24 and so on up to 0.48 s, and the button is freed at about 0.52 s, since the last
// label is followed by a wait too. An empty list frees it after 0.2 s.
pf::Routine XylophoneManager::ShowPianoText(std::vector<pf::Ref<pf::Object>> texts) {
  co_await pf::WaitForSeconds(kCascadeStart);
  for (const auto& label : texts) {
    if (label) label->setActive(true);
    co_await pf::WaitForSeconds(kCascadeStep);
  }
  canToggleDoReMiButton = true;
}

void XylophoneManager::HideTexts(const std::vector<pf::Ref<pf::Object>>& texts) {
  for (const auto& label : texts)
    if (label) label->setActive(false);
}

void XylophoneManager::ToggleDoReMiButton() {
  // Closed here and opened again at the end of ShowPianoText, so a press during the cascade it
  // started is dropped and two such cascades can't overlap.
  if (!canToggleDoReMiButton) return;
  canToggleDoReMiButton = false;
  showDOREMI = !showDOREMI;
  HideTexts(cDE);
  startRoutine(ShowPianoText(cDE));
  if (!dOReMiButton || doReMiImage.size() < 2) return;
  // The flag was flipped above, so the first press, from true to false, shows picture 1 and the
  // next one picture 0.
  if (auto* image = dOReMiButton->get<pf::Image>()) image->sprite = doReMiImage[showDOREMI ? 0 : 1];
}

void XylophoneManager::Reset() {
  // update() calls this in every frame without touches; the flag lets the clearing run once after
  // the last touch and then costs nothing.
  if (!isTouching) return;
  isTouching = false;
  if (!touchRecorder.empty()) touchRecorder.clear();
  for (const auto& c : colliders)
    if (!c || !SetHighlight(*c, false)) pf::log::debug("error");
}

void XylophoneManager::PlayPiano(pf::Collider2D& pianoTile) {
  pf::Object& bar = pianoTile.object();
  const std::vector<pf::AudioSource*> sources = bar.getAll<pf::AudioSource>();
  // A bar with no source for the chosen set stays silent but still lights up and throws its note
  // and spark.
  if (SoundManager* s = SoundManager::instance.get(); s && soundId >= 0 && soundId < static_cast<int>(sources.size()))
    s->PlaySFX(sources[static_cast<size_t>(soundId)]);
  SetHighlight(pianoTile, true);
  const pf::Vec3 p = bar.transform().position();
  pf::Transform* parent = bar.transform().parent();
  GenerateNotePrefab(p, 1, parent);
  pf::World& w = object().world();
  if (sparkPartical) w.instantiate(*sparkPartical, p, pf::Quat::identity(), parent);
  // The interval test comes first because a modulo by zero is undefined. The counter starts at 1
  // and rises after the test, so with an interval of 10 the tenth strike sees 10 and drops the
  // first decoration.
  if (fallingObjectInterval > 0 && fallingObject % fallingObjectInterval == 0 && !fallingObjectPrefabs.empty()) {
    const auto& pick = fallingObjectPrefabs[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(fallingObjectPrefabs.size())))];
    // Uses the prefab's own place, not the bar's, so a decoration starts where the scene put its
    // template, at height 6.5.
    if (pick) w.instantiate(*pick, pick->transform().position(), pick->transform().rotation());
  }
  ++fallingObject;
}

void XylophoneManager::GenerateNotePrefab(pf::Vec3 notePosition, float scale, pf::Transform* noteParent) {
  if (!musicNotePrefab) return;
  pf::Object* note = object().world().instantiate(*musicNotePrefab, {notePosition.x, notePosition.y, 0}, pf::Quat::identity());
  auto* n = note->get<XylophoneMusicalNotePrefab>();
  if (!n) return;
  n->Scale(scale);
  note->transform().setParent(noteParent, true);
  // The goal is a fixed height, so notes from all bars end level. The rise takes 1.4 s and the
  // note lives 1.5 s, which lets it arrive before it is removed.
  pf::tween::moveY(note->transform(), kNoteTop, kNoteRise).setTarget(&note->transform());
  n->MoveNotePrefab(kNoteFadeAfter);
  n->Destroy(kNoteLife);
}

// ---- XyloButtonOnClick ---------------------------------------------------------------------

void XyloButtonOnClick::start() {
  colliders = activeColliders(object());
  if (keys) pianoScript = keys->get<XylophoneManager>();
  // Must match the manager's initial soundId of 0 and the button the scene builds at scale 1.
  selectedButtonId = 0;
  platform = pf::app::platform();
}

void XyloButtonOnClick::update() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  if (GameManager::instance && GameManager::instance->disableClickOnScreen) return;
  if (platform == pf::RuntimePlatform::WindowsEditor) {
    if (pf::Input::getMouseButtonDown(0)) CheckTouch(pf::Input::mousePosition());
    return;
  }
  if (platform != pf::RuntimePlatform::Android && platform != pf::RuntimePlatform::IPhonePlayer) return;
  const std::vector<pf::Touch>& touches = pf::Input::touches();
  // Only the first touch in the list counts, and only as it begins, so sliding onto a button
  // doesn't choose it.
  if (!touches.empty() && touches[0].phase == pf::TouchPhase::Began) CheckTouch(touches[0].position);
}

void XyloButtonOnClick::CheckTouch(pf::Vec2 position) {
  pf::Collider2D* hit = colliderAt(position);
  if (!hit) return;
  int i = -1;
  for (size_t k = 0; k < colliders.size(); ++k)
    if (colliders[k].get() == hit) {
      i = static_cast<int>(k);
      break;
    }
  if (i < 0) return;
  // Both throws come before the scales, the marker or soundId change, so a failed switch keeps the
  // old set. Without a SoundManager the set still changes, silently and with no check for the
  // sample.
  try {
    XylophoneManager* xylo = XylophoneManager::instance.get();
    if (!xylo) throw std::runtime_error("no xylophone");
    pf::Object& button = colliders[static_cast<size_t>(i)]->object();
    SoundManager* s = SoundManager::instance.get();
    if (s) {
      s->PlaySfxSound(xylo->tapAudio, false, false, 0);
      auto* sample = button.get<pf::AudioSource>();
      if (!sample) throw std::runtime_error("a sound-set button without its sample");
      s->PlaySfxSound(sample->clip(), false, false, 0.2f);
    }
    // The old button grows before the new one shrinks below. A second tap on the chosen button
    // therefore takes it to 1.2 and back to 1; in the other order it would end at 1.2.
    if (selectedButtonId >= 0 && selectedButtonId < static_cast<int>(colliders.size()) && colliders[static_cast<size_t>(selectedButtonId)])
      colliders[static_cast<size_t>(selectedButtonId)]->transform().setLocalScale({1.2f, 1.2f, 1});
    if (selectedButtonImage) {
      selectedButtonImage->transform().setParent(&button.transform(), true);
      const pf::Vec3 at = button.transform().position();
      selectedButtonImage->transform().setPosition({at.x, at.y, 0});
      if (xylo->sparkPartical)
        object().world().instantiate(*xylo->sparkPartical, at, pf::Quat::identity(), &selectedButtonImage->transform());
    }
    button.transform().setLocalScale({1, 1, 1});
    xylo->soundId = i;
    selectedButtonId = i;
  } catch (const std::exception& e) {
    pf::log::debug(e.what());
  }
}

// ---- XylophoneMusicalNotePrefab ------------------------------------------------------------

void XylophoneMusicalNotePrefab::start() {
  noteSprite = getComponentInChildren<pf::SpriteRenderer>();
  XylophoneManager* xylo = XylophoneManager::instance.get();
  if (noteSprite && xylo && !xylo->musicalNoteSprites.empty())
    noteSprite->sprite = xylo->musicalNoteSprites[static_cast<size_t>(
        pf::rnd::range(0, static_cast<int>(xylo->musicalNoteSprites.size())))];
  // About half the notes are turned round, which mirrors their picture.
  if (pf::rnd::range(0, 2) == 0) transform().rotate({0, 180, 0}, pf::Space::Self);
  startRoutine(FadeInImage(noteSprite));
}

void XylophoneMusicalNotePrefab::Scale(float scale) { transform().setLocalScale({scale, scale, 1}); }

void XylophoneMusicalNotePrefab::MoveNotePrefab(float startAfterSec) {
  // GenerateNotePrefab calls this straight after creating the note, so it can't rely on start()
  // having found the sprite.
  if (!noteSprite) noteSprite = getComponentInChildren<pf::SpriteRenderer>();
  startRoutine(FadeOutImage(noteSprite, kFadeStep, kFadeStep, startAfterSec));
}

void XylophoneMusicalNotePrefab::Destroy(float destroyTime) { object().world().destroy(&object(), destroyTime); }

pf::Routine XylophoneMusicalNotePrefab::FadeInImage(pf::Ref<pf::SpriteRenderer> image) { return music::fadeNoteIn(image); }

pf::Routine XylophoneMusicalNotePrefab::FadeOutImage(pf::Ref<pf::SpriteRenderer> image, float delay, float waitTime,
                                                    float startAfterSec) {
  return music::fadeNoteOut(image, delay, waitTime, startAfterSec);
}

// ---- FallingDecoration ---------------------------------------------------------------------

void FallingDecoration::update() {
  pf::Vec3 p = transform().position();
  // The centre of the sway is read on the first update, after the spawner has placed the object. A
  // separate flag is needed because 0 is a valid x.
  if (!started_) {
    started_ = true;
    startX_ = p.x;
  }
  const float dt = pf::Engine::current().clock().deltaTime();
  age_ += dt;
  // x is worked out afresh from startX_, so the sway can't build up into a drift; it first peaks
  // 0.6 to the side after about 0.63 s. y goes down step by step: from 6.5 to -7 at 1.6 a second
  // takes about 8.4 s.
  transform().setPosition({startX_ + sway * std::sin(age_ * 2.5f), p.y - speed * dt, p.z});
  // p.y is the height before this frame's step, so the object goes one update after it has crossed
  // the limit.
  if (p.y < bottom) object().world().destroy(&object());
}
