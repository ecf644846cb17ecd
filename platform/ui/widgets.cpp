/*
 * Turns UI widgets into meshes and reacts to the pointer on their behalf. Images and texts emit
 * textured quads or a triangle fan from their rectangle, while the interactive widgets keep hover
 * and press flags and derive a tint from them. Toggles, scrollbars and drop-downs share one
 * pattern: a setter ignores an unchanged value, stores the new one, updates what is shown and then
 * raises the event. Scroll views and their scrollbars drive each other through those events, with
 * a flag that breaks the loop, and snapping sits on top by moving the same content rectangle.
 * Positions are measured with y growing upwards, so row layouts count down from the top edge.
 */
#include "platform/ui/widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/fonts.h"

namespace pf {

namespace {
// Interpolates linearly, so a cropped quad shows the matching part of the sprite instead of a
// squeezed whole. With r.x = 10, width 100 and u running from 0.5 to 1, a point at x = 35 is a
// quarter of the way across and gets u = 0.625. A rectangle with no width or height yields the low
// coordinate rather than a division by zero.
Vec2 uvAt(Vec2 p, const Rect& r, Vec2 uvLo, Vec2 uvHi) {
  float fx = r.width != 0 ? (p.x - r.x) / r.width : 0;
  float fy = r.height != 0 ? (p.y - r.y) / r.height : 0;
  return {uvLo.x + (uvHi.x - uvLo.x) * fx, uvLo.y + (uvHi.y - uvLo.y) * fy};
}

// Where a ray from the rectangle's centre at `deg` leaves it.
Vec2 edgePoint(const Rect& r, float deg) {
  Vec2 c = r.center();
  float hw = r.width / 2, hh = r.height / 2;
  float dx = std::cos(deg * kDeg2Rad), dy = std::sin(deg * kDeg2Rad);
  // The ray leaves at whichever side it reaches first, hence the smaller distance. For a 4 by 2
  // rectangle at 45 degrees the sides lie 2.83 and 1.41 away, so the exit is (1, 1) from the
  // centre. A direction nearly parallel to a pair of sides skips them, which avoids dividing by
  // almost zero.
  float t = 1e30f;
  if (std::fabs(dx) > 1e-6f) t = std::min(t, hw / std::fabs(dx));
  if (std::fabs(dy) > 1e-6f) t = std::min(t, hh / std::fabs(dy));
  return {c.x + dx * t, c.y + dy * t};
}
}  // namespace

// ---- Image ---------------------------------------------------------------------------------

void Image::populate(Mesh& out, const Color& c) const {
  Rect r = rectTransform().rect();
  Vec2 uvLo{0, 0}, uvHi{1, 1};
  out.texture = nullptr;
  if (sprite && sprite->texture()) {
    out.texture = sprite->texture().get();
    uvLo = sprite->uvMin();
    uvHi = sprite->uvMax();
  }
  Color32 col(c);
  // The fill amount counts only for the Filled type; a Simple image is drawn whole whatever fill_
  // holds. At zero nothing is added to the mesh, and at one the plain quad is used, so the partial
  // cases below see a fraction strictly between 0 and 1.
  float f = type == Type::Filled ? fill_ : 1.f;
  if (f <= 0) return;
  Vec2 lo{r.x, r.y}, hi{r.xMax(), r.yMax()};
  if (f >= 1 || type == Type::Simple) {
    addQuad(out, lo, hi, uvLo, uvHi, col);
    return;
  }
  switch (fillMethod) {
    case FillMethod::Horizontal:
      // Origin 1 keeps the right edge and moves the left one; other values keep the left edge. The
      // texture coordinates are taken at the moved corners, so the sprite is uncovered rather than
      // rescaled.
      if (fillOrigin == 1) lo.x = hi.x - r.width * f;
      else hi.x = lo.x + r.width * f;
      addQuad(out, lo, hi, uvAt(lo, r, uvLo, uvHi), uvAt(hi, r, uvLo, uvHi), col);
      return;
    case FillMethod::Vertical:
      if (fillOrigin == 1) lo.y = hi.y - r.height * f;
      else hi.y = lo.y + r.height * f;
      addQuad(out, lo, hi, uvAt(lo, r, uvLo, uvHi), uvAt(hi, r, uvLo, uvHi), col);
      return;
    case FillMethod::Radial360: {
      // Start angles in degrees, counted counter-clockwise from the right: bottom, right, top,
      // left, in the order of fillOrigin. An origin outside 0 to 3 is clamped to stay inside the
      // table.
      static const float kOrigin[4] = {-90, 0, 90, 180};
      float a0 = kOrigin[std::clamp(fillOrigin, 0, 3)];
      float sign = fillClockwise ? -1.f : 1.f;
      float sweep = f * 360.f;
      Vec2 ctr = r.center();
      // Outline of the filled part: the start point, the corners passed on the way, then the end
      // point. A quarter filled clockwise from the bottom of a square has a0 = -90 and sweep = 90.
      // The lower-left corner is at 45 degrees of travel and is kept, the upper-left at 135 is
      // not, and the end is the middle of the left side, giving three points and two triangles.
      std::vector<std::pair<float, Vec2>> pts;  // (angle travelled, point)
      pts.push_back({0.f, edgePoint(r, a0)});
      const Vec2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
      for (Vec2 k : corners) {
        float ang = math::angleOf(k - ctr);
        // Measured as travel from the start in the fill direction and wrapped into one turn, so
        // the same comparison and sort serve both directions.
        float rel = math::repeat((ang - a0) * sign, 360.f);
        if (rel > 0 && rel < sweep) pts.push_back({rel, k});
      }
      // The corners were visited in a fixed order, not in order of travel; unsorted, the fan would
      // fold over itself. The start point is left out of the sort because it must remain first.
      std::sort(pts.begin() + 1, pts.end(), [](auto& a, auto& b) { return a.first < b.first; });
      pts.push_back({sweep, edgePoint(r, a0 + sign * sweep)});
      // Indices are relative to the vertices already in the mesh, so the fan can be appended to
      // other geometry. Vertex base is the centre and the outline points follow from base + 1.
      auto base = static_cast<uint16_t>(out.vertices.size());
      out.vertices.push_back({{ctr.x, ctr.y, 0}, uvAt(ctr, r, uvLo, uvHi), col});
      for (auto& [ang, p] : pts) out.vertices.push_back({{p.x, p.y, 0}, uvAt(p, r, uvLo, uvHi), col});
      for (size_t i = 1; i + 1 < pts.size() + 1; ++i) {
        out.indices.push_back(base);
        out.indices.push_back(static_cast<uint16_t>(base + i));
        out.indices.push_back(static_cast<uint16_t>(base + i + 1));
      }
      return;
    }
  }
}

// ---- Text ----------------------------------------------------------------------------------

bool Text::setColorHtml(const std::string& html) { return parseHtmlColor(html.c_str(), color); }

namespace {
// Pixels per canvas unit, used to render text at its on-screen size. It falls back to 1 without a
// canvas or with a scale that is not positive, so callers can divide by it.
float textScale(const Graphic& g) {
  Canvas* c = g.canvas();
  float s = c ? c->rootCanvas().scaleFactor() : 1.f;
  return s > 0 ? s : 1.f;
}
// TextAnchor lists its values in rows of three, so the remainder is the column and the quotient
// the row. MiddleRight is 5, which gives column 2, right. Reordering the enum would break this and
// Text::populate.
ui::HAlign hAlignOf(TextAnchor a) {
  int col = static_cast<int>(a) % 3;
  return col == 0 ? ui::HAlign::Left : col == 1 ? ui::HAlign::Center : ui::HAlign::Right;
}
}  // namespace

// Renders the text at its pixel size with a wrap width of 0, the value populate passes when
// wrapping is off, so the result is the unwrapped size even if wrap is on. Dividing by the scale
// returns to canvas units: at scale 2 a texture 200 pixels wide measures 100.
Vec2 Text::preferredSize() const {
  float s = textScale(*this);
  auto tex = ui::textTexture(font, static_cast<int>(std::lround(fontSize * s)), text, 0, hAlignOf(alignment));
  if (!tex) return {};
  return {tex->width() / s, tex->height() / s};
}

void Text::populate(Mesh& out, const Color& c) const {
  float s = textScale(*this);
  Rect r = rectTransform().rect();
  // The wrap width is in pixels, like the font size, and is rounded down so that it does not
  // exceed the rectangle.
  int wrapPx = wrap ? static_cast<int>(std::floor(r.width * s)) : 0;
  auto tex = ui::textTexture(font, static_cast<int>(std::lround(fontSize * s)), text, wrapPx, hAlignOf(alignment));
  if (!tex) return;
  out.texture = tex.get();
  float w = tex->width() / s, h = tex->height() / s;
  int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  // The quad takes the texture's own size and is only positioned by the anchor. Text larger than
  // the rectangle therefore sticks out on the sides away from the anchor, or on both sides when
  // centred.
  float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) / 2 : r.xMax() - w;
  float y = row == 0 ? r.yMax() - h : row == 1 ? r.y + (r.height - h) / 2 : r.y;
  addQuad(out, {x, y}, {x + w, y + h}, {0, 0}, {1, 1}, Color32(c));
}

