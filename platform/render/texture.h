#pragma once
// Textures with a CPU copy of their texels, render targets, and PNG encode/decode.
// Texels are stored row by row from the bottom: index x + y * width.
#include <cstdint>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/coverage.h"

namespace pf {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const RectInt&) const = default;
};

class RenderTexture;

// A W x H RGBA32 picture. Pixel writes change the CPU copy; apply() uploads it to the GPU.
// A texture told not to keep its CPU copy drops it after the first upload and reads it back
// from the GPU if its texels are asked for again (and then keeps it).
class Texture {
 public:
  Texture(int width, int height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> create(int width, int height);
  // Decodes PNG or JPEG bytes (see decodeImage); null when they do not decode.
  static std::shared_ptr<Texture> decode(std::string_view bytes);
  // Sized from the bytes' header now, decoded when its texels are first used (drawn or read);
  // null when the header is refused (see probeImage). Texels that then fail to decode stay
  // transparent (and an error line is logged).
  static std::shared_ptr<Texture> decodeLater(std::string bytes);

  std::string name;
  // Texels a world unit of the sprites made from it without their own (Sprite::create).
  float pixelsPerUnit = 100;
  int width() const { return w_; }
  int height() const { return h_; }

  FilterMode filterMode() const { return filter_; }
  void setFilterMode(FilterMode f);
  WrapMode wrapMode() const { return wrap_; }
  void setWrapMode(WrapMode w);

  // Out-of-range reads give transparent black; out-of-range writes are ignored.
  Color32 getPixel(int x, int y) const;
  void setPixel(int x, int y, Color32 c);
  const std::vector<Color32>& getPixels32() const { return restoreCpu(), px_; }
  // Must hold exactly width * height texels; returns false otherwise.
  bool setPixels32(const std::vector<Color32>& px);
  // Direct access for painters; call apply() or applyRegion() after writing.
  std::vector<Color32>& pixels() { return restoreCpu(), px_; }
  // Replaces size and texels from RGBA bytes given top row first (as image files store them).
  void setFromTopDownRGBA(int width, int height, const uint8_t* rgba);
  // Resizes to width x height; the texels become transparent black.
  void reinitialize(int width, int height);

  // Uploads the whole CPU copy (at once when a GL context is open, else before first use).
  void apply();
  // Uploads only a box of texels (clamped to the texture); a full upload is still pending if
  // one was asked for before.
  void applyRegion(int x, int y, int width, int height);

  // Replaces size and texels with a decoded PNG or JPEG; false (texture unchanged) when it does not decode.
  bool loadImage(std::string_view bytes);
  // PNG bytes of the CPU copy.
  std::string encodeToPNG() const;

  // Reads texels of the active render target (RenderTexture::active(), or the frame when none)
  // from `source` into this texture at (destX, destY). Call apply() afterwards to upload.
  void readPixels(RectInt source, int destX, int destY);
  void readPixels(const RenderTexture& from, RectInt source, int destX, int destY);

  // GL side (used by the renderer).
  unsigned glHandle();  // uploads pending texels first; 0 when there is no GL
  uint64_t id() const { return id_; }
  // Goes up whenever the texels or sampling change (for telling frames apart).
  uint64_t version() const { return version_; }
  // Which cells of the texels last uploaded are empty, opaque or mixed (unknown before the first
  // upload).
  const AlphaCoverage& coverage() const { return coverage_; }

  // Pictures that are only drawn set this off, so their texels live once, on the GPU. Such a
  // picture decoded later whose texels are all white but for their alpha (masks, outlines to be
  // tinted) goes to the GPU as one channel.
  void setKeepCpuCopy(bool keep);
  // Whether the GPU holds only the alpha channel (the others are white).
  bool alphaOnly() const { return alphaOnly_; }
  bool hasCpuCopy() const { return !cpuDropped_ && !undecoded(); }
  // False while a texture from decodeLater has not been used yet.
  bool decoded() const { return !undecoded(); }

  // Textures alive over the whole process.
  static int liveCount() { return live_.load(); }
  // Bytes of texels held by the textures alive: CPU copies and GPU storage.
  struct Bytes {
    size_t cpu = 0;
    size_t gpu = 0;
  };
  static Bytes liveBytes();

 private:
  bool undecoded() const { return !encoded_.empty(); }
  void decodeNow() const;
  void forgetSource();  // texels replaced: no file bytes or one-channel form any more
  void restoreCpu() const;
  void dropCpu();
  int w_, h_;
  mutable std::vector<Color32> px_;
  mutable std::string encoded_;  // bytes from decodeLater, until first used
  std::string source_;           // the same bytes, kept for a picture on the GPU as one channel
  bool alphaOnly_ = false;
  bool keepCpu_ = true;
  mutable bool cpuDropped_ = false;
  static std::atomic<int> live_;
  FilterMode filter_ = FilterMode::Bilinear;
  WrapMode wrap_ = WrapMode::Clamp;
  unsigned gl_ = 0;
  int glW_ = 0, glH_ = 0;
  bool dirtyAll_ = true;
  bool dirtyParams_ = true;
  uint64_t id_;
  uint64_t version_ = 0;
  AlphaCoverage coverage_;
};

// A GPU render target (colour plus stencil). Released when nothing holds it.
class RenderTexture {
 public:
  RenderTexture(int width, int height);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  static std::shared_ptr<RenderTexture> create(int width, int height) {
    return std::make_shared<RenderTexture>(width, height);
  }
  // A target for short use; dropped when the last holder lets go.
  static std::shared_ptr<RenderTexture> getTemporary(int width, int height) { return create(width, height); }

  int width() const { return w_; }
  int height() const { return h_; }

  // The target that Texture::readPixels(source, ...) reads; null means the frame.
  static std::shared_ptr<RenderTexture> active();
  static void setActive(std::shared_ptr<RenderTexture> rt);

  // Fills with one colour.
  void clear(Color c);
  // All texels, rows from the bottom; transparent when there is no GL.
  std::vector<Color32> readBack() const;
  // A new texture holding a copy of this target's texels.
  std::shared_ptr<Texture> toTexture() const;

  // GL side (used by the renderer); false when there is no GL.
  bool bind();
  unsigned colorHandle() const { return tex_; }

 private:
  bool ensure();
  int w_, h_;
  unsigned fbo_ = 0, tex_ = 0, stencil_ = 0;
  bool failed_ = false;
};

namespace graphics {
// Draws `src` scaled to cover all of `dst` (bilinear unless the texture is point-filtered).
void blit(Texture& src, RenderTexture& dst);
// `src` scaled to width x height through a temporary target, read back into a new texture.
std::shared_ptr<Texture> scaled(Texture& src, int width, int height);
}  // namespace graphics

}  // namespace pf
