/*
 * Releases bubbles on a timer, each showing a vehicle that is still locked, and unlocks the
 * vehicles as their bubbles are popped. TransportGame gives a bubble its vehicleIndex; BubbleTouch
 * uses that index to raise the alpha of the matching entry in vehicles, then has the game check
 * for the end and the vehicle check its own unlocking. That alpha is the progress counter, and
 * excludedVehicles holds the sprites no longer drawn, so vehicles and vehicleSprites must be in
 * the same order. An unlocked vehicle handles its own clicks in MoveVehicles, driving away and
 * returning home.
 */
#include "vehicle/TransportBubbles.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "shell/GameManager.h"
#include "shell/Movers.h"
#include "shell/SoundManager.h"
#include "vehicle/VehicleCommon.h"

namespace {
// From an alpha of 0, pops give 0.33, 0.66 and 0.99; the third passes 0.9 and unlocks the vehicle.
constexpr float kUnlockStep = 0.33f;
constexpr float kUnlockAt = 0.9f;
constexpr float kBurstLife = 1.5f;
constexpr float kSparkLife = 0.5f;
constexpr float kPopSoundDelay = 0.2f;
constexpr float kFadeStep = 0.05f;

// Exact comparison works here because unlocking writes literal ones and does not rely on the added
// steps.
bool opaqueWhite(const pf::Color& c) { return c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1; }

pf::SpriteRenderer* rendererOf(const pf::Ref<pf::Object>& o) { return o ? o->get<pf::SpriteRenderer>() : nullptr; }

// The sound manager plays the source when there is one; without it the source plays directly.
void playSource(pf::AudioSource* source) {
  if (!source) return;
  if (SoundManager* s = SoundManager::instance.get())
    s->PlaySFX(source);
  else
    source->play();
}
}  // namespace

// ---- TransportGame -------------------------------------------------------------------------

void TransportGame::awake() { instance = this; }

void TransportGame::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void TransportGame::start() {
  vehicle::logSceneView();
  vehicle::playTrack(vehicle::kVehicleTrack);
  layerOrder = 1;
  bubbleSize = {1, 1, 1};
  // The first bubble comes after 0.25 s, then one every 0.8 s until CheckGameOver cancels the
  // call.
  invokeRepeating(&TransportGame::GenerateBubbles, 0.25f, 0.8f);
}

void TransportGame::GenerateBubbles() {
  if (!bubblePrefab) return;
  pf::World& w = object().world();
  pf::Object* copy =
      w.instantiate(*bubblePrefab, {pf::rnd::range(-8.f, 7.9f), -10, 0}, pf::Quat::identity(), &transform());
  copy->transform().setLocalScale(bubbleSize);
  // Removal is scheduled at once, so a bubble nobody pops also goes, as does a copy that leaves
  // through the early return below.
  w.destroy(copy, destroyTime);
  if (copy->transform().childCount() == 0) return;
  // The member points at the newest bubble's first child, and CreatevehicleBubble and SetSize work
  // on it. Set it before calling them.
  bubble = &copy->transform().child(0)->object();
  if (auto* r = bubble->get<pf::SpriteRenderer>()) {
    if (bubbleSprite) r->sprite = bubbleSprite;
    r->setSortingOrder(layerOrder);
  }
  // Each bubble gets the next layer, so newer ones are drawn over older ones. CreatevehicleBubble
  // counts on this increment having happened.
  ++layerOrder;
  if (auto* mover = bubble->get<MoveObject>()) {
    // Target and speed are set before StartAgain, so the rise begins with this bubble's own
    // values.
    mover->newPosition = {pf::rnd::range(-6.5f, 6.6f), 9, 0};
    mover->speed = pf::rnd::range(1.4f, 3.5f);
    mover->StartAgain();
  }
  CreatevehicleBubble();
  if (auto* touch = bubble->get<BubbleTouch>()) touch->blastPrefab = blastPrefab;
}

void TransportGame::CreatevehicleBubble() {
  auto* touch = bubble ? bubble->get<BubbleTouch>() : nullptr;
  if (!touch) return;
  touch->bubbleType = 1;
  // Only a vehicle still locked is drawn; the game stops making bubbles once none is left.
  std::vector<int> open;
  for (int i = 0; i < static_cast<int>(vehicleSprites.size()); ++i)
    if (!CheckIfPresentInList(vehicleSprites[static_cast<size_t>(i)])) open.push_back(i);
  // Without this return the redraw loop below would never end once every sprite is excluded.
  if (open.empty()) return;
  // Drawn from the full list and repeated until an unexcluded sprite comes up, so i remains an
  // index that also fits the vehicles list.
  int i = pf::rnd::range(0, static_cast<int>(vehicleSprites.size()));
  while (CheckIfPresentInList(vehicleSprites[static_cast<size_t>(i)]))
    i = pf::rnd::range(0, static_cast<int>(vehicleSprites.size()));
  if (bubble->transform().childCount() > 0) {
    if (auto* r = bubble->transform().child(0)->object().get<pf::SpriteRenderer>()) {
      r->sprite = vehicleSprites[static_cast<size_t>(i)];
      // One layer behind its own bubble: a bubble on layer 5 leaves layerOrder at 6, and its
      // picture goes to 4.
      r->setSortingOrder(layerOrder - 2);
    }
  }
  touch->vehicleIndex = i;
  SetSize(i);
}

