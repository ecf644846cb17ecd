/*
 * Runs the find-the-letter game as a chain of timed routines. CreateRandomItem() picks a letter
 * and has the lion ask for it until TapOnKey() gets the right key; the key then hops away and a
 * leaf pile comes, hiding either the letter or some garbage. Taps on the pile blow leaves off, and
 * the last one calls CheckIfKeys(). Garbage has to be dragged to the creature first, which brings
 * a second pile with the letter; the letter then flies back to its key and starts the next round.
 * itemType, keysId and isLock carry the state between these steps.
 */
#include "alphabet/FindAbc.h"

#include "alphabet/AlphabetCommon.h"
#include "platform/anim/tween.h"
#include "platform/audio/source.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "shell/FirebaseManager.h"
#include "shell/PressandHold.h"
#include "shell/SoundManager.h"

namespace {
// World x positions of the lion: the middle of the scene, and its place off to the left.
constexpr float kLionHome = 0.f;
constexpr float kLionAway = -14.f;
constexpr float kWalkSeconds = 2.f;

void setCanvasLayer(pf::Object& o, const char* layer) {
  if (auto* c = o.get<pf::Canvas>()) c->setSortingLayerName(layer);
}

// Copies the picture of the object itself and that of its first child, the letter. Either half is
// skipped if one side lacks the image, leaving the target's own picture.
void copyPictures(pf::Object& to, const pf::Object& from) {
  auto* dst = to.get<pf::Image>();
  auto* src = from.get<pf::Image>();
  if (dst && src) dst->sprite = src->sprite;
  if (to.transform().childCount() && from.transform().childCount()) {
    auto* d0 = to.transform().child(0)->object().get<pf::Image>();
    auto* s0 = from.transform().child(0)->object().get<pf::Image>();
    if (d0 && s0) d0->sprite = s0->sprite;
  }
}
}  // namespace

// Keeps one controller at a time: a second one destroys itself and leaves the first one's hook
// alone.
void FindAbcController::awake() {
  if (instance && instance.get() != this) {
    object().world().destroy(&object());
    return;
  }
  instance = this;
  // The hook is static and may outlive this object, so it holds a reference that is tested before
  // use rather than a bare this.
  pf::Ref<FindAbcController> self(this);
  PressandHold::findAbcChangeCaps = [self] {
    if (self) self->ChangeCapsAndSmall();
  };
}

void FindAbcController::onDestroy() {
  // A duplicate being destroyed must not clear the instance and hook that belong to the live
  // controller.
  if (instance.get() != this) return;
  instance = nullptr;
  PressandHold::findAbcChangeCaps = nullptr;
}

void FindAbcController::start() {
  // Keeps a duplicate from starting a second round beside the first.
  if (instance.get() != this) return;
  // The handle is kept because the asking loop does not end by itself; TapOnKey() stops it through
  // this.
  repeatSound = startRoutine(CreateRandomItem());
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(0);
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
}

void FindAbcController::say(const pf::AudioClipPtr& clip) {
  if (SoundManager::instance && clip) SoundManager::instance->PlaySfxSound(clip);
}

void FindAbcController::expression(int index) {
  SoundManager* s = SoundManager::instance.get();
  // An index past the end of the list is silently ignored, so a short list costs only the sound.
  if (s && index < static_cast<int>(s->expressionSound.size())) say(s->expressionSound[static_cast<size_t>(index)]);
}

// The animator sits on the first child of the creature's object, not on its root. Null before the
// first creature has come, so callers test the result.
pf::Animator* FindAbcController::creature() const {
  if (!dustbin || dustbin->transform().childCount() == 0) return nullptr;
  return dustbin->transform().child(0)->object().get<pf::Animator>();
}

pf::Image* FindAbcController::keyLetter(int id) const {
  if (id < 0 || id >= static_cast<int>(allKeys.size()) || !allKeys[static_cast<size_t>(id)]) return nullptr;
  const auto& key = allKeys[static_cast<size_t>(id)];
  return key->transform().childCount() ? key->transform().child(0)->object().get<pf::Image>() : nullptr;
}

