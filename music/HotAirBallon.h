#pragma once
// Hot-air balloon tunes: a balloon bobs over a landscape that scrolls in three layers (sky, hills,
// ground). Every tap on the sky, the ground or a hill makes a creature there and plays the next
// note of a children's tune; a tune that ends gives way to one drawn at random.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

class MoveObject;

// The scene controller: the tune player, the hill pools and the ground and sky cycles.
class HotAirBallonManager : public pf::Behaviour<HotAirBallonManager> {
 public:
  static inline pf::Ref<HotAirBallonManager> instance;

  std::vector<pf::Ref<pf::Object>> mountain;  // templates: entry 0 a moun1 hill, entry 1 a moun2
  std::vector<pf::Ref<pf::Object>> mountain1, mountain2;  // idle hills of each kind
  std::vector<pf::Ref<pf::Object>> daynightList;  // sky objects; child 0 of each is its night overlay
  std::vector<std::shared_ptr<pf::Sprite>> landTransitList;
  std::vector<std::shared_ptr<pf::Sprite>> landOseaImg;  // 1 while isLand, 0 while sea
  bool isLand = true;
  bool canTransit = false;
  bool isday = true;
  std::vector<pf::Ref<pf::Object>> skyObjList, landObjList, seaObjList, hillObjList;
  pf::Ref<pf::Object> hotAirBallon;
  bool isClick = true;
  std::vector<pf::AudioClipPtr> tapSoundList;
  int tapSoundCount = 0;
  pf::Ref<pf::Object> tapHandTutorial;
  // Indices into tapSoundList, one per tap; 8 is the short line end.
  static constexpr std::array<int32_t, 29> HAPPY_BIRTHDAY{0, 0, 1, 0, 3, 2, 8, 0, 0, 1, 0, 4, 3, 8, 0,
                                                         0, 7, 5, 3, 2, 1, 8, 5, 5, 5, 3, 4, 3, 8};
  static constexpr std::array<int32_t, 47> TWINKLE_TWINKLE{0, 0, 4, 4, 5, 5, 4, 8, 3, 3, 2, 2, 1, 1, 0, 8,
                                                           4, 4, 3, 3, 2, 2, 1, 8, 4, 4, 3, 3, 2, 2, 1, 8,
                                                           0, 0, 4, 4, 5, 5, 4, 8, 3, 3, 2, 2, 1, 1, 0};
  int musicIndex = 0;  // 1: HAPPY_BIRTHDAY, else TWINKLE_TWINKLE

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDestroy() override;

  void PlayMusic();
  pf::Routine MountainDelay();
  pf::Routine LandDelay();
  pf::Routine DayDelay();
  void BallonMove();

  // The hint hand goes (ground and sky taps).
  void HideHint();
  // Whether any object touched by the tap's box at `world` is tagged "soapbubble".
  static bool NearSoapBubble(pf::Vec2 world);
  // Copies a creature template under `parent` at `world`, keeping its place in the world.
  pf::Object* MakeCreature(const std::vector<pf::Ref<pf::Object>>& list, pf::Vec3 world, pf::Transform& parent);
  // The tune being played.
  const int32_t* tune(size_t& length) const;

 private:
  void activateFromPool(std::vector<pf::Ref<pf::Object>>& pool, const pf::Object& original);
  void fadeOverlays(float alpha);
};

// On each ground element: a tap makes a land or a sea creature there.
class HotAirBallonLand : public pf::Behaviour<HotAirBallonLand> {
 public:
  pf::Ref<HotAirBallonManager> hotAirBallonManager;
  int carFishCount = 0;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;
  void LandObjCreate();
  void SeaObjCreate();

 private:
  void create(const std::vector<pf::Ref<pf::Object>>& list);
  pf::Vec3 tapPoint_;
};

// On the sky objects and their night overlays: a tap makes a sky creature and plays a note.
class HotAirBallonSky : public pf::Behaviour<HotAirBallonSky> {
 public:
  pf::Ref<HotAirBallonManager> hotAirBallonManager;
  int skyObjCount = 0;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;
  void SkyObjCreate(pf::Transform& p);

 private:
  pf::Vec3 tapPoint_;
};

// One drifting hill: its mover carries it from defaultPos to targetPos, where it goes back to
// its pool.
class HotAirBallonMountainPull : public pf::Behaviour<HotAirBallonMountainPull> {
 public:
  enum class Types { moun1 = 0, moun2 = 1 };

  pf::Vec3 targetPos, defaultPos;
  pf::Vec3 targetPos1, defaultPos1;
  pf::Ref<MoveObject> moveObject;
  pf::Ref<HotAirBallonManager> hotAirBallonManager;
  Types mounType = Types::moun1;
  int animalCount = 0;

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override { SetPosition(); }
  void onMouseDown() override;
  void SetPosition();

 private:
  void shake();
  void hillCreature(pf::Vec2 at, const std::string& layer);
};

// Removes its object once its picture is off screen.
class HotAirBallonPrefab : public pf::Behaviour<HotAirBallonPrefab> {
 public:
  pf::Ref<pf::Renderer> render;

  void start() override;
  void fixedUpdate() override;
};

// On the parent of a scrolling strip.
class ParallexParent : public pf::Behaviour<ParallexParent> {
 public:
  pf::Ref<pf::Transform> lastElement;
  float distance = 0;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
};

// On each element of a strip: wraps from the left end to the right once out of sight.
class ParallexObject : public pf::Behaviour<ParallexObject> {
 public:
  enum class Type { sky = 0, land = 1 };

  pf::Ref<ParallexParent> parallexParent;
  Type types = Type::sky;

  void start() override;
  void update() override;
  void Wrap();
};
