/*
 * Runs a round-based letter hunt as a chain of routines on one manager. AlphabetOnMonkey shows the
 * letter at index count and deals pictures to balloons and window boards, after which
 * WindowOpenAndClose loops until it is stopped. Tap objects find the manager through its static
 * instance and report right letters to TapMatched. The last right tap stops the loop and starts
 * the closing routines, and ClearBallonsOnScrene resets the shared state, advances count and
 * starts AlphabetOnMonkey again. Many lists are parallel, so a shuffle of one must be applied to
 * its partner.
 */
#include "alphabet/TouchAlphabet.h"

#include <algorithm>

#include "alphabet/AlphabetCommon.h"
#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/particles.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SceneKit.h"
#include "shell/SoundManager.h"

namespace {
TouchAlphabetSceneManager* game() { return TouchAlphabetSceneManager::instance.get(); }

// Reaches the collider through the renderer the lists hold; an empty reference or an object
// without a collider is skipped.
void colliderOf(const pf::Ref<pf::SpriteRenderer>& r, bool on) {
  if (r)
    if (auto* c = r->object().get<pf::Collider2D>()) c->setEnabled(on);
}

// The first `n` letters of `list` from `from` on whose names differ from `current`'s.
std::vector<std::shared_ptr<pf::Sprite>> others(const std::vector<std::shared_ptr<pf::Sprite>>& list, size_t from,
                                                const std::shared_ptr<pf::Sprite>& current, size_t n) {
  std::vector<std::shared_ptr<pf::Sprite>> out;
  // With the current letter at index 1, from 0 and n 3, this gives the letters at 0, 2 and 3. The
  // result is shorter than n when the list runs out, and empty when there is no current sprite.
  for (size_t i = from; i < list.size() && out.size() < n; ++i)
    if (list[i] && current && list[i]->name != current->name) out.push_back(list[i]);
  return out;
}
}  // namespace

// The first manager keeps the instance; a later one destroys its own object and leaves the running
// game alone.
void TouchAlphabetSceneManager::awake() {
  if (instance && instance.get() != this) {
    object().world().destroy(&object());
    return;
  }
  instance = this;
}

// The check keeps a duplicate's destruction from clearing the reference to the manager that is
// still running.
void TouchAlphabetSceneManager::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void TouchAlphabetSceneManager::sfx(const pf::AudioClipPtr& clip, float delay) {
  if (SoundManager::instance && clip) SoundManager::instance->PlaySfxSound(clip, false, false, delay);
}

void TouchAlphabetSceneManager::start() {
  // A duplicate that awake has marked for destruction must not shuffle, start music or begin a
  // round.
  if (instance.get() != this) return;
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(0);
  allAlphaSpritTemp = allAlphabetSprit;
  // A stays first; the others are shuffled, names along with their pictures.
  const int n = static_cast<int>(allAlphabetSprit.size());
  for (int i = 1; i < n; ++i) {
    // Both indices start at 1, so the letter at index 0 is not moved and opens the game.
    size_t j = static_cast<size_t>(pf::rnd::range(1, n));
    std::swap(allAlphabetSprit[static_cast<size_t>(i)], allAlphabetSprit[j]);
    // The clips get the same swap as the pictures, because count and index2 are used to look up
    // both lists.
    if (j < alphabetAudioClip.size() && static_cast<size_t>(i) < alphabetAudioClip.size())
      std::swap(alphabetAudioClip[static_cast<size_t>(i)], alphabetAudioClip[j]);
  }
  invoke(&TouchAlphabetSceneManager::StartFunction, 1.5f);
  pf::Input::setMultiTouchEnabled(false);
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
}

void TouchAlphabetSceneManager::StartFunction() { startRoutine(AlphabetOnMonkey()); }

