/*
 * Moves objects in per-frame steps: between two points, as a scrolling strip, along a path, or as
 * layers with a limit. Those steps are scaled by the frame time, so speed does not depend on the
 * frame rate; the dragging hand uses tweens instead. FollowPath takes its points from a
 * PathPointSequence, whose index, direction and cycle counter live in the MovementPath, so
 * followers of one path share them. Movers that can finish clear isMoving, and the StartAgain
 * methods set it again.
 */
#include "shell/Movers.h"

#include <algorithm>

#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "shell/Utilities.h"

namespace {
float frameTime() { return pf::Engine::current().clock().deltaTime(); }
// Compares squared lengths, so 1e-10 means the points are less than 0.00001 units apart.
bool near(pf::Vec3 a, pf::Vec3 b) { return (a - b).sqrLength() < 1e-10f; }
}  // namespace

// ---- MoveObject ----------------------------------------------------------------------------

void MoveObject::setUp() {
  currentPosition = transform().position();
  // A relative target is measured from where the object stands now: from (2, 0), distances 3 and 1
  // lead to (5, 1).
  if (isRelativeMovement)
    newPosition = {currentPosition.x + distanceX, currentPosition.y + distanceY, currentPosition.z};
  // tempLoopPosition is the end currently headed for. tempLoopCount keeps the configured number of
  // loops while loopCount is used up.
  tempLoopPosition = newPosition;
  tempLoopCount = loopCount;
}

void MoveObject::onEnable() { setUp(); }

void MoveObject::start() {
  setUp();
  zPos = transform().position().z;
}

void MoveObject::moveToTarget() {
  transform().setPosition(pf::Vec3::moveTowards(transform().position(), tempLoopPosition, speed * frameTime()));
}

void MoveObject::loopStep() {
  pf::Vec3 p = transform().position();
  if (near(p, newPosition)) {
    if (reverse) transform().rotate({0, 180, 0}, pf::Space::Self);
    tempLoopPosition = currentPosition;
    ++counter;
  } else if (near(p, currentPosition) && counter != 0) {
    if (reverse) transform().rotate({0, 180, 0}, pf::Space::Self);
    tempLoopPosition = newPosition;
    // One loop is a trip out and back, so it is counted only here at the starting end.
    if (loop && tempLoopCount >= 1) --loopCount;
  }
}

void MoveObject::update() {
  if (isMoving) {
    if (!loop) {
      moveToTarget();
      if (near(transform().position(), tempLoopPosition)) {
        isMoving = false;
        if (hideObject) {
          object().setActive(false);
          if (ball) ball->setActive(true);
        }
      }
    } else if (tempLoopCount >= 1) {
      if (loopCount >= 1) {
        // The target is switched before the step, so the object leaves a turning point in the same
        // frame and is not counted there twice.
        loopStep();
        moveToTarget();
      } else if (loopCount == 0) {
        isMoving = false;
      }
    } else if (tempLoopCount == 0) {
      // A configured count of 0 loops without end, because loopStep lowers loopCount only when the
      // configured count is at least 1.
      loopStep();
      moveToTarget();
    }
  }
  pf::Vec3 p = transform().position();
  // Depth is pinned to the value taken in start, so a target with another z does not shift the
  // object forwards or back.
  if (p.z != zPos) transform().setPosition({p.x, p.y, zPos});
}

void MoveObject::StartAgain() {
  // After a finished run loopCount is 0 and setUp would copy that as the configured count. A count
  // of 3 is saved here and put back into both fields.
  int count = tempLoopCount;
  setUp();
  loopCount = tempLoopCount = count;
  counter = 0;
  isMoving = true;
}

// ---- Parallax ------------------------------------------------------------------------------

void Parallax::start() {
  if (!isLooping) return;
  std::vector<pf::Transform*> parts;
  for (pf::Transform* ch : transform().children())
    if (ch->object().get<pf::Renderer>()) parts.push_back(ch);
  // Orders the parts from left to right; update relies on the front being the leftmost and the
  // back the rightmost.
  std::stable_sort(parts.begin(), parts.end(),
                   [](pf::Transform* a, pf::Transform* b) { return a->position().x < b->position().x; });
  backgroundPart.assign(parts.begin(), parts.end());
}