// ---- Selectable ----------------------------------------------------------------------------

void Selectable::awake() {
  // A graphic assigned beforehand is kept. Subclasses that override awake have to call this one,
  // as Scrollbar does, or the widget may have nothing to tint.
  if (!targetGraphic) targetGraphic = getComponent<Graphic>();
  applyTint();
}

// Both flags are dropped here so that a widget disabled under the pointer does not come back
// looking hovered or pressed.
void Selectable::onDisable() {
  hovered_ = pressed_ = false;
  applyTint();
}

bool Selectable::isInteractable() const { return interactable_ && ui::groupInteractable(object()); }

// Picks the tint by priority: disabled, then pressed, then highlighted, then normal. Pressed needs
// the pointer to be over the widget as well, so dragging off while holding shows the normal colour
// and coming back shows the pressed one. It also runs from lateUpdate, which picks up changes in
// colors or in a surrounding canvas group that no setter here reports.
void Selectable::applyTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  const Color& c = !isInteractable()       ? colors.disabled
                   : (pressed_ && hovered_) ? colors.pressed
                   : hovered_               ? colors.highlighted
                                            : colors.normal;
  g->setStateTint(c);
}

void Selectable::onPointerEnter(const PointerEventData&) { hovered_ = true; applyTint(); }
void Selectable::onPointerExit(const PointerEventData&) { hovered_ = false; applyTint(); }
void Selectable::onPointerDown(const PointerEventData&) { pressed_ = true; applyTint(); }
void Selectable::onPointerUp(const PointerEventData&) { pressed_ = false; applyTint(); }

