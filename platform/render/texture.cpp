/*
 * Holds pictures as texels with the bottom row first and moves them between file bytes, CPU memory
 * and the GPU as they are needed. Code that reads or paints texels goes through restoreCpu, which
 * decodes the file or reads the GPU back when the CPU copy is absent. Painting stays on the CPU
 * until apply or applyRegion; glHandle does the full uploads and may then free the CPU copy.
 * Render targets make their GL objects at the first bind and hand their contents back as texels.
 * Without a GL device the CPU side still works and render targets read as transparent.
 */
#include "platform/render/texture.h"

#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <set>

#include "platform/core/picture.h"
#include "platform/render/gl.h"
#include "platform/render/render_system.h"

namespace pf {

namespace {

std::atomic<uint64_t> g_nextTextureId{1};
// Shared ownership: the active target lives at least until setActive replaces it.
std::shared_ptr<RenderTexture> g_active;

// Texels that are white wherever they show.
bool whiteButAlpha(const std::vector<Color32>& px) {
  // Near white counts as white: (250, 249, 255) passes at any alpha, (255, 200, 255) only where
  // alpha is 0. The slight tint is lost in drawing, so exact texels have to come from the kept
  // file bytes.
  return std::all_of(px.begin(), px.end(), [](Color32 c) { return c.a == 0 || (c.r >= 248 && c.g >= 248 && c.b >= 248); });
}

// Every texture alive, for liveBytes.
std::mutex g_liveMutex;
// Built on first use, so a texture made during static initialisation finds it ready. Callers hold
// g_liveMutex.
std::set<const Texture*>& liveTextures() {
  static std::set<const Texture*> s;
  return s;
}

void appendBytes(void* ctx, void* data, int size) {
  static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

int clampSize(int v) { return v < 1 ? 1 : v; }

// Reads a box of the bound framebuffer, rows from the bottom.
std::vector<Color32> readBound(RectInt r) {
  std::vector<Color32> out(static_cast<size_t>(r.width) * static_cast<size_t>(r.height));
  if (!out.empty()) gl::ReadPixels(r.x, r.y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  return out;
}

// Copies a source box (of a full image `img` of width `iw` x `ih`) into `dst` at (dx, dy),
// clipping against both.
void copyBox(const std::vector<Color32>& img, int iw, int ih, RectInt src, std::vector<Color32>& dst, int dw,
             int dh, int dx, int dy) {
  // Each texel is tested on both sides, so boxes may hang over any edge. Copying {28, 8, 10, 10}
  // into a 5 x 5 picture at (2, 2) puts (28, 8) at (2, 2) and drops all but a 3 x 3 corner.
  for (int y = 0; y < src.height; ++y) {
    int sy = src.y + y, ty = dy + y;
    if (sy < 0 || sy >= ih || ty < 0 || ty >= dh) continue;
    for (int x = 0; x < src.width; ++x) {
      int sx = src.x + x, tx = dx + x;
      if (sx < 0 || sx >= iw || tx < 0 || tx >= dw) continue;
      dst[static_cast<size_t>(tx + ty * dw)] = img[static_cast<size_t>(sx + sy * iw)];
    }
  }
}

}  // namespace

// ---- Texture ------------------------------------------------------------------------------

std::atomic<int> Texture::live_{0};

Texture::Texture(int width, int height)
    : w_(clampSize(width)), h_(clampSize(height)),
      px_(static_cast<size_t>(w_) * static_cast<size_t>(h_), Color32(0, 0, 0, 0)),
      id_(g_nextTextureId++) {
  ++live_;
  std::lock_guard lock(g_liveMutex);
  liveTextures().insert(this);
}

Texture::~Texture() {
  --live_;
  {
    std::lock_guard lock(g_liveMutex);
    liveTextures().erase(this);
  }
  if (gl_ && gl::device()) gl::DeleteTextures(1, &gl_);
}

Texture::Bytes Texture::liveBytes() {
  Bytes b;
  std::lock_guard lock(g_liveMutex);
  for (const Texture* t : liveTextures()) {
    // Capacity is what is really held. An empty string still reports the capacity of its built-in
    // buffer, hence the tests for empty.
    b.cpu += t->px_.capacity() * sizeof(Color32) + (t->encoded_.empty() ? 0 : t->encoded_.capacity()) +
             (t->source_.empty() ? 0 : t->source_.capacity());
    if (t->gl_) b.gpu += static_cast<size_t>(t->glW_) * static_cast<size_t>(t->glH_) * (t->alphaOnly_ ? 1 : 4);
  }
  return b;
}

void Texture::setKeepCpuCopy(bool keep) {
  keepCpu_ = keep;
  // Texels still waiting for upload are the only copy, so they stay until glHandle has sent them.
  if (!keep && gl_ && !dirtyAll_ && gl::device()) dropCpu();  // already on the GPU
}

void Texture::dropCpu() {
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<Color32>().swap(px_);
  cpuDropped_ = true;
}

// Needed whenever the texels are replaced as a whole: bytes left behind would be decoded later and
// overwrite the new texels.
void Texture::forgetSource() {
  std::string().swap(encoded_);
  std::string().swap(source_);
  cpuDropped_ = false;
  if (alphaOnly_) glW_ = glH_ = 0;  // the GPU holds another form: made again at the next upload
  alphaOnly_ = false;
}

void Texture::decodeNow() const {
  // The bytes are taken out first because setFromTopDownRGBA calls forgetSource, which empties
  // encoded_, and they may still be wanted as source_.
  std::string bytes;
  bytes.swap(encoded_);
  std::string why;
  auto img = decodeImage(bytes, &why);
  auto* self = const_cast<Texture*>(this);
  if (img && img->width == w_ && img->height == h_) {
    self->setFromTopDownRGBA(img->width, img->height, img->rgba.data());
    --self->version_;  // the texels the texture was made with, not new ones
    // Drawn only and white throughout: the GPU needs its alpha alone. The file's bytes stay, to
    // give the texels back exactly if they are asked for.
    if (!keepCpu_ && whiteButAlpha(px_)) {
      // Has to follow setFromTopDownRGBA, since forgetSource in there clears both the flag and
      // source_.
      self->alphaOnly_ = true;
      self->source_ = std::move(bytes);
    }
    return;
  }
  // The picture keeps the size its header promised and turns transparent. The bytes are gone by
  // now, so the decode is not tried again and the error is logged once.
  px_.assign(static_cast<size_t>(w_) * static_cast<size_t>(h_), Color32(0, 0, 0, 0));
  if (Engine::exists())
    Engine::current().log().error("Picture does not decode: " + (name.empty() ? std::string("(unnamed)") : name) +
                                  (why.empty() ? std::string() : " (" + why + ")"));
}

// Must run before px_ is indexed. It does nothing while the CPU copy is there; otherwise the
// texels come from the file bytes, from source_ for a one-channel picture, or from the GPU.
void Texture::restoreCpu() const {
  if (undecoded()) {
    decodeNow();
    return;
  }
  if (!cpuDropped_) return;
  cpuDropped_ = false;
  auto* self = const_cast<Texture*>(this);
  // Also keeps decodeNow below from choosing the one-channel form again.
  self->keepCpu_ = true;  // read once, likely read again
  if (alphaOnly_) {
    // Decoded again from the file; uploaded with all four channels from now on.
    self->alphaOnly_ = false;
    encoded_.swap(self->source_);
    std::string().swap(self->source_);
    decodeNow();
    // A size of 0 makes the next upload allocate four-channel storage, as the one-channel storage
    // cannot take RGBA texels.
    self->glW_ = self->glH_ = 0;
    self->dirtyAll_ = true;
    return;
  }
  px_.assign(static_cast<size_t>(w_) * static_cast<size_t>(h_), Color32(0, 0, 0, 0));
  if (!gl_ || !gl::device()) return;
  GLint previous = 0;
  // The caller may be in the middle of drawing to another framebuffer, so its binding is put back
  // afterwards.
  gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  GLuint fbo = 0;
  gl::GenFramebuffers(1, &fbo);
  gl::BindFramebuffer(GL_FRAMEBUFFER, fbo);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl_, 0);
  if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
    gl::ReadPixels(0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, px_.data());
  gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  gl::DeleteFramebuffers(1, &fbo);
}

std::shared_ptr<Texture> Texture::create(int width, int height) { return std::make_shared<Texture>(width, height); }

std::shared_ptr<Texture> Texture::decode(std::string_view bytes) {
  auto t = std::make_shared<Texture>(1, 1);
  if (!t->loadImage(bytes)) return nullptr;
  return t;
}

// Only the size is read here; null when even that fails. The 1 x 1 texels are freed, so until
// first use the texture holds just the file's bytes.
std::shared_ptr<Texture> Texture::decodeLater(std::string bytes) {
  auto size = probeImage(bytes);
  if (!size) return nullptr;
  auto t = std::make_shared<Texture>(1, 1);
  t->w_ = size->width;
  t->h_ = size->height;
  std::vector<Color32>().swap(t->px_);
  t->encoded_ = std::move(bytes);
  return t;
}

void Texture::setFilterMode(FilterMode f) {
  // Only the parameters are sent again, not the texels. The version still moves, because the
  // picture will look different.
  if (f != filter_) dirtyParams_ = true, ++version_;
  filter_ = f;
}

void Texture::setWrapMode(WrapMode w) {
  if (w != wrap_) dirtyParams_ = true, ++version_;
  wrap_ = w;
}

Color32 Texture::getPixel(int x, int y) const {
  // Tested before restoreCpu, so a read outside the picture does not trigger a decode or a GPU
  // read.
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return Color32(0, 0, 0, 0);
  restoreCpu();
  return px_[static_cast<size_t>(x + y * w_)];
}

void Texture::setPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  restoreCpu();
  // Neither marks the texture for upload nor raises the version, so many texels can be painted
  // before one apply.
  px_[static_cast<size_t>(x + y * w_)] = c;
}

bool Texture::setPixels32(const std::vector<Color32>& px) {
  // A wrong count changes nothing. On success the old texels need no restoring, and the GPU gets
  // the new ones only after apply.
  if (px.size() != static_cast<size_t>(w_) * static_cast<size_t>(h_)) return false;
  px_ = px;
  forgetSource();
  return true;
}

// Turns the rows over: in a picture 5 high, texel row 4 comes from file row 0. The data must hold
// width * height * 4 bytes.
void Texture::setFromTopDownRGBA(int width, int height, const uint8_t* rgba) {
  w_ = clampSize(width);
  h_ = clampSize(height);
  px_.assign(static_cast<size_t>(w_) * static_cast<size_t>(h_), Color32(0, 0, 0, 0));
  forgetSource();
  ++version_;
  if (!rgba || width < 1 || height < 1) return;
  for (int y = 0; y < h_; ++y)
    std::memcpy(&px_[static_cast<size_t>(y) * static_cast<size_t>(w_)],
                rgba + static_cast<size_t>(h_ - 1 - y) * static_cast<size_t>(w_) * 4, static_cast<size_t>(w_) * 4);
  dirtyAll_ = true;
}

void Texture::reinitialize(int width, int height) {
  w_ = clampSize(width);
  h_ = clampSize(height);
  px_.assign(static_cast<size_t>(w_) * static_cast<size_t>(h_), Color32(0, 0, 0, 0));
  forgetSource();
  dirtyAll_ = true;
  ++version_;
}

void Texture::apply() {
  // Without this a dropped copy would be uploaded from an empty vector.
  restoreCpu();
  dirtyAll_ = true;
  ++version_;
  if (gl::device()) glHandle();
}

void Texture::applyRegion(int x, int y, int width, int height) {
  // Both edges are clamped apart, so x -2 with width 5 becomes 0 to 3. A box wholly outside
  // returns without raising the version.
  int x0 = std::clamp(x, 0, w_), y0 = std::clamp(y, 0, h_);
  int x1 = std::clamp(x + width, 0, w_), y1 = std::clamp(y + height, 0, h_);
  if (x1 <= x0 || y1 <= y0) return;
  restoreCpu();
  // A part can only be sent into storage that is current and of the same size. In the other cases
  // everything goes up through apply.
  if (!gl::device() || !gl_ || dirtyAll_ || glW_ != w_ || glH_ != h_) {
    apply();
    return;
  }
  ++version_;
  int bw = x1 - x0, bh = y1 - y0;
  // The box's rows lie a full picture width apart in px_, so they are packed together for the
  // upload.
  std::vector<Color32> box(static_cast<size_t>(bw) * static_cast<size_t>(bh));
  for (int row = 0; row < bh; ++row)
    std::memcpy(&box[static_cast<size_t>(row) * static_cast<size_t>(bw)],
                &px_[static_cast<size_t>(x0 + (y0 + row) * w_)], static_cast<size_t>(bw) * 4);
  gl::BindTexture(GL_TEXTURE_2D, gl_);
  gl::TexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE, box.data());
  coverage_.update(px_.data(), {x0, y0, bw, bh});
}

