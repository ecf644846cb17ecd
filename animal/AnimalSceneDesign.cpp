/*
 * Runs a drag-and-drop matching scene as a chain of levels. The manager instantiates one level
 * template at a time; its controller fills the slots with pieces and hands out a new one after a
 * match while some remain. Pressing a piece raises an event carrying its id, and an unfilled spot
 * with that id shows its outline and pulses until the release event. Releasing over such a spot
 * fills it and uses the piece up; otherwise the piece goes home. After the last match the replay
 * and next buttons appear, which swap the level behind a loading cover. Pieces and spots find the
 * current level through the static manager instance.
 */
#include "animal/AnimalSceneDesign.h"

#include "animal/AnimalKit.h"
#include "animal/Shuffle.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SceneKit.h"
#include "shell/SoundManager.h"

namespace {

constexpr int kAnimalTrack = 5;
constexpr float kInstant = 0.001f;

using Manager = AnimalSceneDesignSceneManager;
using Level = AnimalSceneDesignLevelController;

Level* level() {
  Manager* m = Manager::instance.get();
  return m ? m->level_controller.get() : nullptr;
}

// Every sprite below `o` (inactive ones too) and the ranges of its sprite masks move by `by`.
void addOrder(pf::Object& o, int by) {
  animal::addSpriteOrder(o, by);
  // Mask ranges move with the sprites so the clipping still covers them: a sprite at 12 in a range
  // of 10 to 15, moved by 20, is at 32 in 30 to 35.
  for (auto* k : o.getAllInChildren<pf::SpriteMask>(true)) {
    k->frontSortingOrder += by;
    k->backSortingOrder += by;
  }
}

// Goes through a very short tween rather than a direct write, so the change lands a moment later
// and tween::kill on the sprite can still stop it.
void fadeAll(pf::Object& o, float alpha) {
  for (auto* r : o.getAllInChildren<pf::SpriteRenderer>(true)) pf::tween::fade(*r, alpha, kInstant);
}

}  // namespace

// ---- the controller ------------------------------------------------------------------------

AnimalSceneDesignSceneManager::AnimalSceneDesignSceneManager(const AnimalSceneDesignSceneManager& o)
    : Behaviour(o),
      all_level(o.all_level),
      boing(o.boing),
      hand(o.hand),
      particalEffect(o.particalEffect),
      loading_Screen(o.loading_Screen),
      match_sound(o.match_sound),
      tap(o.tap) {}

void AnimalSceneDesignSceneManager::awake() {
  if (instance && instance.get() != this) {
    // The first manager keeps the instance; a second one removes its whole object.
    object().world().destroy(&object());
    return;
  }
  instance = this;
}

void AnimalSceneDesignSceneManager::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void AnimalSceneDesignSceneManager::start() {
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(kAnimalTrack);
  // Has to come before ShowLevel, which indexes the list by level_count. The order then stays
  // fixed, so wrapping round replays the same sequence.
  kit::shuffleByKeys(all_level);
  ShowLevel();
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
}

void AnimalSceneDesignSceneManager::update() {
  if (hand && hand->activeSelf() && pf::Input::getMouseButtonDown(0)) hand->setActive(false);
}

void AnimalSceneDesignSceneManager::Sfx(const pf::AudioClipPtr& clip, bool canPlaySameAudio) {
  if (SoundManager::instance && clip) SoundManager::instance->PlaySfxSound(clip, false, canPlaySameAudio, 0);
}

void AnimalSceneDesignSceneManager::ShowLevel() {
  if (level_count < 0 || static_cast<size_t>(level_count) >= all_level.size() || !all_level[static_cast<size_t>(level_count)])
    return;
  pf::Object* l = object().world().instantiate(*all_level[static_cast<size_t>(level_count)]);
  level_obj = l;
  // Stored before the level is switched on, since its spots look it up through level() when they
  // start.
  level_controller = l->get<AnimalSceneDesignLevelController>();
  l->setActive(true);
}

void AnimalSceneDesignSceneManager::Reset_Button_Press() {
  // Turns off the listening buttons' colliders first, so a second press cannot start another swap
  // while the cover grows.
  disableButton.raise();
  pf::Ref<Manager> self = this;
  Loading_Screen_Appaer([self] {
    if (self) self->instantiate_Same_level();
  });
}