// Opens one letter. The board picture is set before the wait because right taps are judged against
// it, and the monkey's collider stays off for that second, so a tap cannot play the prompt early.
pf::Routine TouchAlphabetSceneManager::AlphabetOnMonkey() {
  // Lets CallCheckNewGame end a letter again; it ran once for the previous one.
  letterEnded_ = false;
  if (monkeyAnim) monkeyAnim->setTrigger("monkey_appear");
  if (instanceOnBode && count < static_cast<int>(allAlphabetSprit.size()))
    instanceOnBode->sprite = allAlphabetSprit[static_cast<size_t>(count)];
  co_await pf::WaitForSeconds(1.f);
  if (monkeyCol) monkeyCol->setEnabled(true);
  PlaySound();
  BallonSpritChange();
}

// Speaks the prompt and, 0.75 seconds later, the name of the current letter. Also used by taps on
// the monkey and by the idle timer in update.
void TouchAlphabetSceneManager::PlaySound() {
  sfx(touchClip);
  if (count < static_cast<int>(alphabetAudioClip.size())) sfx(alphabetAudioClip[static_cast<size_t>(count)], 0.75f);
}

// Pictures and tints are shuffled together, and each tap's id is its index in the shuffled lists.
// AfterMatched later uses that id to give the burst the tint that belongs to the picture.
void TouchAlphabetSceneManager::BallonSpritChange() {
  const int n = static_cast<int>(allBaloonSprit.size());
  for (int i = 0; i < n; ++i) {
    size_t j = static_cast<size_t>(pf::rnd::range(0, n));
    std::swap(allBaloonSprit[static_cast<size_t>(i)], allBaloonSprit[j]);
    if (j < allBaloonColors.size() && static_cast<size_t>(i) < allBaloonColors.size())
      std::swap(allBaloonColors[static_cast<size_t>(i)], allBaloonColors[j]);
  }
  // Balloons and window boards are painted from the start of the same list, so board 0 shares its
  // picture and id with balloon 0.
  auto paint = [&](const std::vector<pf::Ref<pf::SpriteRenderer>>& list) {
    for (size_t i = 0; i < list.size() && i < allBaloonSprit.size(); ++i) {
      if (!list[i]) continue;
      list[i]->sprite = allBaloonSprit[i];
      if (auto* tap = list[i]->object().get<TouchAlphabetTap>()) tap->id = static_cast<int>(i);
    }
  };
  paint(allBaloonGameObj);
  paint(windowGameObj);
  BallonsAlphabetSpritChange();
  AlphabetOnWindow();
}

void TouchAlphabetSceneManager::BallonsAlphabetSpritChange() {
  // Before the first right tap the balloons keep their built places. From then on they are dealt
  // to the slots at random, which also restores the height of a balloon whose bob was cut short.
  if (needHandGasture) {
    // A copy is shuffled, so the member list keeps its slot order.
    std::vector<pf::Ref<pf::Transform>> slots = allBaloonGameObjectPosition;
    kit::shuffleByKeys(slots);
    for (size_t i = 0; i < allBaloonGameObj.size() && i < slots.size(); ++i)
      if (allBaloonGameObj[i] && slots[i]) allBaloonGameObj[i]->transform().setPosition(slots[i]->position());
  }
  const auto& current = allAlphabetSprit[static_cast<size_t>(count)];
  // Renderers 0 and 1 get the current letter and the next three get other letters. OtherBallonsPop
  // relies on this by starting at index 2.
  std::vector<std::shared_ptr<pf::Sprite>> letters{current, current};
  for (const auto& s : others(allAlphabetSprit, 0, current, 3)) letters.push_back(s);
  for (size_t i = 0; i < alphabetOnBaloonSpriteRenderers.size() && i < letters.size(); ++i)
    if (alphabetOnBaloonSpriteRenderers[i]) alphabetOnBaloonSpriteRenderers[i]->sprite = letters[i];
  if (!ballonParent) return;
  // The reference is tested in the callback because the manager may be gone before the rise of 1.5
  // seconds ends.
  pf::Ref<TouchAlphabetSceneManager> self(this);
  pf::tween::move(ballonParent->transform(), {3, 2.5f, 0}, 1.5f).setTarget(&ballonParent->transform()).onComplete([self] {
    if (!self) return;
    // The hint hand shows only while no right letter has been tapped, so a window letter found
    // during the rise keeps it hidden.
    if (!self->needHandGasture && self->hand) {
      self->hand->setActive(true);
      self->HandGasture();
    }
    self->BallonAnimPlay();
  });
}

