/*
 * Pans the room, lets the pig sing or play, and answers taps on the objects around it. Tap and
 * drag components find the one controller through its static instance and use the clips it holds.
 * The pig's sound is tracked by two fields, pigPrevClip for a song and dragClip for a dropped
 * instrument; whichever starts must stop the other, or two loops would sound together. While an
 * instrument is held, backgroundMovementBlock stops update from panning.
 */
#include "music/MusicRoom.h"

#include <string>

#include "music/MusicSceneKit.h"
#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SceneKit.h"
#include "shell/SoundManager.h"
#include "shell/Utilities.h"

namespace {
constexpr float kStartWait = 1, kSpanTime = 1, kCameraZ = -10;
constexpr float kItemLock = 3, kBoxLight = 0.2f, kBeeY = 5, kBeeFlight = 1, kSunflowerPause = 1;
constexpr float kShakeTime = 0.9f, kShakeStrength = 0.4f;
// Matches the pig's animator states "0" to "6" and the seven clips the scene loads; change all
// three together.
constexpr int kSongs = 7;

SoundManager* sound() { return SoundManager::instance.get(); }
void play(const pf::AudioClipPtr& clip, bool loop = false, bool overlap = false) {
  if (SoundManager* s = sound()) s->PlaySfxSound(clip, loop, overlap, 0);
}
// A null clip is skipped, as the song and instrument fields are empty until something has played.
void stop(const pf::AudioClipPtr& clip) {
  if (SoundManager* s = sound(); s && clip) s->StopSfx(clip);
}
pf::Vec3 pointerWorld() { return pf::Input::screenToWorld(pf::Input::mousePosition()); }

// The pig sings song r: its state "r" and its clip, looped, in place of the song before.
void singSong(MusicRoomController& c) {
  const int r = pf::rnd::range(0, kSongs);
  // The old loop is stopped before its clip is overwritten, since this field is the handle used to
  // stop it. Drawing 3 plays pigSound[3] with state "3"; with too few clips the pig still moves,
  // but silently.
  stop(c.pigPrevClip);
  c.pigPrevClip = r < static_cast<int>(c.pigSound.size()) ? c.pigSound[static_cast<size_t>(r)] : nullptr;
  play(c.pigPrevClip, true);
  if (c.pig) c.pig->play(std::to_string(r));
}
}  // namespace

// ---- MusicRoomController --------------------------------------------------------------------

void MusicRoomController::awake() {
  // The first controller keeps the slot; a later one stays alive but unregistered.
  if (!instance) instance = this;
}

void MusicRoomController::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void MusicRoomController::start() { startRoutine(StartRoom()); }

pf::Routine MusicRoomController::StartRoom() {
  if (FirebaseManager* f = FirebaseManager::instance.get()) f->LogEventSceneName();
  co_await pf::WaitForSeconds(kStartWait);
  // This starts the camera's movement and returns at once, so the song and the hand begin while
  // the view is still travelling.
  CameraSpan();
  if (SoundManager* s = sound()) s->StopBgMusic();
  // The first song: as a pig tap, with no song before it.
  pigPrevClip = nullptr;
  singSong(*this);
  if (dragHand) dragHand->setActive(true);
}

OrthographicBox MusicRoomController::OrthographicBounds() const {
  pf::Camera* cam = pf::Camera::main();
  if (!cam) return {};
  // orthographicSize is half the view's height. A size of 5 on a 1920 by 1080 screen gives h = 10
  // and w = 17.78, so a camera at x = 0 has its edges at -8.89 and 8.89.
  const float h = 2 * cam->orthographicSize;
  const float w = static_cast<float>(pf::Screen::width()) / static_cast<float>(pf::Screen::height()) * h;
  const pf::Vec3 p = cam->transform().position();
  return {{p.x, p.y, p.z}, {w, h, 0}};
}

