/*
 * Ties each piece to its slot by one number: the controller's start gives the piece and the slot
 * at the same list index the same id, and a release compares the two. A piece reports to the
 * controller through the static instence: it lights the marks on press, dims them on release and
 * counts a placement on a match. Slot colliders are switched on just for the release test and off
 * again after it. When the count reaches Rules::kPieces, a routine celebrates, sets the replay
 * flag and reloads the scene, whose new controller starts again from zero.
 */
#pragma once
// Match-and-stack, shared by the letter and the number game: dimmed slots, pieces that hang a
// moment, fall and pile up; a piece let go with the finger over its own slot lights the slot and
// says its name. All placed: confetti, a cheer, and the scene loads itself again.
//
// `Rules` holds what differs between the games: the three classes (`Controller`, `Drag`,
// `Drop`), `kPieces`, `kMusic` (background track), `kHangMin`/`kHangMax` and `kHangUntouchable`
// (the fall-in), `kSecondChildFrom` (slots from this index colour child 1 with child 0),
// `kFollowSoundSwitch` (voice and monkey keep quiet with the sound off), `voice(game, id)` and
// `reloadScene()`.
#include <vector>

#include "alphabet/AlphabetCommon.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/audio/clip.h"
#include "platform/audio/source.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/ui/widgets.h"
#include "shell/FirebaseManager.h"
#include "shell/GameManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SoundManager.h"

namespace stack {

// Black at 80/255 opacity; the marks below use white at 100/255. Placed slots and their marks go
// to full white, which shows the picture in its own colours.
inline constexpr pf::Color kSlotDim{0, 0, 0, 0.3137255f};
inline constexpr pf::Color kMarkDim{1, 1, 1, 0.39215687f};
inline constexpr pf::Color kLit{1, 1, 0, 1};
inline constexpr float kReloadSeconds = 3.f;

// The slot's mark images: child 0, and child 1 too from index `secondFrom` on.
inline std::vector<pf::Image*> slotMarks(const pf::Ref<pf::Object>& slot, int index, int secondFrom) {
  // With secondFrom 3, slot 2 gives child 0 and slot 5 gives children 0 and 1. A null slot, a
  // missing child or a child without an Image just makes the list shorter, so callers can loop
  // without checks.
  std::vector<pf::Image*> out;
  if (!slot) return out;
  const int n = slot->transform().childCount();
  for (int c = 0; c < n && c < (index >= secondFrom ? 2 : 1); ++c)
    if (auto* img = slot->transform().child(c)->object().get<pf::Image>()) out.push_back(img);
  return out;
}

// Self must be the class that derives from this one, because self() casts to it unchecked. Each
// Self also gets its own static instence, so the games don't share one.
template <class Self, class Rules>
class Controller : public pf::Behaviour<Self> {
 public:
  std::vector<pf::Ref<pf::Object>> allDragObject;
  std::vector<pf::Ref<pf::Object>> allDropObject;
  static inline pf::Ref<Self> instence;
  int counter = 0;
  pf::Ref<pf::Animator> monkeyMovement;
  pf::Ref<pf::AudioSource> audioSource;
  std::vector<pf::AudioClipPtr> alphabetSound;
  pf::Ref<pf::Object> confatiPartical;

  bool wantsFrameCalls() const override { return false; }

  void awake() override {
    // The first controller keeps the place; a second one doesn't replace it.
    if (!instence) instence = self();
  }
  void onDestroy() override {
    // Only the registered controller clears the reference, so destroying a duplicate leaves the
    // live one reachable.
    if (instence.get() == self()) instence = nullptr;
  }

  void start() override {
    // Slots and pieces must be listed in the same order, since the index becomes the id of both. A
    // shorter piece list is tolerated.
    for (size_t i = 0; i < allDropObject.size(); ++i) {
      if (!allDropObject[i]) continue;
      if (auto* img = allDropObject[i]->template get<pf::Image>()) img->color = kSlotDim;
      for (pf::Image* mark : marks(static_cast<int>(i))) mark->color = kMarkDim;
      if (auto* drop = allDropObject[i]->template get<typename Rules::Drop>()) drop->id = static_cast<int>(i);
      if (i < allDragObject.size() && allDragObject[i])
        if (auto* drag = allDragObject[i]->template get<typename Rules::Drag>()) drag->id = static_cast<int>(i);
    }
    this->startRoutine(PlayMonkeyAnimation());
    audioSource = this->template getComponent<pf::AudioSource>();
    if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(Rules::kMusic);
    if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
    // Delay sets this flag just before it reloads; it stays true through the load and is cleared
    // here, once the new scene runs.
    if (GameManager::instance) GameManager::instance->isReplay = false;
  }

