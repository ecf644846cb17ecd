/*
 * Turns a finger stroke into a rocket: a press starts a line, dragging extends it, and lifting the
 * finger sends a runner along it that ends in a burst. FireWorkSceneManager owns the line while it
 * is drawn, feeding it from update(). On release it hands the line to its LineScript, whose
 * Delay() routine uses up the points one by one and then has the runner, the burst and the line
 * destroyed. That routine still reads its timing and sounds from the manager.
 */
#include "music/FireworkLines.h"

#include <algorithm>

#include "platform/anim/tween.h"
#include "platform/audio/source.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "shell/AdManager.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SoundManager.h"

namespace {
constexpr int kBackgroundTrack = 8;
constexpr float kMinStep = 0.1f;
constexpr float kHintX = 5;
constexpr float kBurstStart = 0.3f, kBurstGrow = 0.7f, kBurstFade = 0.2f;

pf::Vec2 pointerWorld() {
  pf::Vec3 w = pf::Input::screenToWorld(pf::Input::mousePosition());
  return {w.x, w.y};
}

// Points at a random element inside the list, or is null for an empty one; the pointer holds only
// while the list is unchanged.
template <class T>
const T* pick(const std::vector<T>& list) {
  if (list.empty()) return nullptr;
  return &list[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(list.size())))];
}
}  // namespace

// ---- FireWorkSceneManager ------------------------------------------------------------------

void FireWorkSceneManager::awake() {
  if (instance && instance.get() != this) {
    object().world().destroy(&object());
    return;
  }
  instance = this;
}

void FireWorkSceneManager::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void FireWorkSceneManager::start() {
  if (SoundManager* s = SoundManager::instance.get()) s->PlayBackgroundMusic(kBackgroundTrack);
  if (!tempHand && hintHand) {
    tempHand = object().world().instantiate(*hintHand, hintHand->transform().position(), pf::Quat::identity());
    pf::tween::moveX(tempHand->transform(), kHintX, 1).setLoops(-1, pf::LoopType::Restart).setTarget(&tempHand->transform());
    isCreateHint = true;
  }
  if (FirebaseManager* f = FirebaseManager::instance.get()) f->LogEventSceneName();
  if (AdManager* a = AdManager::instance.get()) a->ShowBanner();
}

void FireWorkSceneManager::update() {
  const bool down = pf::Input::getMouseButtonDown(0);
  const bool up = pf::Input::getMouseButtonUp(0);
  // A press that began on the UI is ignored until it is released, even if the finger slides off,
  // so a button press can't start or launch a line.
  if (pressOverUI_) {
    if (up || !pf::Input::getMouseButton(0)) pressOverUI_ = false;
    return;
  }
  if (IsPointerOverUI::IsPointerOverUIElement()) {
    if (down && !up) pressOverUI_ = true;
    return;
  }
  if (down) CreatLine();
  // down is tested too, for a press and release within one frame.
  if (pf::Input::getMouseButton(0) || down) {
    if (isCreateHint) {
      if (tempHand) {
        pf::tween::kill(*tempHand);
        object().world().destroy(tempHand.get());
      }
      tempHand = nullptr;
      isCreateHint = false;
    }
    if (!fingerPoints.empty()) {
      const pf::Vec2 p = pointerWorld();
      // Measured from the last stored point, not the last frame, so slow moves add up: two steps
      // of 0.06 store one point at 0.12.
      if ((p - fingerPoints.back()).length() > kMinStep) UpdateLine(p);
    }
  }
  if (up) {
    // After DeleteLine() the line's script is in charge of removing it; a line that could not be
    // handed over is destroyed below.
    bool launched = false;
    if (lastBlast) {
      const pf::Vec2 p = pointerWorld();
      object().world().instantiate(*lastBlast, {p.x, p.y, 0}, pf::Quat::identity());
      if (currentLine) {
        if (auto* script = currentLine->get<LineScript>()) {
          script->DeleteLine();
          launched = true;
        }
      }
    }
    if (!launched && currentLine) object().world().destroy(currentLine.get());
  }
}

void FireWorkSceneManager::CreatLine() {
  if (!line) return;
  pf::Object* made = object().world().instantiate(*line, {0, 0, 0}, pf::Quat::identity());
  currentLine = made;
  lineRenderer = made->get<pf::LineRenderer>();
  fingerPoints.clear();
  const pf::Vec2 p = pointerWorld();
  fingerPoints.push_back(p);
  // The same point twice matches the two positions set on the renderer, so the line has a segment
  // from the start and a drag only appends.
  fingerPoints.push_back(p);
  if (!lineRenderer) return;
  lineRenderer->setPositionCount(std::max(2, lineRenderer->positionCount()));
  lineRenderer->setPosition(0, {p.x, p.y, 0});
  lineRenderer->setPosition(1, {p.x, p.y, 0});
  if (mat.empty()) return;
  if (materialCount >= static_cast<int>(mat.size())) materialCount = 0;
  const std::shared_ptr<pf::Material>& m = mat[static_cast<size_t>(materialCount)];
  lineRenderer->sharedMaterial = m;
  // The colour goes into the shared material, so when the list wraps, an older line still using
  // that material changes colour as well.
  if (const pf::Color* c = pick(lineColor); c && m) m->color = *c;
  ++materialCount;
}

