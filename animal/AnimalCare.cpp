/*
 * Runs an animal clinic, one patient after another. The manager spawns a patient, which slides in,
 * waits for the doctor to come and go, and then gets a treatment picked by its name and type. The
 * treatments end in BgMove, which starts the bath: sponge, then shower, then finishBath, which
 * sends the patient off and asks for the next. The steps are chained through tween completions and
 * routines, so a callback that returns early halts the chain. Counters on the manager and the
 * tools decide when a step is done and must be back at zero for the next patient.
 */
#include "animal/AnimalCare.h"

#include <algorithm>
#include <utility>

#include "animal/AnimalKit.h"
#include "animal/Shuffle.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/audio/source.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "shell/AdManager.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SceneKit.h"
#include "shell/SoundManager.h"

namespace {

// The track of the animal games.
constexpr int kAnimalTrack = 5;
// Added to a held tool's sorting order.
constexpr int kHeldOrder = 500;

// The delayed callbacks ask for the manager again instead of keeping a pointer, because it may be
// gone by the time a tween or a wait ends.
AnimalCareManger* manager() { return AnimalCareManger::instance.get(); }

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

pf::Collider2D* colliderOf(pf::Object& o) { return o.get<pf::Collider2D>(); }
// Colliders double as the switch for whether something can be pressed, so tools and patients are
// turned on and off through this. A null object or a missing collider is ignored.
void setCollider(pf::Object* o, bool on) {
  if (!o) return;
  if (pf::Collider2D* c = colliderOf(*o)) c->setEnabled(on);
}
pf::SpriteRenderer* spriteOf(pf::Object& o) { return o.get<pf::SpriteRenderer>(); }
// Gives null when there are too few children; the index must not be negative.
pf::Object* childOf(pf::Object& o, int i) {
  return i < o.transform().childCount() ? &o.transform().child(i)->object() : nullptr;
}
void setChildActive(pf::Object& o, int i, bool on) {
  if (pf::Object* c = childOf(o, i)) c->setActive(on);
}
// Relative, so a raise at the press needs a matching lowering at the release or the order creeps
// up.
void addOrder(pf::Object& o, int amount) {
  if (auto* r = spriteOf(o)) r->setSortingOrder(r->sortingOrder() + amount);
}
void setOrder(pf::Object& o, int order) {
  if (auto* r = spriteOf(o)) r->setSortingOrder(order);
}
// The first animator on the object or below it (inactive ones included).
pf::Animator* animatorUnder(pf::Object& o) { return o.getInChildren<pf::Animator>(true); }
void playState(pf::Animator* a, const char* state) {
  if (a) a->play(state, 0, true);
}
// The animator on a tool's first child (snipping, pouring).
pf::Animator* inUseAnimator(pf::Object& tool) {
  pf::Object* c = childOf(tool, 0);
  return c ? c->getInChildren<pf::Animator>(true) : nullptr;
}

using kit::pointerWorld;

// The pointer's world point held 5 % inside the view, at depth `z`.
pf::Vec3 clampedPointer(float z) {
  pf::Camera* cam = pf::Camera::main();
  if (!cam) return {};
  pf::Vec3 v = cam->worldToViewportPoint(pointerWorld());
  // A pointer at viewport x 1.2 is held at 0.95, so a dragged tool cannot be left where no finger
  // can reach it.
  v.x = std::clamp(v.x, 0.05f, 0.95f);
  v.y = std::clamp(v.y, 0.05f, 0.95f);
  pf::Vec3 w = cam->viewportToWorldPoint(v);
  w.z = z;
  return w;
}

// Zero direction and zero length turn the ray into a point test that returns the colliders lying
// under p.
std::vector<pf::RaycastHit2D> hitsAt(pf::Vec3 p) { return pf::Physics2D::raycastAll({p.x, p.y}, {0, 0}, 0); }

bool isSpot(const pf::Object& o) { return o.compareTag("bruise") || o.compareTag("rash"); }

void buttonSound() {
  if (SoundManager::instance) SoundManager::instance->PlayButtonSound(ButtonSoundType::Normal);
}

pf::Object* currentPatient() {
  AnimalCareManger* m = manager();
  return m && m->animal ? m->animal.get() : nullptr;
}
std::string patientName() {
  pf::Object* p = currentPatient();
  return p ? p->name : std::string();
}
pf::Animator* patientAnim() {
  AnimalCareManger* m = manager();
  return m ? m->animalanim.get() : nullptr;
}

// Scales the current patient back to normal size; its collider comes on when it is there.
void patientBackToSize() {
  pf::Object* p = currentPatient();
  if (!p) return;
  pf::Ref<pf::Object> ref = p;
  // The Ref covers a patient destroyed during the second of scaling; setCollider accepts the null
  // it then gives.
  pf::tween::scale(p->transform(), pf::Vec3{1, 1, 1}, 1).onComplete([ref] { setCollider(ref.get(), true); });
}

// A tool leaving: linear, with the exit sound as it sets off.
pf::Tween leaving(pf::Tween t) {
  // The sound hangs on onStart rather than being played here, so a tween with a delay, such as the
  // juice's 2 s, stays silent until it moves.
  return t.setEase(pf::Ease::Linear).onStart([] {
    if (AnimalCareManger* m = manager()) AnimalCareManger::Sfx(m->itemExitSound);
  });
}
// A tool leaving after its treatment: the bath starts when it is gone.
void leaveForBath(pf::Tween t) {
  leaving(std::move(t)).onComplete([] {
    if (AnimalCareManger* m = manager()) m->BgMove();
  });
}

}  // namespace

// ---- controller ----------------------------------------------------------------------------

void AnimalCareManger::Sfx(const pf::AudioClipPtr& clip, bool loop) {
  if (SoundManager::instance && clip) SoundManager::instance->PlaySfxSound(clip, loop, false, 0);
}

void AnimalCareManger::StopSfx(const pf::AudioClipPtr& clip) {
  if (SoundManager::instance && clip) SoundManager::instance->StopSfx(clip);
}

void AnimalCareManger::awake() {
  // The first manager keeps the slot; a later one finds itself not the instance and leaves start
  // without doing anything.
  if (!instance) instance = this;
}

void AnimalCareManger::start() {
  if (instance.get() != this) return;
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(kAnimalTrack);
  audio = getComponent<pf::AudioSource>();
  // The shuffle comes before the first spawn, because animalcount indexes the shuffled list.
  AnimalShuffel();
  AnimalInstantiate();
  if (AdManager::instance) AdManager::instance->ShowBanner();
}

// Both lists get the same order, so animalNameSound[animalcount] stays the name of the patient
// made from animalprefab[animalcount].
void AnimalCareManger::AnimalShuffel() { animal::shuffleTogether(animalprefab, animalNameSound); }