void AnimalSceneDesignSceneManager::NextButtonPrass() {
  disableButton.raise();
  pf::Ref<Manager> self = this;
  Loading_Screen_Appaer([self] {
    if (self) self->instantiate_next_level();
  });
}

// The action runs when the cover has reached full scale, so the level changes while the cover is
// up, and then the cover shrinks away. Without a cover it runs at once.
void AnimalSceneDesignSceneManager::Loading_Screen_Appaer(my_del aa) {
  if (!loading_Screen) {
    if (aa) aa();
    return;
  }
  pf::Ref<pf::Object> cover = loading_Screen;
  pf::tween::scale(cover->transform(), kCoverScale, kCoverSeconds)
      .setEase(pf::Ease::Linear)
      .onComplete([cover, aa] {
        if (aa) aa();
        if (cover) pf::tween::scale(cover->transform(), 0, kCoverSeconds).setEase(pf::Ease::Linear);
      });
}

void AnimalSceneDesignSceneManager::instantiate_next_level() {
  if (level_obj) object().world().destroy(level_obj.get());
  // The buttons are not children of the level object, so destroying the level leaves them behind.
  ButtDestroy();
  ++level_count;
  if (static_cast<size_t>(level_count) >= all_level.size()) level_count = 0;
  ShowLevel();
}

void AnimalSceneDesignSceneManager::instantiate_Same_level() {
  pf::log::debug("lode same lavel");
  if (level_obj) object().world().destroy(level_obj.get());
  ButtDestroy();
  ShowLevel();
}

void AnimalSceneDesignSceneManager::ButtDestroy() {
  for (const auto& b : buttList)
    if (b) object().world().destroy(b.get());
}

// ---- a level ---------------------------------------------------------------------------------

AnimalSceneDesignLevelController::AnimalSceneDesignLevelController(const AnimalSceneDesignLevelController& o)
    : Behaviour(o),
      all_menu_obj_prefab(o.all_menu_obj_prefab),
      allPosition(o.allPosition),
      replay_Button(o.replay_Button),
      next_Button(o.next_Button),
      totalnumberobj(o.totalnumberobj),
      count(o.count),
      default_scale_obj(o.default_scale_obj) {}

void AnimalSceneDesignLevelController::start() {
  // Counted before a piece is taken, because TakePiece shortens the list. With ten pieces and four
  // slots, four come out now and six wait for matches.
  totalnumberobj = static_cast<int>(all_menu_obj_prefab.size());
  // A level with fewer pieces than slots fills only the slots it has pieces for.
  for (const pf::Vec3& slot : allPosition) {
    if (all_menu_obj_prefab.empty()) break;
    TakePiece(slot, false);
  }
}

void AnimalSceneDesignLevelController::TakePiece(pf::Vec3 pos, bool sparkle) {
  if (all_menu_obj_prefab.empty()) return;
  pf::Ref<pf::Object> t = all_menu_obj_prefab.front();
  all_menu_obj_prefab.erase(all_menu_obj_prefab.begin());
  if (!t) return;
  pf::World& w = object().world();
  pf::Object* piece = w.instantiate(*t, pos, pf::Quat::identity());
  // The sparkle is made a child of the piece, so it follows a drag.
  if (Manager* m = Manager::instance.get(); sparkle && m && m->particalEffect)
    w.instantiate(*m->particalEffect, pos, pf::Quat::identity(), &piece->transform());
  if (auto* d = piece->get<AnimalSceneDesignDrag>()) d->defaualtPos = pos;
}

void AnimalSceneDesignLevelController::After_match(pf::Vec3 pos) {
  Manager* m = Manager::instance.get();
  if (m) Manager::Sfx(m->match_sound);
  ++count;
  if (count == totalnumberobj) {
    pf::log::debug("completet_level");
    pf::World& w = object().world();
    // The buttons take the places of slots 1 and 3, so four slots are needed; by now the list of
    // pieces is used up.
    if (m && allPosition.size() > 3) {
      if (replay_Button) m->buttList.push_back(w.instantiate(*replay_Button, allPosition[1], pf::Quat::identity()));
      if (next_Button) m->buttList.push_back(w.instantiate(*next_Button, allPosition[3], pf::Quat::identity()));
    }
  }
  TakePiece(pos, true);
}