void Button::onPointerClick(const PointerEventData&) {
  if (isActiveAndEnabled() && isInteractable()) onClick.raise();
}

// ---- Toggle --------------------------------------------------------------------------------

Toggle::Toggle(const Toggle& o) : Behaviour<Toggle, Selectable>(o), graphic(o.graphic), isOn_(o.isOn_), group_(o.group_) {}

// Joining happens here because a copied Toggle takes over the group reference but is not in the
// group's own list yet. Enabling again is harmless, since add skips a toggle it already holds.
void Toggle::onEnable() {
  if (ToggleGroup* g = group_.get()) g->add(this);
  showGraphic();
}

// The group is left on destruction, not on disabling, so a disabled toggle that is on still counts
// in anyTogglesOn.
void Toggle::onDestroy() {
  if (ToggleGroup* g = group_.get()) g->remove(this);
}

// Joins before announcing itself: turnedOn switches the others off, and the group's rule lets them
// go off because this toggle is already listed and on.
void Toggle::setGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group_.get()) old->remove(this);
  group_ = g;
  if (g) {
    g->add(this);
    if (isOn_) g->turnedOn(this);
  }
}

void Toggle::setIsOn(bool on) { set(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

// Applies the group's rule while changing the value. The new value is stored first, because the
// nested calls on the other toggles look at anyTogglesOn and may only go off if this one already
// counts as on. The group is ignored while it or this toggle is inactive.
void Toggle::set(bool on, bool notify) {
  if (isOn_ == on) return;
  isOn_ = on;
  if (ToggleGroup* g = group_.get(); g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    // Also entered when the last toggle that is on is being switched off and the group forbids
    // that. Clicking it sets isOn_ to false, finds none on, and puts it back to true.
    if (isOn_ || (!g->anyTogglesOn() && !g->allowSwitchOff)) {
      isOn_ = true;
      for (Toggle* t : g->toggles())
        if (t != this) t->set(false, notify);
    }
  }
  showGraphic();
  // A refused switch-off leaves isOn_ different from the request, so no event is raised. The
  // toggles turned off above have already raised theirs, before this one.
  if (notify && isOn_ == on) onValueChanged.raise(isOn_);
}

void Toggle::showGraphic() {
  if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

void Toggle::onPointerClick(const PointerEventData&) {
  if (isActiveAndEnabled() && isInteractable()) setIsOn(!isOn_);
}

void ToggleGroup::add(Toggle* t) {
  for (auto& r : toggles_)
    if (r.get() == t) return;
  toggles_.emplace_back(t);
}
// Takes the chance to drop references whose toggle no longer exists.
void ToggleGroup::remove(Toggle* t) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == t; });
}
void ToggleGroup::turnedOn(Toggle* t) {
  for (Toggle* o : toggles())
    if (o != t) o->setIsOn(false);
}
bool ToggleGroup::anyTogglesOn() const {
  for (Toggle* t : toggles())
    if (t->isOn()) return true;
  return false;
}

// ---- Scrollbar -----------------------------------------------------------------------------

Scrollbar::Scrollbar(const Scrollbar& o)
    : Behaviour<Scrollbar, Selectable>(o), DragHandler(o), handleRect(o.handleRect), direction(o.direction),
      value_(o.value_), size_(o.size_) {}

void Scrollbar::awake() {
  Selectable::awake();
  placeHandle();
}

// The early return for an unchanged value keeps listeners quiet and lets a scroll view write the
// same position back without starting another round.
void Scrollbar::setValue(float v) {
  v = math::clamp01(v);
  if (v == value_) return;
  value_ = v;
  placeHandle();
  onValueChanged.raise(value_);
}

void Scrollbar::setValueWithoutNotify(float v) {
  value_ = math::clamp01(v);
  placeHandle();
}

