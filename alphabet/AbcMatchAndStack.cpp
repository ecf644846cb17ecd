#include "alphabet/AbcMatchAndStack.h"

#include "alphabet/AlphabetCommon.h"
#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/widgets.h"
#include "shell/Constant.h"
#include "shell/FirebaseManager.h"
#include "shell/GameManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SoundManager.h"

namespace {
constexpr pf::Color kSlotDim{0, 0, 0, 0.3137255f};
constexpr pf::Color kLetterDim{1, 1, 1, 0.39215687f};
constexpr pf::Color kLit{1, 1, 0, 1};

pf::Image* slotLetter(const pf::Ref<pf::Object>& slot) {
  if (!slot || slot->transform().childCount() == 0) return nullptr;
  return slot->transform().child(0)->object().get<pf::Image>();
}
}  // namespace

void AbcMatchAndStackController::awake() {
  if (!instence) instence = this;
}

void AbcMatchAndStackController::onDestroy() {
  if (instence.get() == this) instence = nullptr;
}

void AbcMatchAndStackController::start() {
  for (size_t i = 0; i < allDropObject.size(); ++i) {
    if (!allDropObject[i]) continue;
    if (auto* img = allDropObject[i]->get<pf::Image>()) img->color = kSlotDim;
    if (pf::Image* letter = slotLetter(allDropObject[i])) letter->color = kLetterDim;
    if (auto* drop = allDropObject[i]->get<AbcMatchAndStackDrop>()) drop->id = static_cast<int>(i);
    if (i < allDragObject.size() && allDragObject[i])
      if (auto* drag = allDragObject[i]->get<AbcMatchAndStackDrag>()) drag->id = static_cast<int>(i);
  }
  startRoutine(PlayMonkeyAnimation());
  audioSource = getComponent<pf::AudioSource>();
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(0);
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
  if (GameManager::instance) GameManager::instance->isReplay = false;
}

void AbcMatchAndStackController::HilightTextOnTap(int id) {
  if (id < 0 || id >= static_cast<int>(allDropObject.size())) return;
  pf::Image* letter = slotLetter(allDropObject[static_cast<size_t>(id)]);
  if (!letter) return;
  letter->color = kLit;
  pf::tween::scale(letter->transform(), 1.2f, 0.4f).setLoops(-1, pf::LoopType::Yoyo).setTarget(&letter->object());
}

void AbcMatchAndStackController::DisableHilightTextOnTapOver(int id) {
  if (id < 0 || id >= static_cast<int>(allDropObject.size())) return;
  pf::Image* letter = slotLetter(allDropObject[static_cast<size_t>(id)]);
  if (!letter) return;
  letter->color = kLetterDim;
  pf::tween::kill(letter->object());
  letter->transform().setLocalScale(pf::Vec3::one());
}

void AbcMatchAndStackController::DropComplete(int id) {
  if (id < 0 || id >= static_cast<int>(allDropObject.size()) || !allDropObject[static_cast<size_t>(id)]) return;
  const auto& slot = allDropObject[static_cast<size_t>(id)];
  if (auto* img = slot->get<pf::Image>()) img->color = pf::Color::white();
  if (pf::Image* letter = slotLetter(slot)) letter->color = pf::Color::white();
  counter += 1;
  if (audioSource) {
    audioSource->setClip(alphabet::letterClip(alphabetSound, zuk, id));
    if (alphabet::soundOn()) audioSource->play();
  }
  if (counter == kLetters) startRoutine(Delay());
}

void AbcMatchAndStackController::ActiveDeactiveAllDropColider(bool result) {
  for (const auto& slot : allDropObject)
    if (slot)
      if (auto* box = slot->get<pf::BoxCollider2D>()) box->setEnabled(result);
}

pf::Routine AbcMatchAndStackController::Delay() {
  if (confatiPartical)
    object().world().instantiate(*confatiPartical, confatiPartical->transform().position(),
                                 confatiPartical->transform().rotation());
  if (SoundManager::instance) SoundManager::instance->PlayExpressionSound(true);
  co_await pf::WaitForSeconds(kReloadSeconds);
  if (GameManager::instance) GameManager::instance->isReplay = true;
  object().world().loadScene(Constant::ABCMATCHANDSTACK);
}