void FireWorkSceneManager::UpdateLine(pf::Vec2 newFingerPos) {
  fingerPoints.push_back(newFingerPos);
  if (!lineRenderer) return;
  const int n = lineRenderer->positionCount();
  lineRenderer->setPositionCount(n + 1);
  lineRenderer->setPosition(n, {newFingerPos.x, newFingerPos.y, 0});
}

// ---- LineScript ----------------------------------------------------------------------------

void LineScript::start() {
  lineRenderer = getComponent<pf::LineRenderer>();
  audioSource = getComponent<pf::AudioSource>();
}

void LineScript::DeleteLine() {
  if (!lineRenderer) return;
  if (SoundManager* s = SoundManager::instance.get()) s->PlaySFX(audioSource.get());
  startRoutine(Delay());
}

pf::Routine LineScript::Delay() {
  FireWorkSceneManager* m = FireWorkSceneManager::instance.get();
  if (!lineRenderer || !m || !trail) co_return;
  pf::World& world = object().world();
  // Points are used up from the end, so reversing makes the runner follow the stroke as drawn: A,
  // B, C becomes C, B, A, and the runner starts at A while the line shortens behind it.
  std::reverse(lineRenderer->positions.begin(), lineRenderer->positions.end());
  pf::AudioClipPtr trailSound = m->trailSound;
  if (SoundManager* s = SoundManager::instance.get()) s->PlaySfxSound(trailSound, true, true, 0);
  int c = lineRenderer->positionCount();
  pf::Ref<pf::Object> runner =
      world.instantiate(*trail, c > 0 ? lineRenderer->getPosition(c - 1) : pf::Vec3{}, pf::Quat::identity());
  while (c > 0) {
    // Seconds per point: with a 0.02 s frame and timeDelay 49 it is 0.98 / 49 = 0.02. A larger
    // timeDelay makes the runner faster.
    const float t = (1.f - pf::Engine::current().clock().deltaTime()) / m->timeDelay;
    co_await pf::WaitForSeconds(t);
    // The line or the runner may have been destroyed during the wait.
    if (!lineRenderer || !runner) co_return;
    const pf::Vec3 next = lineRenderer->getPosition(c - 1);
    pf::Transform& rt = runner->transform();
    pf::tween::lookAt(rt, next, t).setTarget(&rt);
    pf::tween::move(rt, next, t).setEase(pf::Ease::Linear).setTarget(&rt);
    lineRenderer->setPositionCount(c - 1);
    c = lineRenderer->positionCount();
  }
  // Only hidden, because its position is still needed to place the burst; the callback below
  // destroys it.
  runner->setActive(false);
  if (!endSpritePrefab) co_return;
  pf::Object* burst = world.instantiate(*endSpritePrefab);
  SoundManager* s = SoundManager::instance.get();
  if (s) s->StopSfx(trailSound);
  auto* source = burst->get<pf::AudioSource>();
  if (const pf::AudioClipPtr* clip = pick(m->fireworkBlastClips); clip && source) source->setClip(*clip);
  if (s && source) s->PlaySFX(source);
  auto* sprite = burst->get<pf::SpriteRenderer>();
  if (const std::shared_ptr<pf::Sprite>* picture = pick(allEndImage); picture && sprite) sprite->sprite = *picture;
  burst->transform().setPosition(runner->transform().position());
  burst->transform().setLocalScale({kBurstStart, kBurstStart, kBurstStart});
  pf::Ref<pf::Object> self = &object(), burstRef = burst;
  pf::Ref<pf::SpriteRenderer> spriteRef = sprite;
  // The burst grows from 0.3 to 1 in 0.7 s, then fades for 0.2 s before it is destroyed; without a
  // sprite to fade it goes at once.
  pf::tween::scale(burst->transform(), 1, kBurstGrow).setTarget(&burst->transform()).onComplete([self, runner, burstRef, spriteRef] {
    pf::World& w = pf::Engine::current().world();
    if (runner) w.destroy(runner.get());
    if (spriteRef) {
      pf::tween::fade(*spriteRef, 0, kBurstFade).setTarget(spriteRef.get()).onComplete([burstRef] {
        if (burstRef) pf::Engine::current().world().destroy(burstRef.get());
      });
    } else if (burstRef) {
      w.destroy(burstRef.get());
    }
    if (self) w.destroy(self.get());
  });
}

// ---- FaceScreen ----------------------------------------------------------------------------

void FaceScreen::lateUpdate() { transform().setRotation(pf::Quat::identity()); }