// One window gets the current letter. The two fillers are searched from index 1, so the opening
// letter does not serve as a filler here.
void TouchAlphabetSceneManager::AlphabetOnWindow() {
  const auto& current = allAlphabetSprit[static_cast<size_t>(count)];
  std::vector<std::shared_ptr<pf::Sprite>> letters{current};
  for (const auto& s : others(allAlphabetSprit, 1, current, 2)) letters.push_back(s);
  for (size_t i = 0; i < alphabetWindowSpriteRenderers.size() && i < letters.size(); ++i)
    if (alphabetWindowSpriteRenderers[i]) alphabetWindowSpriteRenderers[i]->sprite = letters[i];
  // The handle is kept so that CallCheckNewGame can stop the endless loop.
  coroutinWindowOpenClose = startRoutine(WindowOpenAndClose());
}

// Swaps the shut and open pictures of one window; indices past the lists and empty references are
// ignored.
void TouchAlphabetSceneManager::showWindow(size_t i, bool open) {
  if (i < closeWindow.size() && closeWindow[i]) closeWindow[i]->setActive(!open);
  if (i < openWindow.size() && openWindow[i]) openWindow[i]->setActive(open);
}

// Moves either the boards or, once they have been spawned, the animals to shuffled window places.
// An empty entry still uses up a place, so that window stays empty.
void TouchAlphabetSceneManager::shuffleWindowContents() {
  std::vector<pf::Ref<pf::Object>> contents;
  if (animalSpawned)
    contents = gameObjNeedToDestroy;
  else
    for (const auto& b : windowGameObj) contents.emplace_back(b ? &b->object() : nullptr);
  kit::shuffleByKeys(contents);
  for (size_t j = 0; j < contents.size() && j < openWindow.size(); ++j)
    if (contents[j] && openWindow[j]) contents[j]->transform().setPosition(openWindow[j]->transform().position());
}

// With the default times a round lasts 3 x 0.6 + 4 + 3 x 0.6 = 7.6 seconds. It has no exit of its
// own.
pf::Routine TouchAlphabetSceneManager::WindowOpenAndClose() {
  for (;;) {
    // WindowClosedSpawnAnimal speeds the windows up for the change to animals; the next round
    // takes back the pace it saved in temp and temp2.
    if (animalSpawned) {
      openCloseDuraction = temp2;
      windowOpenDuraction = temp;
    }
    for (size_t i = 0; i < 3; ++i) {
      showWindow(i, true);
      co_await pf::WaitForSeconds(openCloseDuraction);
    }
    co_await pf::WaitForSeconds(windowOpenDuraction);
    for (size_t i = 0; i < 3; ++i) {
      showWindow(i, false);
      // The last window has just shut, so the contents change places out of sight.
      if (i == 2) shuffleWindowContents();
      co_await pf::WaitForSeconds(openCloseDuraction);
    }
  }
}

// Counts one right tap and plays its effects. The follow-up routines run on the manager, since the
// tapped object is switched off here and stays off until the next letter.
void TouchAlphabetSceneManager::TapMatched(pf::Object& obj, int id, bool IsOnBaloon) {
  needHandGasture = true;
  if (hand) hand->setActive(false);
  onMouseDownGameObject += 1;
  AfterMatched(obj.transform().position(), id);
  if (onMouseDownGameObject == countNumberOfAlphabet) {
    // Set before the call because WindowClosedSpawnNew reads it at the third window to decide
    // whether to go on to the next letter.
    letsSpawnNewAlphabet = true;
    CallCheckNewGame();
    const pf::AudioClipPtr praise[] = {very_good, you_are_the_best, lets_try_another};
    sfx(praise[pf::rnd::range(0, 3)]);
  } else if (onMouseDownGameObject == 1) {
    // Of the four equally likely numbers 0 and 1 bring praise, so about half of the first finds
    // pass without it.
    int r = pf::rnd::range(0, 4);
    if (r == 1) sfx(amazing);
    if (r == 0) sfx(awsome);
  }
  obj.setActive(false);
  if (!IsOnBaloon) {
    letSpawnTheAnimal = true;
    startRoutine(WindowClosedSpawnAnimal());
  }
}

