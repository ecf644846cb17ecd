#pragma once
// UI widgets: images, texts, outlines, buttons, toggles, scrollbars, scroll views with snapping,
// grid layouts and drop-down lists.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"

namespace pf {

// A sprite (or a white box) stretched over the rectangle, optionally only partly filled.
class Image : public Behaviour<Image, Graphic>, public SpriteDisplay {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;

  float fillAmount() const { return fill_; }
  void setFillAmount(float f) { fill_ = math::clamp01(f); }

  std::shared_ptr<Sprite> displayedSprite() const override { return sprite; }
  void setDisplayedSprite(std::shared_ptr<Sprite> s) override { sprite = std::move(s); }

 protected:
  void populate(Mesh& out, const Color& c) const override;

 private:
  float fill_ = 1;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

// A text drawn with a TrueType font into a cached texture. `font` is a font name ("Andika",
// "DejaVuSans", "DejaVuSans-Bold", ...) or a path to a font file.
class Text : public Behaviour<Text, Graphic> {
 public:
  std::string text;
  std::string font = "Andika";
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  // Long lines wrap at the rectangle's width when on.
  bool wrap = true;

  // Sets the colour from "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name; a text that
  // does not parse leaves the colour as it was and returns false.
  bool setColorHtml(const std::string& html);
  // Size of the rendered text in canvas units (0, 0 when empty or the font is missing).
  Vec2 preferredSize() const;

 protected:
  void populate(Mesh& out, const Color& c) const override;
};

// Draws its graphic again behind itself, offset in four directions, in the effect colour.
class Outline : public Behaviour<Outline> {
 public:
  bool wantsFrameCalls() const override { return false; }
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};
  bool useGraphicAlpha = true;
};

// Base of interactive widgets: interactable flag and the colour tint of its target graphic by
// state (normal, highlighted under the pointer, pressed, disabled).
class Selectable : public Component {
 public:
  struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressed{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color disabled{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
  };
  Selectable() = default;
  Selectable(const Selectable& o)
      : Component(o), targetGraphic(o.targetGraphic), colors(o.colors), interactable_(o.interactable_) {}
  void awake() override;
  void lateUpdate() override { applyTint(); }
  void onDisable() override;

  Ref<Graphic> targetGraphic;  // the Graphic on the same object when empty at awake
  ColorBlock colors;

  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; applyTint(); }
  // Interactable and not blocked by a canvas group.
  bool isInteractable() const;
  bool isPressed() const { return pressed_ && hovered_; }
  bool isHighlighted() const { return hovered_; }

  void onPointerEnter(const PointerEventData&) override;
  void onPointerExit(const PointerEventData&) override;
  void onPointerDown(const PointerEventData&) override;
  void onPointerUp(const PointerEventData&) override;

 protected:
  void applyTint();

 private:
  bool interactable_ = true;
  bool hovered_ = false;
  bool pressed_ = false;
};

class Button : public Behaviour<Button, Selectable> {
 public:
  Button() = default;
  Button(const Button& o) : Behaviour<Button, Selectable>(o) {}  // listeners are not copied
  Event<> onClick;
  void onPointerClick(const PointerEventData& e) override;
};

class ToggleGroup;

class Toggle : public Behaviour<Toggle, Selectable> {
 public:
  Toggle() = default;
  Toggle(const Toggle& o);
  void onEnable() override;
  void onDestroy() override;

  Ref<Graphic> graphic;  // shown while on
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Runs onValueChanged when the value changes.
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  ToggleGroup* group() const { return group_.get(); }
  void setGroup(ToggleGroup* g);

  void onPointerClick(const PointerEventData& e) override;

 private:
  friend class ToggleGroup;
  void set(bool on, bool notify);
  void showGraphic();
  bool isOn_ = true;
  Ref<ToggleGroup> group_;
};

// At most one toggle of the group is on (exactly one unless allowSwitchOff).
class ToggleGroup : public Behaviour<ToggleGroup> {
 public:
  bool wantsFrameCalls() const override { return false; }
  bool allowSwitchOff = false;
  std::vector<Toggle*> toggles() const { return alive(toggles_); }
  bool anyTogglesOn() const;

 private:
  friend class Toggle;
  void add(Toggle* t);
  void remove(Toggle* t);
  void turnedOn(Toggle* t);
  std::vector<Ref<Toggle>> toggles_;
};

// Something that follows the pointer while it is held down after a press on it.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onBeginDragUI(const PointerEventData&) {}
  virtual void onDragUI(const PointerEventData&) = 0;
  virtual void onEndDragUI(const PointerEventData&) {}
};

