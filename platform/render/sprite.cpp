/*
 * Measures texture rectangles in world units and loads pictures by name through two weak caches.
 * `load` tries the sprite cache, then `loadTexture`, which checks the name, tries its own cache,
 * reads the file and sets the scale that `Sprite::create` then copies. Failures are logged and
 * return null without being cached, so a later call tries again. The caches are shared statics
 * without a lock, so loads must not overlap across threads.
 */
#include "platform/render/sprite.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/files.h"

namespace pf {

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->pivot_ = pivot;
  // The scale is copied, so later changes to the texture's value don't reach this sprite. Passing
  // 0 with a texture at 50 gives 50; without a texture it gives 100.
  s->ppu_ = pixelsPerUnit > 0 ? pixelsPerUnit : s->texture_ ? s->texture_->pixelsPerUnit : 100.f;
  if (s->texture_) s->name = s->texture_->name;
  return s;
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
  // The size must be read before the texture is moved on; a null texture gives an empty rectangle.
  Rect r{0, 0, texture ? static_cast<float>(texture->width()) : 0.f, texture ? static_cast<float>(texture->height()) : 0.f};
  return create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit);
}

Bounds Sprite::bounds() const {
  float w = rect_.width / ppu_, h = rect_.height / ppu_;
  // The origin is the pivot. A 200 x 100 rectangle at 100 per unit with pivot (0, 0) has its
  // centre at (1, 0.5) and extents (1, 0.5).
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
  // `<=` lets a trailing slash produce one last empty part, so "a/" is refused; with `<` it would
  // pass.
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

// Pixels per unit of the pictures of one folder that are not at 100, read once per folder.
float importedPixelsPerUnit(const std::string& folder, const std::string& name) {
  static std::map<std::string, std::map<std::string, float>> byFolder;
  // The entry exists before the file is read, so a missing or broken file is also tried once only,
  // and its folder's pictures stay at 100.
  auto [it, fresh] = byFolder.try_emplace(folder);
  if (fresh) {
    const std::string path = folder + "/pictures.json";
    if (auto text = fs::readFile(path)) {
      // With exceptions off, malformed text yields a discarded value, so the object test below
      // catches both bad syntax and a wrong top-level type.
      const auto j = nlohmann::json::parse(*text, nullptr, false);
      if (!j.is_object()) {
        logError("Picture settings do not parse: " + path);
      } else {
        for (const auto& [key, value] : j.items()) {
          // On a value that is not an object `find` returns `end()`, so an entry such as "a": 3 is
          // logged and skipped rather than throwing.
          const auto ppu = value.find("pixelsPerUnit");
          if (ppu != value.end() && ppu->is_number() && ppu->get<float>() > 0)
            it->second[key] = ppu->get<float>();
          else
            logError("Picture settings of \"" + key + "\" ignored in " + path);
        }
      }
    }
  }
  auto found = it->second.find(name);
  return found == it->second.end() ? 100.f : found->second;
}
}  // namespace

std::shared_ptr<Texture> loadTexture(const std::string& name) {
  if (!safeName(name)) {
    logError("Picture name not allowed: \"" + name + "\"");
    return nullptr;
  }
  std::string root = Engine::exists() ? Engine::current().readOnlyDataPath() : std::string();
  const std::string folder = (root.empty() ? std::string(".") : root) + "/pictures";
  std::string path = folder + "/" + name + ".png";
  auto& cache = textureCache();
  // The key is the full path, so the same name under another data root is a separate picture. An
  // expired entry locks to null and falls through to a fresh read.
  if (auto t = cache[path].lock()) return t;
  auto bytes = fs::readFile(path);
  if (!bytes) {
    logError("Picture not found: " + path);
    return nullptr;
  }
  auto t = Texture::decodeLater(std::move(*bytes));  // many scenes hold far more pictures than they show
  if (!t) {
    logError("Picture does not decode: " + path);
    return nullptr;
  }
  t->name = name;
  // Must be set before the texture is returned, since `load` builds its sprite from this value
  // straight away.
  t->pixelsPerUnit = importedPixelsPerUnit(folder, name);
  t->setKeepCpuCopy(false);  // drawn only; whoever reads its texels gets them back from the GPU
  cache[path] = t;
  return t;
}

std::shared_ptr<Sprite> load(const std::string& name) {
  std::string root = Engine::exists() ? Engine::current().readOnlyDataPath() : std::string();
  // Callers asking for the same name under one root share a single Sprite object, which in turn
  // keeps its texture alive.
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