// Places a burst and tints it by id. An id outside the tint list leaves the template's own colour.
void TouchAlphabetSceneManager::AfterMatched(pf::Vec3 at, int id) {
  if (!baloonPopPartical) return;
  pf::Object* pop = object().world().instantiate(*baloonPopPartical, at, pf::Quat::identity());
  if (auto* ps = pop->get<pf::ParticleSystem>(); ps && id >= 0 && id < static_cast<int>(allBaloonColors.size()))
    ps->startColor = allBaloonColors[static_cast<size_t>(id)];
}

void TouchAlphabetSceneManager::CallCheckNewGame() {
  // letterEnded_ makes the ending run once per letter, even if this is called again with the count
  // still full.
  if (onMouseDownGameObject != countNumberOfAlphabet || letterEnded_) return;
  letterEnded_ = true;
  if (monkeyCol) monkeyCol->setEnabled(false);
  // Must stop before the closing routine starts, or the loop could open windows again while the
  // letter is being cleared.
  stopRoutine(coroutinWindowOpenClose);
  startRoutine(WindowClosedSpawnNew());
}

// With the default 0.2 seconds the windows shut at 0, 0.2 and 0.4 seconds. The other balloons pop
// at 1 second, and the clearing does its work at 0.4 + 2 = 2.4, after the pops.
pf::Routine TouchAlphabetSceneManager::WindowClosedSpawnNew() {
  startRoutine(OtherBallonsPop());
  for (size_t i = 0; i < 3; ++i) {
    showWindow(i, false);
    if (i == 2 && letsSpawnNewAlphabet) {
      letsSpawnNewAlphabet = false;
      startRoutine(ClearBallonsOnScrene());
      co_return;
    }
    co_await pf::WaitForSeconds(windowQuickCloseTime);
  }
}

pf::Routine TouchAlphabetSceneManager::OtherBallonsPop() {
  co_await pf::WaitForSeconds(1.f);
  // Balloons 0 and 1 carried the right letter and were hidden when tapped, so the rest start at 2.
  for (size_t i = 2; i < allBaloonGameObj.size(); ++i) {
    if (!allBaloonGameObj[i]) continue;
    allBaloonGameObj[i]->object().setActive(false);
    pf::Vec3 at = i < allBaloonGameObjectPosition.size() && allBaloonGameObjectPosition[i]
                      ? allBaloonGameObjectPosition[i]->position()
                      : allBaloonGameObj[i]->transform().position();
    auto* tap = allBaloonGameObj[i]->object().get<TouchAlphabetTap>();
    AfterMatched(at, tap ? tap->id : 0);
  }
}