void Scrollbar::setSize(float s) {
  size_ = math::clamp01(s);
  placeHandle();
}

// Expresses the handle as anchors, fractions of its parent, so it follows when the sliding area is
// resized. With value 0.5 and size 0.2 it spans 0.4 to 0.6; value 1 spans 0.8 to 1. Reversed
// directions mirror the value first.
void Scrollbar::placeHandle() {
  RectTransform* h = handleRect.get();
  if (!h) return;
  float v = reversed() ? 1 - value_ : value_;
  float lo = v * (1 - size_), hi = lo + size_;
  Vec2 amin = vertical() ? Vec2{0, lo} : Vec2{lo, 0};
  Vec2 amax = vertical() ? Vec2{1, hi} : Vec2{hi, 1};
  h->setAnchors(amin, amax);
  h->setAnchoredPosition({0, 0});
}

// Inverse of placeHandle: turns the pointer's place in the sliding area into a value. The current
// value is returned when there is no handle, no parent rectangle, or no room to travel because the
// handle fills the area, so callers then change nothing.
float Scrollbar::valueAtPointer(const PointerEventData& e) const {
  RectTransform* h = handleRect.get();
  if (!h || !h->transform().parent()) return value_;
  Transform& area = *h->transform().parent();
  RectTransform* ar = area.object().get<RectTransform>();
  if (!ar) return value_;
  Vec3 lp = ui::localPointerPosition(e, area);
  Rect r = ar->rect();
  int axis = vertical() ? 1 : 0;
  float pos = axis ? lp.y - r.y : lp.x - r.x;
  float len = axis ? r.height : r.width;
  float travel = len * (1 - size_);
  if (travel <= 0) return value_;
  // The handle's centre can move only over the length minus the handle. With length 100 and size
  // 0.2 the travel is 80, and a pointer at 50 gives (50 - 10) / 80 = 0.5. grab_ is in unmirrored
  // terms, so it is subtracted before the direction is applied.
  float v = (pos - len * size_ / 2) / travel - grab_;
  v = math::clamp01(v);
  return reversed() ? 1 - v : v;
}

void Scrollbar::onPointerDown(const PointerEventData& e) {
  Selectable::onPointerDown(e);
  if (!isInteractable()) return;
  // valueAtPointer subtracts grab_, so an offset left from the previous press has to be cleared
  // before the new one is measured.
  grab_ = 0;
  float at = valueAtPointer(e);
  // The test compares distances along the track, so the value difference is scaled by 1 - size_.
  // With size 0.2, value 0.5 and a pointer at 58 of 100, the pointer's value is 0.6 and the
  // distance 0.08, within the half handle of 0.1. grab_ becomes 0.1, and a drag that has not moved
  // yet still yields 0.5.
  float shown = reversed() ? 1 - value_ : value_;
  float atShown = reversed() ? 1 - at : at;
  // A press on the handle keeps its offset; elsewhere the handle jumps under the pointer.
  if (std::fabs(atShown - shown) * (1 - size_) <= size_ / 2)
    grab_ = atShown - shown;
  else
    setValue(at);
}

void Scrollbar::onDragUI(const PointerEventData& e) {
  if (isInteractable()) setValue(valueAtPointer(e));
}

// ---- ScrollRect ----------------------------------------------------------------------------

ScrollRect::ScrollRect(const ScrollRect& o)
    : Behaviour<ScrollRect>(o), DragHandler(o), content(o.content), viewport(o.viewport), horizontal(o.horizontal),
      vertical(o.vertical), movementType(o.movementType), horizontalScrollbar(o.horizontalScrollbar),
      verticalScrollbar(o.verticalScrollbar) {}

RectTransform& ScrollRect::view() const { return viewport ? *viewport.get() : ui::rect(object()); }

// Holds while the pointer is down and this very object is its drag target. ScrollSnap watches for
// the end of this state to begin gliding.
bool ScrollRect::isPressed() const {
  EventSystem* es = EventSystem::current();
  return es && es->pointerHeld() && es->pointer().pointerDrag.get() == &object();
}

// Wires the bars to the content. Each handler replaces its own axis and keeps the other at its
// present position. It does nothing while syncing_ is set, since the change then came from the
// content itself.
void ScrollRect::start() {
  if (Scrollbar* h = horizontalScrollbar.get())
    hBarSub_ = h->onValueChanged.subscribe([this](float v) {
      if (!syncing_) setNormalizedPosition({v, normalizedPosition().y});
    });
  if (Scrollbar* v = verticalScrollbar.get())
    vBarSub_ = v->onValueChanged.subscribe([this](float y) {
      if (!syncing_) setNormalizedPosition({normalizedPosition().x, y});
    });
  syncScrollbars();
}

