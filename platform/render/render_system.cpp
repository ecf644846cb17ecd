/*
 * Turns registered cameras, renderers and overlays into GL draws, and passes SDL events to the
 * engine and then to listeners. A frame is built by culling and sorting renderers for each camera,
 * then letting each one draw into a batch that merges geometry and issues GL calls when state
 * changes. The same drawing code can be replayed into two other batches that draw nothing: one
 * hashes the frame to detect that it is unchanged, the other measures texture sizes. The GL batch
 * is shared by cameras, overlays, blits and presentation, so each use must run begin, draws, end
 * before the next one starts.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>

#include "platform/core/files.h"
#include "platform/render/gl.h"

namespace pf {

namespace {

// Raised once per flush that has indices, so camera, overlay, blit and window draws all count.
long long g_drawCalls = 0;

// Collects geometry and issues one GL draw per run of equal state.
class GLBatch final : public Batch {
 public:
  explicit GLBatch(gl::Device& d) : d_(d) {}

  // Puts the shared GL state in a known condition, because clears and earlier passes leave their
  // own. Both programs get the matrix now, since flush may switch between them later without
  // setting uniforms. The sprite program is bound last, which is what alphaBound_ = false records.
  void begin(const Mat4& viewProj, bool blend = true) {
    viewProj_ = viewProj;
    gl::UseProgram(d_.alphaProgram);
    gl::UniformMatrix4fv(d_.alphaViewProj, 1, GL_FALSE, viewProj.m);
    gl::UseProgram(d_.spriteProgram);
    gl::UniformMatrix4fv(d_.spriteViewProj, 1, GL_FALSE, viewProj.m);
    alphaBound_ = false;
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_SCISSOR_TEST);
    scissor_ = false;
    gl::Disable(GL_STENCIL_TEST);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (blend) {
      gl::Enable(GL_BLEND);
      // Colour is mixed by source alpha, while alpha uses factor one so the target collects
      // coverage: alpha 0.5 over an empty target gives 0.5, where the colour factors would give
      // 0.25.
      gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
      gl::Disable(GL_BLEND);
    }
    mode_ = SpriteMaskInteraction::None;
    tex_ = 0;
  }

  // Draws what is still queued before turning stencil and scissor off, so neither leaks into the
  // next user of the context.
  void end() {
    flush();
    setStencil(SpriteMaskInteraction::None);
    setClipRect(nullptr);
  }

  void quad(Texture* texture, const DrawVertex (&v)[4]) override {
    const unsigned tex = texture ? texture->glHandle() : d_.white;
    quadGL(tex, v, texture && texture->alphaOnly());
  }

  // Corners go around the outline, and the two triangles 0-1-2 and 0-2-3 share the diagonal from
  // corner 0 to corner 2. The call to use() must come before base is read, because it may flush
  // and empty v_.
  void quadGL(unsigned tex, const DrawVertex (&v)[4], bool alphaOnly = false) {
    use(tex, 4, alphaOnly);
    auto base = static_cast<uint16_t>(v_.size());
    v_.insert(v_.end(), v, v + 4);
    const uint16_t idx[6] = {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                             base, static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3)};
    i_.insert(i_.end(), idx, idx + 6);
  }

  void triangles(Texture* texture, std::span<const DrawVertex> vertices, std::span<const uint16_t> indices) override {
    // A mesh above 65535 vertices is dropped whole, since 16-bit indices could not address it even
    // in an empty batch.
    if (vertices.empty() || indices.empty() || vertices.size() > 65535) return;
    const unsigned tex = texture ? texture->glHandle() : d_.white;
    use(tex, vertices.size(), texture && texture->alphaOnly());
    auto base = static_cast<uint16_t>(v_.size());
    v_.insert(v_.end(), vertices.begin(), vertices.end());
    for (uint16_t i : indices)
      if (i < vertices.size()) i_.push_back(static_cast<uint16_t>(base + i));
  }

  // Scissor applies when GL draws, not when geometry is queued, so everything collected under the
  // old clip has to be flushed first. Null removes the clip. Negative sizes become 0, which clips
  // everything away, because glScissor rejects negative values with an error.
  void setClipRect(const RectInt* r) override {
    flush();
    scissor_ = r != nullptr;
    if (r) {
      gl::Enable(GL_SCISSOR_TEST);
      gl::Scissor(r->x, r->y, std::max(0, r->width), std::max(0, r->height));
    } else {
      gl::Disable(GL_SCISSOR_TEST);
    }
  }

  void flush() override {
    // Vertices can be queued without indices when every index of a mesh was out of range; they are
    // discarded so that they don't take up room in the next run.
    if (i_.empty()) {
      v_.clear();
      return;
    }
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, tex_);
    gl::BindBuffer(GL_ARRAY_BUFFER, d_.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v_.size() * sizeof(DrawVertex)), v_.data(), GL_STREAM_DRAW);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, d_.ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(i_.size() * sizeof(uint16_t)), i_.data(),
                   GL_STREAM_DRAW);
    gl::EnableVertexAttribArray(gl::kPos);
    gl::EnableVertexAttribArray(gl::kUV);
    gl::EnableVertexAttribArray(gl::kColor);
    gl::VertexAttribPointer(gl::kPos, 3, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                            reinterpret_cast<const void*>(offsetof(DrawVertex, pos)));
    gl::VertexAttribPointer(gl::kUV, 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                            reinterpret_cast<const void*>(offsetof(DrawVertex, uv)));
    // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.0.
    gl::VertexAttribPointer(gl::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DrawVertex),
                            reinterpret_cast<const void*>(offsetof(DrawVertex, color)));
    // The program is switched only when the kind of texture changed since the last draw. While
    // masks are written the mask program has to stay bound, so the switch is skipped.
    if (!masking_ && alphaOnly_ != alphaBound_) {
      gl::UseProgram(alphaOnly_ ? d_.alphaProgram : d_.spriteProgram);
      alphaBound_ = alphaOnly_;
    }
    gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(i_.size()), GL_UNSIGNED_SHORT, nullptr);
    ++g_drawCalls;
    v_.clear();
    i_.clear();
  }

  // Selects how later draws test the stencil that writeMasks filled with 1 inside the masks and 0
  // elsewhere. Inside draws where the value equals 1, the other mode where it doesn't. Queued
  // geometry is flushed under the old mode first, and the write mask of 0 keeps ordinary draws
  // from altering the shapes.
  void setStencil(SpriteMaskInteraction m) {
    if (m == mode_) return;
    flush();
    mode_ = m;
    if (m == SpriteMaskInteraction::None) {
      gl::Disable(GL_STENCIL_TEST);
      return;
    }
    gl::Enable(GL_STENCIL_TEST);
    gl::StencilMask(0);
    gl::StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    gl::StencilFunc(m == SpriteMaskInteraction::VisibleInsideMask ? GL_EQUAL : GL_NOTEQUAL, 1, 0xff);
  }

  // Clears the stencil and writes the union of the masks' shapes into it.
  void writeMasks(const std::vector<SpriteMask*>& masks) {
    flush();
    gl::Enable(GL_STENCIL_TEST);
    // glClear obeys both the stencil write mask and the scissor, so writing is enabled and the
    // clip lifted around the clear. Otherwise old mask shapes would survive, for example outside
    // the clip rectangle. The clip is then restored and still limits the new shapes.
    gl::StencilMask(0xff);
    if (scissor_) gl::Disable(GL_SCISSOR_TEST);
    gl::ClearStencil(0);
    gl::Clear(GL_STENCIL_BUFFER_BIT);
    if (scissor_) gl::Enable(GL_SCISSOR_TEST);
    gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    gl::StencilFunc(GL_ALWAYS, 1, 0xff);
    // Each fragment the mask program keeps stores the reference value 1. Overlapping masks store 1
    // again, which gives the union. Colour writes are off meanwhile, so the shapes stay invisible.
    gl::StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    masking_ = true;  // the mask program reads alpha alone
    gl::UseProgram(d_.maskProgram);
    gl::UniformMatrix4fv(d_.maskViewProj, 1, GL_FALSE, viewProj_.m);
    for (SpriteMask* m : masks) {
      gl::Uniform1f(d_.maskCutoff, m->alphaCutoff);
      m->drawShape(*this);
      // The cutoff is a uniform, so each mask needs its own draw. Without this flush, two masks
      // sharing a texture would merge into one run drawn with the later mask's cutoff.
      flush();
    }
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::UseProgram(d_.spriteProgram);
    alphaBound_ = false;
    masking_ = false;
    // setStencil returns early when the mode is unchanged, yet the stencil function, operation and
    // write mask were all overwritten above. Resetting mode_ to None first forces the caller's
    // mode to be applied again.
    auto m = mode_;
    mode_ = SpriteMaskInteraction::None;
    gl::Disable(GL_STENCIL_TEST);
    setStencil(m);
  }

 private:
  // Must run before vertices are appended. It ends the current run when the texture or its kind
  // differs, or when the new vertices would pass 65535. For example, 16383 quads make 65532
  // vertices, and the next quad would make 65536, so it starts a new run at base 0.
  void use(unsigned tex, size_t verts, bool alphaOnly) {
    if (tex != tex_ || alphaOnly != alphaOnly_ || v_.size() + verts > 65535) flush();
    tex_ = tex;
    alphaOnly_ = alphaOnly;
  }
  gl::Device& d_;
  Mat4 viewProj_;
  unsigned tex_ = 0;
  bool alphaOnly_ = false;  // of the texture being collected
  bool alphaBound_ = false;  // the alpha program is in use
  bool masking_ = false;
  SpriteMaskInteraction mode_ = SpriteMaskInteraction::None;
  bool scissor_ = false;
  // Pending vertices and the indices into them. Indices count from the start of v_, so both
  // vectors are emptied together.
  std::vector<DrawVertex> v_;
  std::vector<uint16_t> i_;
};

// Draws nothing: folds everything a pass would draw into one number, so that a frame equal to
// the last one can be left on screen instead of drawn again.
class SignatureBatch final : public Batch {
 public:
  // Hashes the raw bytes of a plain value. A pointer counts by its address, not by what it points
  // to, and the order of calls affects the result.
  template <class T> void add(const T& v) { bytes(&v, sizeof v); }
  void bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 1099511628211ull;  // FNV-1a
  }
  uint64_t value() const { return h_; }

  void quad(Texture* texture, const DrawVertex (&v)[4]) override {
    addTexture(texture);
    bytes(v, sizeof v);
  }
  void triangles(Texture* texture, std::span<const DrawVertex> vertices, std::span<const uint16_t> indices) override {
    addTexture(texture);
    bytes(vertices.data(), vertices.size_bytes());
    bytes(indices.data(), indices.size_bytes());
  }
  void setClipRect(const RectInt* r) override {
    add(r != nullptr);
    if (r) add(*r);
  }
  // Nothing is queued here, and where a run is split has no effect on the picture, so flushes are
  // left out of the hash.
  void flush() override {}

 private:
  // A texture counts by id and version instead of by its texels, which keeps hashing cheap. No
  // texture counts as 0 and 0.
  void addTexture(Texture* t) {
    add(t ? t->id() : 0);
    add(t ? t->version() : 0);
  }
  uint64_t h_ = 14695981039346656037ull;
};

// Draws nothing: for every texture drawn, the largest size on the target that the whole texture
// would have at the scale it is drawn (mapped per triangle from texels to target pixels, so
// rotation, mirroring and parts of a texture count right).
class SizeBatch final : public Batch {
 public:
  explicit SizeBatch(std::map<const Texture*, Vec2>& largest) : largest_(largest) {}
  void begin(const Mat4& viewProj, int width, int height) {
    viewProj_ = viewProj;
    half_ = {static_cast<float>(width) / 2, static_cast<float>(height) / 2};
  }
  void quad(Texture* texture, const DrawVertex (&v)[4]) override {
    triangle(texture, v[0], v[1], v[2]);
    triangle(texture, v[0], v[2], v[3]);
  }
  void triangles(Texture* texture, std::span<const DrawVertex> vertices, std::span<const uint16_t> indices) override {
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
      if (indices[i] < vertices.size() && indices[i + 1] < vertices.size() && indices[i + 2] < vertices.size())
        triangle(texture, vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
  }
  void setClipRect(const RectInt*) override {}
  void flush() override {}

 private:
  // Moves clip coordinates from -1..1 to target pixels: at width 800, half_.x is 400, so x = -1
  // gives 0, x = 0 gives 400 and x = 1 gives 800.
  Vec2 pixel(const DrawVertex& v) const {
    Vec3 c = viewProj_.transformPoint(v.pos);
    return {(c.x + 1) * half_.x, (c.y + 1) * half_.y};
  }
  void triangle(Texture* t, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    if (!t) return;
    const float tw = static_cast<float>(t->width()), th = static_cast<float>(t->height());
    // Texel steps e1, e2 and the pixel steps f1, f2 they make: pixels = F * E^-1 * texels.
    const float e1x = (b.uv.x - a.uv.x) * tw, e1y = (b.uv.y - a.uv.y) * th;
    const float e2x = (c.uv.x - a.uv.x) * tw, e2y = (c.uv.y - a.uv.y) * th;
    const float det = e1x * e2y - e2x * e1y;
    // Texture coordinates that span no area, such as one texel stretched over a shape, have no
    // inverse and say nothing about scale, so the triangle is skipped.
    if (std::abs(det) < 1e-6f) return;
    const Vec2 pa = pixel(a), pb = pixel(b), pc = pixel(c);
    const float f1x = pb.x - pa.x, f1y = pb.y - pa.y, f2x = pc.x - pa.x, f2y = pc.y - pa.y;
    // Columns of F * E^-1: the pixel step of one texel along u and along v.
    const float ux = (f1x * e2y - f2x * e1y) / det, uy = (f1y * e2y - f2y * e1y) / det;
    const float vx = (f2x * e1x - f1x * e2x) / det, vy = (f2y * e1x - f1y * e2x) / det;
    // Worked example: a 100x50 texture fills a quad of 200x100 pixels. The first triangle has e1 =
    // (0, 50), e2 = (100, 50), det = -5000, f1 = (0, 100) and f2 = (200, 100). One texel step is
    // then (2, 0) along u and (0, 2) along v, which gives 200x100. A texture seen first starts
    // from a new map entry, and width and height keep their maxima separately.
    Vec2& best = largest_[t];
    best.x = std::max(best.x, tw * std::sqrt(ux * ux + uy * uy));
    best.y = std::max(best.y, th * std::sqrt(vx * vx + vy * vy));
  }
  std::map<const Texture*, Vec2>& largest_;
  Mat4 viewProj_;
  Vec2 half_;
};

// Creates the batch on the first call and returns that same one afterwards, so d matters only the
// first time and has to outlive the batch. The batch is never deleted, so no destructor runs at
// exit.
GLBatch& batchFor(gl::Device& d) {
  static GLBatch* b = new GLBatch(d);
  return *b;
}

// Maps x in [0, w], y in [0, h] to clip space, z kept at 0.
Mat4 pixelProjection(int w, int h) {
  Mat4 m;
  m.at(0, 0) = 2.f / static_cast<float>(w);
  m.at(1, 1) = 2.f / static_cast<float>(h);
  m.at(2, 2) = 0;
  m.at(0, 3) = -1;
  m.at(1, 3) = -1;
  return m;
}

// Having no engine at all counts as headless, so GL can be used without one and no window is asked
// for.
bool headlessEngine() { return !Engine::exists() || Engine::current().config().headless; }

// Clears the bound target as the camera asks. Scissor and write masks limit glClear, so they are
// reset first. Solid colour clears colour and stencil, depth-only keeps the picture but drops old
// mask shapes, and other flags clear nothing.
void clearBound(const Camera& cam) {
  gl::Disable(GL_SCISSOR_TEST);
  gl::StencilMask(0xff);
  gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl::ClearStencil(0);
  if (cam.clearFlags == ClearFlags::SolidColor) {
    Color c = cam.backgroundColor;
    gl::ClearColor(c.r, c.g, c.b, c.a);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  } else if (cam.clearFlags == ClearFlags::DepthOnly) {
    gl::Clear(GL_STENCIL_BUFFER_BIT);
  }
}

}  // namespace

// ---- life and events ----------------------------------------------------------------------

RenderSystem::RenderSystem() {
  if (!headlessEngine()) gl::open(true);
}

RenderSystem::~RenderSystem() = default;

bool RenderSystem::hasGL() {
  if (gl::device()) return true;
  // A failed attempt is remembered, so callers can ask on every frame without trying to open GL
  // again.
  if (gl::unavailable()) return false;
  return gl::open(!headlessEngine()) != nullptr;
}

long long RenderSystem::drawCalls() { return g_drawCalls; }

void RenderSystem::finish() {
  if (gl::device()) gl::Finish();
}

unsigned RenderSystem::takeGLError() {
  if (!gl::device()) return 0;
  unsigned first = gl::GetError();
  // GL can hold several error flags at once. The rest are drained so that the next call reports
  // only newer errors.
  while (gl::GetError() != GL_NO_ERROR) {
  }
  return first;
}

void RenderSystem::input() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) dispatchEvent(e);
}

int RenderSystem::addEventListener(EventListener fn) {
  // Ids start at 1 and are not handed out again after removal, so an old id can't remove a newer
  // listener.
  int id = nextListener_++;
  listeners_.emplace_back(id, std::move(fn));
  return id;
}

void RenderSystem::removeEventListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void RenderSystem::dispatchEvent(const SDL_Event& e) {
  Engine& engine = Engine::current();
  if (e.type == SDL_QUIT) engine.quit();
  if (e.type == SDL_APP_DIDENTERBACKGROUND) engine.setPaused(true);
  if (e.type == SDL_APP_WILLENTERFOREGROUND) engine.setPaused(false);
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.setFocused(false);
  if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                    e.window.event == SDL_WINDOWEVENT_RESTORED))
    redraw_ = true;  // the window system may have lost what was shown
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.setFocused(true);
  // Listeners may add or remove listeners while being called, which would invalidate iteration
  // over the live list. The loop walks a copy and checks each id against the live list: one
  // removed by an earlier listener is skipped, and one added now first hears the next event.
  auto copy = listeners_;
  for (auto& [id, fn] : copy) {
    bool still = std::any_of(listeners_.begin(), listeners_.end(), [id = id](const auto& l) { return l.first == id; });
    if (still && fn) fn(e);
  }
}

Vec2 RenderSystem::windowToScreen(Vec2 p) const {
  float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  gl::Device* d = gl::device();
  if (!d || !d->windowed) return {p.x, sh - p.y};
  int ww = 0, wh = 0;
  SDL_GetWindowSize(d->window, &ww, &wh);
  if (ww <= 0 || wh <= 0) return {p.x, sh - p.y};
  // Example: an 800x600 screen in a 1600x900 window has scale min(2, 1.5) = 1.5, ox = 200 and oy =
  // 0, so window point (800, 450) becomes (400, 300). Points on the side bars land outside the
  // screen: x = 0 gives about -133. Without a window only y is flipped.
  float scale = std::min(static_cast<float>(ww) / sw, static_cast<float>(wh) / sh);
  float ox = (static_cast<float>(ww) - sw * scale) / 2, oy = (static_cast<float>(wh) - sh * scale) / 2;
  return {(p.x - ox) / scale, sh - (p.y - oy) / scale};
}

// ---- registration -------------------------------------------------------------------------

void RenderSystem::add(Renderer* r) {
  // Registering twice has no effect. The lists here hold plain pointers and own nothing, so an
  // object must be removed before it is destroyed.
  if (std::find(renderers_.begin(), renderers_.end(), r) == renderers_.end()) renderers_.push_back(r);
}
void RenderSystem::remove(Renderer* r) { std::erase(renderers_, r); }
void RenderSystem::add(Camera* c) {
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void RenderSystem::remove(Camera* c) { std::erase(cameras_, c); }
void RenderSystem::addOverlay(Overlay* o) {
  if (std::find(overlays_.begin(), overlays_.end(), o) == overlays_.end()) overlays_.push_back(o);
}
void RenderSystem::removeOverlay(Overlay* o) { std::erase(overlays_, o); }

// ---- culling and sorting ------------------------------------------------------------------

std::vector<Renderer*> RenderSystem::drawList(const Camera& cam) {
  struct Item {
    Renderer* r;
    SortKey key;
    float distance;
  };
  std::vector<Item> items;
  items.reserve(renderers_.size());
  Vec3 camPos = cam.transform().position(), fwd = cam.transform().forward();
  Frustum view = cam.frustum();
  for (Renderer* r : renderers_) {
    if (!r->isActiveAndEnabled() || !r->drawsSomething()) continue;
    int layer = r->object().layer();
    // The range check keeps the shift defined; a layer outside 0..31 has no bit in the mask and is
    // not filtered by it.
    if (layer >= 0 && layer < 32 && !(cam.cullingMask & (1u << layer))) continue;
    Bounds b = r->bounds();
    if (!view.intersects(b)) continue;
    items.push_back({r, r->sortKey(), Vec3::dot(b.center - camPos, fwd)});
  }
  // Equal keys draw from far to near along the view direction, so distance 10 comes before
  // distance 4 and the nearer one ends up on top. The serial settles the remaining ties, because
  // std::sort alone could reorder them from frame to frame and make things flicker.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.key != b.key) return a.key < b.key;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.r->serial() < b.r->serial();
  });
  std::vector<Renderer*> out;
  out.reserve(items.size());
  for (auto& i : items) out.push_back(i.r);
  return out;
}

// A renderer is visible when at least one enabled camera's frustum touches its bounds. Camera
// layer masks are not consulted here, unlike in drawList.
void RenderSystem::updateVisibility() {
  std::vector<Frustum> views;
  for (Camera* c : cameras_)
    if (c->isActiveAndEnabled()) views.push_back(c->frustum());
  for (Renderer* r : renderers_) {
    bool v = false;
    if (r->isActiveAndEnabled() && r->drawsSomething()) {
      Bounds b = r->bounds();
      v = std::any_of(views.begin(), views.end(), [&](const Frustum& f) { return f.intersects(b); });
    }
    r->setVisibleFlag(v);
  }
}

// ---- drawing ------------------------------------------------------------------------------

void RenderSystem::ensureFrame() {
  // A change of screen size replaces the target, and the picture in the old one is not carried
  // over.
  if (!frame_ || frame_->width() != Screen::width() || frame_->height() != Screen::height())
    frame_ = RenderTexture::create(Screen::width(), Screen::height());
}

void RenderSystem::renderCamera(Camera& cam) {
  if (!hasGL()) return;
  gl::Device& d = *gl::device();
  RenderTexture* target = cam.targetTexture.get();
  if (!target) {
    ensureFrame();
    target = frame_.get();
  }
  if (!target->bind()) return;
  queued_ = true;
  clearBound(cam);
  const std::vector<SpriteMask*> masks = activeMasks();
  GLBatch& batch = batchFor(d);
  batch.begin(cam.viewProjection());
  std::vector<SpriteMask*> current;
  bool stencilReady = false;
  for (Renderer* r : drawList(cam)) {
    if (r->maskInteraction != SpriteMaskInteraction::None) {
      std::vector<SpriteMask*> set;
      SortKey k = r->sortKey();
      for (SpriteMask* m : masks)
        if (m->affects(k)) set.push_back(m);
      // Rewriting the stencil costs a clear and a draw per mask, so it is done only when the set
      // differs from the last one written. Sets keep the order of `masks`, so equal sets compare
      // equal. stencilReady covers a first set that is empty: it equals the initial `current`, but
      // the stencil may still hold shapes when the camera's flags clear nothing.
      if (!stencilReady || set != current) {
        batch.writeMasks(set);
        current = std::move(set);
        stencilReady = true;
      }
    }
    batch.setStencil(r->maskInteraction);
    r->draw(batch, cam);
  }
  batch.end();
}

std::vector<SpriteMask*> RenderSystem::activeMasks() const {
  std::vector<SpriteMask*> masks;
  for (Renderer* r : renderers_)
    if (auto* m = dynamic_cast<SpriteMask*>(r); m && m->isActiveAndEnabled() && m->sprite && m->sprite->texture())
      masks.push_back(m);
  return masks;
}

std::vector<Camera*> RenderSystem::camerasInOrder() const {
  std::vector<Camera*> cams;
  for (Camera* c : cameras_)
    if (c->isActiveAndEnabled()) cams.push_back(c);
  // Lower depth draws first, and the stable sort keeps cameras of equal depth in registration
  // order.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cams;
}

uint64_t RenderSystem::frameSignature() {
  SignatureBatch sig;
  sig.add(Screen::width());
  sig.add(Screen::height());
  const std::vector<SpriteMask*> masks = activeMasks();
  for (SpriteMask* m : masks) {
    sig.add(m->alphaCutoff);
    m->drawShape(sig);
  }
  for (Camera* c : camerasInOrder()) {
    sig.add(c);
    sig.add(c->targetTexture.get());
    sig.add(c->clearFlags);
    sig.add(c->backgroundColor);
    sig.add(c->viewProjection());
    for (Renderer* r : drawList(*c)) {
      sig.add(r->maskInteraction);
      if (r->maskInteraction != SpriteMaskInteraction::None) {
        SortKey k = r->sortKey();
        // Each mask adds either its pointer or null, so the hash changes when a mask starts or
        // stops affecting this renderer even if its shape stays the same.
        for (SpriteMask* m : masks) sig.add(m->affects(k) ? m : nullptr);
      }
      r->draw(sig, *c);
    }
  }
  for (Overlay* o : overlays_) {
    sig.add(o);
    o->drawOverlay(sig);
  }
  return sig.value();
}

std::map<const Texture*, Vec2> RenderSystem::drawnSizes() {
  std::map<const Texture*, Vec2> largest;
  SizeBatch batch(largest);
  const std::vector<SpriteMask*> masks = activeMasks();
  for (Camera* c : camerasInOrder()) {
    // Cameras with their own target are skipped, because their pixels are not screen pixels.
    if (c->targetTexture) continue;
    batch.begin(c->viewProjection(), Screen::width(), Screen::height());
    for (SpriteMask* m : masks) m->drawShape(batch);
    for (Renderer* r : drawList(*c)) r->draw(batch, *c);
  }
  batch.begin(pixelProjection(Screen::width(), Screen::height()), Screen::width(), Screen::height());
  for (Overlay* o : overlays_) o->drawOverlay(batch);
  return largest;
}

void RenderSystem::renderFrame() {
  if (!hasGL()) return;
  gl::Device& d = *gl::device();
  ensureFrame();
  std::vector<Camera*> cams = camerasInOrder();
  // Cameras with their own target go first, so that the cameras drawing into the frame can show
  // this frame's textures.
  for (Camera* c : cams)
    if (c->targetTexture) renderCamera(*c);
  auto first = std::find_if(cams.begin(), cams.end(), [](Camera* c) { return !c->targetTexture; });
  // When no camera draws to the frame, or the first one doesn't fill it with a colour, the
  // previous frame would show through, so it is cleared to black here.
  if (first == cams.end() || (*first)->clearFlags != ClearFlags::SolidColor) frame_->clear(Color::black());
  for (Camera* c : cams)
    if (!c->targetTexture) renderCamera(*c);
  if (!overlays_.empty() && frame_->bind()) {
    // Sorting a copy leaves the registration order alone, and overlays of equal order keep it.
    auto ovs = overlays_;
    std::stable_sort(ovs.begin(), ovs.end(), [](Overlay* a, Overlay* b) { return a->overlayOrder() < b->overlayOrder(); });
    GLBatch& batch = batchFor(d);
    batch.begin(pixelProjection(frame_->width(), frame_->height()));
    for (Overlay* o : ovs) o->drawOverlay(batch);
    batch.end();
  }
  frameDrawn_ = true;
  if (d.windowed) present();
}

void RenderSystem::present() {
  gl::Device& d = *gl::device();
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(d.window, &dw, &dh);
  // A window without drawable area has nothing to show; returning here also avoids a zero scale.
  if (dw <= 0 || dh <= 0) return;
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl::Viewport(0, 0, dw, dh);
  gl::Disable(GL_SCISSOR_TEST);
  gl::ClearColor(0, 0, 0, 1);
  gl::Clear(GL_COLOR_BUFFER_BIT);
  float sw = static_cast<float>(frame_->width()), sh = static_cast<float>(frame_->height());
  // The frame keeps its shape and is centred between black bars. An 800x600 frame in a 1920x1080
  // window has scale min(2.4, 1.8) = 1.8, so it covers 1440x1080 starting at x0 = 240, y0 = 0.
  float scale = std::min(static_cast<float>(dw) / sw, static_cast<float>(dh) / sh);
  float w = sw * scale, h = sh * scale;
  float x0 = (static_cast<float>(dw) - w) / 2, y0 = (static_cast<float>(dh) - h) / 2;
  GLBatch& batch = batchFor(d);
  // Blending is off, so the frame's own alpha can't darken it against the black background.
  batch.begin(pixelProjection(dw, dh), false);
  Color32 white(255, 255, 255, 255);
  DrawVertex v[4] = {{{x0, y0, 0}, {0, 0}, white},
                     {{x0, y0 + h, 0}, {0, 1}, white},
                     {{x0 + w, y0 + h, 0}, {1, 1}, white},
                     {{x0 + w, y0, 0}, {1, 0}, white}};
  batch.quadGL(frame_->colorHandle(), v);
  batch.end();
  SDL_GL_SwapWindow(d.window);
}

void RenderSystem::render() {
  updateVisibility();
  gl::Device* d = gl::device();
  if (d && d->windowed) {
    // A window keeps showing the last frame: one that would come out the same is not drawn.
    uint64_t sig = frameSignature();
    if (frameDrawn_ && !redraw_ && sig == lastSignature_ && frame_ && frame_->width() == Screen::width() &&
        frame_->height() == Screen::height()) {
      ++framesKept_;
      return;
    }
    // Cleared before drawing and set again only once renderFrame has drawn. If that returns early
    // for lack of GL, the next render tries again instead of treating the frame as kept.
    frameDrawn_ = false;
    redraw_ = false;
    lastSignature_ = sig;
    renderFrame();
    return;
  }
  // Marks the frame stale, so that the next readFrame draws it on demand.
  frameDrawn_ = false;
  // Nothing waits for an offscreen frame, and software GL queues one frame after another for its
  // threads, keeping for good the memory of as many as it ever held at once: each frame waits
  // for the one before to be done, so at most one is in flight while the next is made.
  if (d && queued_) gl::Finish();
  queued_ = false;
  if (drawEveryFrame_) {
    renderFrame();
    return;
  }
  // The frame itself waits until it is read, but camera textures are still brought up to date at
  // each render phase.
  for (Camera* c : cameras_)
    if (c->isActiveAndEnabled() && c->targetTexture) renderCamera(*c);
}

std::vector<Color32> RenderSystem::readFrame() {
  if (!hasGL())
    return std::vector<Color32>(static_cast<size_t>(Screen::width()) * static_cast<size_t>(Screen::height()),
                                Color32(0, 0, 0, 0));
  // Draws only when the frame is stale or has the wrong size, so repeated reads between render
  // phases share one drawing.
  if (!frameDrawn_ || !frame_ || frame_->width() != Screen::width() || frame_->height() != Screen::height())
    renderFrame();
  return frame_->readBack();
}

bool RenderSystem::screenshot(const std::string& path) {
  if (!hasGL()) return false;
  Texture t(Screen::width(), Screen::height());
  t.setPixels32(readFrame());
  return fs::writeFileAtomic(path, t.encodeToPNG());
}

// ---- blits --------------------------------------------------------------------------------

namespace graphics {

void blit(Texture& src, RenderTexture& dst) {
  if (!RenderSystem::hasGL() || !dst.bind()) return;
  GLBatch& batch = batchFor(*gl::device());
  dst.clear(Color::clear());
  // A 1x1 projection lets the corners be given as 0 and 1 whatever the size of dst. Blending is
  // off so texels are copied with their alpha; with it on, a half-transparent texel over the
  // cleared target would lose half its colour.
  batch.begin(pixelProjection(1, 1), false);
  Color32 white(255, 255, 255, 255);
  DrawVertex v[4] = {{{0, 0, 0}, {0, 0}, white}, {{0, 1, 0}, {0, 1}, white}, {{1, 1, 0}, {1, 1}, white},
                     {{1, 0, 0}, {1, 0}, white}};
  batch.quad(&src, v);
  batch.end();
}

std::shared_ptr<Texture> scaled(Texture& src, int width, int height) {
  auto rt = RenderTexture::getTemporary(width, height);
  blit(src, *rt);
  // Sized from the render texture rather than from the arguments, so the copy matches the texture
  // actually read.
  auto t = Texture::create(rt->width(), rt->height());
  t->readPixels(*rt, {0, 0, rt->width(), rt->height()}, 0, 0);
  t->apply();
  return t;
}

}  // namespace graphics

}  // namespace pf