// Starts a round. From the second round on, the old creature is sent off first, which delays the
// new question by 3 s.
pf::Routine FindAbcController::CreateRandomItem() {
  if (dustbin) {
    // Removal is delayed by the same 3 s as the wait below, leaving the creature time to play its
    // exit.
    object().world().destroy(dustbin.get(), 3.f);
    if (pf::Animator* a = creature()) a->setTrigger("exit");
    say(byebye);
    co_await pf::WaitForSeconds(3.f);
  }
  keysId = pf::rnd::range(0, 26);
  // Keys count from here on, even while the lion is still walking in.
  isLock = false;
  if (lion) pf::tween::moveX(lion->transform(), kLionHome, kWalkSeconds);
  // Matches the length of the walk, so the lion speaks only after it has arrived.
  co_await pf::WaitForSeconds(kWalkSeconds);
  if (lionClip) lionClip->setTrigger("play");
  say(findlatter);
  co_await pf::WaitForSeconds(2.1f);
  for (;;) {
    // The asked letter is said whether the sound switch is on or off.
    if (auto* src = getComponent<pf::AudioSource>()) {
      src->setClip(alphabet::letterClip(alphabetSound, zuk, keysId));
      src->play();
    }
    co_await pf::WaitForSeconds(kAskEverySeconds);
  }
}

// The right key locks the keyboard until the next round; a wrong one gets one of two reactions at
// random and adds to the count that leads to the hint.
void FindAbcController::TapOnKey(int id) {
  if (isLock) return;
  if (id == keysId) {
    isLock = true;
    startRoutine(TapOnKeyCoroutine(id));
    stopRoutine(repeatSound);
    counter = 0;
    if (pf::Image* letter = keyLetter(keysId)) {
      // The hint may have left the letter anywhere between its normal size and 1.2, so stopping it
      // must be followed by a reset of the scale.
      pf::tween::kill(letter->transform());
      letter->transform().setLocalScale(pf::Vec3::one());
    }
    return;
  }
  if (pf::rnd::range(0, 2) == 0) {
    if (lionClip) lionClip->setTrigger("wrong");
    expression(5);
  } else {
    if (lionClip) lionClip->setTrigger("ooo");
    expression(4);
  }
  counter += 1;
  // Tested for equality so that the endless pulse starts just once, and further wrong taps do not
  // stack another on it.
  if (counter == kPulseAfterWrong)
    if (pf::Image* letter = keyLetter(keysId))
      pf::tween::scale(letter->transform(), 1.2f, 0.3f)
          .setLoops(-1, pf::LoopType::Yoyo)
          .setTarget(&letter->transform());
}