pf::Routine AbcMatchAndStackController::PlayMonkeyAnimation() {
  co_await pf::WaitForSeconds(0.2f);
  for (;;) {
    if (monkeyMovement && alphabet::soundOn())
      if (auto* voice = monkeyMovement->getComponent<pf::AudioSource>()) voice->play();
    co_await pf::WaitForSeconds(pf::rnd::range(6.f, 9.f));
    if (monkeyMovement) monkeyMovement->setInteger("play", pf::rnd::range(0, 3));
    co_await pf::WaitForSeconds(1.f);
    if (monkeyMovement) monkeyMovement->setInteger("play", -1);
    co_await pf::WaitForSeconds(0.2f);
  }
}

// ---- the piece ----

void AbcMatchAndStackDrag::start() {
  rb = getComponent<pf::Rigidbody2D>();
  startRoutine(FallIn());
}

pf::Routine AbcMatchAndStackDrag::FallIn() {
  auto* box = getComponent<pf::BoxCollider2D>();
  if (rb) rb->setGravityScale(0);
  if (box) box->setEnabled(false);
  co_await pf::WaitForSeconds(pf::rnd::range(1.f, 1.3f));
  if (box) box->setEnabled(true);
  if (rb) {
    rb->setGravityScale(1);
    rb->wakeUp();
  }
}

pf::Vec3 AbcMatchAndStackDrag::pointerWorld() const {
  pf::Camera* cam = pf::Camera::main();
  pf::Vec2 m = pf::Input::mousePosition();
  float depth = cam ? transform().position().z - cam->transform().position().z : 0.f;
  return cam ? cam->screenToWorldPoint({m.x, m.y, depth}) : pf::Vec3{};
}

void AbcMatchAndStackDrag::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  auto* game = AbcMatchAndStackController::instence.get();
  if (game) game->HilightTextOnTap(id);
  if (rb) rb->setBodyType(pf::RigidbodyType2D::Kinematic);
  offset = pointerWorld() - transform().position();
  if (SoundManager::instance) SoundManager::instance->PlayButtonSound(ButtonSoundType::Spacial);
}

void AbcMatchAndStackDrag::onMouseDrag() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  transform().setRotation(pf::Quat::identity());
  pf::Vec3 p = ClampToWindow();
  if (rb) {
    rb->moveRotation(0);
    rb->movePosition({p.x, p.y});
  } else {
    transform().setPosition(p);
  }
}

pf::Vec3 AbcMatchAndStackDrag::ClampToWindow() const {
  pf::Camera* cam = pf::Camera::main();
  pf::Vec3 world = pointerWorld();
  if (cam) {
    pf::Vec3 v = cam->worldToViewportPoint(world);
    v.x = pf::math::clamp(v.x, kEdge, 1 - kEdge);
    v.y = pf::math::clamp(v.y, kEdge, 1 - kEdge);
    world = cam->viewportToWorldPoint(v);
  }
  return {world.x - offset.x, world.y - offset.y, transform().position().z};
}

void AbcMatchAndStackDrag::onMouseUp() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  auto* game = AbcMatchAndStackController::instence.get();
  if (!game) return;
  game->DisableHilightTextOnTapOver(id);
  game->ActiveDeactiveAllDropColider(true);
  if (rb) rb->setBodyType(pf::RigidbodyType2D::Dynamic);
  pf::Vec3 at = pointerWorld();
  bool placed = false;
  for (const pf::RaycastHit2D& hit : pf::Physics2D::raycastAll({at.x, at.y}, {0, 0}, 0)) {
    auto* drop = hit.collider ? hit.collider->object().get<AbcMatchAndStackDrop>() : nullptr;
    if (drop && drop->id == id && !placed) {
      game->DropComplete(id);
      object().world().destroy(&object());
      placed = true;
    }
  }
  game->ActiveDeactiveAllDropColider(false);
}

void AbcMatchAndStackDrag::fixedUpdate() {
  if (transform().position().y < kFloorY) {
    transform().setPosition(pf::Vec3::zero());
    if (rb) rb->setVelocity({0, 0});
  }
}
