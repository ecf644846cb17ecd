#pragma once
// Rocket caps: four coloured rockets rise and four caps drop above them in another order; each
// cap dragged onto the rocket of its colour sits on it. Four capped rockets take off, each
// chasing a point that travels its own path, and a tapped rocket bursts into fireworks of its
// colour. The fourth burst starts the next round.
#include <array>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace pf {
class Collider2D;
class Rigidbody2D;
}  // namespace pf

class ColorfulFireWorkManager : public pf::Behaviour<ColorfulFireWorkManager> {
 public:
  std::vector<pf::Ref<pf::Object>> rocket, rocketCap;
  std::vector<pf::Vec3> lowerPosition, upPosition;
  std::vector<pf::Ref<pf::Object>> emptyList, emptyRocket;
  std::vector<pf::Ref<pf::Object>> storeRocket, storeCap;
  int matchCount = 0, rocketCount = 0;
  pf::Ref<pf::Object> storeHand;
  std::vector<pf::Ref<pf::Object>> particle;
  std::vector<pf::AudioClipPtr> music;
  pf::AudioClipPtr rightMatch, wrongMatch, appear, capSound, tapSound, rocketMoveAudio;
  std::vector<pf::Color> colorList;
  pf::Ref<pf::Object> tutoriaHand;
  std::vector<pf::Ref<pf::Object>> movePosition, movePosition1, movePosition2, movePosition3;
  std::vector<pf::Ref<pf::Object>> target;
  float angleChangingSpeed = 0, movementSpeed = 0;
  bool isClick = false;

  static inline pf::Ref<ColorfulFireWorkManager> instance;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDestroy() override;

  pf::Routine CreateRocket();
  void Shuffle();
  pf::Routine RocketMove();
  pf::Routine Replay(pf::Object* tempObj);
  std::array<pf::Vec3, 6> ReturnPath(int id) const;
};

// A cap.
class ColorfulFireDrag : public pf::Behaviour<ColorfulFireDrag> {
 public:
  int id = 0;
  pf::Vec3 mousePos, defPosition, offset;
  pf::Ref<pf::Collider2D> coll;
  bool isClick = false;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void onMouseDown() override;
  void onMouseDrag() override;
  void onMouseUp() override;
};

// A rocket.
class ColorfulFireDrop : public pf::Behaviour<ColorfulFireDrop> {
 public:
  int id = 0;
  bool isActive = false;
  int posId = 0;
  bool isOn = false;
  pf::Ref<pf::Rigidbody2D> rb;
  float rotateAmount = 0;
  pf::Vec3 direction;

  void start() override;
  void fixedUpdate() override;
  void onMouseDown() override;
  void GetRocketParts();
  void TargetMove();
};
