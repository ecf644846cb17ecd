/*
 * Animates menus and decorations through three mechanisms: tweens, timed routines and per-frame
 * updates. CustomAnimator and SpriteAnimation begin their work on enabling, so they must cope with
 * being switched off and on midway. AnimateButtons keeps a repeating call alive that launches one
 * zoom routine at a time of its choosing. The remaining components are independent of each other
 * and mostly act once at start or on each step.
 */
#include "shell/AnimationBehaviours.h"

#include <string>

#include "platform/anim/rect_tween.h"
#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

// ---- AnimateButtons ------------------------------------------------------------------------

void AnimateButtons::start() {
  buttonIndex = 0;
  // The buttons are gathered once, so those added later do not take part.
  auto buttons = object().getAllInChildren<pf::Button>(false);
  allButtons.assign(buttons.begin(), buttons.end());
}

void AnimateButtons::update() {
  // The first pulse comes after 3 s, later ones every 2 s. The isInvoking test keeps repeats from
  // piling up, and also restarts them after AnimateButton has cancelled itself.
  if (enabled() && !isInvoking(&AnimateButtons::AnimateButton))
    invokeRepeating(&AnimateButtons::AnimateButton, 3, 2);
}

void AnimateButtons::AnimateButton() {
  if (!isActiveAndEnabled()) {
    cancelInvoke();
    stopAllRoutines();
    return;
  }
  // With fewer than two buttons there is no other button to pick.
  if (allButtons.size() < 2) return;
  pf::Random& random = pf::Engine::current().random();
  int n = static_cast<int>(allButtons.size());
  // Draws again until the index differs from the last one. With three buttons and index 1, only 0
  // or 2 ends the loop; with a single button it would never end, hence the size check above.
  int i = buttonIndex;
  while (i == buttonIndex) i = random.range(0, n);
  buttonIndex = i;
  startRoutine(zoom(allButtons[static_cast<size_t>(i)]));
}

pf::Routine AnimateButtons::zoom(pf::Ref<pf::Button> button) {
  // Steps every 0.02 s on a schedule, so frames longer than a step do not stretch the pulse.
  pf::Clock& clock = pf::Engine::current().clock();
  double begin = clock.time();
  int step = 0;
  // Each call aims at the next multiple of 0.02 s after begin. With begin at 10, step 3 aims at
  // 10.06, so at 10.05 the wait is 0.01 s.
  auto nextStep = [&] { return pf::WaitForSeconds(static_cast<float>(begin + 0.02 * ++step - clock.time())); };
  float s = 1;
  for (int k = 0; k < 11; ++k) {
    co_await nextStep();
    s += 0.01f;
    if (button) button->transform().setLocalScale({s, s, 1});
  }
  co_await nextStep();
  for (int k = 0; k < 11; ++k) {
    co_await nextStep();
    s -= 0.01f;
    if (button) button->transform().setLocalScale({s, s, 1});
  }
  // Repeated float additions of 0.01 need not cancel out exactly, so the scale is set back to
  // precisely 1.
  if (button) button->transform().setLocalScale({1, 1, 1});
}

// ---- CustomAnimator ------------------------------------------------------------------------

pf::Vec2 CustomAnimator::GetPosition(AnimationLocation animationLocation) {
  // These are offsets from the element's resting place, not screen positions; onEnable adds them
  // to it.
  switch (animationLocation) {
    case AnimationLocation::Left: return {-1500, 0};
    case AnimationLocation::Right: return {1500, 0};
    case AnimationLocation::Top: return {0, 500};
    case AnimationLocation::Bottom: return {0, -800};
    case AnimationLocation::TopLeft: return {-1000, 1000};
    case AnimationLocation::TopRight: return {1000, 1000};
    case AnimationLocation::BottomLeft: return {-1000, -1000};
    case AnimationLocation::BottomRight: return {1000, -1000};
  }
  return {0, 0};
}

void CustomAnimator::onEnable() {
  for (auto& c : allComponent) {
    pf::RectTransform* rt = c.rectTransform.get();
    if (!rt) continue;
    bool position = c.animationType == AnimationType::Position || c.animationType == AnimationType::PositionAndScale;
    bool scale = c.animationType == AnimationType::Scale || c.animationType == AnimationType::PositionAndScale;
    if (position) {
      // The present position is taken as the destination. An element resting at (100, 50) and
      // coming from Left starts at (-1400, 50) and travels back to (100, 50).
      pf::Vec2 end = rt->anchoredPosition();
      rt->setAnchoredPosition(end + GetPosition(c.showingLocaion));
      pf::tween::anchorPos(*rt, end, c.animationTime)
          .setEase(c.easeType)
          .setDelay(c.delayTime);
    }
    if (scale) {
      // The target must be read before the next line overwrites the scale with fromScale.
      pf::Vec3 target = rt->transform().localScale();
      rt->transform().setLocalScale({c.fromScale.x, c.fromScale.y, 0});
      pf::tween::scale(rt->transform(), {target.x, target.y, 0}, c.animationTime)
          .setEase(c.easeType)
          .setDelay(c.delayTime);
    }
  }
}

