/*
 * Runs the dot-to-dot game as a chain of tweens and one routine. The manager shuffles the animals
 * and creates the picture at animalcount, which slides in and then lets its first star be tapped.
 * Each tap sends the pencil to that star, and its arrival reveals the next star or, after the last
 * one, starts the closing routine. When the animal has walked off, animalcount moves on and the
 * manager creates the next picture. Callbacks that run later look the manager up again and hold
 * Refs, because objects may be gone by then.
 */
#include "animal/ConnectTheDot.h"

#include "animal/Shuffle.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "shell/AdManager.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SoundManager.h"

namespace {

constexpr int kAnimalTrack = 5;
constexpr float kPulseScale = 0.65f, kPulseSeconds = 0.5f;
constexpr float kWalkOffX = 15, kWalkOffDelay = 2, kWalkOffSeconds = 3;

// Empty references are skipped, which the line and black dot lists rely on: their entry 0 is null
// because no line leads to the first star.
void setActive(const pf::Ref<pf::Object>& o, bool on) {
  if (o) o->setActive(on);
}

template <class T>
const pf::Ref<pf::Object>* entry(const std::vector<pf::Ref<pf::Object>>& list, T i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

void setEntryActive(const std::vector<pf::Ref<pf::Object>>& list, int i, bool on) {
  if (const auto* e = entry(list, i)) setActive(*e, on);
}

// Returns a reference, so the empty result has to be a static that outlives the call. Sfx ignores
// an empty clip, so a bad index just plays nothing.
const pf::AudioClipPtr& clipAt(const std::vector<pf::AudioClipPtr>& list, int i) {
  static const pf::AudioClipPtr none;
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : none;
}

}  // namespace

// ---- the controller ------------------------------------------------------------------------

void ConnectTheDotManager::awake() {
  if (!instence) instence = this;
}

void ConnectTheDotManager::onDestroy() {
  // A second manager never took the instance in awake, so its destruction must not clear the first
  // one's.
  if (instence.get() == this) instence = nullptr;
}

void ConnectTheDotManager::start() {
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
  if (AdManager::instance) AdManager::instance->ShowBanner();
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(kAnimalTrack);
  animalListlength = static_cast<int>(animalprefab.size());
  AnimalInstantiate();
}

void ConnectTheDotManager::Sfx(const pf::AudioClipPtr& clip, bool canPlaySameAudio) {
  if (SoundManager::instance && clip) SoundManager::instance->PlaySfxSound(clip, false, canPlaySameAudio, 0);
}

// The three lists get the same shuffle, so that one index, animalcount, still picks a prefab
// together with its own name and voice.
void ConnectTheDotManager::ShuffelList() { animal::shuffleTogether(animalprefab, animalnamesound, animalvoice); }

void ConnectTheDotManager::AnimalInstantiate() {
  ShuffelList();
  CreatePicture();
}

pf::Object* ConnectTheDotManager::CreatePicture() {
  // Returns null and leaves current_ as it was when animalcount is out of range or the entry is
  // empty.
  const auto* t = entry(animalprefab, animalcount);
  if (!t || !*t) return nullptr;
  pf::Object* p = object().world().instantiate(**t);
  current_ = p;
  return p;
}

// ---- a picture -------------------------------------------------------------------------------

void connectTheDotAnimal::start() {
  setActive(pencil, false);
  if (ConnectTheDotManager* m = ConnectTheDotManager::instence.get()) ConnectTheDotManager::Sfx(m->animalMoveSound);
  // The picture may be destroyed during the slide, so the callback checks a Ref instead of using
  // this.
  pf::Ref<connectTheDotAnimal> self = this;
  pf::tween::moveX(transform(), 0, kSlideSeconds).setEase(pf::Ease::Linear).onComplete([self] {
    if (!self) return;
    if (ConnectTheDotManager* m = ConnectTheDotManager::instence.get()) ConnectTheDotManager::Sfx(m->startVoiceSound);
    setActive(self->pencil, true);
    // The scene builds the first star with its collider off, so that it can't be tapped on the
    // move; it is switched on here, once the picture stands at x 0.
    if (self->star1)
      if (auto* c = self->star1->get<pf::Collider2D>()) c->setEnabled(true);
    self->arrived_ = true;
  });
}

// ---- a star ----------------------------------------------------------------------------------

void StarConnectTheDot::start() {
  // The member has the same name as the class and hides it here, so the type needs the leading ::.
  connectTheDotAnimal = object().getInParent<::connectTheDotAnimal>();
  pulse_ = pf::tween::scale(transform(), pf::Vec3{kPulseScale, kPulseScale, 1}, kPulseSeconds)
               .setEase(pf::Ease::Linear)
               .setLoops(-1, pf::LoopType::Yoyo);
}

void StarConnectTheDot::onMouseDown() {
  // tap stays true once set, so a star sends the pencil once, however often it is pressed while
  // the pencil is on its way.
  if (IsPointerOverUI::IsPointerOverUIElement() || tap) return;
  if (!connectTheDotAnimal || !connectTheDotAnimal->pencil) return;
  if (SoundManager::instance) SoundManager::instance->PlayButtonSound(ButtonSoundType::Normal);
  pulse_.kill();
  const int next = starId + 1;
  pf::Ref<StarConnectTheDot> self = this;
  pf::tween::move(connectTheDotAnimal->pencil->transform(), transform().position(), kPencilSeconds)
      .setEase(pf::Ease::Linear)
      .onStart([] {
        if (ConnectTheDotManager* m = ConnectTheDotManager::instence.get())
          ConnectTheDotManager::Sfx(m->pencilMoveSound, true);
      })
      .onComplete([self, next] {
        if (self) self->Arrived(next);
      });
  tap = true;
}

void StarConnectTheDot::Arrived(int next) {
  if (ConnectTheDotManager* m = ConnectTheDotManager::instence.get()) ConnectTheDotManager::Sfx(m->pencilendSound);
  ::connectTheDotAnimal* pic = connectTheDotAnimal.get();
  if (!pic) return;
  if (next < static_cast<int>(pic->stars.size())) {
    setEntryActive(pic->stars, next, true);
    setEntryActive(pic->blackdot, next, false);
    setEntryActive(pic->dotline, starId, false);
    setEntryActive(pic->dotline, next, true);
    setEntryActive(pic->whiteline, starId, true);
    object().setActive(false);
  } else {
    setEntryActive(pic->dotline, starId, false);
    setEntryActive(pic->whiteline, starId, true);
    // The last star hides its sprite but stays active, as it goes on to run the closing routine.
    if (auto* r = object().get<pf::SpriteRenderer>()) r->setEnabled(false);
    startRoutine(Delay());
  }
}

pf::Routine StarConnectTheDot::Delay() {
  co_await pf::WaitForSeconds(1.1f);
  ConnectTheDotManager* m = ConnectTheDotManager::instence.get();
  ::connectTheDotAnimal* pic = connectTheDotAnimal.get();
  if (!m || !pic || !pic->animal) co_return;
  if (auto* r = object().get<pf::SpriteRenderer>()) r->setEnabled(false);
  pf::Object& animal = *pic->animal;
  // The scene builds the animal inactive with its body renderer off, so both the renderers and the
  // object have to be switched on before it shows.
  for (auto* r : animal.getAllInChildren<pf::SpriteRenderer>(true)) r->setEnabled(true);
  setActive(pic->whitelineparent, false);
  setActive(pic->pencil, false);
  if (!m->completeSound.empty())
    ConnectTheDotManager::Sfx(clipAt(m->completeSound, pf::rnd::range(0, static_cast<int>(m->completeSound.size()))));
  animal.setActive(true);
  if (m->matchParticalEffect)
    object().world().instantiate(*m->matchParticalEffect, animal.transform().position(), pf::Quat::identity());
  co_await pf::WaitForSeconds(1);

  // The manager is looked up again after each wait, since the scene may have closed meanwhile.
  // animalcount still points at this animal, because it moves on only after the walk.
  if ((m = ConnectTheDotManager::instence.get()) == nullptr) co_return;
  ConnectTheDotManager::Sfx(clipAt(m->animalnamesound, m->animalcount));
  co_await pf::WaitForSeconds(1);

  if ((m = ConnectTheDotManager::instence.get()) == nullptr || !pic->animal) co_return;
  ConnectTheDotManager::Sfx(clipAt(m->animalvoice, m->animalcount));
  if (auto* a = pic->animal->get<pf::Animator>()) a->setEnabled(true);
  pf::Ref<pf::Object> animalRef = pic->animal;
  pf::Ref<pf::Object> picture = &pic->object();
  // The walk starts 2 seconds after this and lasts 3, so the picture is replaced about 5 seconds
  // after the voice. The callback holds no pointer to this star, which is destroyed along with its
  // picture.
  pf::tween::moveX(animalRef->transform(), kWalkOffX, kWalkOffSeconds)
      .setDelay(kWalkOffDelay)
      .onComplete([animalRef, picture] {
        ConnectTheDotManager* mg = ConnectTheDotManager::instence.get();
        if (!mg) return;
        ++mg->animalcount;
        if (picture) picture->world().destroy(picture.get());
        // With eight animals, finishing index 7 makes the count 8, so it returns to 0 and a fresh
        // shuffle starts the next pass. Below that the next picture comes from the same shuffled
        // order.
        if (mg->animalcount == mg->animalListlength) {
          mg->animalcount = 0;
          mg->AnimalInstantiate();
        } else if (pf::Object* p = mg->CreatePicture()) {
          pf::tween::moveX(p->transform(), 0, connectTheDotAnimal::kSlideSeconds).setEase(pf::Ease::Linear);
        }
        if (animalRef) animalRef->world().destroy(animalRef.get());
      });
}