// The handlers capture this, so they must not outlive it. The ids are meaningful only with the
// bars that were subscribed to in start.
void ScrollRect::onDestroy() {
  if (Scrollbar* h = horizontalScrollbar.get()) h->onValueChanged.unsubscribe(hBarSub_);
  if (Scrollbar* v = verticalScrollbar.get()) v->onValueChanged.unsubscribe(vBarSub_);
}

// Takes the smallest upright box around the content's four corners as seen from the viewport,
// which also covers content that is scaled or rotated against it. Without content cb is left
// empty.
void ScrollRect::boundsInView(Rect& cb, Rect& vb) const {
  vb = view().rect();
  cb = {};
  RectTransform* c = content.get();
  if (!c) return;
  Vec3 w[4];
  c->worldCorners(w);
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto& p : w) {
    Vec2 l = view().worldToLocal(p);
    x0 = std::min(x0, l.x);
    y0 = std::min(y0, l.y);
    x1 = std::max(x1, l.x);
    y1 = std::max(y1, l.y);
  }
  cb = {x0, y0, x1 - x0, y1 - y0};
}

Vec2 ScrollRect::normalizedPosition() const {
  Rect cb, vb;
  boundsInView(cb, vb);
  auto axis = [](float cMin, float cSize, float vMin, float vSize) {
    // Content that fits has no range to divide by, so the answer is just 0 or 1. Otherwise it is
    // the hidden part on the low side over the whole hidden length: content 300 wide starting at
    // -50 in a viewport 100 wide at 0 gives 50 / 200 = 0.25.
    if (cSize <= vSize + 1e-4f) return vMin > cMin ? 1.f : 0.f;
    return (vMin - cMin) / (cSize - vSize);
  };
  return {axis(cb.x, cb.width, vb.x, vb.width), axis(cb.y, cb.height, vb.y, vb.height)};
}

namespace {
// Moves `rt` by a vector given in the local space of `space`.
void moveIn(RectTransform& rt, const RectTransform& space, Vec2 d) {
  const Transform& s = space.transform();
  // Subtracting the transformed origin leaves rotation and scale but removes the translation, as a
  // displacement needs.
  Vec3 wd = s.transformPoint({d.x, d.y, 0}) - s.transformPoint({0, 0, 0});
  rt.transform().setPosition(rt.transform().position() + wd);
}
}  // namespace

void ScrollRect::setNormalizedPosition(Vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  Rect cb, vb;
  boundsInView(cb, vb);
  Vec2 d;
  // Solves normalizedPosition for the content's low edge: 0.25 with content 300 and viewport 100
  // at 0 puts it at -50. An axis on which the content fits is not moved.
  if (cb.width > vb.width) d.x = (vb.x - math::clamp01(p.x) * (cb.width - vb.width)) - cb.x;
  if (cb.height > vb.height) d.y = (vb.y - math::clamp01(p.y) * (cb.height - vb.height)) - cb.y;
  if (d != Vec2{}) moveIn(*c, view(), d);
  // Run at once, so clamping, the bars and onValueChanged are up to date when the call returns
  // instead of later in the frame.
  lateUpdate();
}

void ScrollRect::clampContent() {
  RectTransform* c = content.get();
  if (!c || movementType != MovementType::Clamped) return;
  Rect cb, vb;
  boundsInView(cb, vb);
  auto axis = [](float cMin, float cSize, float vMin, float vSize) {
    // Taking the minimum and maximum serves both cases. For a viewport from 0 to 100, content of
    // 300 may start between -200 and 0, while content of 60 may start between 0 and 40 and so
    // stays wholly inside.
    float lo = std::min(vMin, vMin + vSize - cSize), hi = std::max(vMin, vMin + vSize - cSize);
    return std::clamp(cMin, lo, hi) - cMin;
  };
  Vec2 d{axis(cb.x, cb.width, vb.x, vb.width), axis(cb.y, cb.height, vb.y, vb.height)};
  if (std::fabs(d.x) > 1e-4f || std::fabs(d.y) > 1e-4f) moveIn(*c, view(), d);
}

void ScrollRect::syncScrollbars() {
  Rect cb, vb;
  boundsInView(cb, vb);
  Vec2 n = normalizedPosition();
  // setValue raises the bar's event, and the handlers from start would move the content again from
  // a half-updated state. Other listeners of the bars are still told.
  syncing_ = true;
  if (Scrollbar* h = horizontalScrollbar.get()) {
    // The handle shows the visible share: a viewport of 100 over content of 300 gives a third.
    // Missing or empty content gives a full-length handle.
    h->setSize(cb.width > 0 ? math::clamp01(vb.width / cb.width) : 1.f);
    h->setValue(n.x);
  }
  if (Scrollbar* v = verticalScrollbar.get()) {
    v->setSize(cb.height > 0 ? math::clamp01(vb.height / cb.height) : 1.f);
    v->setValue(n.y);
  }
  syncing_ = false;
}

