/*
 * Turns a tree of UI objects into world-space triangles and decides which canvas paints them and
 * through which camera. A draw first runs layout() on the root canvas, which fits the root
 * rectangle to the screen, then collects the graphics below and hands each mesh to the batch,
 * switching the clip rectangle as masks change. Root canvases and nested ones with overrideSorting
 * draw for themselves; other nested canvases are painted by an ancestor. Canvases without an event
 * camera go through drawOverlay(), the rest through draw(). Canvas groups are combined by walking
 * up the parents, for drawing and for pointer hits alike.
 */
#include "platform/ui/canvas.h"

#include <cmath>
#include <functional>

#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"

namespace pf {

// ---- Graphic -------------------------------------------------------------------------------

void Graphic::awake() { ui::rect(object()); }

RectTransform& Graphic::rectTransform() const { return ui::rect(object()); }

Canvas* Graphic::canvas() const { return object().getInParent<Canvas>(); }

// Indices are offset by the vertices already present, so quads can be appended to one mesh: after
// a first quad, the second uses 4, 5, 6 and 4, 6, 7. Indices are 16 bits wide, which limits a mesh
// to 65536 vertices.
void Graphic::addQuad(Mesh& m, Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, Color32 c) {
  auto base = static_cast<uint16_t>(m.vertices.size());
  m.vertices.push_back({{lo.x, lo.y, 0}, {uvLo.x, uvLo.y}, c});
  m.vertices.push_back({{lo.x, hi.y, 0}, {uvLo.x, uvHi.y}, c});
  m.vertices.push_back({{hi.x, hi.y, 0}, {uvHi.x, uvHi.y}, c});
  m.vertices.push_back({{hi.x, lo.y, 0}, {uvHi.x, uvLo.y}, c});
  for (uint16_t i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(static_cast<uint16_t>(base + i));
}

// Everything is gathered in local units and moved to world space once at the end, so outline
// offsets rotate and scale with the object. The output is emptied first because drawGraphics()
// reuses one mesh for all its graphics.
void Graphic::buildMesh(Mesh& out) const {
  out.texture = nullptr;
  out.vertices.clear();
  out.indices.clear();
  Color c = color * stateTint_;
  c.a *= ui::groupAlpha(object());
  // Effects draw behind the graphic itself.
  for (auto* o : object().getAll<Outline>()) {
    if (!o->isActiveAndEnabled()) continue;
    Mesh m;
    Color ec = o->effectColor;
    // An outline alpha of 0.5 on a graphic whose final alpha is 0.4 draws at 0.2; without the flag
    // it stays 0.5 even inside a faded group.
    if (o->useGraphicAlpha) ec.a *= c.a;
    populate(m, ec);
    const Vec2 d = o->effectDistance;
    // One copy per diagonal: a distance of (1, -1) shifts the shape by (1, -1), (1, 1), (-1, -1)
    // and (-1, 1).
    const Vec2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    for (Vec2 off : offsets) {
      auto base = static_cast<uint16_t>(out.vertices.size());
      for (auto v : m.vertices) {
        v.pos.x += off.x;
        v.pos.y += off.y;
        out.vertices.push_back(v);
      }
      for (uint16_t i : m.indices) out.indices.push_back(static_cast<uint16_t>(base + i));
    }
    out.texture = m.texture;
  }
  Mesh own;
  populate(own, c);
  auto base = static_cast<uint16_t>(out.vertices.size());
  out.vertices.insert(out.vertices.end(), own.vertices.begin(), own.vertices.end());
  for (uint16_t i : own.indices) out.indices.push_back(static_cast<uint16_t>(base + i));
  out.texture = own.texture;
  const Mat4& m = transform().localToWorld();
  for (auto& v : out.vertices) v.pos = m.transformPoint(v.pos);
}

bool Graphic::hitLocal(Vec2 local) const { return rectTransform().rect().contains(local); }

// ---- Canvas --------------------------------------------------------------------------------

Canvas::Canvas(const Canvas& o)
    : Behaviour<Canvas, Renderer>(o),
      Overlay(o),
      renderMode(o.renderMode),
      worldCamera(o.worldCamera),
      planeDistance(o.planeDistance),
      overrideSorting(o.overrideSorting) {}

void Canvas::awake() { ui::rect(object()); }

void Canvas::onEnable() {
  Renderer::onEnable();
  RenderSystem::get().addOverlay(this);
  UiSystem::get().addCanvas(this);
  overlayRegistered_ = true;
}

// Looks the systems up through the engine and tolerates their absence, because a canvas can be
// disabled while the engine is being torn down. The flag keeps an unregistered canvas from being
// removed.
void Canvas::onDisable() {
  if (overlayRegistered_ && Engine::exists()) {
    if (auto* rs = Engine::current().system<RenderSystem>()) rs->removeOverlay(this);
    if (auto* ui = Engine::current().system<UiSystem>()) ui->removeCanvas(this);
  }
  overlayRegistered_ = false;
  Renderer::onDisable();
}

// The search starts at the parent so that the canvas cannot find itself.
bool Canvas::isRootCanvas() const {
  Transform* p = transform().parent();
  return !p || !p->object().getInParent<Canvas>();
}

// Climbs to the top without stopping at the first match, so the outermost canvas wins.
Canvas& Canvas::rootCanvas() {
  Canvas* c = this;
  for (Transform* p = transform().parent(); p; p = p->parent())
    if (auto* up = p->object().get<Canvas>()) c = up;
  return *c;
}

// A nested canvas follows its root's mode and camera; its own renderMode has no effect here. A
// ScreenSpaceCamera root without a camera also yields null and is therefore drawn and hit as an
// overlay, which agrees with the pixel placement in layout().
Camera* Canvas::eventCamera() const {
  const Canvas* root = this;
  for (Transform* p = transform().parent(); p; p = p->parent())
    if (auto* up = p->object().get<Canvas>()) root = up;
  switch (root->renderMode) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return root->worldCamera.get();
    case RenderMode::WorldSpace: return root->worldCamera ? root->worldCamera.get() : Camera::main();
  }
  return nullptr;
}

int Canvas::overlayOrder() const { return sortingOrder(); }

// The recursion ends after one step, since the root canvas answers with its own key.
SortKey Canvas::sortKey() const {
  if (isRootCanvas() || overrideSorting) return Renderer::sortKey();
  return const_cast<Canvas*>(this)->rootCanvas().sortKey();
}

void Canvas::layout() {
  if (!isRootCanvas()) {
    rootCanvas().layout();
    return;
  }
  RectTransform& rt = ui::rect(object());
  Vec2 screen = ui::screenSize();
  if (renderMode != RenderMode::WorldSpace) {
    auto* scaler = getComponent<CanvasScaler>();
    scale_ = scaler ? scaler->scaleFor(screen) : 1.f;
    // The screen size is divided by this below, so it must stay positive.
    if (scale_ <= 0) scale_ = 1;
    // A 1600x1200 screen at scale 2 gets an 800x600 root rectangle; the local scale of 2 set below
    // stretches it back over the whole screen.
    rt.setRootRect(screen / scale_);
    rt.setPivot({0.5f, 0.5f});
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
    // A camera with no pixel height would cause a division by zero below, so the canvas is placed
    // in screen pixels instead.
    if (cam && cam->pixelHeight() <= 0) cam = nullptr;
    Vec3 pos{screen.x / 2, screen.y / 2, 0};
    Quat rot = Quat::identity();
    float s = scale_;
    if (cam) {
      // Fills the camera's view on a plane planeDistance in front of it.
      float perPixel = 2 * cam->orthographicSize / static_cast<float>(cam->pixelHeight());
      pos = cam->screenToWorldPoint({cam->pixelWidth() / 2.f, cam->pixelHeight() / 2.f, planeDistance});
      rot = cam->transform().rotation();
      // perPixel is the world size of one screen pixel: an orthographicSize of 5 over 1000 pixels
      // gives 0.01, so at scale 2 one canvas unit spans 0.02 world units.
      s = perPixel * scale_;
    }
    // Only on change: every rectangle below would be marked moved otherwise.
    Transform& t = transform();
    if (Vec3::distance(t.position(), pos) > 1e-5f) t.setPosition(pos);
    if (!(t.rotation() == rot)) t.setRotation(rot);
    if (t.localScale() != Vec3(s, s, s)) t.setLocalScale({s, s, s});
  } else {
    scale_ = 1;
  }
  rt.layoutTree();
  for (auto* g : object().getAllInChildren<LayoutGroup>()) g->arrange();
}

// Parents come before their children and earlier siblings before later ones, so later entries
// paint on top. An inactive object drops its whole subtree, while a disabled graphic drops only
// itself. The starting canvas is exempt from the overrideSorting test, as it would otherwise
// exclude its own content.
std::vector<Graphic*> Canvas::graphicsInOrder() const {
  std::vector<Graphic*> out;
  std::function<void(const Object&, bool)> walk = [&](const Object& o, bool top) {
    if (!o.activeInHierarchy()) return;
    if (!top)
      if (auto* c = o.get<Canvas>(); c && c->enabled() && c->overrideSorting) return;
    for (auto* g : o.getAll<Graphic>())
      if (g->enabled()) out.push_back(g);
    for (Transform* ch : o.transform().children()) walk(ch->object(), false);
  };
  walk(object(), true);
  return out;
}

Bounds Canvas::bounds() const {
  Vec3 c[4];
  ui::rect(object()).worldCorners(c);
  // Starts as a point at the first corner, so the world origin is not drawn into the bounds.
  Bounds b{c[0], {}};
  for (int i = 1; i < 4; ++i) b.encapsulate(c[i]);
  return b;
}

bool Canvas::drawsSomething() const {
  if (!isRootCanvas() && !overrideSorting) return false;
  return eventCamera() != nullptr;
}

// A ScreenSpaceCamera canvas appears only in its own camera, while a world canvas is drawn for
// whichever camera is passed in.
void Canvas::draw(Batch& batch, const Camera& cam) {
  Camera* own = eventCamera();
  if (!own) return;  // an overlay
  Canvas& root = rootCanvas();
  if (root.renderMode == RenderMode::ScreenSpaceCamera && own != &cam) return;
  if (!isRootCanvas() && !overrideSorting) return;
  root.layout();
  drawGraphics(batch, &cam);
}

void Canvas::drawOverlay(Batch& batch) {
  if (!isRootCanvas() && !overrideSorting) return;
  if (eventCamera()) return;
  rootCanvas().layout();
  drawGraphics(batch, nullptr);
}

namespace {
// Screen rectangle of a mask, in target pixels.
RectInt maskPixels(const RectMask2D& mask, const Camera* cam) {
  Vec3 c[4];
  ui::rect(mask.object()).worldCorners(c);
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto& w : c) {
    // An overlay's world coordinates already are screen pixels, so its corners need no projection.
    Vec3 s = cam ? cam->worldToScreenPoint(w) : w;
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  // Rounds outwards so that partly covered pixels stay visible: 10.3 to 20.2 becomes x 10 with
  // width 11. A rotated mask clips to its upright bounding box.
  int ix = static_cast<int>(std::floor(x0)), iy = static_cast<int>(std::floor(y0));
  return {ix, iy, static_cast<int>(std::ceil(x1)) - ix, static_cast<int>(std::ceil(y1)) - iy};
}
}  // namespace

// The clip rectangle is changed only when the mask differs from the previous graphic's, and is
// cleared at the end so that it does not affect what the batch draws next.
void Canvas::drawGraphics(Batch& batch, const Camera* cam) {
  Graphic::Mesh mesh;
  const RectMask2D* clip = nullptr;
  for (Graphic* g : graphicsInOrder()) {
    const RectMask2D* mask = g->object().getInParent<RectMask2D>();
    if (mask && !mask->isActiveAndEnabled()) mask = nullptr;
    if (mask != clip) {
      if (mask) {
        RectInt r = maskPixels(*mask, cam);
        batch.setClipRect(&r);
      } else {
        batch.setClipRect(nullptr);
      }
      clip = mask;
    }
    g->buildMesh(mesh);
    if (mesh.indices.empty()) continue;
    batch.triangles(mesh.texture, mesh.vertices, mesh.indices);
  }
  if (clip) batch.setClipRect(nullptr);
}

// ---- scaler, groups, masks -----------------------------------------------------------------

float CanvasScaler::scaleFor(Vec2 screen) const {
  if (mode == Mode::ConstantPixelSize) return scaleFactor;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float lw = std::log2(screen.x / referenceResolution.x);
  float lh = std::log2(screen.y / referenceResolution.y);
  // Blending logarithms treats doubling and halving evenly. For 1600x600 against 800x600, lw is 1
  // and lh is 0: a match of 0 gives 2, a match of 1 gives 1, and 0.5 gives about 1.41.
  return std::pow(2.f, lw + (lh - lw) * math::clamp01(matchWidthOrHeight));
}

bool RectMask2D::containsWorld(Vec3 world) const {
  RectTransform& rt = ui::rect(object());
  return rt.rect().contains(rt.worldToLocal(world));
}

namespace ui {
namespace {
// Visits groups from the object itself upwards. ignoreParentGroups stops the climb only after the
// other groups on the same object have been visited; a disabled group neither counts nor stops it.
template <class F> void eachGroup(const Object& o, F&& f) {
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    bool stop = false;
    for (auto* g : t->object().getAll<CanvasGroup>()) {
      if (!g->enabled()) continue;
      f(*g);
      if (g->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
}
}  // namespace

float groupAlpha(const Object& o) {
  float a = 1;
  eachGroup(o, [&](const CanvasGroup& g) { a *= g.alpha; });
  return a;
}
bool groupInteractable(const Object& o) {
  bool on = true;
  eachGroup(o, [&](const CanvasGroup& g) { on = on && g.interactable; });
  return on;
}
bool groupBlocksRaycasts(const Object& o) {
  bool on = true;
  eachGroup(o, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
  return on;
}
Vec2 screenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }
}  // namespace ui

}  // namespace pf