pf::Routine FindAbcController::TapOnKeyCoroutine(int /*id*/) {
  if (pf::rnd::range(0, 2) == 0) {
    if (lionClip) lionClip->setTrigger("correct");
    co_await pf::WaitForSeconds(0.2f);
    expression(2);
  } else {
    if (lionClip) lionClip->setTrigger("amazing");
    expression(0);
  }
  // The delay equals the wait that follows, so the lion leaves as the key starts to hop.
  if (lion) pf::tween::moveX(lion->transform(), kLionAway, kWalkSeconds).setDelay(2.f);
  co_await pf::WaitForSeconds(2.f);

  const auto& key = allKeys[static_cast<size_t>(keysId)];
  if (key && alphabetPrefab) {
    // The real key stays hidden until the letter flies home; a copy does the hopping, so the
    // keyboard's own object keeps its place.
    key->setActive(false);
    pf::Object* copy = object().world().instantiate(*alphabetPrefab, &transform());
    copyPictures(*copy, *key);
    copy->transform().setPosition(key->transform().position());
    copy->transform().setLocalScale(key->transform().localScale());
    setCanvasLayer(*copy, "UI");
    // The sign picks the side. With s = 1.5 the copy turns by -45 degrees every 0.1 s and hops to
    // the right; with -1.5 both are mirrored.
    float s = pf::rnd::range(0, 2) == 0 ? 1.5f : -1.5f;
    pf::tween::rotate(copy->transform(), {0, 0, s * -30.f}, 0.1f, pf::RotateMode::Full)
        .setRelative()
        .setEase(pf::Ease::Linear)
        .setLoops(-1, pf::LoopType::Incremental)
        .setTarget(&copy->transform());
    // From x = 2, y = 0 with s = 1.5 the path runs over (3.5, 2) and (5, 0) down to (5, -10). It
    // takes 3 s, the same time after which the copy is destroyed.
    pf::Vec3 p = copy->transform().position();
    pf::tween::path(copy->transform(), {p, {p.x + s, p.y + 2, p.z}, {p.x + 2 * s, p.y, p.z}, {p.x + 2 * s, -10, p.z}},
                    3.f, pf::PathType::CatmullRom)
        .setTarget(&copy->transform());
    say(boing);
    object().world().destroy(copy, 3.f);
  }
  startRoutine(CreateRandomKeyOrGarbageItem());
}

// The pile comes after 1 s, the creature 1 s later, and its first words 3 s after that.
pf::Routine FindAbcController::CreateRandomKeyOrGarbageItem() {
  co_await pf::WaitForSeconds(1.f);
  // Gives 1 or 2: 1 hides garbage, 2 hides the letter. Set before the pile is made, because code
  // reacting to the new pile reads it.
  itemType = pf::rnd::range(1, 3);
  if (itemType == 1)
    CreateGarbage();
  else
    CreateKeys();
  co_await pf::WaitForSeconds(1.f);
  if (dustbinPrefab)
    dustbin = object().world().instantiate(*dustbinPrefab, dustbinPrefab->transform().position(),
                                           dustbinPrefab->transform().rotation());
  co_await pf::WaitForSeconds(3.f);
  if (pf::Animator* a = creature()) a->setTrigger("talk");
  if (!letsSeeWhatisHiding.empty()) say(letsSeeWhatisHiding[0]);
}

// Replaces any earlier pile, so at most one is held in leaf; without a prefab leaf becomes null.
void FindAbcController::newPile() {
  if (leaf) object().world().destroy(leaf.get());
  leaf = leafPrefab ? object().world().instantiate(*leafPrefab, leafPrefab->transform().position(),
                                                   leafPrefab->transform().rotation())
                    : nullptr;
}

// Keeps the item at size zero for 2 s, then grows it for 1 s to its final scale. The tap hint
// follows at 3 s, but only until a pile has been cleared for the first time.
void FindAbcController::growIn(pf::Object& item, pf::Vec3 to) {
  item.transform().setLocalScale(pf::Vec3::zero());
  pf::Ref<FindAbcController> self(this);
  pf::tween::scale(item.transform(), to, 1.f).setDelay(2.f).setTarget(&item.transform()).onComplete([self] {
    if (self && !self->hasTapShown && self->handTap) self->handTap->setActive(true);
  });
}

void FindAbcController::CreateGarbage() {
  newPile();
  if (allGarbage.empty()) return;
  const auto& t = allGarbage[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(allGarbage.size())))];
  if (!t) return;
  // Placed and turned as its template is; growIn() brings it to the template's scale.
  garbage = object().world().instantiate(*t, t->transform().position(), t->transform().rotation());
  growIn(*garbage, t->transform().localScale());
}

// Puts the asked letter under a fresh pile. The pictures are taken from the key itself, so the
// card shows the case the keyboard has at that moment.
void FindAbcController::CreateKeys() {
  newPile();
  if (!alphabetPrefab) return;
  keys = object().world().instantiate(*alphabetPrefab, &transform());
  keys->transform().setPosition(alphabetPrefab->transform().position());
  growIn(*keys, pf::Vec3::one());
  if (keysId < static_cast<int>(allKeys.size()) && allKeys[static_cast<size_t>(keysId)])
    copyPictures(*keys, *allKeys[static_cast<size_t>(keysId)]);
}