void ScrollRect::lateUpdate() {
  if (!content) return;
  clampContent();
  Vec2 n = normalizedPosition();
  if (n != lastNormalized_) {
    // The starting value of (-1, -1) marks that no position has been recorded, so the first pass
    // aligns the bars without raising onValueChanged.
    bool first = lastNormalized_ == Vec2{-1, -1};
    // Stored before the bars and listeners run, so a listener that sets the same position again
    // finds nothing changed and does not recurse.
    lastNormalized_ = n;
    syncScrollbars();
    if (!first) onValueChanged.raise(n);
  }
}

Vec2 ScrollRect::pointerLocal(const PointerEventData& e) const { return ui::localPointerPosition(e, view().transform()).xy(); }

void ScrollRect::onBeginDragUI(const PointerEventData& e) {
  // From the press, so the distance before the drag began is not lost.
  PointerEventData atPress = e;
  atPress.position = e.pressPosition;
  dragStartPointer_ = pointerLocal(atPress);
  Rect cb, vb;
  boundsInView(cb, vb);
  dragStartContent_ = {cb.x, cb.y};
}

void ScrollRect::onDragUI(const PointerEventData& e) {
  RectTransform* c = content.get();
  if (!c) return;
  // Measured from the start of the drag in the viewport's space, which does not move with the
  // content. A press at 10, a pointer now at 35 and content that began at -50 give a target of
  // -25. Since steps are not added up, rounding does not build up, and after pulling past a limit
  // the content stays there until the pointer has come back.
  Vec2 move = pointerLocal(e) - dragStartPointer_;
  if (!horizontal) move.x = 0;
  if (!vertical) move.y = 0;
  Rect cb, vb;
  boundsInView(cb, vb);
  Vec2 target = dragStartContent_ + move;
  moveIn(*c, view(), {target.x - cb.x, target.y - cb.y});
  lateUpdate();
}

// ---- ScrollSnap ----------------------------------------------------------------------------

namespace {
Ref<ScrollSnap>& snapInstance() {
  static Ref<ScrollSnap> r;
  return r;
}
}  // namespace

// A later awake replaces the earlier instance. onDestroy therefore clears the reference only if it
// still points to the object being destroyed.
void ScrollSnap::awake() { snapInstance() = this; }
void ScrollSnap::onDestroy() {
  if (snapInstance().get() == this) snapInstance() = nullptr;
}
ScrollSnap* ScrollSnap::instance() { return snapInstance().get(); }

bool ScrollSnap::isBeingPressed() const {
  ScrollRect* sr = scrollRect();
  return sr && sr->isPressed();
}

namespace {
// Defines what an item index means in ScrollSnap: the position among the active children that have
// a rectangle. Activating or deactivating a child shifts the indices after it.
std::vector<RectTransform*> items(const ScrollRect& sr) {
  std::vector<RectTransform*> out;
  if (RectTransform* c = sr.content.get())
    for (Transform* ch : c->transform().children())
      if (ch->object().activeInHierarchy())
        if (auto* r = ch->object().get<RectTransform>()) out.push_back(r);
  return out;
}
Vec2 centreIn(const RectTransform& item, const RectTransform& view) {
  Rect r = item.rect();
  return view.worldToLocal(item.transform().transformPoint({r.center().x, r.center().y, 0}));
}
}  // namespace

