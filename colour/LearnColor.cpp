/*
 * Runs rounds of tap, feed and burst on one shared controller. A tap on the machine sets isLock,
 * draws the next colour and grows a ball in it; a tap on the ball starts BlastBubble, which plays
 * the timed sequence, paints the scene and unlocks. nextColor and colorId carry the colour from
 * the first tap to the last sound. The routines wait for seconds at a time, so they hold objects
 * by Ref and test them again after a wait.
 */
#include "colour/LearnColor.h"

#include <string>

#include "colour/ColourPlay.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "shell/GameManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SoundManager.h"

namespace {

constexpr int kColourTrack = 3;
constexpr int kSceneColour = 9, kColours = 10;

pf::Color gameColour(int i) {
  const GameManager* gm = GameManager::instance.get();
  // White stands in when there is no GameManager or the index lies outside its list.
  if (!gm || i < 0 || static_cast<size_t>(i) >= gm->allColorForGame.size()) return pf::Color::white();
  return gm->allColorForGame[static_cast<size_t>(i)];
}

pf::Animator* animatorOf(pf::Object* o) {
  // The animator is looked for on the first child, so the tapped root must have its animated
  // object as child 0.
  if (!o || o->transform().childCount() == 0) return nullptr;
  return o->transform().child(0)->object().get<pf::Animator>();
}

SoundManager* sound() { return SoundManager::instance.get(); }

}  // namespace

// ---- the controller ------------------------------------------------------------------------

void LearnColorController::awake() {
  if (!instance) instance = this;
  AssignColor();
  colour::playTrack(kColourTrack);
}

void LearnColorController::start() { colour::logSceneView(); }

void LearnColorController::onDestroy() {
  // MachineShakeSound stops this clip only after a two-second wait, which may not finish if the
  // scene closes first.
  if (sound()) colour::stopSfx(sound()->shake);
  if (instance.get() == this) instance = nullptr;
}

void LearnColorController::paint(pf::Color c) {
  if (pf::Camera* cam = pf::Camera::main()) cam->backgroundColor = c;
  for (const auto& r : spriteForColoring)
    if (r) r->color = c;
}

void LearnColorController::AssignColor() { paint(gameColour(kSceneColour)); }

void LearnColorController::CreateRandomColor() {
  int next = 0;
  // Draws again until the colour differs from the current one, so two rounds in a row never match.
  // colorId starts at 0, so the first ball is never colour 0.
  do next = pf::rnd::range(0, kColours);
  while (next == colorId);
  colorId = next;
  nextColor = gameColour(colorId);
  isLock = true;
}

// From the ball's tap: it reaches the mouth at 1 s, the bubble starts to fill at 3.2 s, the scene
// is painted at 5 s, and the colour is named and the lock opened at 5.5 s.
pf::Routine LearnColorController::BlastBubble(pf::Object* go) {
  pf::Ref<pf::Object> ball = go;
  if (bubbleColor) bubbleColor->color = nextColor;
  if (ball && lionMouthPos) {
    pf::tween::move(ball->transform(), lionMouthPos->transform().position(), 1);
    pf::tween::scale(ball->transform(), 0.4f, 1);
  }
  co_await pf::WaitForSeconds(1);
  if (sound()) colour::sfx(sound()->chewing);
  if (ball) object().world().destroy(ball.get());
  // Gives blast1, blast2 or blast3, the triggers the lion's animator defines.
  if (pf::Animator* a = animatorOf(lion.get())) a->setTrigger("blast" + std::to_string(pf::rnd::range(1, 4)));
  // This wait and the 1.8 s one follow the blast clips, where the bubble grows from 2.2 s and
  // bursts at 4 s.
  co_await pf::WaitForSeconds(2.2f);
  if (sound()) colour::sfx(sound()->ballonFill);
  co_await pf::WaitForSeconds(1.8f);
  paint(nextColor);
  if (sound()) colour::sfx(sound()->bubbleBlast);
  co_await pf::WaitForSeconds(0.5f);
  if (sound() && static_cast<size_t>(colorId) < sound()->colorSound.size())
    colour::sfx(sound()->colorSound[static_cast<size_t>(colorId)]);
  isLock = false;
}

// ---- the lion, the machine and the balls ---------------------------------------------------

void LearnColorTapOnObject::start() {
  LearnColorController* c = LearnColorController::instance.get();
  if (id == 1 && c && c->handTapOnMachine) c->handTapOnMachine->setActive(true);
}

void LearnColorTapOnObject::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  LearnColorController* c = LearnColorController::instance.get();
  if (!c) return;
  if (id == 2) {
    // Only the renderer goes off, and nothing here turns it on again, so the hint is seen just
    // until the first ball is fed.
    if (c->handTapOnBubble)
      if (auto* r = c->handTapOnBubble->getInChildren<pf::SpriteRenderer>(true)) r->setEnabled(false);
    // Started on the controller because the sequence destroys the ball after one second and has to
    // run on.
    c->startRoutine(c->BlastBubble(&object()));
    if (sound()) sound()->PlayButtonSound(ButtonSoundType::Spacial);
  } else if (id == 1) {
    if (c->isLock) return;
    if (c->handTapOnMachine) c->handTapOnMachine->setActive(false);
    startRoutine(MachineShakeSound());
    if (pf::Animator* a = animatorOf(&object())) a->setTrigger("play");
    if (c->bubbleGum) {
      pf::Object* ball = object().world().instantiate(*c->bubbleGum, c->bubbleGum->transform().position(),
                                                      c->bubbleGum->transform().rotation());
      pf::Ref<LearnColorController> ctrl = c;
      // The ball waits 2.5 s and grows for 0.5 s, so its hint appears 3 s after the tap.
      pf::tween::scale(ball->transform(), {1, 1, 1}, 0.5f).setDelay(2.5f).onComplete([ctrl] {
        if (ctrl && ctrl->handTapOnBubble) ctrl->handTapOnBubble->setActive(true);
      });
      // Must come before the tint below, which reads nextColor.
      c->CreateRandomColor();
      if (ball->transform().childCount() > 0)
        if (auto* r = ball->transform().child(0)->object().get<pf::SpriteRenderer>()) r->color = c->nextColor;
    } else {
      c->CreateRandomColor();
    }
  } else if (id == 0) {
    if (c->isLock) return;
    if (pf::Animator* a = animatorOf(&object())) a->setTrigger("playhello");
    startRoutine(DelayOnAudioLion());
  }
  startRoutine(DelayOnClick());
}

pf::Routine LearnColorTapOnObject::DelayOnClick() {
  auto* box = getComponent<pf::BoxCollider2D>();
  if (!box) co_return;
  pf::Ref<pf::BoxCollider2D> coll = box;
  coll->setEnabled(false);
  co_await pf::WaitForSeconds(2);
  // A fed ball is destroyed during the two-second wait, so its collider may be gone by now.
  if (coll) coll->setEnabled(true);
}

pf::Routine LearnColorTapOnObject::DelayOnAudioLion() {
  co_await pf::WaitForSeconds(1);
  if (sound()) colour::sfx(sound()->hi);
}

pf::Routine LearnColorTapOnObject::MachineShakeSound() {
  if (sound()) colour::sfx(sound()->shake, true);
  co_await pf::WaitForSeconds(2);
  if (sound()) colour::stopSfx(sound()->shake);
  co_await pf::WaitForSeconds(0.4f);
  if (sound()) sound()->PlayButtonSound(ButtonSoundType::Normal);
}
