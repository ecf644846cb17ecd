#pragma once
// The tracing game's controller: one item (a number or a capital letter) at a time, the pen colour
// cycle, glitter and pattern fills, the chooser, the switches, the snapshot and the back panel.
#include <memory>
#include <vector>

#include "colour/ImageType.h"
#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/widgets.h"

class PaintManagerAlphabetAndNumber;

class SceneManagerAlphabetAndNumberTracing : public pf::Behaviour<SceneManagerAlphabetAndNumberTracing> {
 public:
  static inline pf::Ref<SceneManagerAlphabetAndNumberTracing> instence;

  SceneManagerAlphabetAndNumberTracing();
  bool wantsFrameCalls() const override { return false; }

  pf::AudioClipPtr sndPopit1, sndPopit2;
  std::vector<pf::AudioClipPtr> alphabetSndList;
  pf::AudioClipPtr alphabetPopitSnd;
  std::vector<pf::AudioClipPtr> numberSndList;
  bool soundToggle1 = false;
  std::vector<pf::Ref<pf::Object>> colorBtn;
  std::vector<pf::Ref<pf::Object>> gliterBtn, patternBtn;
  std::vector<std::shared_ptr<pf::Sprite>> allGliters, allPatterns;
  pf::Ref<pf::Object> coloringArea;
  std::vector<pf::Ref<pf::Object>> allTab;
  pf::Ref<pf::Object> optionPanel;
  std::vector<pf::Ref<pf::Object>> allAlphabetsCapital;
  std::vector<pf::Ref<pf::Object>> allNumbers;
  pf::Ref<pf::Object> trace_hand;
  pf::Ref<pf::Object> bgLine;
  pf::Ref<pf::Object> letterOutLine;
  bool isHandTutorialActivated = true;
  std::shared_ptr<pf::Texture> txtdata;
  std::vector<pf::Color32> colorsData;
  pf::Ref<pf::Image> hintButton, outlineButton;
  std::vector<std::shared_ptr<pf::Sprite>> hintOffOn, outlineOnOff;
  pf::Ref<pf::Camera> screensortcam;
  pf::Ref<pf::Object> nextButton, prevButton;
  pf::Ref<pf::Object> savePanel, exitPanel;
  std::vector<pf::Color32> colorsDataOfDrawableTexture;
  bool isOptionOpen = false;
  pf::Ref<PaintManagerAlphabetAndNumber> paintManager;
  int pixCountGliterPattern = 200;
  ImageType imageType = colorImage;
  pf::Ref<pf::Object> latterInstantiated;
  std::vector<pf::Ref<pf::Object>> selectedCatacoryLettersList;
  bool isALaterDrawComplete = false;
  std::vector<pf::Ref<pf::Object>> miniGamePrefabs;
  pf::Ref<pf::Object> overlay;
  int depthCounter = 10;
  bool isPopItReady = false;
  bool isDragForPopIt = false;
  int levelNo = 0;
  std::vector<std::shared_ptr<pf::Sprite>> popitSprite, popitSpriteClicked;
  std::vector<std::shared_ptr<pf::Sprite>> alphabetTextureSprite;
  std::vector<pf::Color32> myRandomColorList;
  int myColorCounter = 0;
  std::shared_ptr<pf::Sprite> popitSp, popitClickSp;
  bool isNumberGame = false;
  bool cameraBtnDelay = false;
  bool BtnDelay = false;
  // The last snapshot (kept until the next one).
  std::shared_ptr<pf::Texture> snapshot;

  void awake() override;
  void start() override;
  void onDestroy() override;

  // Buttons.
  void SelectColor(int id);
  void SelectGliter(int id);
  void SelectPattern(int id);
  void OptionButtonClick();
  void OptionSelect(int id);
  void NextButton();
  void PrevButton();
  void OnClearButtonClick();
  void ActiveDeactiveHandTutorial();
  void ActiveDeactiveOutline();
  void Camera();
  void SaveYes();
  void CloseSavePanel();
  void BackButton();
  void BackYesButtonClick();
  void CloseBackButton();
  void AfterCompleteTask();
  void SoundButton() {}
  void SoundButtonFromCode() {}

  // Length of the pen colour cycle: the bubble look pairs, never more than the pen colours.
  int colorCycleLength() const;
  // Entry i of a clip list, or null when the list is shorter.
  static pf::AudioClipPtr clipAt(const std::vector<pf::AudioClipPtr>& list, int i);

  void selectColor(int id);
  void MyRendomIndexGen();
  void performSelectColor(int id);
  void CreateData(bool isGliter);
  static std::shared_ptr<pf::Texture> Resize(pf::Texture& texture, int targetX, int targetY);
  pf::Routine SaveData();
  std::shared_ptr<pf::Texture> ToTexture2D(const pf::RenderTexture& renderTexture);
  void ButtonActive() { BtnDelay = false; }
  void CamBoolActice() { cameraBtnDelay = false; }
  void InstantiateMiniGame();

 private:
  pf::Routine SceneStart();
  void createItem();
  void replaceWithFill(int id, bool isGliter);
};

// The full-screen input blocker: hides itself and lifts the input gate disableTime after showing.
class DisableObjects : public pf::Behaviour<DisableObjects> {
 public:
  bool wantsFrameCalls() const override { return false; }
  float disableTime = 1.2f;
  void onEnable() override;
  void DisableObj();
};