class Scrollbar : public Behaviour<Scrollbar, Selectable>, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  Scrollbar() = default;
  Scrollbar(const Scrollbar& o);
  void awake() override;

  Ref<RectTransform> handleRect;  // its parent is the sliding area
  Direction direction = Direction::LeftToRight;
  Event<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to [0, 1]; runs onValueChanged when it changes.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float size() const { return size_; }
  void setSize(float s);

  void onPointerDown(const PointerEventData& e) override;
  void onDragUI(const PointerEventData& e) override;

 private:
  void placeHandle();
  bool vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  float valueAtPointer(const PointerEventData& e) const;
  float value_ = 0;
  float size_ = 0.2f;
  float grab_ = 0;  // offset of the press from the handle's centre, in value units
};

// Moves a content rectangle inside a viewport by dragging; scrollbars follow and drive it.
class ScrollRect : public Behaviour<ScrollRect>, public DragHandler {
 public:
  enum class MovementType { Unrestricted, Clamped };
  ScrollRect() = default;
  ScrollRect(const ScrollRect& o);
  void start() override;
  void lateUpdate() override;
  void onDestroy() override;

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // this object's rectangle when empty
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  Event<Vec2> onValueChanged;

  // 0 to 1 along each axis: (0, 0) shows the content's lower-left corner, (1, 1) its upper-right.
  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 p);
  // Held by the pointer (pressed on it or on anything below it).
  bool isPressed() const;

  void onBeginDragUI(const PointerEventData& e) override;
  void onDragUI(const PointerEventData& e) override;

 private:
  RectTransform& view() const;
  // Content bounds and viewport bounds in the viewport's local space.
  void boundsInView(Rect& contentB, Rect& viewB) const;
  void clampContent();
  void syncScrollbars();
  Vec2 pointerLocal(const PointerEventData& e) const;
  Vec2 dragStartPointer_, dragStartContent_;
  Vec2 lastNormalized_{-1, -1};
  Event<float>::Id hBarSub_ = 0, vBarSub_ = 0;
  bool syncing_ = false;
};

// A list view over a ScrollRect that glides to the nearest item of its content when let go.
class ScrollSnap : public Behaviour<ScrollSnap> {
 public:
  void awake() override;
  void onDestroy() override;
  void update() override;
  float snapTime = 0.25f;
  Event<int> onItemChanged;

  // The scene's snap list (the last one made), or null.
  static ScrollSnap* instance();
  bool isBeingPressed() const;
  int currentItem() const { return current_; }
  void goToItem(int index, bool instant = false);
  ScrollRect* scrollRect() const { return getComponent<ScrollRect>(); }

 private:
  int nearestItem() const;
  Vec2 positionFor(int index) const;
  bool wasPressed_ = false;
  bool gliding_ = false;
  Vec2 from_, to_;
  float t_ = 0;
  int current_ = 0;
};

// Places the active child rectangles in a grid of equal cells, row by row from the upper left.
class LayoutGroup : public Component {
 public:
  bool wantsFrameCalls() const override { return false; }
  virtual void arrange() = 0;
};

class GridLayoutGroup : public Behaviour<GridLayoutGroup, LayoutGroup> {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  struct Padding { float left = 0, right = 0, top = 0, bottom = 0; };
  Padding padding;
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  // Grows or shrinks this rectangle's height (columns fixed or flexible) or width (rows fixed)
  // to fit the cells, so a scroll view can scroll over them.
  bool fitContent = false;
  void arrange() override;
};

// A caption with a list of options that opens on a click; choosing one sets the value.
class Dropdown : public Behaviour<Dropdown, Selectable> {
 public:
  struct Option {
    std::string text;
    std::shared_ptr<Sprite> image;
  };
  Dropdown() = default;
  Dropdown(const Dropdown& o);
  void start() override { refreshShownValue(); }
  void onDisable() override;

  std::vector<Option> options;
  Ref<Text> captionText;
  Event<int> onValueChanged;
  // Look of the opened list.
  float itemHeight = 40;
  int itemFontSize = 24;

  int value() const { return value_; }
  // Clamped to the options; runs onValueChanged when the value changes.
  void setValue(int v);
  void setValueWithoutNotify(int v);
  void addOptions(const std::vector<std::string>& texts);
  void clearOptions();
  void refreshShownValue();
  const Option* selectedOption() const;

  bool isExpanded() const { return list_.get() != nullptr; }
  void show();
  void hide();
  // The opened list's item buttons, in option order (empty when closed).
  std::vector<Button*> itemButtons() const { return alive(items_); }

  void onPointerClick(const PointerEventData& e) override;

 private:
  int value_ = 0;
  Ref<Object> list_;
  std::vector<Ref<Button>> items_;
};

}  // namespace pf