void AnimalCareManger::spawn() {
  // Left of the view; Arrive slides the patient in from here.
  animalpos = {-15, -1};
  if (animalcount < 0 || animalcount >= static_cast<int>(animalprefab.size())) return;
  const pf::Ref<pf::Object>& prefab = animalprefab[static_cast<size_t>(animalcount)];
  if (!prefab) return;
  pf::Object* copy = object().world().instantiate(*prefab, {animalpos.x, animalpos.y, 0}, pf::Quat::identity());
  // The copy must carry the prefab's name: DoctorExit, the ice bag and the juice choose what to do
  // by searching it for words such as "cat", "deer" or "hen".
  copy->name = prefab->name;
  animal = copy;
  // The picture and its animator live under the first child, so prefabs must keep that child
  // first.
  pf::Object* look = childOf(*copy, 0);
  animalanim = look ? animatorUnder(*look) : nullptr;
  animalCareAnimal = copy->get<AnimalCareAnimal>();
}

void AnimalCareManger::AnimalInstantiate() { spawn(); }

// Past the last patient the count returns to 0 and the lists are shuffled again. With twelve
// prefabs, the step from 11 to 12 starts a new round.
void AnimalCareManger::NextAnimalInstantiate() {
  ++animalcount;
  if (animalcount >= static_cast<int>(animalprefab.size())) {
    animalcount = 0;
    AnimalShuffel();
    AnimalInstantiate();
  } else {
    spawn();
  }
}

// The shared end of the treatments and the start of the bath. After 1.5 s the background slides to
// -30 in 1 s, and only then does the sponge come in. Without a background or a sponge the bath
// does not begin.
void AnimalCareManger::BgMove() {
  if (!background) return;
  pf::Ref<AnimalCareManger> self = this;
  pf::tween::moveX(background->transform(), -30, 1)
      .setDelay(1.5f)
      .onStart([self] {
        if (self) Sfx(self->bgMoveSound);
      })
      .onComplete([self] {
        if (!self || !self->sponge) return;
        Sfx(self->animalBathVoice);
        Sfx(self->ItemAppearSound);
        pf::Ref<pf::Object> sp = self->sponge;
        pf::tween::moveX(sp->transform(), self->itemMoveXpos, 1).setEase(pf::Ease::Linear).onComplete([self, sp] {
          if (!self || !sp) return;
          self->SpongDragHandShow();
          // Pressable only on arrival; a press during the slide would fight with the tween.
          setCollider(sp.get(), true);
        });
      });
}

pf::Routine AnimalCareManger::AnimalExitSound() {
  if (audio) {
    audio->setPitch(pf::rnd::range(0.9f, 1.3f));
    audio->setClip(animalThankYouVoice);
    if (SoundManager::instance) SoundManager::instance->PlaySFX(audio.get());
  }
  co_await pf::WaitForSeconds(1.5f);
  // The count still names the leaving patient: finishBath moves on to the next one no sooner than
  // 6 s after this routine starts, well past the 1.5 s wait.
  if (animalcount >= 0 && static_cast<size_t>(animalcount) < animalNameSound.size())
    Sfx(animalNameSound[static_cast<size_t>(animalcount)]);
}

// Slides a tool in and makes it pressable only once it has arrived; othersHint also shows the
// shared hint hand at that moment.
void AnimalCareManger::ToolArrive(pf::Object& tool, float x, float seconds, bool othersHint) {
  Sfx(ItemAppearSound);
  pf::Ref<pf::Object> t = &tool;
  pf::Ref<AnimalCareManger> self = this;
  pf::tween::moveX(tool.transform(), x, seconds).onComplete([self, t, othersHint] {
    if (!self || !t) return;
    if (othersHint) self->OthersHandShow();
    setCollider(t.get(), true);
  });
}

// The flag belongs to one hand and is set on the first call, even if the hand is null, so a hint
// appears once and not again for later patients.
void AnimalCareManger::showHand(const pf::Ref<pf::Object>& hand, bool& shown) {
  if (shown) return;
  shown = true;
  if (hand) hand->setActive(true);
}

void AnimalCareManger::BodyTapHandShow() { showHand(tapHand, TapHandAppear); }
void AnimalCareManger::SpongDragHandShow() { showHand(dragHand, DragHandAppear); }
void AnimalCareManger::HammarHandShow() { showHand(hammarTapHand, hammarHandAppear); }
void AnimalCareManger::OthersHandShow() { showHand(OthersHand, othersHandAppear); }
void AnimalCareManger::GermHandShow() { showHand(moutheGermsHand, germsHandAppear); }
void AnimalCareManger::BrushHandShow() { showHand(brushHand, brushHandAppear); }
void AnimalCareManger::RashTapHandShow() { showHand(rashTapHand, rashHandAppear); }
void AnimalCareManger::ScrissorHandShow() { showHand(scrissorHand, ScrissorHandAppear); }

// Hides the hand but leaves its flag set, so showHand will not bring it back.
void AnimalCareManger::StopShowHand(pf::Object* obj) {
  if (obj) obj->setActive(false);
}

// ---- the patient ---------------------------------------------------------------------------

void AnimalCareAnimal::start() { startRoutine(Arrive()); }

void AnimalCareAnimal::setColliderOn(bool on) { setCollider(&object(), on); }

void AnimalCareAnimal::hideBaskets() {
  if (busket1) busket1->setActive(false);
  if (busket2) busket2->setActive(false);
}

void AnimalCareAnimal::zoom(pf::Vec3 scale, float seconds) { pf::tween::scale(transform(), scale, seconds); }

// After 1 s the patient slides to x -1.3 in 2 s. Then the doctor's entrance and DoctorExit start
// together, so the exit's wait also covers the walk in.
pf::Routine AnimalCareAnimal::Arrive() {
  co_await pf::WaitForSeconds(1);
  AnimalCareManger* m = manager();
  if (!m) co_return;
  AnimalCareManger::Sfx(m->animalappearSound);
  pf::Ref<AnimalCareAnimal> self = this;
  pf::tween::moveX(transform(), -1.3f, 2).setEase(pf::Ease::Linear).onComplete([self] {
    AnimalCareManger* m = manager();
    if (!self || !m) return;
    if (pf::Object* doctor = m->animaldoctor.get()) {
      AnimalCareManger::Sfx(m->doctorappearsSound);
      pf::Ref<pf::Object> d = doctor;
      pf::tween::moveX(doctor->transform(), 3.2f, 2).onComplete([d] {
        AnimalCareManger* m = manager();
        if (!d || !m) return;
        AnimalCareManger::Sfx(m->doctorvoicesound);
        // The doctor's animator sits two levels down, on the first child of the first child.
        pf::Object* inner = childOf(*d, 0);
        pf::Object* look = inner ? childOf(*inner, 0) : nullptr;
        if (look) playState(look->get<pf::Animator>(), "doctorTalk");
      });
    }
    self->startRoutine(self->DoctorExit());
  });
}