// Resets what the letter changed and then starts the next one. The two seconds leave time for the
// monkey to go and the other balloons to pop.
pf::Routine TouchAlphabetSceneManager::ClearBallonsOnScrene() {
  if (monkeyAnim) monkeyAnim->setTrigger("monkey_goback");
  co_await pf::WaitForSeconds(2.f);
  // A bob restarts itself when it completes, so it is ended here before BallonAnimPlay starts a
  // new one.
  for (const auto& b : allBaloonGameObj)
    if (b) pf::tween::kill(b->transform());
  for (const auto& b : windowGameObj)
    if (b) b->object().setActive(true);
  for (const auto& a : gameObjNeedToDestroy)
    if (a) object().world().destroy(a.get());
  for (const auto& b : allBaloonGameObj)
    if (b) b->transform().setLocalScale(pf::Vec3::one());
  gameObjNeedToDestroy.clear();
  shuffleWindowContents();
  // Both values have been saved by now: the three right letters are two balloons and one window,
  // and the window tap stores them.
  openCloseDuraction = temp2;
  windowOpenDuraction = temp;
  if (ballonParent) {
    pf::tween::kill(ballonParent->transform());
    // Back to the start below the scene, the same position the scene builder uses.
    ballonParent->transform().setPosition({1.5f, -9, 0});
  }
  animalSpawned = false;
  // Wraps round, so with 26 letters 25 is followed by 0. The minimum of 1 avoids a division by
  // zero when the list is empty.
  count = (count + 1) % std::max(1, static_cast<int>(allAlphabetSprit.size()));
  co_await pf::WaitForSeconds(0.25f);
  startRoutine(AlphabetOnMonkey());
  for (const auto& b : allBaloonGameObj)
    if (b) b->object().setActive(true);
  letSpawnTheAnimal = false;
  onMouseDownGameObject = 0;
  // Right taps leave their colliders off and AnimalSpawn turns off those of the boards, so both
  // groups are switched on again for the next letter.
  for (const auto& b : allBaloonGameObj) colliderOf(b, true);
  for (const auto& b : windowGameObj) colliderOf(b, true);
}

// Saves the normal pace, then makes the windows quick. They shut at 0, 0.2 and 0.4 seconds by
// default, and the animals replace the boards at the last one.
pf::Routine TouchAlphabetSceneManager::WindowClosedSpawnAnimal() {
  temp = windowOpenDuraction;
  temp2 = openCloseDuraction;
  openCloseDuraction = windowQuickCloseTime;
  windowOpenDuraction = 0;
  for (size_t i = 0; i < 3; ++i) {
    showWindow(i, false);
    if (i == 2 && letSpawnTheAnimal) {
      letSpawnTheAnimal = false;
      AnimalSpawn();
      co_return;
    }
    co_await pf::WaitForSeconds(openCloseDuraction);
  }
}

void TouchAlphabetSceneManager::AnimalSpawn() {
  // From here shuffleWindowContents moves animals instead of boards, and the window loop restores
  // its normal pace at the next round.
  animalSpawned = true;
  for (const auto& b : windowGameObj) {
    if (!b) continue;
    b->object().setActive(false);
    colliderOf(b, false);
  }
  // Shuffling the templates and taking the first three gives different animals, as long as the
  // list holds no repeats.
  kit::shuffleByKeys(allAnimalsPrefab);
  for (size_t j = 0; j < 3 && j < allAnimalsPrefab.size() && j < openWindow.size(); ++j) {
    if (!allAnimalsPrefab[j] || !openWindow[j]) continue;
    gameObjNeedToDestroy.emplace_back(object().world().instantiate(
        *allAnimalsPrefab[j], openWindow[j]->transform().position(), pf::Quat::identity()));
  }
}

void TouchAlphabetSceneManager::BallonAnimPlay() {
  for (const auto& b : allBallonscript)
    if (b) b->ObjUpDown();
}

// Pulses the hand between scale 1.3 and 1.2, half a second each way, and calls itself again.
// TapMatched ends this by hiding the hand, which the last callback checks.
void TouchAlphabetSceneManager::HandGasture() {
  if (!hand) return;
  pf::Ref<pf::Object> h = hand;
  pf::tween::scale(hand->transform(), 1.3f, 0.5f).setTarget(&hand->transform()).onComplete([h] {
    if (!h) return;
    pf::tween::scale(h->transform(), 1.2f, 0.5f).setTarget(&h->transform()).onComplete([h] {
      if (h && h->activeSelf() && game()) game()->HandGasture();
    });
  });
}

// Repeats the prompt after ten seconds without a release. The count starts again at each release
// and after each repeat.
void TouchAlphabetSceneManager::update() {
  checkMouseButtonDown += pf::Engine::current().clock().deltaTime();
  if (pf::Input::getMouseButtonUp(0)) checkMouseButtonDown = 0;
  if (checkMouseButtonDown >= 10) {
    PlaySound();
    checkMouseButtonDown = 0;
  }
}

