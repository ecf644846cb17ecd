#pragma once
// Animal rotation puzzle: an animal rises into view, a second camera takes its picture, and the
// picture falls apart into four quarters that spin to random angles. A tap turns a quarter a
// quarter turn clockwise; once all four stand upright the animal comes back, says its name and
// its voice, and sinks away, and the next animal rises.
#include <memory>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace pf {
class Camera;
class SpriteRenderer;
class Texture;
}  // namespace pf

class AnimalPuzzelController : public pf::Behaviour<AnimalPuzzelController> {
 public:
  static constexpr int kPicture = 500;  // the picture's side in pixels; quarters are half that

  pf::Ref<pf::SpriteRenderer> sp;
  pf::Ref<pf::Camera> screensortcam;
  // 0 bottom left, 1 bottom right, 2 top left, 3 top right.
  std::vector<pf::Ref<pf::SpriteRenderer>> imagePart;
  std::vector<pf::Ref<pf::Object>> animal;
  std::vector<pf::AudioClipPtr> animalNameSound, animalVoiceSound;
  pf::Ref<pf::Object> currentAnimal;
  int animalCount = 0;
  pf::Ref<pf::Object> TapHandShow;
  bool handAppear = false;
  pf::AudioClipPtr puzzleSound, matchSound, puzzleSplitSound, AnimalAppearSound;

  static inline pf::Ref<AnimalPuzzelController> instence;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDestroy() override;

  pf::Routine CreateImage();
  void SplitImage(const std::shared_ptr<pf::Texture>& texture);
  void CheckUnResult();
  pf::Routine AnimalSoundDelay();
  pf::Routine HandShow();
  void ControlAlpha(float val);

  // Whether this round's animal has come back (the four pieces stood upright).
  bool roundOver() const { return roundOver_; }
  // Whether a piece stands upright: its angle rounds to a whole turn.
  static bool isUpright(float degrees);

 private:
  bool roundOver_ = false;
};

class AnimalPuzzelPicess : public pf::Behaviour<AnimalPuzzelPicess> {
 public:
  bool isLock = false;
  std::vector<int> data{90, 180, 270};
  float delay = 0;

  bool wantsFrameCalls() const override { return false; }
  void onEnable() override;
  void onMouseDown() override;

 private:
  void Flash();
};