// Evens out pictures of different sizes, indexed like vehicleSprites. An index outside 0 to 8
// yields 0, which SetSize takes as a sign to leave the scale alone.
float TransportGame::bubbleVehicleScale(int vehicleIndex) {
  static constexpr float kScale[] = {0.3f, 0.25f, 0.35f, 0.35f, 0.35f, 0.22f, 0.45f, 0.27f, 0.1f};
  if (vehicleIndex < 0 || vehicleIndex >= static_cast<int>(std::size(kScale))) return 0;
  return kScale[vehicleIndex];
}

void TransportGame::SetSize(int vehicleIndex) {
  const float s = bubbleVehicleScale(vehicleIndex);
  if (s <= 0 || !bubble || bubble->transform().childCount() == 0) return;
  bubble->transform().child(0)->setLocalScale({s, s, 1});
}

// Compares pointers, so a vehicle counts as excluded only if its renderer and vehicleSprites share
// the same sprite object.
bool TransportGame::CheckIfPresentInList(const std::shared_ptr<pf::Sprite>& sprite) const {
  return std::find(excludedVehicles.begin(), excludedVehicles.end(), sprite) != excludedVehicles.end();
}

void TransportGame::CheckGameOver() {
  int unlocked = 0;
  for (const auto& v : vehicles)
    if (auto* r = rendererOf(v); r && r->color.a == 1) ++unlocked;
  if (unlocked == static_cast<int>(vehicles.size()) && !alreadyFinished) {
    cancelInvoke(&TransportGame::GenerateBubbles);
    alreadyFinished = true;
  }
}

void TransportGame::ChangeBackground() {
  // With fewer than two backgrounds the loop below could not find a different one and would not
  // end.
  if (backgrounds.size() < 2) return;
  const int count = static_cast<int>(backgrounds.size());
  int next = pf::rnd::range(0, count);
  while (next == backGroundNum) next = pf::rnd::range(0, count);
  // The clamp keeps the lookup inside the list if backGroundNum was set beyond it.
  pf::Ref<pf::Object> old = backgrounds[static_cast<size_t>(std::clamp(backGroundNum, 0, count - 1))];
  backGroundNum = next;
  startRoutine(FadeIn(backgrounds[static_cast<size_t>(next)], old));
}

// Fades the new background in over about a second, in steps of 0.05. The references are taken by
// value because the routine outlives the call that started it.
pf::Routine TransportGame::FadeIn(pf::Ref<pf::Object> next, pf::Ref<pf::Object> old) {
  float alpha = 0, total = 0;
  bool shown = false;
  while (total <= 1) {
    if (!next) co_return;
    alpha += kFadeStep;
    // The alpha is lowered before the object is activated, so it does not flash at full strength
    // on its first frame.
    for (pf::SpriteRenderer* r : next->getAllInChildren<pf::SpriteRenderer>(true)) r->color = {1, 1, 1, alpha};
    if (!shown) {
      next->setActive(true);
      shown = true;
    }
    total += kFadeStep;
    co_await pf::WaitForSeconds(kFadeStep);
  }
  // The old background stays on beneath the fade until the new one covers it.
  if (old && old != next) old->setActive(false);
}

float TransportGame::GetSize() {
  // Calling this also resets the scale that later bubbles are given.
  bubbleSize = {1, 1, 1};
  return 0.8f;
}

// ---- BubbleTouch ---------------------------------------------------------------------------

void BubbleTouch::start() {
  bubbleAudio.clear();
  for (pf::AudioSource* a : object().getAll<pf::AudioSource>()) bubbleAudio.emplace_back(a);
}

bool BubbleTouch::CheckValidTap() const {
  const bool gate = GameManager::instance && GameManager::instance->disableClickOnScreen;
  // The lowest 15 percent of the screen does not count: at a height of 1000, y has to be above
  // 150.
  return !gate && pf::Input::mousePosition().y > pf::Input::screenSize().y * 0.15f;
}

void BubbleTouch::PlayAudio() {
  if (bubbleType != 1 && !otherPrefab) return;
  auto* a = object().add<pf::AudioSource>(buttonSound);
  a->setVolume(0.8f);
  a->setPitch(1.23f);
}