// Called by the pile when its last leaf has gone. Depending on itemType it either sends the letter
// home and starts the next round, or lets the garbage be dragged.
void FindAbcController::CheckIfKeys() {
  if (handTap) handTap->setActive(false);
  hasTapShown = true;
  if (itemType != 1) {
    say(youFoundIt);
    if (pf::Animator* a = creature()) a->setTrigger("angry");
    const auto& key = allKeys[static_cast<size_t>(keysId)];
    if (!keys || !key) return;
    // The callbacks run seconds later, so they hold references that can be tested instead of raw
    // pointers.
    pf::Ref<pf::Object> card = keys;
    pf::Ref<pf::Object> home = key;
    pf::Ref<FindAbcController> self(this);
    // Scaling and flight both start after 2 s, but the scaling takes 1 s and the flight 2 s, so
    // the card has the key's scale halfway through.
    pf::tween::scale(card->transform(), key->transform().localScale(), 1.f)
        .setDelay(2.f)
        .setTarget(&card->transform())
        .onStart([card] {
          if (card) setCanvasLayer(*card, "UI");
        });
    // On arrival the real key reappears before the card is removed, and only then does the next
    // round start, 4 s after the pile was cleared.
    pf::tween::move(card->transform(), key->transform().position(), 2.f)
        .setDelay(2.f)
        .setTarget(&card->transform())
        .onComplete([self, card, home] {
          if (home) home->setActive(true);
          if (card) card->world().destroy(card.get());
          if (!self) return;
          if (SoundManager::instance) SoundManager::instance->PlayButtonSound(ButtonSoundType::Normal);
          self->repeatSound = self->startRoutine(self->CreateRandomItem());
        });
    return;
  }
  // The collider is switched on only now that no leaves cover the garbage, so it can be picked up.
  if (garbage)
    if (auto* box = garbage->get<pf::BoxCollider2D>()) box->setEnabled(true);
  say(itsaTrash);
  if (pf::Animator* a = creature()) a->setTrigger("happy");
  if (!hasDragShown && handDrag) handDrag->setActive(true);
  hasDragShown = true;
}

// Called when garbage is dropped on the creature. Setting itemType to 2 makes the next cleared
// pile reveal the letter, and a repeated call does nothing.
void FindAbcController::CheckNextStep() {
  if (itemType != 1) return;
  if (SoundManager::instance) say(SoundManager::instance->chewing);
  if (pf::Animator* a = creature()) a->setTrigger("eating");
  CreateKeys();
  itemType = 2;
  if (handDrag) handDrag->setActive(false);
}

void FindAbcController::ChangeCapsAndSmall() {
  isCaps = alphabet::switchCaps(isCaps, allKeys, capsAlphabetSprite, smallAlphabetSprite, capsSmallBtn.get(), capsImage,
                                smallImage);
}

// Allows one silly object every 2 s; the button shows its sleeping picture until Delay() unlocks
// it.
void FindAbcController::SillyBtn() {
  if (isLockSilly) return;
  isLockSilly = true;
  invoke(&FindAbcController::Delay, 2.f);
  if (sillyBtnImage) sillyBtnImage->sprite = sillyBtnSleep;
  alphabet::spawnSilly(object().world(), sillyPrefabs, layer, 0);
}

void FindAbcController::Delay() {
  isLockSilly = false;
  if (sillyBtnImage) sillyBtnImage->sprite = sillyBtn;
}

// ---- leaf pile ----