void Parallax::update() {
  if (isStop) return;
  float dt = frameTime();
  pf::Vec3 step{speed.x * direction.x * dt, speed.y * direction.y * dt, 0};
  transform().translate(step, pf::Space::Self);
  pf::Camera* cam = pf::Camera::main();
  if (isLinkedToCamera && cam) cam->transform().translate(step, pf::Space::Self);
  if (!isLooping || backgroundPart.empty() || !cam) return;
  pf::Transform* first = backgroundPart.front().get();
  pf::Transform* last = backgroundPart.back().get();
  if (!first || !last) return;
  auto* firstRenderer = first->object().get<pf::Renderer>();
  auto* lastRenderer = last->object().get<pf::Renderer>();
  if (!firstRenderer || !lastRenderer) return;
  // Being out of view is not enough, since a part still waiting on the right is out of view too;
  // it must also lie left of the camera.
  if (first->position().x < cam->transform().position().x &&
      !RendererExtensions::IsVisibleFrom(*firstRenderer, *cam)) {
    pf::Vec3 p = first->position();
    // With the last part at x 20 and 10 wide, the first moves to 30. The rotation then turns the
    // order A, B, C into B, C, A, so front and back stay true.
    first->setPosition({last->position().x + lastRenderer->bounds().size().x, p.y, p.z});
    std::rotate(backgroundPart.begin(), backgroundPart.begin() + 1, backgroundPart.end());
  }
}

// ---- HandDrag ------------------------------------------------------------------------------

void HandDrag::onEnable() {
  transform().setLocalPosition(startPos);
  // Ends a tween left from an earlier enabling, so two cycles never pull at the same transform.
  pf::tween::kill(transform());
  cycle(endPos);
}

void HandDrag::cycle(pf::Vec3 end) {
  pf::Ref<HandDrag> self(this);
  // Each finished tween puts the hand back at startPos and begins the next one. The reference
  // stops the chain once the component is gone.
  pf::tween::localMove(transform(), end, animationTime).setDelay(animationDelay).onComplete([self, end] {
    if (!self) return;
    self->transform().setLocalPosition(self->startPos);
    self->cycle(end);
  });
}

// ---- MovementPath and FollowPath -----------------------------------------------------------

void MovementPath::awake() {
  // Points assigned beforehand win; otherwise the children serve as the path in their own order.
  if (!pathSequence.empty()) return;
  for (pf::Transform* ch : transform().children()) pathSequence.emplace_back(ch);
}

bool PathPointSequence::MoveNext() {
  MovementPath* p = path_.get();
  if (ended_ || !p) return false;
  auto& pts = p->pathSequence;
  // The first call hands out the starting point without advancing, after checking that movingTo
  // lies inside the path.
  if (first_) {
    first_ = false;
    if (pts.empty() || p->movingTo < 0 || p->movingTo >= static_cast<int>(pts.size())) {
      ended_ = true;
      return false;
    }
    current_ = pts[static_cast<size_t>(p->movingTo)];
    return true;
  }
  int n = static_cast<int>(pts.size());
  // A single point is handed out again and again, with no cycle counted.
  if (n == 1) {
    current_ = pts[0];
    return true;
  }
  if (p->pathType == PathTypes::linear) {
    // The direction turns at both ends: four points give 0, 1, 2, 3, 2, 1, 0. Each departure from
    // the low end counts as a new cycle.
    if (p->movingTo <= 0) {
      p->movementDirection = 1;
      p->cycleCounter += 1;
    } else if (p->movingTo >= n - 1) {
      p->movementDirection = -1;
    }
    p->movingTo += p->movementDirection;
  } else {
    p->movingTo += p->movementDirection;
    // Going forwards past the end wraps to 0, and the step onto point 1 counts the cycle; going
    // backwards, the wrap from 0 to the last point counts it.
    if (p->movingTo >= n) {
      p->movingTo = 0;
    } else if (p->movementDirection == 1 && p->movingTo == 1) {
      p->cycleCounter += 1;
    } else if (p->movementDirection == -1 && p->movingTo < 0) {
      p->movingTo = n - 1;
      p->cycleCounter += 1;
    }
  }
  // The first departure already makes the counter 1, so the rounds are over one count later. With
  // cycleCount 1 on a linear path of three points, 0, 1, 2, 1, 0 are handed out and the next call
  // ends. A cycleCount of 0 or less never ends the path this way.
  if (p->cycleCount > 0 && p->cycleCounter == p->cycleCount + 1) {
    p->isCycleComplete = true;
    ended_ = true;
    return false;
  }
  if (p->movingTo < 0 || p->movingTo >= n) {
    ended_ = true;
    return false;
  }
  current_ = pts[static_cast<size_t>(p->movingTo)];
  return true;
}