// Compares squared distances between centres, counting only the axes that scroll. On a tie the
// earlier item wins, and -1 means there is no content or no item.
int ScrollSnap::nearestItem() const {
  ScrollRect* sr = scrollRect();
  if (!sr || !sr->content) return -1;
  RectTransform& view = sr->viewport ? *sr->viewport.get() : ui::rect(object());
  Vec2 vc = view.rect().center();
  int best = -1;
  float bestD = 1e30f;
  auto list = items(*sr);
  for (size_t i = 0; i < list.size(); ++i) {
    Vec2 d = centreIn(*list[i], view) - vc;
    float dist = (sr->horizontal ? d.x * d.x : 0.f) + (sr->vertical ? d.y * d.y : 0.f);
    if (dist < bestD) {
      bestD = dist;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// Needs a scroll view with content and an index inside the item list; goToItem checks these before
// calling. The result is not limited to the scroll range, so with Clamped movement the ScrollRect
// may hold an end item short of the centre.
Vec2 ScrollSnap::positionFor(int index) const {
  ScrollRect* sr = scrollRect();
  RectTransform* c = sr->content.get();
  RectTransform& view = sr->viewport ? *sr->viewport.get() : ui::rect(object());
  auto list = items(*sr);
  Vec2 d = view.rect().center() - centreIn(*list[static_cast<size_t>(index)], view);
  if (!sr->horizontal) d.x = 0;
  if (!sr->vertical) d.y = 0;
  // Content's parent is taken to share the viewport's units.
  return c->anchoredPosition() + d;
}

// Clamps the index and starts a glide from the present position, or jumps there when instant or
// when snapTime is not positive. onItemChanged is raised at the start of the glide, not on
// arrival, and not at all if the index is already current.
void ScrollSnap::goToItem(int index, bool instant) {
  ScrollRect* sr = scrollRect();
  if (!sr || !sr->content) return;
  int n = static_cast<int>(items(*sr).size());
  if (n == 0) return;
  index = std::clamp(index, 0, n - 1);
  from_ = sr->content->anchoredPosition();
  to_ = positionFor(index);
  t_ = 0;
  gliding_ = true;
  if (instant || snapTime <= 0) t_ = 1;
  int old = current_;
  current_ = index;
  if (instant || snapTime <= 0) {
    sr->content->setAnchoredPosition(to_);
    gliding_ = false;
  }
  if (old != current_) onItemChanged.raise(current_);
}

void ScrollSnap::update() {
  ScrollRect* sr = scrollRect();
  if (!sr || !sr->content) return;
  bool pressed = sr->isPressed();
  // A press takes over from a running glide, which would otherwise fight the drag for the
  // content's position.
  if (pressed) gliding_ = false;
  // True for the one frame after letting go, when the nearest item is chosen.
  if (!pressed && wasPressed_) {
    int i = nearestItem();
    if (i >= 0) goToItem(i);
  }
  wasPressed_ = pressed;
  if (!gliding_) return;
  // Unscaled time keeps the glide at its pace when game time is slowed or stopped. t_ reaches 1
  // after snapTime seconds, and the lower bound guards the division.
  t_ += Engine::current().clock().unscaledDeltaTime() / std::max(snapTime, 1e-4f);
  float k = math::clamp01(t_);
  // Eases in and out: a quarter of the time covers about 0.156 of the way, half the time exactly
  // half.
  k = k * k * (3 - 2 * k);
  sr->content->setAnchoredPosition(Vec2::lerp(from_, to_, k));
  if (t_ >= 1) gliding_ = false;
}

// ---- GridLayoutGroup -----------------------------------------------------------------------

void GridLayoutGroup::arrange() {
  RectTransform& self = ui::rect(object());
  std::vector<RectTransform*> cells;
  for (Transform* ch : transform().children())
    if (ch->object().activeInHierarchy())
      if (auto* r = ch->object().get<RectTransform>()) cells.push_back(r);
  int n = static_cast<int>(cells.size());
  Rect r = self.rect();
  int cols = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cols = std::max(1, constraintCount);
  } else if (constraint == Constraint::FixedRowCount) {
    int rows = std::max(1, constraintCount);
    // Rounds up so that the rows suffice: 7 cells in 2 rows need 4 columns, filled as 4 and 3.
    cols = std::max(1, (n + rows - 1) / rows);
  } else {
    // A row has one gap fewer than cells, so one spacing is added to make cell plus gap divide
    // evenly. Width 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The small
    // addition keeps a rounding error from losing the last one.
    float avail = r.width - padding.left - padding.right + spacing.x;
    cols = std::max(1, static_cast<int>(std::floor(avail / (cellSize.x + spacing.x) + 1e-4f)));
  }
  int rows = std::max(1, (n + cols - 1) / cols);
  // Sizes the axis that grows with the number of cells: 0 is width, 1 is height. Three rows of 100
  // with spacing 10 and no padding give 320. An empty grid keeps its size.
  if (fitContent && n > 0) {
    if (constraint == Constraint::FixedRowCount)
      self.setSizeWithCurrentAnchors(0, padding.left + padding.right + cols * cellSize.x + (cols - 1) * spacing.x);
    else
      self.setSizeWithCurrentAnchors(1, padding.top + padding.bottom + rows * cellSize.y + (rows - 1) * spacing.y);
  }
  for (int i = 0; i < n; ++i) {
    RectTransform* c = cells[static_cast<size_t>(i)];
    int col = i % cols, row = i / cols;
    if (c->anchorMin() != Vec2{0, 1} || c->anchorMax() != Vec2{0, 1}) c->setAnchors({0, 1}, {0, 1});
    c->setSizeDelta(cellSize);
    Vec2 pv = c->pivot();
    // The position is that of the cell's pivot, measured from the upper-left corner with downward
    // distances negative. For cells of 100, spacing 10, no padding and a centred pivot, the second
    // cell of the first row lands at (160, -50).
    c->setAnchoredPosition({padding.left + col * (cellSize.x + spacing.x) + cellSize.x * pv.x,
                            -(padding.top + row * (cellSize.y + spacing.y) + cellSize.y * (1 - pv.y))});
  }
}

// ---- Dropdown ------------------------------------------------------------------------------

Dropdown::Dropdown(const Dropdown& o)
    : Behaviour<Dropdown, Selectable>(o), options(o.options), captionText(o.captionText), itemHeight(o.itemHeight),
      itemFontSize(o.itemFontSize), value_(o.value_) {}

// The open list hangs under the root canvas, not under this object, so disabling the drop-down
// would not take it away by itself.
void Dropdown::onDisable() {
  hide();
  Selectable::onDisable();
}

void Dropdown::setValue(int v) {
  if (options.empty()) return;
  v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  if (v == value_) return;
  value_ = v;
  refreshShownValue();
  onValueChanged.raise(value_);
}

// Refreshes the caption even if the index stays the same, and falls back to 0 when there are no
// options.
void Dropdown::setValueWithoutNotify(int v) {
  value_ = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  refreshShownValue();
}

void Dropdown::addOptions(const std::vector<std::string>& texts) {
  for (auto& t : texts) options.push_back({t, nullptr});
  refreshShownValue();
}

void Dropdown::clearOptions() {
  options.clear();
  value_ = 0;
  refreshShownValue();
}

// Options can be edited directly, so the index is checked here instead of being taken as valid.
// The pointer leads into the options vector and is good only until that is changed.
const Dropdown::Option* Dropdown::selectedOption() const {
  if (value_ < 0 || value_ >= static_cast<int>(options.size())) return nullptr;
  return &options[static_cast<size_t>(value_)];
}

void Dropdown::refreshShownValue() {
  if (Text* t = captionText.get()) {
    const Option* o = selectedOption();
    t->text = o ? o->text : std::string();
  }
}

void Dropdown::onPointerClick(const PointerEventData&) {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  if (isExpanded())
    hide();
  else
    show();
}

// Builds the list from scratch on each opening, so it reflects the options and the value of that
// moment. Nothing happens when it is already open, has no options or is not below a canvas.
void Dropdown::show() {
  if (isExpanded() || options.empty()) return;
  Canvas* cv = object().getInParent<Canvas>();
  if (!cv) return;
  World& w = object().world();
  Canvas& root = cv->rootCanvas();
  RectTransform& self = ui::rect(object());
  Rect sr = self.rect();

  Object* list = w.create("Dropdown List", &root.transform());
  list->setLayer(object().layer());
  RectTransform& lr = ui::rect(*list);
  lr.setPivot({0.5f, 1});
  lr.setSizeDelta({sr.width, itemHeight * static_cast<float>(options.size())});
  list->transform().setRotation(transform().rotation());
  // Under the root canvas the drop-down's own parents no longer apply, so its rotation is copied
  // and its scale is divided by the root's. If both have a world scale of 2, the local scale is 1.
  list->transform().setLocalScale(transform().lossyScale() / std::max(root.transform().lossyScale().x, 1e-6f));
  // The lower middle of the drop-down's rectangle; with the list's pivot at its top middle, the
  // list hangs directly below.
  list->transform().setPosition(transform().transformPoint({sr.center().x, sr.y, 0}));
  lr.setAnchoredPosition(lr.anchoredPosition());
  auto* bg = list->add<Image>();
  bg->color = Color::white();
  list_ = list;
  items_.clear();

  for (size_t i = 0; i < options.size(); ++i) {
    Object* item = w.create("Item " + std::to_string(i) + ": " + options[i].text, &list->transform());
    item->setLayer(object().layer());
    RectTransform& ir = ui::rect(*item);
    // Anchored along the list's top edge, so a width delta of 0 means full width. Item 2 with a
    // height of 40 starts 80 below the top.
    ir.setAnchors({0, 1}, {1, 1});
    ir.setPivot({0.5f, 1});
    ir.setSizeDelta({0, itemHeight});
    ir.setAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
    auto* img = item->add<Image>();
    img->color = static_cast<int>(i) == value_ ? Color(0.8f, 0.9f, 1.f, 1) : Color::white();
    auto* b = item->add<Button>();
    b->targetGraphic = img;
    int index = static_cast<int>(i);
    // The listener holds a checked reference instead of this, so it does nothing if the drop-down
    // is gone. Choosing the current option raises no onValueChanged but still closes the list.
    Ref<Dropdown> self_ = this;
    b->onClick.subscribe([self_, index] {
      if (Dropdown* d = self_.get()) {
        d->setValue(index);
        d->hide();
      }
    });
    items_.emplace_back(b);

    Object* label = w.create("Item Label", &item->transform());
    label->setLayer(object().layer());
    RectTransform& tr = ui::rect(*label);
    tr.setAnchors({0, 0}, {1, 1});
    tr.setSizeDelta({0, 0});
    tr.setAnchoredPosition({0, 0});
    auto* t = label->add<Text>();
    t->text = options[i].text;
    t->fontSize = itemFontSize;
    t->color = Color::black();
    t->alignment = TextAnchor::MiddleCenter;
    if (Text* cap = captionText.get()) t->font = cap->font;
  }
}

// Can be called with no list open. Clearing the reference makes isExpanded false at once, so show
// can build a new list straight away.
void Dropdown::hide() {
  if (Object* l = list_.get()) l->world().destroy(l);
  list_ = nullptr;
  items_.clear();
}

}  // namespace pf
