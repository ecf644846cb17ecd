#pragma once
// The touch handling the piano and the xylophone share: every key (bar) is a 2D collider with its
// highlight as first child; each touch, by its index in the frame's list, holds at most one key.
// A press sounds its key, a glide sounds each free key it reaches, a release over a key frees it,
// and the first frame without touches clears them all. In the editor on Windows the mouse is
// touch 0. The owner gives `PlayPiano(key)` and fills `colliders` when its scene starts.
#include <map>
#include <vector>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "shell/IsPointerOverUI.h"

template <class Owner>
class TouchKeys : public pf::Behaviour<Owner> {
 public:
  pf::RuntimePlatform platform = pf::RuntimePlatform::Android;
  std::vector<pf::Ref<pf::Collider2D>> colliders;
  std::map<int, pf::Ref<pf::Collider2D>> touchRecorder;
  bool isTouching = false;

  void update() override {
    if (IsPointerOverUI::IsPointerOverUIElement()) return;
    if (platform == pf::RuntimePlatform::WindowsEditor) {
      pf::Vec2 pos = pf::Input::mousePosition();
      if (pf::Input::getMouseButtonDown(0))
        CheckTouch(pos, 0);
      else if (pf::Input::getMouseButton(0))
        CheckTouchMove(pos, 0);
      else if (pf::Input::getMouseButtonUp(0))
        CheckTouchEnd(pos, 0);
      return;
    }
    if (platform != pf::RuntimePlatform::Android && platform != pf::RuntimePlatform::IPhonePlayer) return;
    const std::vector<pf::Touch>& touches = pf::Input::touches();
    if (touches.empty()) {
      owner().Reset();
      return;
    }
    isTouching = true;
    // The index in this frame's list, not a lasting finger identity.
    for (int i = 0; i < static_cast<int>(touches.size()); ++i) {
      const pf::Touch& t = touches[static_cast<size_t>(i)];
      switch (t.phase) {
        case pf::TouchPhase::Began: CheckTouch(t.position, i); break;
        case pf::TouchPhase::Moved: CheckTouchMove(t.position, i); break;
        case pf::TouchPhase::Ended:
        case pf::TouchPhase::Canceled: CheckTouchEnd(t.position, i); break;
        case pf::TouchPhase::Stationary: break;
      }
    }
  }

  void CheckTouch(pf::Vec2 pos, int touchId) {
    pf::Collider2D* key = keyAt(pos);
    if (!key) return;
    owner().PlayPiano(*key);
    SetHighlight(*key, true);
    RecordTouches(touchId, *key);
  }

  void CheckTouchMove(pf::Vec2 pos, int touchId) {
    auto entry = touchRecorder.find(touchId);
    if (entry == touchRecorder.end()) return;
    pf::Vec3 world = pf::Input::screenToWorld(pos);
    pf::Collider2D* under = pf::Physics2D::overlapPoint({world.x, world.y});
    if (under == entry->second.get()) return;
    if (entry->second) SetHighlight(*entry->second, false);
    pf::Collider2D* key = keyAt(pos);
    if (!key || heldByAnyTouch(key)) return;
    owner().PlayPiano(*key);
    SetHighlight(*key, true);
    entry->second = key;
  }

  void CheckTouchEnd(pf::Vec2 pos, int touchId) {
    pf::Collider2D* key = keyAt(pos);
    if (!key) return;
    SetHighlight(*key, false);
    touchRecorder.erase(touchId);
  }

  void RecordTouches(int touchId, pf::Collider2D& button) {
    if (!touchRecorder.emplace(touchId, &button).second) pf::log::debug("error");
  }

  void Reset() {
    if (!isTouching) return;
    isTouching = false;
    if (!touchRecorder.empty()) touchRecorder.clear();
    for (const auto& c : colliders)
      if (c) SetHighlight(*c, false);
  }

  // The key under a screen point; null for none.
  pf::Collider2D* keyAt(pf::Vec2 pos) const {
    pf::Vec3 world = pf::Input::screenToWorld(pos);
    pf::Collider2D* hit = pf::Physics2D::overlapPoint({world.x, world.y});
    if (!hit) return nullptr;
    for (const auto& c : colliders)
      if (c.get() == hit) return hit;
    return nullptr;
  }

  // False when the key has no highlight child.
  static bool SetHighlight(pf::Collider2D& key, bool on) {
    pf::Transform& t = key.object().transform();
    if (t.childCount() == 0) return false;
    t.child(0)->object().setActive(on);
    return true;
  }

 private:
  Owner& owner() { return static_cast<Owner&>(*this); }
  bool heldByAnyTouch(const pf::Collider2D* key) const {
    for (const auto& [id, held] : touchRecorder)
      if (held.get() == key) return true;
    return false;
  }
};
