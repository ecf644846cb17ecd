/*
 * Turns clicks, touches and drags on buttons and sprites into sound, colour, scaling or rotation.
 * Several behaviours find components or subscribe to buttons in start, then react to pointer
 * events or poll input in update. The gated sprite behaviours first ask inputGated, so
 * GameManager's one flag silences them together; SpinnerRotation and Swipe read the pointer
 * without asking it. Timed effects start a routine that ends them.
 */
#include "shell/TouchBehaviours.h"

#include <cmath>
#include <string>

#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "shell/GameManager.h"

namespace {
// Without a GameManager, input is not gated.
bool inputGated() { return GameManager::instance && GameManager::instance->disableClickOnScreen; }
pf::Clock& gameClock() { return pf::Engine::current().clock(); }
}  // namespace

// ---- buttons -------------------------------------------------------------------------------

void ButtonSound::start() {
  auto* button = getComponent<pf::Button>();
  if (!button) return;
  // The button may outlive this component, so the handler keeps a Ref and tests it on each click.
  pf::Ref<ButtonSound> self(this);
  button->onClick.subscribe([self] {
    if (!self) return;
    // Finishes a tween still running, so quick clicks do not start a shake from a half-changed
    // scale.
    pf::tween::complete(self->object());
    pf::tween::shakeScale(self->transform(), 0.2f, 0.3f, 10, 90, true);
    if (SoundManager::instance) SoundManager::instance->PlayButtonSound(self->_buttonSoundType);
  });
}

void PlayClickSound::PLayClickSound() {
  if (SoundManager::instance) SoundManager::instance->PlayButtonSound(ButtonSoundType::Normal);
}

void ButtonEffect::start() {
  auto buttons = object().getAllInChildren<pf::Button>(true);
  allButtons.assign(buttons.begin(), buttons.end());
  for (size_t i = 0; i < buttons.size(); ++i) {
    // Ref and index are captured by value because the loop variables are gone by the time a click
    // comes.
    pf::Ref<pf::Button> b(buttons[i]);
    buttons[i]->onClick.subscribe([b, i] {
      pf::log::debug(std::to_string(i));
      if (b) pf::tween::punchScale(b->transform(), {-0.2f, -0.2f, 1}, 0.1f, 0, 0.3f);
    });
  }
}

void animate_touch::onPointerClick(const pf::PointerEventData&) {
  if (animator) animator->setTrigger(triggerText);
  if (audioSource) audioSource->play();
}

// btnID is an index into buttonGroup. Every set button is restyled on each call, so the former
// choice loses its look; an index outside the group leaves none chosen.
void ToggleButtonGroup::ButtonClick(int btnID) {
  for (size_t i = 0; i < buttonGroup.size(); ++i) {
    pf::Button* b = buttonGroup[i].get();
    if (!b) continue;
    bool chosen = static_cast<int>(i) == btnID;
    b->transform().setLocalScale(chosen ? pf::Vec3{1.16f, 1.16f, 1} : pf::Vec3{1, 1, 1});
    if (auto* img = b->getComponent<pf::Image>()) img->color = {1, 1, 1, chosen ? 1.f : 0.85f};
    if (auto* outline = b->getComponent<pf::Outline>()) outline->setEnabled(chosen);
  }
}

// ---- touches on sprites --------------------------------------------------------------------

void TouchColorChange::onPointerClick(const pf::PointerEventData& e) {
  // The second click of a double click has a count of 2 and is ignored.
  if (e.clickCount != 1 || inputGated()) return;
  if (colors.size() < 2) return;  // no colour to pick besides the reset one
  auto* sr = getComponent<pf::SpriteRenderer>();
  // Index 0 is the resting colour, so the draw starts at 1: with four colours k is 1, 2 or 3.
  int k = pf::Engine::current().random().range(1, static_cast<int>(colors.size()));
  if (sr) sr->color = colors[static_cast<size_t>(k)];
  startRoutine(resetColor());
  if (sound) sound->play();
}

pf::Routine TouchColorChange::resetColor() {
  co_await pf::WaitForSeconds(0.7f);
  // The renderer is looked up again, as it may have gone during the wait.
  if (auto* sr = getComponent<pf::SpriteRenderer>(); sr && !colors.empty()) sr->color = colors[0];
}

void TouchRotate::start() { myAnimator = getComponent<pf::Animator>(); }

void TouchRotate::onPointerClick(const pf::PointerEventData& e) {
  if (e.clickCount != 1 || inputGated()) return;
  // The animator could overwrite the turn made in update, so it stays off until stopAfterWait.
  if (myAnimator) myAnimator->setEnabled(false);
  startRotate = true;
  if (sound) sound->play();
  startRoutine(stopAfterWait());
}