void MusicRoomController::CameraSpan() {
  pf::Camera* cam = pf::Camera::main();
  if (!cam) return;
  pf::Ref<pf::Camera> camera(cam);
  pf::Ref<MusicRoomController> self(this);
  // The view goes half a screen right and back. From x = 0 with a width of 17.78 it moves to 8.89;
  // the bounds are then taken afresh, and their left edge is 0, the starting point. Computing both
  // targets up front would send the camera to -8.89 instead.
  pf::tween::moveX(cam->transform(), OrthographicBounds().maxX(), kSpanTime)
      .setTarget(&cam->transform())
      .onComplete([self, camera] {
        if (!self || !camera) return;
        pf::tween::moveX(camera->transform(), self->OrthographicBounds().minX(), kSpanTime).setTarget(&camera->transform());
      });
}

void MusicRoomController::update() {
  if (IsPointerOverUI::IsPointerOverUIElement() || backgroundMovementBlock) return;
  PanCamera();
}

void MusicRoomController::PanCamera() {
  pf::Camera* cam = pf::Camera::main();
  if (!cam) return;
  // On the frame of the press the start equals the pointer, so the difference is zero and the
  // camera doesn't jump.
  if (pf::Input::getMouseButtonDown(0)) startPos = pointerWorld();
  if (!pf::Input::getMouseButton(0)) return;
  const pf::Vec3 target = ClampCamera();
  // Limits the camera to 40 units a second by default, about 0.67 per frame at 60 frames a second,
  // so it glides after a quick swipe.
  const float step = speedMultiplayer * pf::Engine::current().clock().deltaTime();
  cam->transform().setPosition(pf::Vec3::moveTowards(cam->transform().position(), target, step));
}

pf::Vec3 MusicRoomController::ClampCamera() {
  pf::Camera* cam = pf::Camera::main();
  const pf::Vec3 p = pointerWorld();
  // Keeps the grabbed point under the finger: grabbed at x = 3 with the finger now over x = 1, the
  // camera is sent 2 to the right.
  const pf::Vec3 target = (cam ? cam->transform().position() : pf::Vec3{}) + (startPos - p);
  if (startPos.x - p.x == 0) startPos = p;
  return ClampCamera(target);
}

pf::Vec3 MusicRoomController::ClampCamera(pf::Vec3 targetPos) {
  pf::Camera* cam = pf::Camera::main();
  float x = targetPos.x;
  const pf::Renderer* r = bg ? bg->get<pf::Renderer>() : nullptr;
  if (cam && r) {
    // Half the view's width, kept inside the background on both sides. For a room from -24 to 24
    // and a half width of 8.89, x stays within -15.11 and 15.11. Without a camera or background
    // renderer x passes unchanged; y and z are fixed either way.
    const float h = cam->orthographicSize * cam->aspect();
    const pf::Bounds b = r->bounds();
    const float lo = b.min().x + h, hi = b.max().x - h;
    if (x < lo)
      x = lo;
    else if (x > hi)
      x = hi;
  }
  return {x, 0, kCameraZ};
}

void MusicRoomController::ActiveAllItem() {
  for (const auto& o : musicItem)
    if (o) o->setActive(true);
}

void MusicRoomController::BoxAnim() { startRoutine(BoxAnimnation()); }

pf::Routine MusicRoomController::BoxAnimnation() {
  kit::shuffleByKeys(allbox);
  // The routine walks its own copy, because another box tap during the waits shuffles allbox again
  // and would change the order halfway through.
  const std::vector<pf::Ref<pf::Object>> order = allbox;
  for (const auto& box : order) {
    if (!box || box->transform().childCount() == 0) continue;
    pf::Object& light = box->transform().child(0)->object();
    light.setActive(true);
    co_await pf::WaitForSeconds(kBoxLight);
    light.setActive(false);
  }
}

// ---- MusicRoomCharTap -----------------------------------------------------------------------

