/*
 * Plays boards of ten things with a single row of ten keys that serves whichever board is shown.
 * When a board is activated, its LevelManager starts dealing the key pictures and shortly
 * afterwards hands its clips and things to SceneManagerSoundPortion, which holds the shared state.
 * ButtonClick and ObjectClick then find clip, thing and key there by one common index, switch off
 * the colliders involved and free them again with a timed call. The manager's instance must be set
 * before a board is activated, because LevelManager::onEnable does nothing without it.
 */
#include "music/SoundCorner.h"

#include <string>
#include <utility>

#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SoundManager.h"
#include "shell/Utilities.h"

namespace {
// kLightKey and kRadioKey are the places of the switch and the radio in the house board's list of
// things, and must follow any reordering there.
constexpr int kMusicTrack = 8, kKeys = 10, kLightKey = 7, kRadioKey = 5;
constexpr float kNarrowAspect = 1.55f, kNarrowSize = 7, kNarrowKeysY = -2;
// The rest places are read at 0.2 s, after the board has reported its things at 0.1 s; with a
// shorter delay the list would still be empty.
constexpr float kDefaultPosDelay = 0.2f, kLevelReport = 0.1f, kHighlight = 0.2f;
constexpr float kCarOut = 20, kCarDrive = 2, kSlide = 2, kDealStep = 0.3f;
// A car is locked for both legs of its drive, 2 s out and 2 s back. A shorter lock would let a
// second tap start a drive in the middle of the first.
constexpr float kCarLock = 4, kLock = 2, kBulbLock = 2;

SoundManager* sound() { return SoundManager::instance.get(); }
SceneManagerSoundPortion* manager() { return SceneManagerSoundPortion::instance.get(); }

void play(const pf::AudioClipPtr& clip, bool loop = false, bool overlap = false) {
  if (SoundManager* s = sound()) s->PlaySfxSound(clip, loop, overlap, 0);
}

template <class T>
pf::Object* at(const std::vector<pf::Ref<T>>& list, int i) {
  // An index outside the list gives null just like an empty entry, so callers need a single check.
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}

void setCollider(pf::Object* o, bool on) {
  if (!o) return;
  if (auto* c = o->get<pf::Collider2D>()) c->setEnabled(on);
}

// "action" (or another state) on the animator of the object's child 0.
void animate(pf::Object* o, const std::string& state = "action") {
  if (!o || o->transform().childCount() == 0) return;
  if (auto* a = o->transform().child(0)->object().get<pf::Animator>()) a->play(state, 0, true);
}

bool named(const pf::Object& o, const char* part) { return o.name.find(part) != std::string::npos; }

// Out by `outX`, in from the other side to `home`, two seconds each way.
void driveOffAndBack(pf::Object& car, float outX, pf::Vec2 home) {
  // The callback runs two seconds later and the car may be gone by then, so it holds a Ref and
  // tests it.
  pf::Ref<pf::Object> ref(&car);
  pf::tween::moveX(car.transform(), outX, kCarDrive).setEase(pf::Ease::Linear).setTarget(&car).onComplete([ref, outX, home] {
    if (!ref) return;
    const pf::Vec3 p = ref->transform().position();
    // The car jumps to the opposite side while out of view: one sent to x -20 reappears at 20 and
    // drives on in the same direction to its home.
    ref->transform().setPosition({-outX, p.y, 0});
    pf::tween::move(ref->transform(), {home.x, home.y, 0}, kCarDrive).setEase(pf::Ease::Linear).setTarget(ref.get());
  });
}

void showHighlight(int i) {
  if (SceneManagerSoundPortion* m = manager())
    if (pf::Object* white = at(m->buttonWhiteImage, i)) white->setActive(true);
}
}  // namespace

// ---- SceneManagerSoundPortion ---------------------------------------------------------------

bool SceneManagerSoundPortion::isKind(const pf::Object* level, const char* kind) {
  // Matches any part of the name, so "car" recognises "car_street_level"; a null level is of no
  // kind.
  return level && named(*level, kind);
}