// The 5 s run from the start of the doctor's 2 s entrance, which leaves about 3 s for the talk.
// When the doctor has left, the name decides the first step: hammer for cat and pig, scissors for
// deer, a tap on the body for the others.
pf::Routine AnimalCareAnimal::DoctorExit() {
  co_await pf::WaitForSeconds(5);
  AnimalCareManger* m = manager();
  if (!m || !m->animaldoctor) co_return;
  pf::Ref<AnimalCareAnimal> self = this;
  pf::Object& doctor = *m->animaldoctor;
  pf::tween::moveX(doctor.transform(), 16, 2)
      .onStart([] {
        if (AnimalCareManger* m = manager()) AnimalCareManger::Sfx(m->doctorappearsSound);
      })
      .onComplete([self] {
        AnimalCareManger* m = manager();
        if (!self || !m) return;
        self->setColliderOn(true);
        const std::string& name = self->object().name;
        if (contains(name, "cat") || contains(name, "pig")) {
          if (!m->hammer) return;
          AnimalCareManger::Sfx(m->ItemAppearSound);
          pf::Ref<pf::Object> hammer = m->hammer;
          pf::tween::moveX(hammer->transform(), 2.4f, 0.9f).setEase(pf::Ease::Linear).onComplete([hammer] {
            AnimalCareManger* m = manager();
            if (!m || !hammer) return;
            m->HammarHandShow();
            setCollider(hammer.get(), true);
          });
        } else if (contains(name, "deer")) {
          // With the patient's collider on, the single raycast in VinesCut could return the animal
          // instead of the vines.
          self->setColliderOn(false);
          if (!m->scissor) return;
          AnimalCareManger::Sfx(m->ItemAppearSound);
          pf::Ref<pf::Object> scissor = m->scissor;
          // Unlike the hammer, the scissors do not have their collider switched on here, so the
          // scene has to supply them with it on.
          pf::tween::moveX(scissor->transform(), m->itemMoveXpos, 0.5f).setEase(pf::Ease::Linear).onComplete([] {
            if (AnimalCareManger* m = manager()) m->ScrissorHandShow();
          });
        } else {
          m->BodyTapHandShow();
        }
      });
}

void AnimalCareAnimal::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  AnimalCareManger* m = manager();
  if (!m) return;
  buttonSound();
  m->StopShowHand(m->tapHand.get());
  // These three are treated with a tool alone, so a tap on the body only clicks and hides the
  // hint.
  if (types == Type::deer || types == Type::cat || types == Type::pig) return;
  // One treatment per patient: a second tap would bring the tool in and zoom again.
  if (bodyscaleup) return;
  switch (types) {
    case Type::Tiger:
    case Type::Cow: {
      // Mouth close-up. The body copy is set to show only inside a mask, and the mouth mask then
      // grows to 8 and uncovers it. Removing the germs brings the brush, and the brush ends the
      // close-up through SceneOff.
      bodyscaleup = true;
      setColliderOn(false);
      if (animalbodyprefab) {
        animalbody = object().world().instantiate(*animalbodyprefab, animalbodyprefab->transform().position(),
                                                  animalbodyprefab->transform().rotation());
        for (pf::SpriteRenderer* r : animalbody->getAllInChildren<pf::SpriteRenderer>(true))
          r->maskInteraction = pf::SpriteMaskInteraction::VisibleInsideMask;
      }
      if (m->mouthmask)
        pf::tween::scale(m->mouthmask->transform(), pf::Vec3{8, 8, 0}, 1).setEase(pf::Ease::Linear).onComplete([] {
          if (AnimalCareManger* m = manager()) m->GermHandShow();
        });
      break;
    }
    case Type::Dog:
      bodyscaleup = true;
      hideBaskets();
      // The dog is lowered to y -3 while it doubles in size; iceStep brings it back to 0 when the
      // injury is gone.
      pf::tween::moveY(transform(), -3, 1);
      zoom({2, 2, 1}, 1);
      if (m->icebag) m->ToolArrive(*m->icebag, m->itemMoveXpos, 2, true);
      break;
    case Type::Lion:
    case Type::elephant:
      bodyscaleup = true;
      // The lion keeps its collider on here; repeated taps on it are stopped by bodyscaleup alone.
      if (types == Type::elephant) setColliderOn(false);
      zoom({1.6f, 1.6f, 1}, 1);
      hideBaskets();
      if (m->ointment) m->ToolArrive(*m->ointment, m->itemMoveXpos, 2, true);
      break;
    case Type::hen:
      bodyscaleup = true;
      zoom({1.5f, 1.5f, 1}, 1);
      hideBaskets();
      if (m->icebag) m->ToolArrive(*m->icebag, m->itemMoveXpos, 2, true);
      break;
    case Type::sheep:
      zoom({1.5f, 1.5f, 1}, 1);
      hideBaskets();
      if (m->spray) m->ToolArrive(*m->spray, m->itemMoveXpos, 2, true);
      bodyscaleup = true;
      break;
    case Type::raccoon:
    case Type::panda: {
      pf::Ref<AnimalCareAnimal> self = this;
      // bodyscaleup is set only when the zoom ends, because AnimalCareSplinter ignores taps until
      // then. Meanwhile the collider, switched off below, keeps the patient from being tapped
      // twice.
      pf::tween::scale(transform(), pf::Vec3{2, 2, 1}, 0.5f).onComplete([self] {
        AnimalCareManger* m = manager();
        if (!self || !m) return;
        m->RashTapHandShow();
        self->bodyscaleup = true;
      });
      setColliderOn(false);
      hideBaskets();
      splintertap = true;
      break;
    }
    default:
      break;
  }
}

// Called when the last germ is gone. The copy takes the prefab's own position, and the brush then
// slides in by itself.
void AnimalCareAnimal::BrushInstantiate() {
  if (!brushprefab) return;
  object().world().instantiate(*brushprefab, brushprefab->transform().position(), brushprefab->transform().rotation());
}

// Puts the patient back after the mouth close-up. SceneDelay calls it while the black screen
// covers the view, so the swap is not seen.
void AnimalCareAnimal::SceneOff() {
  setColliderOn(true);
  if (animalbody) object().world().destroy(animalbody.get());
  hideBaskets();
  if (animalmouth) animalmouth->setActive(false);
  if (pf::Object* look = childOf(object(), 0)) playState(animatorUnder(*look), "bath");
  if (AnimalCareManger* m = manager()) m->BgMove();
}

// ---- the tools -----------------------------------------------------------------------------

pf::Object* AnimalCareBathItemMove::inUse() const { return childOf(object(), 0); }

void AnimalCareBathItemMove::setColliderOn(bool on) {
  if (objcollider) objcollider->setEnabled(on);
}

// Undoes MouseDownFunction after an unfinished release: the order goes down again and the tool can
// be picked up where it was dropped.
void AnimalCareBathItemMove::BackInPlay() {
  addOrder(object(), -kHeldOrder);
  setColliderOn(true);
}