bool FollowPath::begin() {
  pointInPath = myPath->GetNextPathPoint();
  pointInPath.MoveNext();
  if (!pointInPath.Current()) {
    pf::log::error("A path must have points in it to follow");
    return false;
  }
  transform().setPosition(pointInPath.Current()->position());
  return true;
}

void FollowPath::start() {
  if (!myPath) {
    pf::log::error("Movement Path cannot be null, I must have a path to follow.");
    return;
  }
  // MoveNext changes these values in the path itself, so the initial ones are kept here for
  // StartAgain to restore.
  movementDirection = myPath->movementDirection;
  movingTo = myPath->movingTo;
  begin();
}

void FollowPath::StartAgain() {
  if (isMoving || !myPath) return;
  myPath->movementDirection = movementDirection;
  myPath->movingTo = movingTo;
  if (!begin()) return;
  // The end test looks for an exact count, so a new run has to start counting from 0.
  myPath->cycleCounter = 0;
  isMoving = true;
}

void FollowPath::update() {
  pf::Transform* point = pointInPath.Current();
  if (!isMoving || !point || !myPath) return;
  float dt = frameTime();
  pf::Vec3 pos = transform().position();
  pf::Vec3 goal = point->position();
  // MoveTowards keeps a constant speed. The other type covers a share of the remaining distance,
  // 20% at speed 2 and a 0.1 second frame, and so slows near the point.
  if (Type == MovementType::MoveTowards)
    pos = pf::Vec3::moveTowards(pos, goal, speed * dt);
  else
    pos = pos + (goal - pos) * pf::math::clamp01(speed * dt);
  transform().setPosition(pos);
  // The comparison is strict, so maxDistanceToGoal must not be 0: even an exact arrival would then
  // not move on to the next point.
  if ((goal - pos).sqrLength() < maxDistanceToGoal * maxDistanceToGoal) {
    if (flip && point->siblingIndex() == flipNodeNo) transform().rotate({0, 180, 0}, pf::Space::Self);
    pointInPath.MoveNext();
  }
  if (myPath->isCycleComplete) {
    transform().rotate({0, 180, 0}, pf::Space::Self);
    isMoving = false;
    // MoveNext raised this flag; it is cleared once handled, or the next run would stop in its
    // first frame.
    myPath->isCycleComplete = false;
  }
}

// ---- MoveScene -----------------------------------------------------------------------------

void MoveScene::start() {
  // The first layer alone is measured against the scene limits.
  if (!layers.empty()) layerToLimit = layers.front().layer;
}

void MoveScene::SetSpeed(float sceneSpeed) {
  if (sceneSpeed <= 0) return;
  // Factors build up: calling this twice with 2 makes the layers four times as fast.
  for (auto& l : layers) l.speed *= sceneSpeed;
}

void MoveScene::update() {
  if (!isMoving) return;
  if (layerToLimit) {
    float x = layerToLimit->position().x;
    // Direction 1 is stopped by sceneLimitStart and -1 by sceneLimitEnd. The check precedes the
    // move, so a layer can pass its limit by up to one frame's step before it stops.
    if (moveDirection == 1) {
      if (!(x < sceneLimitStart)) {
        isMoving = false;
        isSceneLimitReached = true;
        return;
      }
    } else if (moveDirection == -1) {
      if (!(x > sceneLimitEnd)) {
        isMoving = false;
        isSceneLimitReached = true;
        return;
      }
    }
  }
  if (!isCarRace)
    Move();
  else
    isSceneLimitReached = false;
}

void MoveScene::Move() {
  float dt = frameTime();
  for (auto& l : layers) {
    if (!l.layer) continue;
    pf::Vec3 p = l.layer->position();
    // Layers share the direction but keep their own speeds, which gives the depth effect; z is
    // written as 0 whatever it was before.
    l.layer->setPosition({p.x + l.speed * dt * static_cast<float>(moveDirection), p.y, 0});
  }
  isSceneLimitReached = false;
}

void MoveScene::MoveCarRace() { isSceneLimitReached = false; }