  void HilightTextOnTap(int id) {
    if (!valid(id)) return;
    for (pf::Image* mark : marks(id)) {
      mark->color = kLit;
      // Loops without end, so it has to be stopped by hand. The target set here is what lets
      // DisableHilightTextOnTapOver find and kill it.
      pf::tween::scale(mark->transform(), 1.2f, 0.4f).setLoops(-1, pf::LoopType::Yoyo).setTarget(&mark->object());
    }
  }

  void DisableHilightTextOnTapOver(int id) {
    if (!valid(id)) return;
    for (pf::Image* mark : marks(id)) {
      mark->color = kMarkDim;
      // Kill first, then reset the scale: a tween still running would write its own scale over the
      // reset.
      pf::tween::kill(mark->object());
      mark->transform().setLocalScale(pf::Vec3::one());
    }
  }

  // Adds one per call and doesn't check whether the slot is already filled. It relies on the
  // caller destroying the piece, so that an id arrives once.
  void DropComplete(int id) {
    if (!valid(id) || !allDropObject[static_cast<size_t>(id)]) return;
    if (auto* img = allDropObject[static_cast<size_t>(id)]->template get<pf::Image>()) img->color = pf::Color::white();
    for (pf::Image* mark : marks(id)) mark->color = pf::Color::white();
    counter += 1;
    if (audioSource) {
      audioSource->setClip(Rules::voice(*self(), id));
      // The clip is set even when the sound is off; only playing it depends on the switch, and
      // only in games that follow it.
      if (!Rules::kFollowSoundSwitch || alphabet::soundOn()) audioSource->play();
    }
    // The counter only rises, so equality holds once and the ending starts a single time.
    if (counter == Rules::kPieces) this->startRoutine(Delay());
  }

  // A disabled collider takes no part in physics or ray tests, so after a release the pieces pile
  // up as if the slots weren't there.
  void ActiveDeactiveAllDropColider(bool result) {
    for (const auto& slot : allDropObject)
      if (slot)
        if (auto* box = slot->template get<pf::BoxCollider2D>()) box->setEnabled(result);
  }

  pf::Routine Delay() {
    if (confatiPartical)
      this->object().world().instantiate(*confatiPartical, confatiPartical->transform().position(),
                                         confatiPartical->transform().rotation());
    if (SoundManager::instance) SoundManager::instance->PlayExpressionSound(true);
    co_await pf::WaitForSeconds(kReloadSeconds);
    // Must come before loadScene, so that the flag is already set while the new scene is being
    // built.
    if (GameManager::instance) GameManager::instance->isReplay = true;
    this->object().world().loadScene(Rules::reloadScene());
  }

  // Runs round after round: voice, a pause of 6 to 9 seconds, one second of a random animation,
  // then back to -1. The voice thus comes about every 7.2 to 10.2 seconds, and the sound switch is
  // read anew each time.
  pf::Routine PlayMonkeyAnimation() {
    co_await pf::WaitForSeconds(0.2f);
    for (;;) {
      if (monkeyMovement && (!Rules::kFollowSoundSwitch || alphabet::soundOn()))
        if (auto* voice = monkeyMovement->template getComponent<pf::AudioSource>()) voice->play();
      co_await pf::WaitForSeconds(pf::rnd::range(6.f, 9.f));
      if (monkeyMovement) monkeyMovement->setInteger("play", pf::rnd::range(0, 3));
      co_await pf::WaitForSeconds(1.f);
      if (monkeyMovement) monkeyMovement->setInteger("play", -1);
      co_await pf::WaitForSeconds(0.2f);
    }
  }

 private:
  Self* self() { return static_cast<Self*>(this); }
  // Checks the range only. The slot at a valid id can still be null, which is why slotMarks and
  // DropComplete test for that themselves.
  bool valid(int id) const { return id >= 0 && id < static_cast<int>(allDropObject.size()); }
  std::vector<pf::Image*> marks(int id) const {
    return slotMarks(allDropObject[static_cast<size_t>(id)], id, Rules::kSecondChildFrom);
  }
};

template <class Self, class Rules>
class Drag : public pf::Behaviour<Self> {
 public:
  static constexpr float kFloorY = -10.f;
  static constexpr float kEdge = 0.05f;

  int id = 0;
  pf::Ref<pf::Rigidbody2D> rb;
  pf::Vec3 offset;

  void start() override {
    // Fetched before FallIn starts, because that routine changes gravity through rb.
    rb = this->template getComponent<pf::Rigidbody2D>();
    this->startRoutine(FallIn());
  }

  void onMouseDown() override {
    if (IsPointerOverUI::IsPointerOverUIElement()) return;
    if (auto* game = Rules::Controller::instence.get()) game->HilightTextOnTap(id);
    // A kinematic body ignores gravity and isn't pushed by the other pieces, so it follows the
    // finger until onMouseUp makes it dynamic again.
    if (rb) rb->setBodyType(pf::RigidbodyType2D::Kinematic);
    // Keeps the grabbed point under the finger: a piece at x 2 pressed at 2.3 gives 0.3, and with
    // the finger at 5 it goes to 4.7 and doesn't jump to centre on it.
    offset = pointerWorld() - this->transform().position();
    if (SoundManager::instance) SoundManager::instance->PlayButtonSound(ButtonSoundType::Spacial);
  }