pf::Routine TouchRotate::stopAfterWait() {
  co_await pf::WaitForSeconds(2);
  startRotate = false;
  if (myAnimator) myAnimator->setEnabled(true);
}

void TouchRotate::update() {
  if (!startRotate || !objectToRotate) return;
  // Frame time makes speed degrees per second: 90 over a frame of 0.02 s turns 1.8 degrees.
  objectToRotate->rotate({0, 0, speed * gameClock().deltaTime()}, pf::Space::Self);
}

void TouchScript::start() { myAnimator = getComponent<pf::Animator>(); }

void TouchScript::onMouseDown() {
  if (inputGated()) return;
  if (myAnimator) myAnimator->setBool("idle", false);
  if (sound) sound->play();
}

// Nothing else in this class sets idle back to true after onMouseDown, so this must be called when
// the animation ends.
void TouchScript::OnAnimationComplete() {
  if (myAnimator) myAnimator->setBool("idle", true);
}

void TouchSound::start() {
  // A source assigned beforehand wins over the object's own.
  if (!sound) sound = getComponent<pf::AudioSource>();
}

void TouchSound::onPointerClick(const pf::PointerEventData& e) {
  if (e.clickCount != 1 || inputGated()) return;
  if (sound) sound->play();
}

// ---- RotateObject --------------------------------------------------------------------------

void RotateObject::start() {
  platform = pf::app::platform();
  startSingleRotate = false;
}

// Starts the single turn when a new press lands on this object's collider. Android and iPhone read
// the first touch and the Windows editor the mouse; elsewhere began stays false and no press is
// seen.
void RotateObject::touchCheck() {
  bool began = false;
  pf::Vec2 screen;
  if (platform == pf::RuntimePlatform::Android || platform == pf::RuntimePlatform::IPhonePlayer) {
    if (pf::Input::touchCount() > 0 && pf::Input::getTouch(0).phase == pf::TouchPhase::Began) {
      began = true;
      screen = pf::Input::getTouch(0).position;
    }
  } else if (platform == pf::RuntimePlatform::WindowsEditor) {
    if (pf::Input::getMouseButtonDown(0)) {
      began = true;
      screen = pf::Input::mousePosition();
    }
  }
  pf::Camera* cam = pf::Camera::main();
  if (!began || !cam) return;
  pf::Vec3 world = cam->screenToWorldPoint({screen.x, screen.y, 0});
  pf::Collider2D* hit = pf::Physics2D::overlapPoint(world.xy());
  if (!hit || &hit->object() != &object()) return;
  startSingleRotate = true;
  if (auto* audio = getComponent<pf::AudioSource>(); audio && !audio->isPlaying()) audio->play();
}

void RotateObject::update() {
  if (inputGated()) return;
  // With singleRotate off the object keeps turning; with it on, each turn waits for a press.
  if (!singleRotate) {
    angle += speed;
    // Two rotations are at most 180 degrees apart, so a limit of 200 reaches the target at once.
    transform().setRotation(pf::Quat::rotateTowards(transform().rotation(), pf::Quat::euler(0, 0, angle), 200));
    return;
  }
  touchCheck();
  if (!startSingleRotate) return;
  angle += speed;
  // The limit of 10 degrees per frame lets the object keep up with angle for speeds up to 10
  // either way.
  transform().setRotation(pf::Quat::rotateTowards(transform().rotation(), pf::Quat::euler(0, 0, angle), 10));
  // The margin of 0.1 absorbs float sums that end just short of 360. At speed 5 the turn ends
  // after 72 frames, and restarting from 0 keeps the same pose.
  if ((speed > 0 && angle >= 359.9f) || (speed < 0 && angle <= -359.9f)) {
    angle = 0;
    startSingleRotate = false;
  }
}

// ---- SpinnerRotation -----------------------------------------------------------------------

SpinnerRotation::SpinnerRotation(const SpinnerRotation& o)
    : pf::Behaviour<SpinnerRotation>(o),
      deltaRotation(o.deltaRotation),
      previousRotation(o.previousRotation),
      currentRotation(o.currentRotation),
      startPos(o.startPos),
      rotationTime(o.rotationTime),
      rotationSpeed(o.rotationSpeed),
      startTime(o.startTime),
      d(o.d),
      audioSource(o.audioSource) {}

void SpinnerRotation::start() { audioSource = getComponent<pf::AudioSource>(); }