void FindAbcTapOnLeaf::start() {
  auto* box = getComponent<pf::BoxCollider2D>();
  // The pile takes no taps until it has arrived, kArriveSeconds later.
  if (box) box->setEnabled(false);
  pf::Ref<FindAbcTapOnLeaf> self(this);
  // The reference is a parameter, not a capture: parameters are copied into the coroutine's frame,
  // while captures would vanish with the temporary lambda at the first wait.
  startRoutine([](pf::Ref<FindAbcTapOnLeaf> me) -> pf::Routine {
    co_await pf::WaitForSeconds(kArriveSeconds);
    if (!me) co_return;
    if (auto* b = me->getComponent<pf::BoxCollider2D>()) b->setEnabled(true);
    if (me->animator) me->animator->setEnabled(false);
  }(self));
}

void FindAbcTapOnLeaf::onMouseDown() {
  if (allLeafs.empty() || isLock) return;
  startRoutine(StickOnOff());
  if (SoundManager::instance) SoundManager::instance->PlaySfxSound(SoundManager::instance->swipe);
}

// Throws a random leaf to a point above the scene, with x between -9 and 9, and destroys it when
// its 1 s flight ends.
void FindAbcTapOnLeaf::blowOne() {
  if (allLeafs.empty()) return;
  size_t i = static_cast<size_t>(pf::rnd::range(0, static_cast<int>(allLeafs.size())));
  if (allLeafs[i]) {
    pf::Transform& t = allLeafs[i]->transform();
    pf::tween::move(t, {pf::rnd::range(-9.f, 9.f), 7, 0}, 1.f).setTarget(&t);
    object().world().destroy(allLeafs[i].get(), 1.f);
  }
  // Taken off the list at once, not when the flight ends, so an empty list means no leaf is left
  // lying.
  allLeafs.erase(allLeafs.begin() + static_cast<long>(i));
}

pf::Routine FindAbcTapOnLeaf::StickOnOff() {
  // Held for the half second the stick shows, so that quick taps do not start overlapping swipes.
  // A pile of 5 leaves goes 5, 3, 1, 0 and needs three taps.
  isLock = true;
  if (stick) stick->setActive(true);
  co_await pf::WaitForSeconds(0.5f);
  if (stick) stick->setActive(false);
  // Two leaves a tap; a last single leaf goes with the tap that finds it alone.
  blowOne();
  blowOne();
  if (allLeafs.empty()) {
    // An empty pile stops taking taps before the controller reveals what lay under it.
    if (auto* box = getComponent<pf::BoxCollider2D>()) box->setEnabled(false);
    if (FindAbcController::instance) FindAbcController::instance->CheckIfKeys();
  }
  isLock = false;
}

// ---- garbage ----

void FindAbcDrag::onMouseDown() {
  Drag::onMouseDown();
  // Raises the garbage above the other pictures while it is held; LowerOrder() takes the same 100
  // off again.
  if (auto* r = getComponent<pf::SpriteRenderer>()) r->setSortingOrder(r->sortingOrder() + 100);
}

void FindAbcDrag::onMouseUp() {
  pf::Vec3 p = transform().position();
  // A ray of zero length tests the single point at the garbage's own centre, so the centre, not
  // the finger, must be over the creature.
  for (const pf::RaycastHit2D& hit : pf::Physics2D::raycastAll({p.x, p.y}, {0, 0}, 0)) {
    if (hit.collider && hit.collider->object().get<FindAbcDrop>()) {
      if (FindAbcController::instance) FindAbcController::instance->CheckNextStep();
      object().world().destroy(&object());
      // One drop feeds once, even if several colliders lie at that point.
      break;
    }
  }
  Drag::onMouseUp();
  startRoutine(LowerOrder());
}

pf::Routine FindAbcDrag::LowerOrder() {
  // Stays raised for 0.6 s after the release. The change is relative, so picking it up again
  // meanwhile still evens out.
  co_await pf::WaitForSeconds(0.6f);
  if (auto* r = getComponent<pf::SpriteRenderer>()) r->setSortingOrder(r->sortingOrder() - 100);
}