void AnimalCareBathItemMove::start() {
  objcollider = getComponent<pf::Collider2D>();
  objSpriteRender = getComponent<pf::SpriteRenderer>();
  // The place the tool waits in before it is sent in. Exits and resets return to it, so it has to
  // be read before anything moves the tool.
  defaultpos = transform().position();
}

void AnimalCareBathItemMove::StopShowHand() {
  if (AnimalCareManger* m = manager()) m->StopShowHand(m->OthersHand.get());
}

void AnimalCareBathItemMove::IdleAnimation() { playState(patientAnim(), "idle"); }

// Picks the tool up. A running tween is killed, or it would pull against the drag. The collider
// goes off so that point tests at the tool's own position do not hit the tool itself.
void AnimalCareBathItemMove::MouseDownFunction() {
  pf::tween::kill(transform());
  difference = transform().position() - pointerWorld();
  setColliderOn(false);
  addOrder(object(), kHeldOrder);
}

pf::Vec3 AnimalCareBathItemMove::ClampToWindow() const { return clampedPointer(transform().position().z); }

void AnimalCareBathItemMove::MouseDragFunction() { transform().setPosition(ClampToWindow()); }

void AnimalCareBathItemMove::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  AnimalCareManger* m = manager();
  if (!m) return;
  buttonSound();
  switch (types) {
    case Type::Sponge:
      m->StopShowHand(m->dragHand.get());
      // Started as a loop, so the release has to stop it; onMouseUp does that before it looks at
      // the count.
      AnimalCareManger::Sfx(m->spongesound, true);
      MouseDownFunction();
      break;
    case Type::Shower: {
      if (finishing_) return;
      AnimalCareManger::Sfx(m->showersound, true);
      if (pf::Object* water = inUse()) water->setActive(true);
      pf::tween::kill(transform());
      difference = transform().position() - pointerWorld();
      // The shower dips 0.5 in 0.3 s. Dragging keeps y as it finds it, so this tween can run on
      // under the finger.
      pf::tween::moveY(transform(), transform().position().y - 0.5f, 0.3f);
      setColliderOn(false);
      addOrder(object(), kHeldOrder);
      break;
    }
    case Type::icebag:
      StopShowHand();
      MouseDownFunction();
      break;
    case Type::ointment:
      StopShowHand();
      MouseDownFunction();
      // While held, the tool's own picture is swapped for its first child; the release swaps them
      // back whether or not the work is done.
      if (objSpriteRender) objSpriteRender->setEnabled(false);
      if (pf::Object* tube = inUse()) tube->setActive(true);
      break;
    case Type::spray:
      StopShowHand();
      AnimalCareManger::Sfx(m->showersound, true);
      if (pf::Object* mist = inUse()) mist->setActive(true);
      MouseDownFunction();
      break;
    case Type::scissor:
    case Type::juice:
      pf::tween::kill(transform());
      difference = transform().position() - pointerWorld();
      // Neither tool is raised in the drawing order here, so the release has nothing to lower.
      setColliderOn(false);
      break;
  }
}

void AnimalCareBathItemMove::onMouseDrag() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  AnimalCareManger* m = manager();
  if (!m) return;
  switch (types) {
    case Type::Sponge: {
      MouseDragFunction();
      pf::Vec3 p = transform().position();
      // Only one hit is looked at, so a blob is laid just where that hit is tagged animal.
      pf::RaycastHit2D hit = pf::Physics2D::raycast({p.x, p.y}, {0, 0}, 0);
      if (hit && hit.collider->object().compareTag("animal") && m->Bubble) {
        float turn = static_cast<float>(pf::rnd::range(0, 360));
        pf::Object* blob = object().world().instantiate(*m->Bubble, {hit.point.x, hit.point.y, 0},
                                                        pf::Quat::euler({0, 0, turn}));
        // Orders rise by 0, 2, 4 and so on, which puts a new blob in front of the earlier ones and
        // leaves a free order between two neighbours.
        addOrder(*blob, 2 * bubbleLayerUpcount);
        ++bubbleLayerUpcount;
        // Kept on the manager because the shower, a separate tool object, has to compare its own
        // count with it.
        ++m->spongbubblecount;
      }
      break;
    }
    case Type::Shower: {
      if (finishing_) return;
      pf::Vec3 p = transform().position();
      // The pointer is clamped first and the grip offset added after: with the pointer at 6 and an
      // offset of 0.3 the shower stands at 4.3.
      p.x = std::clamp(pointerWorld().x, -4.f, 4.f) + difference.x;
      p.z = -0.01f;
      transform().setPosition(p);
      // Looks straight down from the shower, so the blobs below it are washed off together,
      // whatever their height.
      for (const pf::RaycastHit2D& hit : pf::Physics2D::raycastAll({p.x, p.y}, {0, -1})) {
        pf::Object& blob = hit.collider->object();
        if (!blob.compareTag("soapbubble")) continue;
        setChildActive(blob, 0, false);
        // Without its collider a blob cannot be hit again, so it is counted once; the count must
        // match the sponge's exactly for the bath to end.
        object().world().destroy(hit.collider);
        pf::tween::moveY(blob.transform(), blob.transform().position().y - 2, 2);
        if (pf::SpriteRenderer* r = spriteOf(blob)) {
          pf::Ref<pf::Object> b = &blob;
          pf::tween::fade(*r, 0, 2).setTarget(r).onComplete([b] {
            if (b) pf::tween::kill(*b);
          });
        }
        // The 3 s leave room for the 2 s fall and fade.
        object().world().destroy(&blob, 3);
        ++bubblecount;
      }
      break;
    }
    case Type::icebag:
      if (contains(patientName(), "dog"))
        RemoveHeadInjuryDog();
      else if (contains(patientName(), "hen"))
        RemoveHeadInjuryHen();
      // The move comes after the spot test, so the ice acts where the last drag call left the bag.
      MouseDragFunction();
      break;
    case Type::ointment:
      MouseDragFunction();
      DestroyBruish();
      break;
    case Type::spray:
      MouseDragFunction();
      DestroyBug();
      break;
    case Type::scissor:
    case Type::juice:
      // The hint goes at the first drag here, not at the press as with the other tools.
      if (m->scrissorHand) m->StopShowHand(m->scrissorHand.get());
      MouseDragFunction();
      break;
  }
}

