#include "platform/render/sprite.h"

#include <map>

#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/picture.h"

namespace pf {

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->pivot_ = pivot;
  s->ppu_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
  if (s->texture_) s->name = s->texture_->name;
  return s;
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
  Rect r{0, 0, texture ? static_cast<float>(texture->width()) : 0.f, texture ? static_cast<float>(texture->height()) : 0.f};
  return create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit);
}

Bounds Sprite::bounds() const {
  float w = rect_.width / ppu_, h = rect_.height / ppu_;
  Vec3 center{(0.5f - pivot_.x) * w, (0.5f - pivot_.y) * h, 0};
  return {center, {w / 2, h / 2, 0}};
}

Vec2 Sprite::uvMin() const {
  if (!texture_) return {};
  return {rect_.x / texture_->width(), rect_.y / texture_->height()};
}

Vec2 Sprite::uvMax() const {
  if (!texture_) return {1, 1};
  return {(rect_.x + rect_.width) / texture_->width(), (rect_.y + rect_.height) / texture_->height()};
}

namespace sprites {

namespace {
std::map<std::string, std::weak_ptr<Texture>>& textureCache() {
  static std::map<std::string, std::weak_ptr<Texture>> m;
  return m;
}
std::map<std::string, std::weak_ptr<Sprite>>& spriteCache() {
  static std::map<std::string, std::weak_ptr<Sprite>> m;
  return m;
}

// Only plain names below the pictures folder: no parent steps, no absolute paths.
bool safeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

void logError(const std::string& text) {
  if (Engine::exists()) Engine::current().log().error(text);
}
}  // namespace

std::shared_ptr<Texture> loadTexture(const std::string& name) {
  if (!safeName(name)) {
    logError("Picture name not allowed: \"" + name + "\"");
    return nullptr;
  }
  std::string root = Engine::exists() ? Engine::current().readOnlyDataPath() : std::string();
  std::string path = (root.empty() ? std::string(".") : root) + "/pictures/" + name + ".png";
  auto& cache = textureCache();
  if (auto t = cache[path].lock()) return t;
  auto bytes = fs::readFile(path);
  if (!bytes) {
    logError("Picture not found: " + path);
    return nullptr;
  }
  // Only the header now: the texels are decoded when the picture is first drawn or read.
  std::string why;
  auto size = inspectImage(*bytes, &why);
  if (!size) {
    logError("Picture does not decode: " + path + " (" + why + ")");
    return nullptr;
  }
  auto t = Texture::deferred(path, size->width, size->height);
  t->name = name;
  t->setKeepCpuCopy(false);  // drawn only; whoever reads its texels gets them back from the GPU
  cache[path] = t;
  return t;
}

std::shared_ptr<Sprite> load(const std::string& name) {
  std::string root = Engine::exists() ? Engine::current().readOnlyDataPath() : std::string();
  std::string key = root + "|" + name;
  auto& cache = spriteCache();
  if (auto s = cache[key].lock()) return s;
  auto t = loadTexture(name);
  if (!t) return nullptr;
  auto s = Sprite::create(t);
  s->name = name;
  cache[key] = s;
  return s;
}

}  // namespace sprites

}  // namespace pf