  void onMouseDrag() override {
    if (IsPointerOverUI::IsPointerOverUIElement()) return;
    this->transform().setRotation(pf::Quat::identity());
    pf::Vec3 p = ClampToWindow();
    if (rb) {
      // Moves go through the body where there is one, so the physics step carries them out; the
      // transform is set directly only for a piece without a body.
      rb->moveRotation(0);
      rb->movePosition({p.x, p.y});
    } else {
      this->transform().setPosition(p);
    }
  }

  void onMouseUp() override {
    if (IsPointerOverUI::IsPointerOverUIElement()) return;
    auto* game = Rules::Controller::instence.get();
    if (!game) return;
    // Has to run before DropComplete: it sets the marks to dim, and in the reverse order it would
    // dim a slot that was just lit.
    game->DisableHilightTextOnTapOver(id);
    game->ActiveDeactiveAllDropColider(true);
    if (rb) rb->setBodyType(pf::RigidbodyType2D::Dynamic);
    pf::Vec3 at = pointerWorld();
    bool placed = false;
    // A ray of zero length finds the colliders lying under the point. All hits are needed, since
    // the dragged piece itself or others in the pile can be under the finger as well as the slot.
    for (const pf::RaycastHit2D& hit : pf::Physics2D::raycastAll({at.x, at.y}, {0, 0}, 0)) {
      auto* drop = hit.collider ? hit.collider->object().template get<typename Rules::Drop>() : nullptr;
      // The placed flag keeps a slot that turns up in several hits from being counted twice.
      if (drop && drop->id == id && !placed) {
        game->DropComplete(id);
        this->object().world().destroy(&this->object());
        placed = true;
      }
    }
    game->ActiveDeactiveAllDropColider(false);
  }

  // Brings back a piece that slipped out of the pile and fell below the floor limit. The speed is
  // cleared too, or it would drop on from the origin as fast as it left.
  void fixedUpdate() override {
    if (this->transform().position().y < kFloorY) {
      this->transform().setPosition(pf::Vec3::zero());
      if (rb) rb->setVelocity({0, 0});
    }
  }

  // The finger's point less the grab offset, kept 5 % inside each edge of the view.
  pf::Vec3 ClampToWindow() const {
    pf::Camera* cam = pf::Camera::main();
    pf::Vec3 world = pointerWorld();
    if (cam) {
      pf::Vec3 v = cam->worldToViewportPoint(world);
      // View coordinates run from 0 to 1, so a finger at 0.98 counts as 0.95. The finger is
      // limited, not the piece: after the offset is taken off, part of the piece can still lie
      // beyond the edge.
      v.x = pf::math::clamp(v.x, kEdge, 1 - kEdge);
      v.y = pf::math::clamp(v.y, kEdge, 1 - kEdge);
      world = cam->viewportToWorldPoint(v);
    }
    // Keeps the piece's own z, so dragging never changes its depth.
    return {world.x - offset.x, world.y - offset.y, this->transform().position().z};
  }

 private:
  // Gravity stays off for a random time, different for each piece, so they come down one after
  // another. With kHangUntouchable the collider is off meanwhile and the piece can't be grabbed.
  pf::Routine FallIn() {
    auto* box = this->template getComponent<pf::BoxCollider2D>();
    if (rb) rb->setGravityScale(0);
    if (box && Rules::kHangUntouchable) box->setEnabled(false);
    co_await pf::WaitForSeconds(pf::rnd::range(Rules::kHangMin, Rules::kHangMax));
    if (box) box->setEnabled(true);
    if (rb) {
      rb->setGravityScale(1);
      // A body hanging still may have gone to sleep, and a new gravity scale alone needn't wake
      // it.
      rb->wakeUp();
    }
  }

  pf::Vec3 pointerWorld() const {
    pf::Camera* cam = pf::Camera::main();
    pf::Vec2 m = pf::Input::mousePosition();
    // Distance from the camera to the piece's plane, which the conversion needs to return a point
    // in that plane: camera at z -10 and piece at 0 give 10.
    float depth = cam ? this->transform().position().z - cam->transform().position().z : 0.f;
    return cam ? cam->screenToWorldPoint({m.x, m.y, depth}) : pf::Vec3{};
  }
};

template <class Self>
class Drop : public pf::Behaviour<Self> {
 public:
  // Overwritten with the list index by the controller's start; onMouseUp compares it with the
  // piece's id.
  int id = 0;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace stack