// Returns 0 without a device. The texture is bound here only when something was pending, so
// callers must not count on the binding.
unsigned Texture::glHandle() {
  if (!gl::device()) return 0;
  if (!gl_) {
    gl::GenTextures(1, &gl_);
    // A new GL texture has neither storage nor our parameters, so both are sent.
    dirtyAll_ = dirtyParams_ = true;
  }
  if (dirtyAll_ || dirtyParams_) gl::BindTexture(GL_TEXTURE_2D, gl_);
  if (dirtyAll_) {
    // Must come before the format is chosen, because decoding may set alphaOnly_.
    if (undecoded()) decodeNow();
    if (alphaOnly_) {
      std::vector<uint8_t> alpha(px_.size());
      for (size_t i = 0; i < px_.size(); ++i) alpha[i] = px_[i].a;
      gl::TexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, w_, h_, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
    } else if (glW_ == w_ && glH_ == h_) {
      gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, px_.data());
    } else {
      gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w_, h_, 0, GL_RGBA, GL_UNSIGNED_BYTE, px_.data());
    }
    glW_ = w_;
    glH_ = h_;
    dirtyAll_ = false;
    // Needs the texels, so it runs before dropCpu frees them.
    coverage_.build(px_.data(), w_, h_);
    if (!keepCpu_) dropCpu();
  }
  if (dirtyParams_) {
    GLint f = filter_ == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint wrap = wrap_ == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    dirtyParams_ = false;
  }
  return gl_;
}

