#pragma once
// Firework lines: a finger draws a coloured line; on release a glowing trail runs along it from
// its first point, eating the line behind it, and ends in a burst picture with a bang.
#include <memory>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/line.h"
#include "platform/render/sprite.h"

namespace pf {
class AudioSource;
}

// The scene controller and the line being drawn.
class FireWorkSceneManager : public pf::Behaviour<FireWorkSceneManager> {
 public:
  static inline pf::Ref<FireWorkSceneManager> instance;

  pf::Ref<pf::Object> line;
  pf::Ref<pf::Object> lastBlast;
  std::vector<std::shared_ptr<pf::Material>> mat;
  std::vector<pf::Color> lineColor;
  std::vector<pf::AudioClipPtr> fireworkBlastClips;
  pf::Ref<pf::Object> currentLine;
  pf::Ref<pf::LineRenderer> lineRenderer;
  std::vector<pf::Vec2> fingerPoints;
  float timeDelay = 50;
  int materialCount = 0;
  pf::Ref<pf::Object> hintHand;
  pf::Ref<pf::Object> tempHand;
  bool isCreateHint = false;
  pf::AudioClipPtr trailSound;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void CreatLine();
  void UpdateLine(pf::Vec2 newFingerPos);

 private:
  // A press that began over UI: its drag and release leave every line alone.
  bool pressOverUI_ = false;
};

// On each drawn line: the trail along it and the burst at its end.
class LineScript : public pf::Behaviour<LineScript> {
 public:
  pf::Ref<pf::LineRenderer> lineRenderer;
  pf::Ref<pf::AudioSource> audioSource;
  pf::Ref<pf::Object> trail;
  std::vector<std::shared_ptr<pf::Sprite>> allEndImage;
  pf::Ref<pf::Object> endSpritePrefab;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void DeleteLine();
  pf::Routine Delay();
};

// Keeps a picture facing the screen while its parent turns towards where it goes.
class FaceScreen : public pf::Behaviour<FaceScreen> {
 public:
  void lateUpdate() override;
};