// A release is handled wherever the finger lets go, over the buttons too: a tool left held
// would never come back into play.
void AnimalCareBathItemMove::onMouseUp() {
  AnimalCareManger* m = manager();
  if (!m) return;
  switch (types) {
    case Type::Sponge: {
      AnimalCareManger::StopSfx(m->spongesound);
      // At least 31 blobs are needed. With fewer, the sponge stays where it was dropped and can be
      // taken up again.
      if (m->spongbubblecount > 30) {
        bubbleLayerUpcount = 0;
        if (pf::Object* p = currentPatient()) setCollider(p, false);
        setColliderOn(false);
        pf::Ref<AnimalCareBathItemMove> self = this;
        leaving(pf::tween::move(transform(), defaultpos, 1))
            .onComplete([self] {
              AnimalCareManger* m = manager();
              if (!self || !m) return;
              // This path skips BackInPlay, so the 500 added at the press is still there. An
              // absolute order keeps it from growing with each patient.
              setOrder(self->object(), 500);
              AnimalCareManger::Sfx(m->ItemAppearSound);
              if (!m->shower) return;
              pf::Ref<pf::Object> shower = m->shower;
              pf::tween::moveX(shower->transform(), 0, 1).setEase(pf::Ease::Linear).onComplete([shower] {
                if (!shower) return;
                if (auto* s = shower->get<AnimalCareBathItemMove>()) {
                  // The flag was set when the last bath ended; without clearing it the shower
                  // would ignore presses for this patient.
                  s->finishing_ = false;
                  s->setColliderOn(true);
                }
              });
            });
      } else {
        BackInPlay();
      }
      break;
    }
    case Type::Shower: {
      if (finishing_) return;
      AnimalCareManger::StopSfx(m->showersound);
      if (pf::Object* water = inUse()) water->setActive(false);
      addOrder(object(), -kHeldOrder);
      // Done when the blobs washed off equal the blobs laid, for example 34 and 34. Otherwise the
      // shower goes back up and can be pressed again.
      if (bubblecount == m->spongbubblecount) {
        // The bath is over: the shower takes no press until it is sent in again.
        finishing_ = true;
        pf::Ref<AnimalCareBathItemMove> self = this;
        pf::tween::moveY(transform(), defaultpos.y, 0.3f).onComplete([self] {
          if (self) self->finishBath();
        });
      } else {
        setColliderOn(true);
        pf::tween::moveY(transform(), defaultpos.y, 0.3f);
      }
      break;
    }
    case Type::icebag:
      // compeleteTask is set by iceStep during the drag, but the bag is put away only on release.
      // The dog goes on to its bath from here, while the hen still has its juice to drink.
      if (compeleteTask) {
        AnimalCareManger::StopSfx(m->icedropsound1);
        if (contains(patientName(), "dog")) m->BgMove();
        transform().setPosition(defaultpos);
        setColliderOn(false);
        addOrder(object(), -kHeldOrder);
        compeleteTask = false;
      } else {
        setColliderOn(true);
        addOrder(object(), -kHeldOrder);
      }
      break;
    case Type::ointment:
      // An exact match: the patient needs six spots, and DestroyBruish counts a spot once.
      if (bruishcount == 6) {
        setColliderOn(false);
        patientBackToSize();
        playState(patientAnim(), "bath");
        leaveForBath(pf::tween::move(transform(), defaultpos, 1));
        bruishcount = 0;
        addOrder(object(), -kHeldOrder);
      } else {
        setColliderOn(true);
        // Absolute, so repeated presses do not stack: a press adds 500 and this puts it back to
        // 500.
        setOrder(object(), 500);
      }
      if (objSpriteRender) objSpriteRender->setEnabled(true);
      if (pf::Object* tube = inUse()) tube->setActive(false);
      break;
    case Type::spray:
      AnimalCareManger::StopSfx(m->showersound);
      if (pf::Object* mist = inUse()) mist->setActive(false);
      addOrder(object(), -kHeldOrder);
      // Six bugs hit finish the spraying. The count is the spray's own and is cleared for the next
      // patient.
      if (bruishcount == 6) {
        patientBackToSize();
        playState(patientAnim(), "bath");
        leaveForBath(pf::tween::moveX(transform(), -17, 1));
        bruishcount = 0;
      } else {
        setColliderOn(true);
      }
      break;
    case Type::scissor:
      startRoutine(VinesCut());
      break;
    case Type::juice:
      juice();
      break;
  }
}

// Ends the visit. The shower leaves, the patient looks happy for 2.5 s and gives thanks, then
// after 3 s walks to x 20 in another 3 s. Only when it is destroyed and the background is back at
// 0 does the next patient spawn.
void AnimalCareBathItemMove::finishBath() {
  AnimalCareManger* m = manager();
  if (!m) return;
  leaving(pf::tween::moveX(transform(), -15, 1));
  playState(patientAnim(), "happy");
  invoke(&AnimalCareBathItemMove::IdleAnimation, 2.5f);
  m->startRoutine(m->AnimalExitSound());
  if (pf::Object* p = currentPatient()) {
    pf::Ref<pf::Object> patient = p;
    pf::tween::moveX(p->transform(), 20, 3).setDelay(3).onComplete([patient] {
      AnimalCareManger* m = manager();
      if (!m) return;
      if (patient) patient->world().destroy(patient.get());
      if (!m->background) {
        m->NextAnimalInstantiate();
        return;
      }
      pf::tween::moveX(m->background->transform(), 0, 1).onComplete([] {
        if (AnimalCareManger* m = manager()) m->NextAnimalInstantiate();
      });
    });
  }
  // Both counts are cleared together: a leftover in either one would keep the next patient's
  // equality test from matching.
  bubblecount = 0;
  m->spongbubblecount = 0;
}

// One drag call of the ice bag. A spot under the bag is sent towards its current size less shrink,
// and one already below 0.13 is finished. With 0.06, a spot at 0.18 aims for 0.12, and a later
// call that finds it under 0.13 removes it. Finishing also restores the patient, and for the hen
// it sends in the juice.
void AnimalCareBathItemMove::iceStep(float shrink, bool hen) {
  AnimalCareManger* m = manager();
  if (!m) return;
  for (const pf::RaycastHit2D& hit : hitsAt(transform().position())) {
    pf::Object& spot = hit.collider->object();
    // A spot removed by an earlier call may still be hit while its destruction is pending; it must
    // not finish twice.
    if (!isSpot(spot) || spot.isDestroying()) continue;
    AnimalCareManger::Sfx(m->icedropsound);
    AnimalCareManger::Sfx(m->icedropsound1);
    pf::Vec3 s = spot.transform().localScale();
    pf::tween::scale(spot.transform(), pf::Vec3{s.x - shrink, s.y - shrink, 0}, 1);
    if (spot.transform().localScale().x >= 0.13f) continue;
    // Tells onMouseUp that the bag can be put away.
    compeleteTask = true;
    setColliderOn(false);
    if (pf::Object* p = currentPatient(); p && !hen) pf::tween::moveY(p->transform(), 0, 1);
    patientBackToSize();
    playState(patientAnim(), "bath");
    if (hen) {
      AnimalCareManger::Sfx(m->ItemAppearSound);
      if (pf::Object* j = m->juice.get()) {
        pf::Ref<pf::Object> jr = j;
        pf::tween::moveX(j->transform(), -3.5f, 1).onComplete([jr] { setCollider(jr.get(), true); });
      }
    }
    // The shrink tweens still run on this spot and have to stop before it is destroyed.
    pf::tween::kill(spot);
    object().world().destroy(&spot);
  }
}