void BubbleTouch::onPointerClick(const pf::PointerEventData&) {
  // The collider goes off with the pop, but a second click in the same frame must not pop twice.
  if (popped_) return;
  popped_ = true;
  TransportGame* game = TransportGame::instance.get();
  pf::World& w = object().world();
  if (game && vehicleIndex >= 0 && vehicleIndex < static_cast<int>(game->vehicles.size())) {
    correspondingVehicle = game->vehicles[static_cast<size_t>(vehicleIndex)];
    if (pf::SpriteRenderer* r = rendererOf(correspondingVehicle)) {
      const float a = r->color.a + kUnlockStep;
      if (a >= kUnlockAt) {
        // Excluding the sprite stops new bubbles for this vehicle; those already on screen can
        // still be popped.
        if (auto sprite = r->sprite; sprite && !game->CheckIfPresentInList(sprite))
          game->excludedVehicles.push_back(sprite);
        // True only at the moment of unlocking. A leftover bubble popped later finds the vehicle
        // already white and triggers no second burst or sound.
        if (!opaqueWhite(r->color)) {
          if (vehicleUnlockedBlastPrefab) {
            pf::Object* burst =
                w.instantiate(*vehicleUnlockedBlastPrefab, correspondingVehicle->transform().position(),
                              pf::Quat::identity(), &correspondingVehicle->transform());
            w.destroy(burst, kBurstLife);
          }
          playSource(game->oneVehicleUnlocked.get());
        }
        if (auto* anim = correspondingVehicle->get<pf::Animator>()) anim->setBool("isVehicleActive", true);
        // The sum may be 0.99 or 1.32, so the colour is set to exact ones, which CheckGameOver and
        // opaqueWhite test for.
        r->color = {1, 1, 1, 1};
      } else {
        r->color.a = a;
      }
    }
    // Both checks read the alpha, so they have to follow the colour change above.
    game->CheckGameOver();
    if (auto* mv = correspondingVehicle ? correspondingVehicle->get<MoveVehicles>() : nullptr) mv->CheckUnlocked();
  }

  if (blastPrefab) w.instantiate(*blastPrefab, &transform());
  if (!bubbleAudio.empty() && bubbleAudio.front()) bubbleAudio.front()->playDelayed(kPopSoundDelay);
  if (transform().childCount() > 0) transform().child(0)->object().setActive(false);
  // The bubble is hidden and not destroyed, because the blast is its child and its sound starts
  // 0.2 s later. The removal scheduled at its creation clears it away.
  if (auto* r = object().get<pf::SpriteRenderer>()) r->setEnabled(false);
  if (auto* c = object().get<pf::CircleCollider2D>()) c->setEnabled(false);
  if (otherPrefab) {
    pf::Object* left = w.instantiate(*otherPrefab, transform().localPosition(), pf::Quat::identity());
    if (transform().parent()) left->transform().setParent(transform().parent(), true);
  }
}

// ---- MoveVehicles --------------------------------------------------------------------------

void MoveVehicles::start() {
  // Home is recorded once, before any drive has moved the vehicle.
  defaultPosition = transform().localPosition();
  if (!move) move = object().get<MoveObject>();
  if (!vehicleSound) vehicleSound = object().get<pf::AudioSource>();
}

void MoveVehicles::CheckUnlocked() {
  // A vehicle out on a drive gets its collider back only when it is home again.
  if (driving_) return;
  auto* r = object().get<pf::SpriteRenderer>();
  // A locked vehicle stays below 0.9 and unlocking jumps to 1, so no partial alpha can pass this
  // test.
  if (r && r->color.a > 0.99f)
    if (auto* box = object().get<pf::BoxCollider2D>()) box->setEnabled(true);
}

void MoveVehicles::onPointerClick(const pf::PointerEventData&) {
  if (driving_) return;
  // Set before the routine starts, so further clicks are ignored until Drive has brought the
  // vehicle home.
  driving_ = true;
  startRoutine(Drive());
}

pf::Routine MoveVehicles::Drive() {
  pf::World& w = object().world();
  playSource(vehicleSound.get());
  if (TransportGame* game = TransportGame::instance.get(); game && game->vehicleClickSpark) {
    pf::Object* spark =
        w.instantiate(*game->vehicleClickSpark, transform().position(), pf::Quat::identity());
    w.destroy(spark, kSparkLife);
  }
  auto* box = object().get<pf::BoxCollider2D>();
  if (box) box->setEnabled(false);
  if (move) {
    move->speed = moveSpeed;
    move->newPosition = endPosition;
    move->StartAgain();
  }
  // The wait is a fixed time, not tied to arrival: after waittime the vehicle jumps to
  // reSpawnPosition wherever it is, then heads home from there.
  co_await pf::WaitForSeconds(waittime);
  transform().setPosition(reSpawnPosition);
  if (move) {
    move->newPosition = defaultPosition;
    move->StartAgain();
    // Also ends if the mover disappears, so the vehicle does not stay locked in its driving state.
    co_await pf::WaitUntil([this] { return !move || !move->isMoving; });
  }
  driving_ = false;
  // CheckUnlocked does nothing during a drive, so the collider switched off above has to be
  // restored here.
  if (box) box->setEnabled(true);
}