void CustomAnimator::onDisable() {
  for (auto& c : allComponent) {
    if (!c.rectTransform) continue;
    // Finishing the tweens puts the element at its resting position and scale. Otherwise the next
    // onEnable would take a halfway state as the destination. Position and scale tweens belong to
    // different targets, hence two calls.
    pf::tween::complete(*c.rectTransform);
    pf::tween::complete(c.rectTransform->transform());
  }
}

// ---- SpriteAnimation -----------------------------------------------------------------------

void SpriteAnimation::onEnable() {
  if (isSpriteRenderer && !sprenderer) sprenderer = getComponent<pf::SpriteRenderer>();
  if (!isSpriteRenderer && !img) img = getComponent<pf::Image>();
  if (animationType == AnimationType::Scale) {
    // Ends the loop left from an earlier enabling, so two loops do not fight over the same scale.
    pf::tween::kill(transform());
    scaleUp();
  } else {
    stopAllRoutines();
    startRoutine(swap());
  }
  if (isPlaySound) pf::log::debug("play sound");
}

void SpriteAnimation::scaleUp() {
  pf::Ref<SpriteAnimation> self(this);
  // scaleUp and scaleDown start each other on completion, which makes the breathing endless. Only
  // scaleDown has a delay, so the pause falls at endScaleValue.
  pf::tween::scale(transform(), endScaleValue, changeInterval).onComplete([self] {
    if (self) self->scaleDown();
  });
}

void SpriteAnimation::scaleDown() {
  pf::Ref<SpriteAnimation> self(this);
  pf::tween::scale(transform(), startScaleValue, changeInterval).setDelay(inbetweenDelay).onComplete([self] {
    if (self) self->scaleUp();
  });
}

void SpriteAnimation::show(const std::shared_ptr<pf::Sprite>& s) {
  if (isSpriteRenderer) {
    if (sprenderer) sprenderer->sprite = s;
  } else if (img) {
    img->sprite = s;
  }
}

pf::Routine SpriteAnimation::swap() {
  co_await pf::WaitForSeconds(changeInterval);
  for (;;) {
    size_t n = spriteList.size();
    for (size_t k = 0; k < n; ++k) {
      // Reverse mirrors the index: with four sprites, k from 0 to 3 shows 3, 2, 1, 0.
      show(spriteList[animationSequence == AnimationSequence::Forword ? k : n - 1 - k]);
      co_await pf::WaitForSeconds(changeInterval);
    }
    // These waits add to the one after the last sprite. With changeInterval 0.1 and inbetweenDelay
    // 0.5, that sprite stays for about 0.7 s.
    co_await pf::WaitForSeconds(inbetweenDelay);
    co_await pf::WaitForSeconds(changeInterval);
  }
}

// ---- PlaySoundOnAnimation ------------------------------------------------------------------

void PlaySoundOnAnimation::start() {
  // A list filled beforehand wins; otherwise each source found on the object is entered to play
  // once without a pause.
  if (!allSounds.empty()) return;
  for (auto* a : object().getAll<pf::AudioSource>()) allSounds.push_back({a, 1, 0});
}

void PlaySoundOnAnimation::StartSound(int soundNo) {
  // An index outside the list makes at() throw; a negative one becomes a huge size_t and throws
  // too.
  startRoutine(play(allSounds.at(static_cast<size_t>(soundNo))));
}

pf::Routine PlaySoundOnAnimation::play(Sound sound) {
  for (int i = 0; i < sound.playCount; ++i) {
    // Tested on every round because the source may be destroyed during the waits.
    if (!sound.audio) co_return;
    sound.audio->play();
    co_await pf::WaitForSeconds(sound.audio->clip() ? sound.audio->clip()->length() : 0.f);
    co_await pf::WaitForSeconds(sound.pauseTime);
  }
}

// ---- small ones ----------------------------------------------------------------------------

void ScrollElement::start() {
  auto* rt = getComponent<pf::RectTransform>();
  if (!rt) return;
  pf::Vec2 p = rt->anchoredPosition();
  rt->setAnchoredPosition({p.x, p.y + 600});
  pf::tween::anchorPosY(*rt, p.y, 1);
}

void ScrollSnapContentMove::fixedUpdate() {
  pf::ScrollSnap* snap = pf::ScrollSnap::instance();
  // Without a snapping list in the scene the content stands still as well.
  if (!snap || snap->isBeingPressed()) return;
  transform().translate({-0.02f, 0, 0}, pf::Space::Self);
}

void ShowFPS::awake() { object().world().dontDestroyOnLoad(&object()); }

void ShowFPS::update() {
  double now = pf::Engine::current().clock().unscaledTime();
  // The negative start value marks the first call, which only records the time and counts no
  // frame.
  if (startTime_ < 0) {
    startTime_ = now;
    return;
  }
  ++frames_;
  double seconds = now - startTime_;
  if (seconds <= 0) return;  // nothing to show before any time has passed
  // This is the average since the first update, not the current rate: 300 frames in 5 s give 60.
  // The cast drops the fraction, so 59.9 shows as 59.
  avgFrameRate = static_cast<int>(static_cast<double>(frames_) / seconds);
  if (fpsText) fpsText->text = std::to_string(avgFrameRate);
}

void DestroyParticle::start() { object().world().destroy(&object(), destroyTime); }
