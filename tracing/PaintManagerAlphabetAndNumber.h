#pragma once
// The painter of a tracing item (on its root) and the dots that paint it.
#include <memory>
#include <optional>
#include <vector>

#include "colour/ImageType.h"
#include "platform/core/object.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "tracing/TracingPaint.h"

class PopsManager;

class PaintManagerAlphabetAndNumber : public pf::Behaviour<PaintManagerAlphabetAndNumber> {
 public:
  PaintManagerAlphabetAndNumber() = default;
  PaintManagerAlphabetAndNumber(const PaintManagerAlphabetAndNumber& o);

  std::shared_ptr<pf::Texture> m_Texture;
  // The mask texels (m_Colors) and the brush; made when the item starts.
  std::optional<TracingMask> mask;
  pf::Vec2 hit2;
  pf::Ref<pf::SpriteRenderer> spriteRend;
  int erSize = 100;
  ImageType imageType = colorImage;
  pf::Ref<pf::Object> trace_hand;
  std::shared_ptr<pf::Sprite> thisSprite;

  void start() override;
  void update() override;

  void DoColor(pf::Vec2 hitPos);
  // Paints a disc at hit2 into the mask and uploads the changed box once.
  void UpdateTexture();
  void DrawNormalColor(TexelPoint start, TexelPoint end, TexelPoint p, pf::Vec2 dir, int w);
  static bool IsOverUI();

 private:
  void TurnInEnd();
  // Where the held finger was in the last frame (world units); empty while it is up.
  std::optional<pf::Vec2> lastFinger_;
};

class CircleTap : public pf::Behaviour<CircleTap> {
 public:
  bool wantsFrameCalls() const override { return false; }
  bool canDrow = false;
  pf::Ref<CircleTap> nextCircle;
  pf::Ref<PaintManagerAlphabetAndNumber> paintManagerAlphabetAndNumber;
  pf::Ref<pf::Object> nextHint;
  pf::Ref<pf::Object> currentCircleHighlight;
  bool drowCompleted = false;
  pf::Ref<PopsManager> myPopsManager;

  void start() override { Init(); }
  void Init();
  void DrawCircle();
  void EnableNext();
  void AppearNextLatter();
};

// Makes the opaque white texels of its sprite transparent.
class CreateOutline : public pf::Behaviour<CreateOutline> {
 public:
  bool wantsFrameCalls() const override { return false; }
  std::shared_ptr<pf::Texture> m_Texture;
  pf::Ref<pf::SpriteRenderer> spriteRend;
  std::shared_ptr<pf::Sprite> thisSprite;
  void start() override;
};