void AnimalCareBathItemMove::RemoveHeadInjuryDog() { iceStep(0.06f, false); }
void AnimalCareBathItemMove::RemoveHeadInjuryHen() { iceStep(0.07f, true); }

void AnimalCareBathItemMove::DestroyBruish() {
  AnimalCareManger* m = manager();
  if (!m) return;
  // The test point lies 0.5 above the tool's centre, so a spot is treated by the tool's upper
  // part.
  for (const pf::RaycastHit2D& hit : hitsAt(transform().position() + pf::Vec3{0, 0.5f, 0})) {
    pf::Object& spot = hit.collider->object();
    if (!isSpot(spot)) continue;
    ++bruishcount;
    AnimalCareManger::Sfx(m->ointmentTapSound);
    // A spot left under the tool would otherwise be counted again on the next drag call.
    hit.collider->setEnabled(false);
    if (auto* r = spriteOf(spot)) r->setEnabled(false);
    pf::Object* cream = childOf(spot, 0);
    pf::tween::localRotate(spot.transform(), {0, 0, pf::rnd::range(40.f, 90.f)}, 0.2f).setEase(pf::Ease::Linear);
    if (!cream) continue;
    cream->setActive(true);
    if (auto* r = spriteOf(*cream)) {
      // The cream is a child of the spot, so the spot is only hidden at first and destroyed 1 s
      // after the 3 s fade.
      pf::Ref<pf::Object> c = cream, s = &spot;
      pf::tween::fade(*r, 0, 3).setTarget(r).onComplete([c, s] {
        if (c) pf::tween::kill(*c);
        if (s) s->world().destroy(s.get(), 1);
      });
    }
  }
}

void AnimalCareBathItemMove::DestroyBug() {
  for (const pf::RaycastHit2D& hit : hitsAt(transform().position() + pf::Vec3{0, 0.5f, 0})) {
    pf::Object& bug = hit.collider->object();
    if (!isSpot(bug)) continue;
    ++bruishcount;
    // A coin toss for the side: 1 hops left, 0 hops right, and the bug drops when the hop ends.
    int c = pf::rnd::range(0, 2);
    pf::Vec3 lp = bug.transform().localPosition();
    pf::Vec3 to{lp.x + (c == 1 ? -0.5f : 0.5f), lp.y + 0.5f, 0};
    pf::Ref<pf::Object> b = &bug;
    pf::tween::localMove(bug.transform(), to, 0.5f).onComplete([b, c] {
      if (!b) return;
      float fall = b->transform().localPosition().y - 10;
      if (c == 1)
        pf::tween::moveY(b->transform(), fall, 2);
      else
        pf::tween::localMoveY(b->transform(), fall, 2);
    });
    // Only the collider goes, so the bug is counted once and its object remains to carry the hop
    // and the fall.
    object().world().destroy(hit.collider);
  }
}

// Runs on release over the vines and takes 3 s: snipping, then the first child as the cut vines,
// then children 1 and 2 as the falling halves. Elsewhere the scissors just become pressable again.
pf::Routine AnimalCareBathItemMove::VinesCut() {
  AnimalCareManger* m = manager();
  pf::Vec3 p = transform().position();
  pf::RaycastHit2D hit = pf::Physics2D::raycast({p.x, p.y}, {0, 0}, 0);
  if (!m || !hit || !contains(hit.collider->object().name, "Vines")) {
    setColliderOn(true);
    co_return;
  }
  pf::Ref<pf::Object> vines = &hit.collider->object();
  setColliderOn(false);
  AnimalCareManger::Sfx(m->scrissorSound, true);
  hit.collider->setEnabled(false);
  pf::Animator* snip = inUseAnimator(object());
  if (snip) snip->setEnabled(true);
  co_await pf::WaitForSeconds(1);
  // The patient, and the vines with it, may be destroyed during a wait, so this is tested again
  // after each one.
  if (!vines) co_return;
  if (auto* r = spriteOf(*vines)) r->setEnabled(false);
  setChildActive(*vines, 0, true);
  co_await pf::WaitForSeconds(1);
  if (!vines) co_return;
  setChildActive(*vines, 0, false);
  setChildActive(*vines, 1, true);
  setChildActive(*vines, 2, true);
  co_await pf::WaitForSeconds(1);
  if (!vines) co_return;
  if ((snip = inUseAnimator(object()))) snip->setEnabled(false);
  transform().setPosition(defaultpos);
  // The manager is fetched anew, since the pointer from before the waits may no longer hold.
  if ((m = manager())) AnimalCareManger::StopSfx(m->scrissorSound);
  playState(patientAnim(), "bath");
  pf::Object* left = childOf(*vines, 1);
  pf::Object* right = childOf(*vines, 2);
  if (left) pf::tween::moveY(left->transform(), -10, 3);
  pf::Ref<AnimalCareBathItemMove> self = this;
  if (right)
    pf::tween::moveY(right->transform(), -10, 3).onComplete([self] {
      // The right half alone carries on the game: its landing starts the bath and makes the
      // patient pressable again.
      AnimalCareManger* m = manager();
      if (!m) return;
      if (m->animalCareAnimal) m->animalCareAnimal->hideBaskets();
      m->BgMove();
      if (pf::Object* p = currentPatient()) setCollider(p, true);
      if (self) self->setColliderOn(true);
    });
  setColliderOn(true);
}

void AnimalCareBathItemMove::juice() {
  pf::Vec3 p = transform().position(), s = transform().localScale();
  // A box of the tool's own scale cast over no distance is an overlap test, more forgiving than
  // the point tests of the other tools.
  pf::RaycastHit2D hit = pf::Physics2D::boxCast({p.x, p.y}, {s.x, s.y}, 0, {0, 0}, 0);
  if (!hit || !contains(hit.collider->object().name, "hen")) {
    setColliderOn(true);
    return;
  }
  pf::Object& hen = hit.collider->object();
  // The hen's fourth child marks where the juice is served; without it the tool goes to the hen's
  // centre.
  pf::Object* serve = childOf(hen, 3);
  pf::Vec3 to = serve ? serve->transform().position() : hen.transform().position();
  pf::Ref<AnimalCareBathItemMove> self = this;
  pf::Ref<pf::Object> henRef = &hen;
  pf::tween::move(transform(), to, 1).onComplete([self, henRef] {
    AnimalCareManger* m = manager();
    if (!self || !m) return;
    AnimalCareManger::Sfx(m->juicesound);
    playState(patientAnim(), "drink");
    if (pf::Animator* pour = inUseAnimator(self->object())) pour->setEnabled(true);
    if (henRef)
      if (auto* ps = henRef->getInChildren<pf::ParticleSystem>(true)) ps->stop();
    // The 2 s delay is the drinking time. The collider stays off after this; iceStep switches it
    // on when the juice is next sent in.
    leaving(pf::tween::moveX(self->transform(), -16, 1).setDelay(2))
        .onComplete([self] {
          AnimalCareManger* m = manager();
          if (!self || !m) return;
          if (pf::Animator* pour = inUseAnimator(self->object())) pour->setEnabled(false);
          playState(patientAnim(), "bath");
          m->BgMove();
        });
  });
}

