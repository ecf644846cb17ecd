/*
 * Runs rounds in which objects come out one by one, bounce about and burst when tapped. The
 * manager's Shuffle mixes places and pictures and starts GenarateAllObjects, which spawns the
 * round and then opens it to taps through isallCreate. Each tap on a TapTapColoringMoveObject
 * raises destroyObjectCount and calls RepeatGame, which shows the burst, names the colour and,
 * once the counts match, calls Shuffle for the next round.
 */
#include "colour/TapTapColoring.h"

#include <algorithm>

#include "colour/ColourPlay.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SceneKit.h"

namespace {

constexpr int kColourTrack = 3;
constexpr int kMostObjects = 6;

float frameSeconds() { return pf::Engine::current().clock().deltaTime(); }

pf::Vec2 randomDirection() {
  // Normalizing takes out the random length, so speed alone sets the pace.
  const pf::Vec2 d{pf::rnd::range(-1.f, 1.f), pf::rnd::range(-1.f, 1.f)};
  return d.normalized();
}

}  // namespace

// ---- the controller ------------------------------------------------------------------------

void TapTapColoringManager::awake() {
  if (!instance) instance = this;
}

void TapTapColoringManager::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void TapTapColoringManager::start() { startRoutine(StartGame()); }

pf::Routine TapTapColoringManager::StartGame() {
  colour::playTrack(kColourTrack);
  co_await pf::WaitForSecondsRealtime(2);
  Shuffle();
  colour::logSceneView();
}

void TapTapColoringManager::Shuffle() {
  kit::shuffleByKeys(objectCreatePosList);
  // Pictures, colours and names go in together because RepeatGame uses a picture's index to find
  // its colour and name; mixed separately, they would no longer match.
  colour::swapShuffle(allObjectsList, colorList, allColorsAudio);
  startRoutine(GenarateAllObjects());
}

pf::Routine TapTapColoringManager::GenarateAllObjects() {
  if (spawnObjectCount != 0) co_await pf::WaitForSecondsRealtime(0.5f);
  // The count left by the last round serves as this round's last index: 0 gives one object, 1
  // gives two, 5 gives six. After a round of six it steps back to 5, so the rounds stay at six.
  if (spawnObjectCount == kMostObjects) spawnObjectCount = kMostObjects - 1;
  // A round never asks for more objects than there are pictures and places.
  const int room = static_cast<int>(std::min(allObjectsList.size(), objectCreatePosList.size()));
  const int n = std::min(spawnObjectCount, room - 1);
  for (int j = 0; j <= n; ++j) {
    if (!spawnAudio.empty()) {
      if (audioIndex >= static_cast<int>(spawnAudio.size())) audioIndex = 0;
      colour::stopSfx(spawnAudio[static_cast<size_t>(audioIndex)]);
      colour::sfx(spawnAudio[static_cast<size_t>(audioIndex)]);
    }
    if (objectPrefab) {
      pf::Object* o = object().world().instantiate(*objectPrefab, objectCreatePosList[static_cast<size_t>(j)],
                                                   pf::Quat::identity());
      if (auto* r = o->get<pf::SpriteRenderer>()) r->sprite = allObjectsList[static_cast<size_t>(j)];
    }
    co_await pf::WaitForSecondsRealtime(0.5f);
    // No wait lies between this and the new spawnObjectCount below, so taps open with the right
    // count already set.
    if (j == n) isallCreate = true;
    ++audioIndex;
  }
  spawnObjectCount = n + 1;
}

void TapTapColoringManager::RepeatGame(pf::Object* tempObj) {
  if (!tempObj) return;
  pf::World& w = object().world();
  if (partical) w.destroy(w.instantiate(*partical, tempObj->transform().position(), pf::Quat::identity()), 1.1f);
  colour::sfx(destroyAudio);
  size_t index = 0;
  if (auto* r = tempObj->get<pf::SpriteRenderer>())
    for (size_t i = 0; i < allObjectsList.size(); ++i)
      if (allObjectsList[i] == r->sprite) {
        // The lookup must come before Shuffle, which reorders the lists.
        index = i;
        break;
      }
  if (index < allColorsAudio.size()) colour::sfx(allColorsAudio[index]);
  if (bg && index < colorList.size()) bg->color = colorList[index];
  if (destroyObjectCount == spawnObjectCount) {
    isallCreate = false;
    destroyObjectCount = 0;
    Shuffle();
  }
}

// ---- an object -----------------------------------------------------------------------------

void TapTapColoringMoveObject::newHeading(int minSpeed, int maxSpeed) {
  dir = randomDirection();
  speed = static_cast<float>(pf::rnd::range(minSpeed, maxSpeed));
  if (!rb) return;
  // With a frame of 1/60 s, a speed of 500 gives about 8.3 units a second and 800 about 13.3.
  rb->setVelocity(dir * speed * frameSeconds());
  rb->setInertia(0);
}

void TapTapColoringMoveObject::start() {
  rb = getComponent<pf::Rigidbody2D>();
  newHeading(500, 800);
  if (rb) rb->addTorque(pf::rnd::range(0.005f, 0.02f), pf::ForceMode2D::Force);
}

void TapTapColoringMoveObject::onCollisionEnter2D(const pf::Collision2D& c) {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  // The tag is set on the template in buildTapTapColoring. Objects that hit each other return
  // before newHeading; anything else, such as a wall, leads to a new random heading in the slower
  // 200 to 400 range.
  if (c.collider && c.collider->object().compareTag("Object")) {
    if (c.rigidbody) {
      const pf::Vec3 d = transform().position() - c.collider->object().transform().position();
      c.rigidbody->addForce(pf::Vec2{d.x, d.y} * pf::rnd::range(3.f, 6.f), pf::ForceMode2D::Impulse);
    }
    return;
  }
  newHeading(200, 400);
}

void TapTapColoringMoveObject::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  TapTapColoringManager* m = TapTapColoringManager::instance.get();
  // While round two is still spawning, spawnObjectCount is 1 from round one; a tap counted then
  // would match it and start the next round too early.
  if (!m || !m->isallCreate) return;
  ++m->destroyObjectCount;
  m->RepeatGame(&object());
  // Comes last, since RepeatGame still reads this object's sprite and position.
  object().world().destroy(&object());
}

pf::Routine TapTapColoringMoveObject::AddForceDelay() {
  co_await pf::WaitForSeconds(static_cast<float>(pf::rnd::range(5, 10)));
  const float f = pf::rnd::range(3.f, 4.f);
  const float a = static_cast<float>(pf::rnd::range(-1, 1)), b = static_cast<float>(pf::rnd::range(-1, 1));
  if (rb) rb->addForce({f * a, f * b}, pf::ForceMode2D::Impulse);
}