bool Texture::loadImage(std::string_view bytes) {
  // Decoded before anything is touched: bytes that fail leave the old picture and its size in
  // place.
  auto img = decodeImage(bytes);
  if (!img) return false;
  setFromTopDownRGBA(img->width, img->height, img->rgba.data());
  return true;
}

std::string Texture::encodeToPNG() const {
  restoreCpu();
  // PNG stores the top row first, the reverse of px_.
  std::vector<Color32> flipped(px_.size());
  for (int y = 0; y < h_; ++y)
    std::memcpy(&flipped[static_cast<size_t>(y) * static_cast<size_t>(w_)],
                &px_[static_cast<size_t>(h_ - 1 - y) * static_cast<size_t>(w_)], static_cast<size_t>(w_) * 4);
  std::string out;
  stbi_write_png_to_func(appendBytes, &out, w_, h_, 4, flipped.data(), w_ * 4);
  return out;
}

void Texture::readPixels(RectInt source, int destX, int destY) {
  // The box may cover only part of this picture, and the texels around it must survive.
  restoreCpu();
  if (auto rt = RenderTexture::active()) {
    readPixels(*rt, source, destX, destY);
    return;
  }
  std::vector<Color32> frame;
  if (Engine::exists()) frame = RenderSystem::get().readFrame();
  int fw = Screen::width(), fh = Screen::height();
  // A frame of another size is replaced by a transparent one, so copyBox never indexes past its
  // end.
  if (frame.size() != static_cast<size_t>(fw) * static_cast<size_t>(fh)) frame.assign(static_cast<size_t>(fw) * fh, Color32(0, 0, 0, 0));
  copyBox(frame, fw, fh, source, px_, w_, h_, destX, destY);
}

