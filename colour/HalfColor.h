#pragma once
// The half-colour game: a gift box comes, a tap opens it and a scratch card settles over the
// picture; scratched away, the picture shakes and its colour regions fade; the child picks
// colour buttons and taps faded regions until all are back, and the next box comes.
#include <memory>
#include <string>
#include <vector>

#include "colour/HalfColorPaintManager.h"
#include "colour/HalfColorRegions.h"
#include "platform/anim/animator.h"
#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

// The picture's region fill: reads the palette, hides the regions, judges and fills taps.
class HalfColorColorFill : public pf::Behaviour<HalfColorColorFill>, public HalfColorRegions {
 public:
  static inline pf::Ref<HalfColorColorFill> instance;
  // The palette resource in the read-only data folder.
  static inline const std::string kPalette = "coloring/coloring_half_ios/1";

  std::vector<pf::RaycastHit2D> hit;
  pf::RaycastHit2D hit2;
  pf::Ref<pf::SpriteRenderer> spriteRend;
  std::shared_ptr<pf::Texture> tex, m_Texture;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void onDestroy() override;
  void onMouseDown() override;

  // A new picture is on the renderer: read its pixels (still shown in full colour).
  void StartColorReadWork();
  // Hides the regions and shows the hidden copy.
  void FadeColler();
  // Judges the tap for hit2.
  void UpdateTexture();
  // Brings the tapped region back and uploads; false when it was no counted, hidden region.
  bool FillColor();
  pf::Routine ColorFillAnimation();
};

// The scratch card's painter: erases the card, counting every texel inside the brush, and clears
// the card once the count reaches maxCount.
class PaintManagerTest : public pf::Behaviour<PaintManagerTest, BrushPainter> {
 public:
  int maxCount = 40000;
  int checkCount = 0;
  bool down = true;

  PaintManagerTest() {
    erSize = 15;
    imageType = Eraser;
  }
  void start() override;
  void update() override;
  void UpdateTexture() override;
  void PlayColorFillSound() override;
  // Does nothing on the card.
  void ClearImage() {}

  // Whether the count has cleared the card (its fade under way or done).
  bool cleared() const { return cleared_; }

 private:
  void clear();
  bool cleared_ = false;
};

class SceneManagerHalfColor : public pf::Behaviour<SceneManagerHalfColor> {
 public:
  static inline pf::Ref<SceneManagerHalfColor> instance;

  std::vector<pf::Ref<pf::Object>> allColorButton;
  std::vector<std::shared_ptr<pf::Sprite>> lodeSprite;
  int levelNo = 0;
  std::vector<pf::AudioClipPtr> colorSoundList;
  std::vector<std::shared_ptr<pf::Sprite>> scrachCard;
  pf::Ref<pf::SpriteRenderer> imagePart1, imagePart2;
  pf::Ref<HalfColorColorFill> colorFill;
  pf::Ref<pf::Object> drawingParent;
  pf::Ref<pf::Object> giftBox;
  pf::Ref<pf::Object> particle, particalEffect, giftBoxPartical, endParticalEffect;
  pf::AudioClipPtr rigtfilSound, wrongFillSound, giftBoxCame, giftBoxTap, giftBoxOpen, colorComplete, picMove, shake,
      ohOn, wow;
  pf::Ref<pf::Object> hand;
  bool isHandOn = false;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDestroy() override;

  void SelectColor(int i);
  void HandTutorial();
  void ColorStartGame();
  pf::Routine OnAllFillComplete();
  pf::Routine AfterClearScrene();
  pf::Routine InstanceGiftbox();

  // Puts lodeSprite in a fresh random order.
  void shufflePictures();
  // An effect from a template at a point; it removes itself.
  void effect(const pf::Ref<pf::Object>& templ, pf::Vec3 at);
};

class halfColoringGiftBox : public pf::Behaviour<halfColoringGiftBox> {
 public:
  pf::Ref<pf::Object> scrachCard;
  pf::Ref<pf::BoxCollider2D> boxCol;
  pf::Ref<pf::Animator> boxAnimation;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;
  void GiftBoxMove();
  pf::Routine AfterTap();
};

class HalfColorColorButtonSpawn : public pf::Behaviour<HalfColorColorButtonSpawn> {
 public:
  int index = 0;
  bool wantsFrameCalls() const override { return false; }
  void ColorBtnOnClick();
};