void SceneManagerSoundPortion::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void SceneManagerSoundPortion::start() {
  if (SoundManager* s = sound()) s->PlayBackgroundMusic(kMusicTrack);
  // Must happen before the board is activated further down, since its LevelManager looks the
  // manager up through this instance.
  if (!instance) instance = this;
  disableClickOnScreen = true;
  if (pf::Camera* cam = pf::Camera::main(); cam && cam->aspect() < kNarrowAspect) {
    cam->orthographicSize = kNarrowSize;
    if (buttonParent) {
      // Moves the whole row by its parent, so keys placed at y -3.55 below it end up at -5.55.
      const pf::Vec3 p = buttonParent->transform().position();
      buttonParent->transform().setPosition({p.x, kNarrowKeysY, 0});
    }
  }
  // Draws 0 or 1, so play opens on one of the first two boards in the list.
  const int r = pf::rnd::range(0, 2);
  selectedLevelNo = r;
  if (levels.size() > static_cast<size_t>(r) && r != 0 && levels[0] && levels[static_cast<size_t>(r)]) {
    pf::Transform& a = levels[0]->transform();
    pf::Transform& b = levels[static_cast<size_t>(r)]->transform();
    const pf::Vec3 pa = a.position();
    // Positions and list entries are swapped together, because the slide relies on the list order
    // matching the order from left to right. With r = 1 the second board moves to the first place
    // and the first board to the second.
    a.setPosition(b.position());
    b.setPosition(pa);
    std::swap(levels[0], levels[static_cast<size_t>(r)]);
  }
  if (!levels.empty() && levels[0]) {
    levels[0]->setActive(true);
    selectedLevel = levels[0];
  }
  if (inCarLevel()) {
    colliderDeActiveTime = kCarLock;
    // Delayed because GameObjects is filled only when the board's LevelManager reports.
    invoke(&SceneManagerSoundPortion::AssignDefaultPos, kDefaultPosDelay);
  } else {
    colliderDeActiveTime = kLock;
  }
  if (FirebaseManager* f = FirebaseManager::instance.get()) f->LogEventSceneName();
}

// The pictures are taken by value because the routine outlives the call that starts it and needs
// its own copy across the waits. Ten waits make the deal last 1 s at a step of 0.1 and 3 s at 0.3.
pf::Routine SceneManagerSoundPortion::KeyButtonImageUpdate(float delayTime,
                                                           std::vector<std::shared_ptr<pf::Sprite>> selectedButtonImages) {
  for (int i = 0; i < kKeys; ++i) {
    if (pf::Object* key = at(buttonImages, i)) {
      if (auto* r = key->get<pf::SpriteRenderer>(); r && i < static_cast<int>(selectedButtonImages.size()))
        r->sprite = selectedButtonImages[static_cast<size_t>(i)];
      key->setActive(true);
    }
    co_await pf::WaitForSeconds(delayTime);
  }
  disableClickOnScreen = false;
}

void SceneManagerSoundPortion::AssignDefaultPos() {
  carGameObjectsDefaultPos.clear();
  for (int i = 0; i < kKeys; ++i) {
    const pf::Object* o = at(GameObjects, i);
    // A missing thing still gets an entry, so that index i keeps meaning thing i.
    const pf::Vec3 p = o ? o->transform().position() : pf::Vec3{};
    carGameObjectsDefaultPos.push_back({p.x, p.y});
  }
}

void SceneManagerSoundPortion::ToggleRadio(const pf::AudioClipPtr& clip, pf::Object* animated) {
  SoundManager* s = sound();
  // The flag is true while the radio is silent. That tap clears it, stops the background track and
  // loops the clip; the next one sets it again, stops the clip and puts the animation back to
  // rest.
  if (offBgMusic) {
    offBgMusic = false;
    if (s) s->StopBgMusic();
    play(clip, true);
    animate(animated);
  } else {
    offBgMusic = true;
    if (s && clip) s->StopSfx(clip);
    animate(animated, "New State");
  }
}