void AnimalSceneDesignLevelController::FireAnimationEvent(int id) {
  if (obj_anim_event.count() > 0) obj_anim_event.raise(id);
}

void AnimalSceneDesignLevelController::FireAnimationEvent_off(int id) {
  if (obj_anim_event_off.count() > 0) obj_anim_event_off.raise(id);
}

// ---- a piece ---------------------------------------------------------------------------------

void AnimalSceneDesignDrag::start() { defscale = transform().localScale(); }

void AnimalSceneDesignDrag::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  Level* l = level();
  if (!l) return;
  held_ = true;
  addOrder(object(), kHeldOrder);
  // Must come before the scale tween below: the matching spot answers the event by writing its
  // scale into default_scale_obj, and the piece grows to that size.
  l->FireAnimationEvent(id);
  if (Manager* m = Manager::instance.get()) Manager::Sfx(m->tap);
  pf::tween::scale(transform(), l->default_scale_obj, kGrowSeconds);
  mousepos = kit::pointerWorld();
  // Keeps the grip point: a piece at x 2.5 pressed at x 2 gets an offset of 0.5 and does not jump
  // to the finger.
  offset = transform().position() - mousepos;
  // Otherwise the box cast on release could hit the held piece instead of the spot under it.
  if (auto* c = object().get<pf::Collider2D>()) c->setEnabled(false);
}

// A finger whose press was not taken moves nothing and lets go of nothing.
void AnimalSceneDesignDrag::onMouseDrag() {
  if (!held_) return;
  mousepos = animal::followPointer(transform(), offset);
}

void AnimalSceneDesignDrag::onMouseUp() {
  if (!held_) return;
  held_ = false;
  Level* l = level();
  // Let go over the buttons, the piece goes back as from anywhere else.
  AnimalSceneDesignDrop* spot = nullptr;
  if (!IsPointerOverUI::IsPointerOverUIElement()) {
    const pf::Vec3 at = kit::pointerWorld();
    // A unit box cast over no distance is an overlap test, so a release up to half a unit beside a
    // spot's collider still reaches it.
    const pf::RaycastHit2D hit = pf::Physics2D::boxCast({at.x, at.y}, {1, 1}, 0, {0, 0}, 0);
    spot = hit ? hit.collider->object().get<AnimalSceneDesignDrop>() : nullptr;
    if (spot && (spot->id != id || spot->is_animate)) spot = nullptr;
  }
  if (spot && l) {
    // Placed sets is_animate before the off event below, so the spot ends its pulse without hiding
    // itself again.
    spot->Placed();
    l->After_match(defaualtPos);
    object().setActive(false);
    object().world().destroy(&object());
  } else {
    GoBack();
  }
  if (l) l->FireAnimationEvent_off(id);
}

// Collider and sorting order come back only on arrival, so the returning piece keeps its raised
// order and cannot be caught midway.
void AnimalSceneDesignDrag::GoBack() {
  pf::tween::scale(transform(), defscale, kBackSeconds);
  pf::Ref<AnimalSceneDesignDrag> self = this;
  pf::tween::move(transform(), defaualtPos, kBackSeconds).onComplete([self] {
    if (!self) return;
    if (auto* c = self->object().get<pf::Collider2D>()) c->setEnabled(true);
    addOrder(self->object(), -kHeldOrder);
  });
}

// ---- a spot ----------------------------------------------------------------------------------

void AnimalSceneDesignDrop::start() {
  HideShadow();
  colliDer = object().get<pf::Collider2D>();
  if (Level* l = level()) {
    pf::Ref<AnimalSceneDesignDrop> self = this;
    onId_ = l->obj_anim_event.subscribe([self](int i) {
      if (self) self->Obj_anim(i);
    });
    offId_ = l->obj_anim_event_off.subscribe([self](int i) {
      if (self) self->Obj_anim_Off(i);
    });
    // Remembered so that onDisable unsubscribes from this same level even after the manager has
    // moved on to another.
    listening_ = l;
  }
  default_Scale = transform().localScale();
}

void AnimalSceneDesignDrop::onDisable() {
  if (Level* l = listening_.get()) {
    l->obj_anim_event.unsubscribe(onId_);
    l->obj_anim_event_off.unsubscribe(offId_);
  }
  listening_ = nullptr;
}

