/*
 * Turns a string into a white-on-transparent texture by way of a font file, an open SDL_ttf font
 * and a drawn surface, and remembers the result of each stage in one process-wide Fonts object.
 * textTexture tries the texture cache first, and only on a miss calls fontPath, then openFont,
 * then draws. Nothing here locks, so calls must not overlap between threads.
 */
#include "platform/ui/fonts.h"

#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "platform/core/log.h"

namespace pf::ui {
namespace {

const char* const kFontDirs[] = {"/usr/share/fonts/truetype/andika", "/usr/share/fonts/truetype/dejavu",
                                 "/usr/share/fonts/truetype"};

struct Fonts {
  bool ready = false;
  // An empty path records a font that was not found, so the disk is not searched for it again.
  std::map<std::string, std::string> paths;
  std::map<std::pair<std::string, int>, TTF_Font*> open;
  using Key = std::tuple<std::string, int, int, int, std::string>;
  std::map<Key, std::shared_ptr<Texture>> cache;
  std::set<std::string> reported;

  ~Fonts() {
    // Fonts must be closed before TTF_Quit, which frees the library state they rely on.
    for (auto& [k, f] : open) TTF_CloseFont(f);
    if (ready) TTF_Quit();
  }
  bool init() {
    if (!ready) ready = TTF_WasInit() > 0 || TTF_Init() == 0;
    return ready;
  }
};

Fonts& fonts() {
  static Fonts f;
  return f;
}

void reportOnce(const std::string& what) {
  // insert reports true only the first time, so text that fails every frame logs one line.
  if (fonts().reported.insert(what).second) log::error(what);
}

// Fonts keeps ownership of the returned font, so callers must not close it. Failures are not
// remembered: the next call tries again.
TTF_Font* openFont(const std::string& path, int size) {
  Fonts& f = fonts();
  auto key = std::make_pair(path, size);
  if (auto it = f.open.find(key); it != f.open.end()) return it->second;
  if (!f.init()) {
    reportOnce(std::string("text: SDL_ttf did not start: ") + TTF_GetError());
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFont(path.c_str(), size);
  if (!font) {
    reportOnce("text: cannot open font " + path + ": " + TTF_GetError());
    return nullptr;
  }
  f.open[key] = font;
  return font;
}

}  // namespace

std::string fontPath(const std::string& font) {
  Fonts& f = fonts();
  if (auto it = f.paths.find(font); it != f.paths.end()) return it->second;
  namespace fs = std::filesystem;
  std::string found;
  std::error_code ec;
  // A slash or a font suffix marks a path, which is used as given. Other names are tried in each
  // directory: "Andika" gives Andika.ttf, then Andika-Regular.ttf, and the first file found wins.
  if (font.find('/') != std::string::npos || font.ends_with(".ttf") || font.ends_with(".otf")) {
    if (fs::is_regular_file(font, ec)) found = font;
  } else {
    for (const char* dir : kFontDirs)
      for (const char* suffix : {".ttf", "-Regular.ttf"}) {
        fs::path p = fs::path(dir) / (font + suffix);
        if (found.empty() && fs::is_regular_file(p, ec)) found = p.string();
      }
  }
  if (found.empty()) reportOnce("text: no font named " + font);
  f.paths[font] = found;
  return found;
}

std::shared_ptr<Texture> textTexture(const std::string& font, int pixelSize, const std::string& text, int wrapWidth,
                                     HAlign align) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  // Negative widths share the cache entry of 0, and would become huge in the unsigned cast below.
  if (wrapWidth < 0) wrapWidth = 0;
  Fonts& f = fonts();
  Fonts::Key key{font, pixelSize, wrapWidth, static_cast<int>(align), text};
  if (auto it = f.cache.find(key); it != f.cache.end()) return it->second;

  std::string path = fontPath(font);
  if (path.empty()) return nullptr;
  TTF_Font* ttf = openFont(path, pixelSize);
  if (!ttf) return nullptr;
  // Alignment is a setting of the shared font, so it has to be set again before each drawing.
  TTF_SetFontWrappedAlign(ttf, align == HAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                               : align == HAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                         : TTF_WRAPPED_ALIGN_RIGHT);
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(ttf, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                  static_cast<Uint32>(wrapWidth));
  if (!s) {
    reportOnce(std::string("text: cannot draw text: ") + TTF_GetError());
    return nullptr;
  }
  // On a little-endian machine this format lies in memory as R, G, B, A bytes.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  if (!rgba) return nullptr;
  std::vector<uint8_t> px(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because the surface's pitch may be wider than w * 4 bytes.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(px.data() + static_cast<size_t>(y) * rgba->w * 4, static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  auto tex = Texture::create(rgba->w, rgba->h);
  tex->setFromTopDownRGBA(rgba->w, rgba->h, px.data());
  tex->name = "text";
  tex->setKeepCpuCopy(false);  // drawn only: once uploaded its texels live on the GPU alone
  SDL_FreeSurface(rgba);

  // Texts that change every frame must not pile up: drop entries nobody holds once it grows.
  if (f.cache.size() > 512)
    std::erase_if(f.cache, [](const auto& kv) { return kv.second.use_count() == 1; });
  // Only successes are stored, so a failed drawing is tried again on the next call.
  f.cache[key] = tex;
  return tex;
}

size_t textCacheSize() { return fonts().cache.size(); }
// Textures still held elsewhere live on; open fonts and found paths are kept.
void clearTextCache() { fonts().cache.clear(); }

}  // namespace pf::ui
