#pragma once
// Balloon pop: balloons rise and drift off the top; popping one that carries the current letter
// or number says it, lights its button at the top and moves the round on. Faces, air balloons,
// birds and a cross-fading background make the rest.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/input/input.h"
#include "platform/render/sprite.h"
#include "platform/ui/widgets.h"

namespace pf {
class AudioSource;
class Collider2D;
}  // namespace pf
class MoveObject;

// A list of pictures kept as data.
class LearnSpritesCollection : public pf::Behaviour<LearnSpritesCollection> {
 public:
  std::vector<std::shared_ptr<pf::Sprite>> learnSprites;
  bool wantsFrameCalls() const override { return false; }
};

class BalloonGame : public pf::Behaviour<BalloonGame> {
 public:
  pf::Ref<pf::Object> balloonPrefab;
  std::vector<std::shared_ptr<pf::Sprite>> balloonSprites;
  std::vector<pf::Ref<pf::Object>> blastPrefabs;
  std::vector<std::shared_ptr<pf::Sprite>> balloonFaces;
  std::vector<pf::Ref<pf::Object>> birdPrefabs;
  std::vector<pf::Ref<pf::Object>> Backgrounds;
  int gametype = 0;
  std::vector<pf::Ref<pf::Object>> languagePrefabs;
  pf::Ref<LearnSpritesCollection> learnSpritesObject;
  std::vector<std::shared_ptr<pf::Sprite>> learnSprites;
  float destroyTime = 15;
  static inline int layerOrder = 1;
  pf::Ref<pf::Object> balloon;
  int backGroundNum = 0;
  std::string charName;
  std::vector<pf::AudioSource*> allAudio;
  pf::Vec3 balloonSize{1.2f, 1.2f, 1};
  int balloonIndex = 0;
  std::vector<pf::Ref<pf::Button>> topAlphabetImage;
  int currentObjectNumber = 0;
  int counter = 0;
  pf::Ref<pf::Object> partical;
  pf::AudioClipPtr zuk;
  int lastCounter = -1;

  static inline pf::Ref<BalloonGame> instance;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDestroy() override;

  void UpdateResult(int index);
  void GenerateRandomBalloon();
  void ChangeBackground();
  pf::Routine ResetGame();
  pf::Routine FadeImage(pf::Ref<pf::Object> nextBg, pf::Ref<pf::Object> currentBg);
  void CreateFaceBalloon(bool airBalloon);
  int CreateAlphabetBalloon();
  std::pair<std::shared_ptr<pf::Sprite>, std::shared_ptr<pf::Sprite>> GetNumberSprites(int number) const;
  float GetSize();

  // The id a pop must carry to move the round on: the current item's.
  int currentId() const { return gametype == 2 ? counter - 1 : counter; }

 private:
  void setButtons(int index, bool on);
  pf::Routine reset_;
};

class BalloonTouch : public pf::Behaviour<BalloonTouch> {
 public:
  std::string charName;
  pf::Ref<pf::Object> blastPrefab;
  pf::Ref<pf::Object> otherPrefab;
  pf::AudioClipPtr buttonSound;
  int balloonId = -1;
  pf::Ref<MoveObject> moveObj;
  std::vector<pf::AudioSource*> balloonAudio;
  bool blasted = false;
  std::vector<pf::Color> blastColor;
  pf::RuntimePlatform platform = pf::RuntimePlatform::Android;

  BalloonTouch();
  void start() override;
  void update() override;

  void BalloonBlast(pf::Vec3 point);
  void PlayAudio();
  void RemoveBalloon();
  bool CheckValidTap() const;

 private:
  // True when the collider under `screen` is this balloon's own.
  bool hits(pf::Vec2 screen, pf::Vec3& world) const;
};

class BirdSmiling : public pf::Behaviour<BirdSmiling> {
 public:
  pf::Ref<MoveObject> moveBird;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void Move();
};

namespace fun {
// The blast colour table the balloons share: white, blue, green, cyan, magenta, red, yellow,
// yellow, pink, red, magenta.
const std::vector<pf::Color>& blastColors();
// Gives a blast copy `c`: the particle effect's start colour, else its sprite's colour.
void tintBlast(pf::Object& blast, pf::Color c);
}  // namespace fun
