#pragma once
// Fireworks: rockets with coloured trails rise on slanted paths; a tap bursts one into a
// firework of its trail colour. One rocket picture is special: bigger, with a rainbow trail and a
// white burst.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"

class MoveObject;

class FireworksGame : public pf::Behaviour<FireworksGame> {
 public:
  static constexpr int kSpecialRocket = 4;

  std::vector<std::shared_ptr<pf::Sprite>> rocketSprites;
  std::vector<std::string> trailColors;
  std::vector<pf::Ref<pf::Object>> fireworks;
  pf::Ref<pf::Object> specialBlast;
  pf::Gradient gradient;
  pf::Ref<pf::Object> rocketPrefab;
  pf::Ref<pf::Object> fireworksHolder;
  pf::Ref<pf::Object> notificationPanel;
  bool isAd = false;
  pf::Ref<pf::Object> rocket;
  float destroyTime = 10;
  static inline int layerOrder = 1;

  static inline pf::Ref<FireworksGame> instance;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void GenerateRockets();
};

class RocketController : public pf::Behaviour<RocketController> {
 public:
  pf::Ref<pf::Object> blastPrefab;
  pf::Color blastColor = pf::Color::white();
  bool isSpecial = false;
  float stopAtYPoint = 0;
  pf::Ref<MoveObject> moveObj;
  pf::Routine pauseRocketC;
  float roundedStopAtY = 0;
  float tolerance = 0.1f;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onPointerClick(const pf::PointerEventData& e) override;
  void FireWorkBlast();
  pf::Routine PauseRocket();

 private:
  bool burst_ = false;
};