void SceneManagerSoundPortion::OnNextLevelButtonClick() {
  play(btnTapAudio);
  // nextButtonClickCount is the index of the board being left. GameObjects still lists that
  // board's cars, because the next one is activated only further down.
  if (isKind(at(levels, nextButtonClickCount), "car")) {
    for (int i = 0; i < kKeys; ++i) {
      pf::Object* o = at(GameObjects, i);
      if (pf::Object* key = at(buttons, i)) pf::tween::kill(*key);
      if (!o) continue;
      pf::tween::kill(*o);
      // Before the rest places are known there is nothing to put back.
      if (i < static_cast<int>(carGameObjectsDefaultPos.size())) {
        const pf::Vec2 home = carGameObjectsDefaultPos[static_cast<size_t>(i)];
        // Rest places are world positions taken with the board standing still, so the cars go back
        // before the slide starts. A car caught halfway would otherwise travel along at the wrong
        // spot.
        o->transform().setPosition({home.x, home.y, o->transform().position().z});
      }
    }
  }
  // Wraps the circle: on the last of five boards, index 4, the count becomes -1, so that count + 1
  // names board 0.
  if (nextButtonClickCount + 1 == numberOfLevel) nextButtonClickCount = -1;
  // Hidden before the next board is activated, because that activation begins dealing them anew.
  for (const auto& key : buttonImages)
    if (key) key->setActive(false);
  // Stays locked until the slide has ended; the count advances only then, so an earlier press
  // would work from the old index.
  if (nextGameButton) nextGameButton->setInteractable(false);
  // Set before the activation, as LevelManager::onEnable reads it for the deal. The first board
  // uses the shorter default step.
  time = kDealStep;
  disableClickOnScreen = true;
  pf::Object* next = at(levels, nextButtonClickCount + 1);
  if (next) {
    next->setActive(true);
    selectedLevel = next;
  }
  if (!levelParent) return;
  pf::Ref<SceneManagerSoundPortion> self(this);
  pf::tween::moveX(levelParent->transform(), -xDistanceFromOneLevelToAnotherLevel, kSlide)
      .setRelative()
      .setEase(pf::Ease::Linear)
      .setTarget(levelParent.get())
      .onComplete([self] {
        if (!self) return;
        SceneManagerSoundPortion& m = *self;
        if (m.inCarLevel()) {
          m.colliderDeActiveTime = kCarLock;
          // Read only now, because world positions change throughout the slide; the new board
          // reported its cars long before, 0.1 s after its activation.
          m.AssignDefaultPos();
        } else {
          m.colliderDeActiveTime = kLock;
        }
        // A count of -1 stands for the last board, from which the circle has just wrapped.
        pf::Object* left = at(m.levels, m.nextButtonClickCount == -1 ? m.numberOfLevel - 1 : m.nextButtonClickCount);
        if (left) {
          left->setActive(false);
          const pf::Vec3 p = left->transform().position();
          // Parks the old board at the end of the queue. With a step of 28 the others now stand at
          // 0, 28, 56 and 84, so it goes to 112.
          left->transform().setPosition({4 * m.xDistanceFromOneLevelToAnotherLevel, p.y, 0});
        }
        // Advanced last, since the lines above still need the index of the board that left; after
        // a wrap, -1 becomes 0.
        ++m.nextButtonClickCount;
        if (m.nextGameButton) m.nextGameButton->setInteractable(true);
      });
}

// ---- LevelManager ---------------------------------------------------------------------------

void LevelManager::onEnable() {
  SceneManagerSoundPortion* m = manager();
  if (!m) return;
  // Each board starts with the radio counted as silent, so the first tap on it turns it on.
  m->offBgMusic = true;
  startRoutine(m->KeyButtonImageUpdate(m->time, buttonImages));
  invoke(&LevelManager::AudioClipsAndGameObjectsUpdate, kLevelReport);
}

void LevelManager::AudioClipsAndGameObjectsUpdate() {
  if (SceneManagerSoundPortion* m = manager()) {
    m->audioClips = audioClips;
    m->GameObjects = gameObjects;
  }
}

// ---- ButtonClick ----------------------------------------------------------------------------

void ButtonClick::WhiteButtonActive() { showHighlight(buttonId); }

void ButtonClick::ActiveCollider() {
  SceneManagerSoundPortion* m = manager();
  setCollider(&object(), true);
  if (!m) return;
  setCollider(at(m->GameObjects, buttonId), true);
  // The light key also locks the bulb in onMouseDown, so it is released here with the key.
  if (buttonId == kLightKey) setCollider(m->bulb.get(), true);
}