void MusicRoomCharTap::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  MusicRoomController* c = MusicRoomController::instance.get();
  if (!c) return;
  singSong(*c);
  // The song replaces a dropped instrument's loop, and the instrument hidden by that drop comes
  // back below.
  stop(c->dragClip);
  for (const auto& o : musicDragItem)
    if (o) o->setActive(true);
}

// ---- MusicRoomDrag --------------------------------------------------------------------------

void MusicRoomDrag::start() {
  sp.clear();
  for (pf::SpriteRenderer* r : PellowinNameSpace::PellowinExtension::ReturnSpriteRenderOfAllChildren(transform()))
    sp.emplace_back(r);
}

void MusicRoomDrag::setLayer(const std::string& layer) {
  for (const auto& r : sp)
    if (r) r->setSortingLayerName(layer);
}

void MusicRoomDrag::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  MusicRoomController* c = MusicRoomController::instance.get();
  if (c && c->dragHand) c->dragHand->setActive(false);
  Drag::onMouseDown();
  // Without this, update would pan the room while the instrument is being dragged.
  if (c) c->backgroundMovementBlock = true;
  setLayer("fruit");
}

void MusicRoomDrag::onMouseDrag() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  Drag::onMouseDrag();
}

void MusicRoomDrag::onMouseUp() {
  MusicRoomController* c = MusicRoomController::instance.get();
  // A release over a UI element is refused like a miss: home, and everything put back.
  const bool overUI = IsPointerOverUI::IsPointerOverUIElement();
  // Released before the outcome is known, so panning returns after a hit, a miss or a release over
  // the UI.
  if (c) c->backgroundMovementBlock = false;
  bool taken = false;
  if (!overUI) {
    const pf::Vec3 at = transform().position();
    // A ray of zero length finds the colliders at the instrument's own position, not at the
    // finger. The pig is recognised by its "Player" tag.
    for (const pf::RaycastHit2D& hit : pf::Physics2D::raycastAll({at.x, at.y}, {0, 0}, 0)) {
      if (!hit.collider || !hit.collider->object().compareTag("Player")) continue;
      taken = true;
      isDropped = true;
      // The order matters. The instrument goes home first, so that it reappears in its place
      // later. ActiveAllItem then brings back the one dropped before, and only after that is this
      // one hidden, as it is in the same list and would be shown again.
      transform().setPosition(defaultPosition);
      if (c) c->ActiveAllItem();
      object().setActive(false);
      const struct {
        pf::AudioClipPtr clip;
        const char* state;
      } plays[] = {{c ? c->singSound : nullptr, "sing"},
                   {c ? c->dram : nullptr, "dram"},
                   {c ? c->guiter : nullptr, "guiter"},
                   {c ? c->pompom : nullptr, "pompom"},
                   {c ? c->jhunjhuni : nullptr, "jhunjhuni"}};
      // Ids start at 1 and the table at 0, so id 3 takes plays[2], "guiter". Another id is still
      // accepted by the pig but changes neither sound nor movement.
      if (c && itemId >= 1 && itemId <= 5) {
        PlayDragSfxSound(plays[itemId - 1].clip);
        if (c->pig) c->pig->play(plays[itemId - 1].state);
      }
      break;
    }
  }
  if (!taken) Drag::onMouseUp();
  isDropped = false;
  // Done for a hidden instrument too, so it can be grabbed when it is shown again.
  setOwnColliderEnabled(true);
  setLayer("Default");
}

void MusicRoomDrag::PlayDragSfxSound(const pf::AudioClipPtr& clip) {
  MusicRoomController* c = MusicRoomController::instance.get();
  if (!c) return;
  if (!c->dragClip) {
    c->dragClip = clip;
    play(clip, true);
    stop(c->pigPrevClip);
  } else {
    stop(c->pigPrevClip);
    // The old loop stops before the new one starts: the same instrument dropped again has the same
    // clip, and stopping afterwards would silence it.
    stop(c->dragClip);
    c->dragClip = clip;
    play(clip, true);
  }
}

// ---- MusicRoomTapOnItem ---------------------------------------------------------------------

