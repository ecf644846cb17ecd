#pragma once
// Components that move scene objects without game logic of their own: a straight-line mover,
// a scrolling background, the hint hand, a follower of a chain of points and scrolling layers.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

// Moves toward a far end at a constant speed, one way or back and forth.
class MoveObject : public pf::Behaviour<MoveObject> {
 public:
  pf::Vec3 newPosition;
  float speed = 0;
  bool isRelativeMovement = false;
  float distanceX = 0, distanceY = 0;
  bool loop = false;
  int loopCount = 0;
  bool reverse = false;
  bool isMoving = false;
  bool hideObject = false;
  pf::Vec3 currentPosition;
  pf::Vec3 tempLoopPosition;
  int tempLoopCount = 0;
  // Shared by every mover: a mover waiting at its start turns outward only once some mover has
  // reached its far end.
  static inline int counter = 0;
  pf::Ref<pf::Object> ball;
  float zPos = 0;

  void onEnable() override;
  void start() override;
  void update() override;
  void StartAgain();

 private:
  void setUp();
  void loopStep();
  void moveToTarget();
};

// A background that scrolls and wraps its parts around.
class Parallax : public pf::Behaviour<Parallax> {
 public:
  pf::Vec2 speed{10, 10};
  pf::Vec2 direction{-1, 0};
  bool isLinkedToCamera = false;
  bool isLooping = false;
  std::vector<pf::Ref<pf::Transform>> backgroundPart;
  bool isStop = false;

  void start() override;
  void update() override;
};

// The hint hand: slides from startPos to endPos again and again (local positions).
class HandDrag : public pf::Behaviour<HandDrag> {
 public:
  pf::Vec3 startPos;
  pf::Vec3 endPos;
  float animationTime = 1;
  float animationDelay = 0;

  void onEnable() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  void cycle(pf::Vec3 end);
};

enum class PathTypes { linear = 0, loop = 1 };

class MovementPath;

// The points of a path, one step at a time.
class PathPointSequence {
 public:
  PathPointSequence() = default;
  explicit PathPointSequence(MovementPath* path) : path_(path) {}
  // False once the sequence has ended; the current point stays the last one given.
  bool MoveNext();
  pf::Transform* Current() const { return current_.get(); }

 private:
  pf::Ref<MovementPath> path_;
  pf::Ref<pf::Transform> current_;
  bool first_ = true;
  bool ended_ = false;
};

class MovementPath : public pf::Behaviour<MovementPath> {
 public:
  PathTypes pathType = PathTypes::linear;
  int movementDirection = 1;
  int movingTo = 0;
  std::vector<pf::Ref<pf::Transform>> pathSequence;
  int cycleCount = 0;
  bool isCycleComplete = false;
  int cycleCounter = 0;

  void awake() override;
  bool wantsFrameCalls() const override { return false; }
  PathPointSequence GetNextPathPoint() { return PathPointSequence(this); }
};

enum class MovementType { MoveTowards = 0, LerpTowards = 1 };

// Walks the points of a MovementPath.
class FollowPath : public pf::Behaviour<FollowPath> {
 public:
  MovementType Type = MovementType::MoveTowards;
  pf::Ref<MovementPath> myPath;
  float speed = 1;
  float maxDistanceToGoal = 0.1f;
  bool flip = false;
  int flipNodeNo = 0;
  bool isMoving = true;
  PathPointSequence pointInPath;
  int movementDirection = 0;
  int movingTo = 0;

  void start() override;
  void update() override;
  void StartAgain();

 private:
  bool begin();
};

// Scrolls scene layers sideways, each at its own speed, until a limit.
class MoveScene : public pf::Behaviour<MoveScene> {
 public:
  struct SceneLayer {
    pf::Ref<pf::Transform> layer;
    float speed = 0;
  };
  std::vector<SceneLayer> layers;
  bool isMoving = false;
  int moveDirection = -1;
  float sceneLimitStart = 0.05f;
  float sceneLimitEnd = 0;
  pf::Ref<pf::Transform> layerToLimit;
  bool isSceneLimitReached = false;
  bool isCarRace = false;

  void start() override;
  void update() override;
  void SetSpeed(float sceneSpeed);
  void Move();
  void MoveCarRace();
};