// ---- balloon or window board ----

void TouchAlphabetTap::start() {
  objColider = getComponent<pf::Collider2D>();
  spr = getComponent<pf::SpriteRenderer>();
  if (transform().childCount()) sprChild = transform().child(0)->object().get<pf::SpriteRenderer>();
}

// Sinks 0.35 and returns to the height it started from, so repeated bobs do not drift. A new
// duration from 1 to 1.6 seconds per leg pair puts the balloons out of step.
void TouchAlphabetTap::ObjUpDown() {
  float d = pf::rnd::range(1.f, 1.6f);
  pf::Ref<TouchAlphabetTap> self(this);
  pf::Transform& t = transform();
  float y = t.localPosition().y;
  pf::tween::localMoveY(t, y - 0.35f, d).setEase(pf::Ease::Linear).setTarget(&t).onComplete([self, d, y] {
    if (!self) return;
    pf::tween::localMoveY(self->transform(), y, d)
        .setEase(pf::Ease::Linear)
        .setTarget(&self->transform())
        .onComplete([self] {
          if (self) self->ObjUpDown();
        });
  });
}

// Handles a tap on a balloon or board. A right letter goes to the manager; a wrong one says its
// own name, shakes and can be tapped again afterwards.
void TouchAlphabetTap::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  TouchAlphabetSceneManager* g = game();
  if (!g || !sprChild || !sprChild->sprite) return;
  const auto& letters = g->allAlphabetSprit;
  for (size_t i = 0; i < letters.size(); ++i)
    if (letters[i] && letters[i]->name == sprChild->sprite->name) {
      index2 = static_cast<int>(i);
      break;
    }
  // Off before the letter is judged, so a right one cannot count twice. ClearBallonsOnScrene turns
  // it on again for those.
  if (objColider) objColider->setEnabled(false);
  // Compares the sprite object itself, which works because the monkey's board, balloons and
  // windows are dealt from the same list.
  if (g->instanceOnBode && sprChild->sprite == g->instanceOnBode->sprite) {
    g->TapMatched(object(), id, IsOnBaloon);
    return;
  }
  if (index2 < static_cast<int>(g->alphabetAudioClip.size())) g->sfx(g->alphabetAudioClip[static_cast<size_t>(index2)]);
  pf::tween::complete(transform());
  pf::Ref<TouchAlphabetTap> self(this);
  pf::tween::shakeScale(transform(), 0.3f, 0.5f, 10, 90, true).setTarget(&transform()).onComplete([self] {
    if (self && self->objColider) self->objColider->setEnabled(true);
  });
  // Once the third right letter is found the monkey is on its way out, and a refusal would cut
  // into that animation.
  if (!g->letsSpawnNewAlphabet && g->onMouseDownGameObject < g->countNumberOfAlphabet && g->monkeyAnim)
    g->monkeyAnim->setTrigger("monkey_no");
}

// ---- window animal ----

void TouchAlphabetAniamlSound::start() { col = getComponent<pf::Collider2D>(); }

// Ignores further taps for 1.5 seconds by switching the collider off, so the voice is not started
// over itself. An earlier pending switch-on is cancelled first.
void TouchAlphabetAniamlSound::onMouseDown() {
  cancelInvoke(&TouchAlphabetAniamlSound::colliderOn);
  if (TouchAlphabetSceneManager* g = game()) g->sfx(animalSound);
  if (col) col->setEnabled(false);
  invoke(&TouchAlphabetAniamlSound::colliderOn, 1.5f);
}

void TouchAlphabetAniamlSound::colliderOn() {
  if (col) col->setEnabled(true);
}

// ---- monkey ----

void TouchAlphabetMonkey::onMouseDown() {
  if (TouchAlphabetSceneManager* g = game()) g->PlaySound();
}