void MusicRoomTapOnItem::start() {
  if (transform().childCount() > 0) animator = transform().child(0)->object().get<pf::Animator>();
}

void MusicRoomTapOnItem::setColliderEnabled(bool on) {
  if (auto* box = object().get<pf::BoxCollider2D>()) box->setEnabled(on);
}

pf::Routine MusicRoomTapOnItem::DelayOnClick() {
  setColliderEnabled(false);
  co_await pf::WaitForSeconds(kItemLock);
  setColliderEnabled(true);
}

pf::Routine MusicRoomTapOnItem::DragRightsound() {
  co_await pf::WaitForSeconds(kSunflowerPause);
  if (MusicRoomController* c = MusicRoomController::instance.get()) play(c->dragRight);
}

void MusicRoomTapOnItem::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  MusicRoomController* c = MusicRoomController::instance.get();
  // The radio is left out because its animator has no "play" trigger; its case below switches
  // states directly.
  if (animator && item != MusicRoomItem::Radio) animator->setTrigger("play");
  startRoutine(DelayOnClick());
  auto shake = [this] {
    pf::tween::shakeScale(transform(), kShakeTime, kShakeStrength, 10, 90, true).setTarget(&transform());
  };
  switch (musicRoomItem) {
    case MusicRoomItem::Owl: play(Owl); break;
    case MusicRoomItem::Frog: play(Frog); break;
    case MusicRoomItem::Spider: play(Spider); break;
    case MusicRoomItem::Phone: if (c) play(c->Phone); break;
    case MusicRoomItem::Gramaphone: if (c) play(c->Gramaphone); break;
    case MusicRoomItem::Joker: if (c) play(c->Joker); break;
    case MusicRoomItem::Light: if (c) play(c->Light); break;
    case MusicRoomItem::Train: if (c) play(c->Train); break;
    case MusicRoomItem::Box:
      if (!c) break;
      if (boxsoundcount >= 0 && boxsoundcount < static_cast<int>(c->boxSound.size()))
        play(c->boxSound[static_cast<size_t>(boxsoundcount)], false, true);
      // Each box steps through the sounds on its own: with three clips the index runs 0, 1, 2, 0.
      // With no clips it returns to 0 and the box stays silent.
      ++boxsoundcount;
      if (boxsoundcount >= static_cast<int>(c->boxSound.size())) boxsoundcount = 0;
      shake();
      c->startRoutine(c->BoxAnimnation());
      break;
    case MusicRoomItem::Radio:
      // The radio is a switch, so it can be tapped again at once instead of after the 3 s lock.
      setColliderEnabled(true);
      if (!animator || !c) break;
      // The animator's current state serves as the on/off flag; no separate field records it.
      if (animator->currentState(0).isName("radioanimation")) {
        animator->play("radioidel");
        stop(c->Radio);
      } else {
        animator->play("radioanimation");
        play(c->Radio, true);
      }
      break;
    case MusicRoomItem::Mashroom:
      if (SoundManager* s = sound()) s->PlayMonsterSound();
      break;
    case MusicRoomItem::HoneyComb: {
      if (SoundManager* s = sound()) s->PlayButtonSound(ButtonSoundType::Normal);
      if (c) play(c->HoneyComb);
      shake();
      if (!c || !c->bee || transform().childCount() == 0) break;
      const int k = pf::rnd::range(0, std::min(3, transform().childCount()));
      pf::Object* b = object().world().instantiate(*c->bee, transform().child(k)->position(), pf::Quat::identity());
      pf::tween::moveY(b->transform(), kBeeY, kBeeFlight).setTarget(b);
      // Removed after exactly the flight time, when the bee reaches its height.
      object().world().destroy(b, kBeeFlight);
      break;
    }
    case MusicRoomItem::Sunflower:
      if (c) play(c->Sunflower);
      // The sparkle plays first and dragRight follows a second later.
      startRoutine(DragRightsound());
      break;
  }
}