// Direction from this object's centre to the pointer in degrees, counted anticlockwise from the
// right; an atan2 result of -90 becomes 270. It is 0 without a camera or with the pointer on the
// centre, where there is no direction.
float SpinnerRotation::pointerAngle() const {
  pf::Camera* cam = pf::Camera::main();
  if (!cam) return 0;
  pf::Vec2 m = pf::Input::mousePosition();
  pf::Vec3 world = cam->screenToWorldPoint({m.x, m.y, 0});
  pf::Vec2 v = world.xy() - transform().position().xy();
  if (v.length() < 1e-15f) return 0;
  float a = std::atan2(v.y, v.x) * pf::kRad2Deg;
  return a < 0 ? a + 360 : a;
}

// Reduces a difference to the shorter signed turn, at most 180 either way: 350 gives -10 and -350
// gives 10. Without it, crossing from 359 to 1 would look like almost a full turn.
float SpinnerRotation::wrap(float x) {
  float r = pf::math::clamp(x - std::floor(x / 360) * 360, 0.f, 360.f);
  return r > 180 ? r - 360 : r;
}

void SpinnerRotation::update() {
  float now = static_cast<float>(gameClock().time());
  if (pf::Input::getMouseButtonDown(0)) {
    // A new press takes hold of the spinner, so a spin still running must not keep turning it. The
    // copy constructor leaves lastRoutine out, so a copy does not carry over the original's spin.
    if (lastRoutine.valid()) stopRoutine(lastRoutine);
    if (audioSource) audioSource->stop();
    deltaRotation = 0;
    startPos = previousRotation = pointerAngle();
    startTime = now;
  } else if (pf::Input::getMouseButton(0)) {
    float a = pointerAngle();
    deltaRotation = wrap(previousRotation - a);
    previousRotation = currentRotation = a;
    // The difference is old minus new, hence the minus sign: a drag from 10 to 30 degrees gives
    // -20 and turns the object by +20.
    transform().rotate({0, 0, -deltaRotation}, pf::Space::Self);
  }
  // Not part of the chain above, because a press and its release can fall in the same frame.
  if (pf::Input::getMouseButtonUp(0)) {
    float a = pointerAngle();
    d = wrap(startPos - a);
    rotationSpeed = d >= 0 ? 20.f : -20.f;
    // A flick needs more than 600 degrees per second: 90 degrees in 0.1 s is 900 and spins, in 0.2
    // s it is 450 and does not.
    float held = now - startTime;
    // A press and release with no time between them is no flick.
    if (held > 0 && std::fabs(d) / held > 600) {
      lastRoutine = startRoutine(spin());
      if (audioSource) audioSource->play();
    }
  }
}

pf::Routine SpinnerRotation::spin() {
  // Time left and speed both shrink by dt from 20, so they run out together: after 5 seconds each
  // step turns 15 degrees.
  rotationTime = 20;
  while (rotationTime > 0) {
    co_await pf::WaitForSeconds(0.01f);
    float dt = gameClock().deltaTime();
    rotationTime -= dt;
    rotationSpeed = pf::math::moveTowards(rotationSpeed, 0, dt);
    transform().rotate({0, 0, -rotationSpeed}, pf::Space::Self);
  }
}

// ---- Swipe ---------------------------------------------------------------------------------

void Swipe::start() {
  // A threshold of 0 would make the slightest drag a swipe.
  if (swipeDistance == 0) swipeDistance = 150;
}

void Swipe::reset() {
  isdragging = false;
  startTouch = {};
}

void Swipe::update() {
  if (!enableSwipe) return;
  // The flags hold for one update only, so readers must check them every frame.
  swipeLeft = swipeRight = false;
  if (pf::Input::touchCount() > 0) {
    pf::Touch t = pf::Input::getTouch(0);
    if (t.phase == pf::TouchPhase::Began) {
      isdragging = true;
      startTouch = t.position;
    } else if (t.phase == pf::TouchPhase::Ended || t.phase == pf::TouchPhase::Canceled) {
      reset();
    }
  }
  // Rebuilt from zero each frame, so no old distance counts once the finger is lifted.
  swipeDelta = {};
  if (isdragging) {
    if (pf::Input::touchCount() > 0)
      swipeDelta = pf::Input::getTouch(0).position - startTouch;
    else if (pf::Input::getMouseButton(0))
      swipeDelta = pf::Input::mousePosition() - startTouch;
  }
  magnitude = swipeDelta.length();
  if (magnitude > swipeDistance) {
    // The longer axis decides. A delta of (-200, 50) is about 206 long, passes 150 and is a left
    // swipe; (50, -200) sets neither flag but still ends the drag.
    if (std::fabs(swipeDelta.x) > std::fabs(swipeDelta.y)) {
      if (swipeDelta.x < 0)
        swipeLeft = true;
      else
        swipeRight = true;
    }
    // Ends the drag, so one touch gives at most one swipe until a new touch begins.
    reset();
  }
}
