#pragma once
// Transport bubbles: bubbles rise with vehicles in them; each pop makes that vehicle's faint
// picture in the scene more solid, the third pop unlocks it in full colour, and an unlocked
// vehicle drives off and comes back when tapped. No more bubbles once every vehicle is unlocked.
#include <memory>
#include <vector>

#include "platform/audio/source.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/renderer.h"

class MoveObject;

class TransportGame : public pf::Behaviour<TransportGame> {
 public:
  static inline pf::Ref<TransportGame> instance;

  std::vector<pf::Ref<pf::Object>> vehicles;
  std::vector<std::shared_ptr<pf::Sprite>> vehicleSprites;
  std::vector<pf::Ref<pf::Object>> backgrounds;
  pf::Ref<pf::Object> blastPrefab;
  pf::Ref<pf::Object> bubblePrefab;
  std::shared_ptr<pf::Sprite> bubbleSprite;
  pf::Ref<pf::AudioSource> oneVehicleUnlocked;
  std::vector<std::shared_ptr<pf::Sprite>> excludedVehicles;
  pf::Ref<pf::Object> vehicleClickSpark;
  pf::Vec3 bubbleSize{1, 1, 1};
  pf::Ref<pf::Object> bubble;
  int backGroundNum = 0;
  bool alreadyFinished = false;
  float destroyTime = 15;
  static inline int layerOrder = 1;

  void awake() override;
  void start() override;
  void onDestroy() override;
  bool wantsFrameCalls() const override { return false; }

  void GenerateBubbles();
  void CreatevehicleBubble();
  void SetSize(int vehicleIndex);
  bool CheckIfPresentInList(const std::shared_ptr<pf::Sprite>& sprite) const;
  void CheckGameOver();
  void ChangeBackground();
  float GetSize();

  // The picture scale of a vehicle in a bubble; 0 for an index that keeps the template's.
  static float bubbleVehicleScale(int vehicleIndex);

 private:
  pf::Routine FadeIn(pf::Ref<pf::Object> next, pf::Ref<pf::Object> old);
};

class BubbleTouch : public pf::Behaviour<BubbleTouch> {
 public:
  int bubbleType = 0;
  int vehicleIndex = -1;
  pf::Ref<pf::Object> blastPrefab;
  pf::Ref<pf::Object> otherPrefab;
  pf::AudioClipPtr buttonSound;
  pf::Ref<pf::Object> vehicleUnlockedBlastPrefab;
  pf::Ref<pf::Object> correspondingVehicle;
  std::vector<pf::Ref<pf::AudioSource>> bubbleAudio;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onPointerClick(const pf::PointerEventData&) override;

  bool CheckValidTap() const;
  void PlayAudio();

 private:
  bool popped_ = false;
};

class MoveVehicles : public pf::Behaviour<MoveVehicles> {
 public:
  pf::Vec3 defaultPosition;
  pf::Vec3 reSpawnPosition;
  pf::Vec3 endPosition;
  float moveSpeed = 10;
  float waittime = 0;
  pf::Ref<pf::AudioSource> vehicleSound;
  pf::Ref<MoveObject> move;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onPointerClick(const pf::PointerEventData&) override;

  // Switches the collider on once the vehicle is unlocked and not on a drive.
  void CheckUnlocked();
  bool driving() const { return driving_; }

 private:
  pf::Routine Drive();
  bool driving_ = false;
};