// ---- hammer, head item, rash spots ---------------------------------------------------------

void AnimalCareHammer::start() { objCollider = getComponent<pf::Collider2D>(); }

// One press is one blow: a lift to -15 degrees and a strike to -90, 0.3 s each. The collider is
// off during both, so presses cannot overlap. The blow is counted on the manager, where
// AnimalCareHeadItem watches it, and after the third the hammer leaves.
void AnimalCareHammer::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  AnimalCareManger* m = manager();
  if (!m) return;
  m->StopShowHand(m->hammarTapHand.get());
  buttonSound();
  pf::Ref<AnimalCareHammer> self = this;
  pf::tween::rotate(transform(), {0, 0, -15}, 0.3f)
      .onStart([self] {
        if (self && self->objCollider) self->objCollider->setEnabled(false);
      })
      .onComplete([self] {
        if (!self) return;
        AnimalCareManger::Sfx(self->hammarSound);
        pf::tween::rotate(self->transform(), {0, 0, -90}, 0.3f).onComplete([self] {
          AnimalCareManger* m = manager();
          if (!self || !m) return;
          ++m->HammerRotatecount;
          if (m->HammerRotatecount < 3) {
            if (self->objCollider) self->objCollider->setEnabled(true);
            return;
          }
          pf::tween::complete(self->transform());
          if (self->objCollider) self->objCollider->setEnabled(false);
          pf::tween::moveX(self->transform(), 14, 1).setDelay(0.5f).onStart([] {
            if (AnimalCareManger* m = manager()) AnimalCareManger::Sfx(m->itemExitSound);
          });
        });
      });
}

// Polls the blow count. One and two blows each show another child; the third hides the first three
// children and lets children 3 and 4 fall as pieces.
void AnimalCareHeadItem::update() {
  AnimalCareManger* m = manager();
  if (!m) return;
  if (m->HammerRotatecount == 1) setChildActive(object(), 1, true);
  if (m->HammerRotatecount == 2) setChildActive(object(), 2, true);
  if (m->HammerRotatecount != 3) return;
  // A value no branch tests, so the breaking runs once although update is called again while the
  // pieces fall.
  m->HammerRotatecount = 4;
  AnimalCareManger::Sfx(glassBreakSound);
  playState(patientAnim(), "bath");
  for (int i = 0; i < 3; ++i) setChildActive(object(), i, false);
  setChildActive(object(), 3, true);
  setChildActive(object(), 4, true);
  if (m->animalCareAnimal) m->animalCareAnimal->hideBaskets();
  const float y = transform().position().y;
  if (pf::Object* a = childOf(object(), 3)) pf::tween::move(a->transform(), {-2, y - 7, 0}, 2.5f);
  if (pf::Object* b = childOf(object(), 4)) {
    pf::Ref<pf::Object> br = b;
    pf::tween::move(b->transform(), {3, y - 7, 0}, 2.5f).onComplete([br] {
      if (br) pf::tween::kill(*br);
      if (AnimalCareManger* m = manager()) {
        m->BgMove();
        // Back to zero only when the second piece has landed, ready for the next patient that
        // needs the hammer.
        m->HammerRotatecount = 0;
      }
    });
  }
}

void AnimalCareSplinter::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  AnimalCareManger* m = manager();
  if (!m) return;
  m->StopShowHand(m->rashTapHand.get());
  AnimalCareAnimal* patient = m->animalCareAnimal.get();
  // Spots cannot be treated until the zoom has ended, which is when bodyscaleup turns true.
  if (!patient || !patient->bodyscaleup) return;
  AnimalCareManger::Sfx(m->bandaidSound);
  if (!patient->splintertap) return;
  if (auto* r = spriteOf(object())) r->setEnabled(false);
  if (pf::Object* plaster = childOf(object(), 0)) {
    plaster->setActive(true);
    if (auto* r = spriteOf(*plaster)) pf::tween::fade(*r, 0, 2).setTarget(r);
  }
  setCollider(&object(), false);
  // The sixth spot ends the treatment. Spots lose their collider above, so one cannot count twice,
  // and the total is cleared once the patient is back to size.
  if (++m->bandaidcount != 6) return;
  if (pf::Object* look = childOf(patient->object(), 0)) playState(animatorUnder(*look), "bath");
  pf::Ref<AnimalCareAnimal> p = patient;
  pf::tween::scale(patient->transform(), pf::Vec3{1, 1, 1}, 1).onComplete([p] {
    AnimalCareManger* m = manager();
    if (!m) return;
    AnimalCareManger::Sfx(m->sparkleSound);
    if (p) p->setColliderOn(true);
    m->BgMove();
    m->bandaidcount = 0;
  });
}

// ---- the mouth close-up --------------------------------------------------------------------

void AnimalCareRemoveMouthItem::start() { objcollider = getComponent<pf::Collider2D>(); }

void AnimalCareRemoveMouthItem::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  AnimalCareManger* m = manager();
  if (!m) return;
  buttonSound();
  if (SoundManager::instance) SoundManager::instance->PlayMonsterSound();
  // The whole germ, child pictures included, is lifted by 50 so it flies in front of the mouth.
  for (pf::SpriteRenderer* r : object().getAllInChildren<pf::SpriteRenderer>())
    r->setSortingOrder(r->sortingOrder() + 50);
  const int a = pf::rnd::range(10, 15), b = pf::rnd::range(10, 15);
  pf::Vec3 target;
  // Each test draws a new number, so the directions are not equally likely: up 1/4, down 3/16,
  // right 9/64, left 27/256, and the upper right corner takes the remaining 81/256.
  if (pf::rnd::range(0, 4) == 0)
    target = {static_cast<float>(pf::rnd::range(-15, 15)), 15, 0};
  else if (pf::rnd::range(0, 4) == 1)
    target = {static_cast<float>(pf::rnd::range(-15, 15)), -15, 0};
  else if (pf::rnd::range(0, 4) == 2)
    target = {15, static_cast<float>(pf::rnd::range(-15, 15)), 0};
  else if (pf::rnd::range(0, 4) == 3)
    target = {-15, static_cast<float>(pf::rnd::range(-15, 15)), 0};
  else
    target = {static_cast<float>(a), static_cast<float>(b), 0};
  if (objcollider) objcollider->setEnabled(false);
  // Adds 60 degrees every 0.1 s without end; the kill after the flight is what stops it.
  pf::tween::localRotate(transform(), {0, 0, 60}, 0.1f, pf::RotateMode::Full)
      .setEase(pf::Ease::Linear)
      .setRelative()
      .setLoops(-1, pf::LoopType::Incremental);
  pf::Ref<AnimalCareRemoveMouthItem> self = this;
  pf::tween::localMove(transform(), target, 2).setEase(pf::Ease::InOutBack).onComplete([self] {
    AnimalCareManger* m = manager();
    if (!self || !m) return;
    if (AnimalCareAnimal* patient = m->animalCareAnimal.get()) {
      // The old value is compared, so the sixth germ to finish its flight brings the brush.
      if (patient->countitem++ == 5) {
        patient->BrushInstantiate();
        patient->countitem = 0;
      }
    }
    pf::tween::kill(self->object());
    self->object().world().destroy(&self->object(), 4);
  });
  m->StopShowHand(m->moutheGermsHand.get());
}

