#pragma once
// Text placed in the world, sorted among sprites by sorting layer and order.
#include <string>

#include "platform/render/renderer.h"
#include "platform/ui/fonts.h"
#include "platform/ui/widgets.h"

namespace pf {

// The text is drawn at fontSize pixels; each texel is characterSize / 10 world units.
class TextMesh : public Behaviour<TextMesh, Renderer>, public Tintable {
 public:
  std::string text;
  std::string font = "Andika";
  int fontSize = 32;
  float characterSize = 0.1f;
  TextAnchor anchor = TextAnchor::MiddleCenter;  // which point of the text sits at the position
  ui::HAlign alignment = ui::HAlign::Left;       // of lines against each other
  Color color = Color::white();

  Color tint() const override { return color; }
  void setTint(const Color& c) override { color = c; }
  bool setColorHtml(const std::string& html) { return parseHtmlColor(html.c_str(), color); }

  Bounds bounds() const override;
  void draw(Batch& batch, const Camera& cam) override;
  bool drawsSomething() const override { return !text.empty(); }

 private:
  // Local corners of the text box and its texture; false when nothing is drawn.
  bool layout(Vec2& lo, Vec2& hi, std::shared_ptr<Texture>& tex) const;
};

}  // namespace pf