void AnimalSceneDesignDrop::HideShadow() {
  for (auto* r : object().getAllInChildren<pf::SpriteRenderer>(true)) {
    pf::tween::kill(*r);
    // A black tint leaves just the silhouette; at alpha 0 it is hidden until Obj_anim raises the
    // alpha.
    r->color = pf::Color{0, 0, 0, 1};
  }
  fadeAll(object(), 0);
}

void AnimalSceneDesignDrop::Obj_anim(int i) {
  if (i != id || is_animate) return;
  fadeAll(object(), 1);
  // Read before the pulse starts, as this is the scale to return to afterwards.
  default_Scale = transform().localScale();
  if (Level* l = level()) l->default_scale_obj = default_Scale;
  pulse_ = pf::tween::scale(transform(), default_Scale + pf::Vec3{kPulse, kPulse, 0}, kPulseSeconds)
               .setLoops(-1, pf::LoopType::Yoyo);
}

void AnimalSceneDesignDrop::Obj_anim_Off(int i) {
  if (i != id) return;
  // The pulse loops without end and would overwrite the scale set next.
  pf::tween::kill(transform());
  transform().setLocalScale(default_Scale);
  if (Level* l = level()) transform().setLocalScale(l->default_scale_obj);
  if (!is_animate) HideShadow();
}

void AnimalSceneDesignDrop::Placed() {
  Manager* m = Manager::instance.get();
  if (m && m->particalEffect)
    object().world().instantiate(*m->particalEffect, transform().position(), pf::Quat::identity());
  is_animate = true;
  for (auto* r : object().getAllInChildren<pf::SpriteRenderer>(true)) {
    pf::tween::kill(*r);
    // A white tint shows the sprite in its own colours, and killing the fades first keeps them
    // from changing its alpha.
    r->color = pf::Color::white();
  }
  if (!has_no_animation && anim) anim->setEnabled(true);
}

void AnimalSceneDesignDrop::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement() || !is_animate) return;
  if (has_no_animation) {
    pf::Ref<AnimalSceneDesignDrop> self = this;
    pf::tween::shakeScale(transform(), 0.5f, pf::Vec3{0.5f, 0, 0}, 10, 90, true).onComplete([self] {
      if (self) pf::tween::scale(self->transform(), self->default_Scale, kInstant);
    });
  } else if (anim) {
    anim->play("tap", 0, true);
  }
  Manager* m = Manager::instance.get();
  if (!dont_have_Sound)
    Manager::Sfx(tap_sound, true);
  else if (m && !m->boing.empty())
    Manager::Sfx(m->boing[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(m->boing.size())))], true);
}

// ---- the replay and next buttons -------------------------------------------------------------

void AnimalSceneDesignLodingScene::start() {
  if (Manager* m = Manager::instance.get()) {
    pf::Ref<AnimalSceneDesignLodingScene> self = this;
    listener_ = m->disableButton.subscribe([self] {
      if (self) self->DisableClick();
    });
    listening_ = true;
  }
  if (!col) col = object().get<pf::Collider2D>();
  transform().setLocalScale({0, 0, 1});
  // Presses are held off until the button has grown to full size, when the tween's callback
  // enables the collider.
  if (col) col->setEnabled(false);
  pf::Ref<AnimalSceneDesignLodingScene> self = this;
  pf::tween::scale(transform(), pf::Vec3{ScaleSize, ScaleSize, 1}, kGrowSeconds).onComplete([self] {
    if (self && self->col) self->col->setEnabled(true);
  });
}

void AnimalSceneDesignLodingScene::onDisable() {
  // listening_ is set only when start found a manager, so listener_ is not used before it holds a
  // subscription.
  if (Manager* m = Manager::instance.get(); m && listening_) m->disableButton.unsubscribe(listener_);
  listening_ = false;
}

void AnimalSceneDesignLodingScene::DisableClick() {
  if (col) col->setEnabled(false);
}

void AnimalSceneDesignLodingScene::onMouseDown() {
  DisableClick();
  if (SoundManager::instance) {
    // Stopping comes first, or it could cut off the button's own sound.
    SoundManager::instance->StopAllSfx();
    SoundManager::instance->PlayButtonSound(ButtonSoundType::Normal);
  }
  Manager* m = Manager::instance.get();
  if (!m) return;
  if (replay)
    m->Reset_Button_Press();
  else
    m->NextButtonPrass();
}