void Texture::readPixels(const RenderTexture& from, RectInt source, int destX, int destY) {
  restoreCpu();
  copyBox(from.readBack(), from.width(), from.height(), source, px_, w_, h_, destX, destY);
}

// ---- RenderTexture ------------------------------------------------------------------------

RenderTexture::RenderTexture(int width, int height) : w_(clampSize(width)), h_(clampSize(height)) {}

RenderTexture::~RenderTexture() {
  if (!gl::device()) return;
  if (fbo_) gl::DeleteFramebuffers(1, &fbo_);
  if (tex_) gl::DeleteTextures(1, &tex_);
  if (stencil_) gl::DeleteRenderbuffers(1, &stencil_);
}

std::shared_ptr<RenderTexture> RenderTexture::active() { return g_active; }
void RenderTexture::setActive(std::shared_ptr<RenderTexture> rt) { g_active = std::move(rt); }

bool RenderTexture::ensure() {
  if (fbo_) return true;
  if (failed_) return false;
  // Lack of GL is not recorded as a failure, so a later call tries again.
  gl::Device* d = RenderSystem::hasGL() ? gl::device() : nullptr;
  if (!d) return false;
  gl::GenTextures(1, &tex_);
  gl::BindTexture(GL_TEXTURE_2D, tex_);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w_, h_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl::GenFramebuffers(1, &fbo_);
  gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex_, 0);
  gl::GenRenderbuffers(1, &stencil_);
  gl::BindRenderbuffer(GL_RENDERBUFFER, stencil_);
  // Masks need a stencil and nothing needs depth: a lone 8-bit stencil is a quarter of the packed
  // depth+stencil buffer, which is the fallback for drivers that take stencil only packed.
  bool complete = false;
  if (d->stencilOnly) {
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, w_, h_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Stored on the device, so later targets go straight to the packed buffer.
    if (!complete) d->stencilOnly = false;
  }
  if (!complete) {
    constexpr GLenum kDepth24Stencil8 = 0x88F0;
    gl::RenderbufferStorage(GL_RENDERBUFFER, kDepth24Stencil8, w_, h_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  if (!complete) {
    failed_ = true;
    if (Engine::exists()) Engine::current().log().warning("Render target could not be made");
    return false;
  }
  // Fresh GL storage has undefined contents; clearing makes a target that is read before any
  // drawing come back transparent.
  gl::ClearColor(0, 0, 0, 0);
  gl::ClearStencil(0);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  return true;
}

// The earlier framebuffer and viewport are not put back. Whoever draws elsewhere afterwards must
// bind again, also after clear and readBack.
bool RenderTexture::bind() {
  if (!ensure()) return false;
  gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl::Viewport(0, 0, w_, h_);
  return true;
}

void RenderTexture::clear(Color c) {
  if (!bind()) return;
  gl::ClearColor(c.r, c.g, c.b, c.a);
  gl::ClearStencil(0);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

std::vector<Color32> RenderTexture::readBack() const {
  // Reading may have to create the target first, hence the cast.
  auto* self = const_cast<RenderTexture*>(this);
  if (!self->bind()) return std::vector<Color32>(static_cast<size_t>(w_) * static_cast<size_t>(h_), Color32(0, 0, 0, 0));
  return readBound({0, 0, w_, h_});
}

std::shared_ptr<Texture> RenderTexture::toTexture() const {
  auto t = Texture::create(w_, h_);
  // setPixels32 does not queue an upload, so apply has to follow.
  t->setPixels32(readBack());
  t->apply();
  return t;
}

}  // namespace pf