void ButtonClick::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  SceneManagerSoundPortion* m = manager();
  if (!m) return;
  const int i = buttonId;
  pf::Object* thing = at(m->GameObjects, i);
  // Key and thing are locked together, as either one would start the same sound and movement
  // again.
  setCollider(&object(), false);
  setCollider(thing, false);
  invoke(&ButtonClick::ActiveCollider, m->colliderDeActiveTime);
  WhiteButtonActive();
  audioClip = i >= 0 && i < static_cast<int>(m->audioClips.size()) ? m->audioClips[static_cast<size_t>(i)] : nullptr;
  const bool house = m->inHouse();
  // At this index the thing is the switch, so the key plays the switch and the bulb together.
  if (house && i == kLightKey) {
    play(audioClip);
    animate(thing);
    animate(m->bulb.get());
    setCollider(m->bulb.get(), false);
    return;
  }
  const bool radio = house && i == kRadioKey;
  if (radio)
    m->ToggleRadio(audioClip, thing);
  else
    play(audioClip);
  if (m->inCarLevel()) {
    if (!thing) return;
    const pf::Vec3 p = thing->transform().position();
    // The car stands at its rest place here, because both ways to start it stay locked until its
    // drive is over.
    defaultPos = {p.x, p.y};
    driveOffAndBack(*thing, direction == movingDirection::LEFT ? -kCarOut : kCarOut, defaultPos);
    return;
  }
  // ToggleRadio has already chosen the radio's animation; "action" here would override the rest
  // state when it is turned off.
  if (!radio) animate(thing);
}

// ---- ObjectClick ----------------------------------------------------------------------------

void ObjectClick::ActiveCollider() {
  SceneManagerSoundPortion* m = manager();
  // Bulb and switch lock each other when tapped, so each one also frees its partner.
  if (m && named(object(), "bulb")) setCollider(m->switchh.get(), true);
  if (m && named(object(), "switch")) setCollider(m->bulb.get(), true);
  setCollider(&object(), true);
  if (m) setCollider(at(m->buttons, objectId), true);
}

void ObjectClick::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  SceneManagerSoundPortion* m = manager();
  if (!m) return;
  const int i = objectId;
  showHighlight(i);
  pf::Object* key = at(m->buttons, i);
  const pf::AudioClipPtr clip = i >= 0 && i < static_cast<int>(m->audioClips.size()) ? m->audioClips[static_cast<size_t>(i)] : nullptr;
  // The bulb shares its index with the switch and has no clip in the list, so it is told apart by
  // name and plays its own sound.
  if (named(object(), "bulb")) {
    play(m->bulbSound);
    animate(m->switchh.get());
    animate(&object());
    setCollider(&object(), false);
    setCollider(m->switchh.get(), false);
    setCollider(key, false);
    invoke(&ObjectClick::ActiveCollider, kBulbLock);
    return;
  }
  if (named(object(), "switch")) {
    play(clip);
    animate(m->bulb.get());
    animate(&object());
    setCollider(&object(), false);
    setCollider(m->bulb.get(), false);
    setCollider(key, false);
    invoke(&ObjectClick::ActiveCollider, m->colliderDeActiveTime);
    return;
  }
  if (named(object(), "sofa")) {
    // The sofa locks nothing and may be tapped in quick succession, so its sounds may overlap and
    // a running punch is completed before the next. Its key takes the ordinary path with the
    // listed clip instead.
    play(m->sofaSound, false, true);
    pf::tween::complete(transform());
    pf::tween::punchScale(transform(), {0.2f, 0.2f, 0}, 2, 10, 1).setTarget(&transform());
    return;
  }
  setCollider(&object(), false);
  setCollider(key, false);
  invoke(&ObjectClick::ActiveCollider, m->colliderDeActiveTime);
  const bool radio = named(object(), "radio");
  if (radio)
    m->ToggleRadio(clip, &object());
  else
    play(clip);
  if (m->inCarLevel()) {
    const size_t k = static_cast<size_t>(i);
    const pf::Vec3 p = transform().position();
    // Prefers the recorded rest place and uses the current position only when none is recorded. A
    // negative id turns into a huge k and fails the same bounds check.
    const pf::Vec2 home = k < m->carGameObjectsDefaultPos.size() ? m->carGameObjectsDefaultPos[k] : pf::Vec2{p.x, p.y};
    driveOffAndBack(object(), direction == movingDirection::RIGHT ? kCarOut : -kCarOut, home);
    return;
  }
  if (!radio) animate(&object());
}

// ---- WhiteButtonDeactive, Character ---------------------------------------------------------

void WhiteButtonDeactive::onEnable() { invoke(&WhiteButtonDeactive::DeActivate, kHighlight); }

// Runs 0.2 s after the highlight is shown. Since onEnable sets the timer, showHighlight only has
// to activate the object.
void WhiteButtonDeactive::DeActivate() { object().setActive(false); }

// Runs over the renderers once, so sprites added below it later keep their own layer.
void Character::start() {
  for (pf::SpriteRenderer* r : PellowinNameSpace::PellowinExtension::ReturnSpriteRenderOfAllChildren(transform()))
    r->setSortingLayerName("Character");
}
