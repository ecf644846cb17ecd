#pragma once
// Tap-tap colouring: coloured objects come out one by one and bounce round the screen like balls
// in a box. A tapped object bursts, a voice names its colour and the background takes it. Each
// round brings one object more, up to six.
#include <memory>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/render/sprite.h"

namespace pf {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace pf

class TapTapColoringManager : public pf::Behaviour<TapTapColoringManager> {
 public:
  pf::Ref<pf::Object> objectPrefab;
  std::vector<std::shared_ptr<pf::Sprite>> allObjectsList;
  std::vector<pf::Color> colorList;
  std::vector<pf::AudioClipPtr> allColorsAudio;
  std::vector<pf::Vec3> objectCreatePosList;
  std::vector<pf::AudioClipPtr> spawnAudio;
  pf::AudioClipPtr destroyAudio;
  int spawnObjectCount = 0;
  int destroyObjectCount = 0;
  bool isallCreate = false;
  pf::Ref<pf::Object> partical;
  pf::Ref<pf::SpriteRenderer> bg;
  int audioIndex = 0;

  static inline pf::Ref<TapTapColoringManager> instance;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDestroy() override;

  void Shuffle();
  pf::Routine GenarateAllObjects();
  void RepeatGame(pf::Object* tempObj);

 private:
  pf::Routine StartGame();
};

// A bouncing object.
class TapTapColoringMoveObject : public pf::Behaviour<TapTapColoringMoveObject> {
 public:
  pf::Vec2 dir;
  float speed = 0;
  pf::Ref<pf::Rigidbody2D> rb;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onCollisionEnter2D(const pf::Collision2D& c) override;
  void onMouseDown() override;
  // Started by nothing: a late push in a random direction.
  pf::Routine AddForceDelay();

 private:
  void newHeading(int minSpeed, int maxSpeed);
};