// The brush brings itself in: it slides to the centre in 2 s and becomes pressable, with its hint,
// only there.
void AnimalCareMouthBrushMove::start() {
  AnimalCareManger* m = manager();
  if (m) AnimalCareManger::Sfx(m->ItemAppearSound);
  pf::Ref<AnimalCareMouthBrushMove> self = this;
  pf::tween::move(transform(), {0, 0, 0}, 2).onComplete([self] {
    if (!self) return;
    setCollider(&self->object(), true);
    if (AnimalCareManger* m = manager()) m->BrushHandShow();
  });
}

void AnimalCareMouthBrushMove::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement() || ending_) return;
  AnimalCareManger* m = manager();
  if (!m) return;
  m->StopShowHand(m->brushHand.get());
  addOrder(object(), kHeldOrder);
  difference = transform().position() - pointerWorld();
  AnimalCareManger::Sfx(m->spongesound, true);
}

void AnimalCareMouthBrushMove::onMouseDrag() {
  if (IsPointerOverUI::IsPointerOverUIElement() || ending_) return;
  transform().setPosition(clampedPointer(-0.02f));
  if (!brushHeadPos) return;
  std::vector<pf::RaycastHit2D> hits = hitsAt(brushHeadPos->transform().position());
  // A place that already has foam gets no more, so the brush must reach new parts of the teeth for
  // the count to rise.
  for (const auto& hit : hits)
    if (hit.collider->object().compareTag("soapbubble")) {
      pf::log::debug("soapbubble");
      return;
    }
  for (const auto& hit : hits) {
    if (!hit.collider->object().compareTag("teeth") || !bubbleprefab) continue;
    pf::log::debug("teeth");
    float turn = static_cast<float>(pf::rnd::range(0, 360));
    bubbleObj = object().world().instantiate(*bubbleprefab, {hit.point.x, hit.point.y, 0}, pf::Quat::euler({0, 0, turn}));
    ++bubblecount;
    // As with the sponge, later foam is drawn two orders above the foam before it.
    addOrder(*bubbleObj, 2 * bubbleLayerUpcount);
    ++bubbleLayerUpcount;
  }
}

void AnimalCareMouthBrushMove::onMouseUp() {
  if (ending_) return;
  AnimalCareManger* m = manager();
  if (m) AnimalCareManger::StopSfx(m->spongesound);
  addOrder(object(), -kHeldOrder);
  // A release with 25 blobs only lightens the teeth; one with 41 or more raises this event and
  // then the closing ones.
  if (bubblecount > 20) theetcolor1.raise();
  if (bubblecount > 40) {
    // One ending per brush: it takes no press once the close-up is closing.
    ending_ = true;
    setCollider(&object(), false);
    bubbledestroy.raise();
    theetcolor.raise();
    startRoutine(SceneDelay());
  }
}

pf::Routine AnimalCareMouthBrushMove::SceneDelay() {
  // Only the pictures are switched off; the brush object has to live on because this routine runs
  // on it.
  for (pf::SpriteRenderer* r : object().getAllInChildren<pf::SpriteRenderer>()) r->setEnabled(false);
  co_await pf::WaitForSeconds(1.5f);
  AnimalCareManger* m = manager();
  if (!m) co_return;
  AnimalCareManger::Sfx(m->sparkleSound);
  if (!m->blackscreen) co_return;
  pf::Ref<AnimalCareMouthBrushMove> self = this;
  // The black screen grows over the view first. Behind it the mouth mask is closed and the patient
  // restored, and then it shrinks away.
  pf::tween::scale(m->blackscreen->transform(), pf::Vec3{25, 25, 0}, 1).onComplete([self] {
    AnimalCareManger* m = manager();
    if (!m) return;
    if (m->mouthmask) m->mouthmask->transform().setLocalScale({0, 0, 0});
    if (m->animalCareAnimal) m->animalCareAnimal->SceneOff();
    if (m->blackscreen) pf::tween::scale(m->blackscreen->transform(), pf::Vec3{0, 0, 0}, 1);
    // Destroyed last, because the brush started the routine and its Ref is still needed here.
    if (self) self->object().world().destroy(&self->object(), 1);
  });
}

// The event is shared through the class and the callback holds a bare this, so onDisable must
// remove it before the bubble goes.
void AnimalcareBrushBubble::onEnable() {
  sub_ = AnimalCareMouthBrushMove::bubbledestroy.subscribe([this] { BubbleDestroy(); });
}
void AnimalcareBrushBubble::onDisable() { AnimalCareMouthBrushMove::bubbledestroy.unsubscribe(sub_); }

void AnimalcareBrushBubble::BubbleDestroy() {
  auto* r = getComponent<pf::SpriteRenderer>();
  if (!r) return;
  pf::Ref<pf::Object> o = &object();
  // Foam fades for 2 s before it is destroyed; the Ref covers foam that disappears sooner.
  pf::tween::fade(*r, 0, 2).setTarget(r).onComplete([o] {
    if (o) o->world().destroy(o.get());
  });
}

// Listens to both stages of brushing: theetcolor1 fades the sprite to half, theetcolor to nothing.
// The callbacks hold a bare this, so both subscriptions must end in onDisable.
void AnimalCareTeethColor::onEnable() {
  sub_ = AnimalCareMouthBrushMove::theetcolor.subscribe([this] { ColorChange(); });
  sub1_ = AnimalCareMouthBrushMove::theetcolor1.subscribe([this] { ColorChange1(); });
}
void AnimalCareTeethColor::onDisable() {
  AnimalCareMouthBrushMove::theetcolor.unsubscribe(sub_);
  AnimalCareMouthBrushMove::theetcolor1.unsubscribe(sub1_);
}
void AnimalCareTeethColor::ColorChange() {
  if (auto* r = getComponent<pf::SpriteRenderer>()) pf::tween::fade(*r, 0, 2).setTarget(r);
}
void AnimalCareTeethColor::ColorChange1() {
  if (auto* r = getComponent<pf::SpriteRenderer>()) pf::tween::fade(*r, 0.5f, 2).setTarget(r);
}
