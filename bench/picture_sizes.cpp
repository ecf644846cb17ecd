// The largest size on screen at which the tour shows each picture of the build, at the reference
// screen of 1280 x 720: every scene and every view of the tour in one process, each frame
// measured. Writes a JSON object for the asset generator, which renders no picture much larger:
//
//   {"name": {"drawn": [w, h], "texels": [w, h], "fixed": false}, ...}
//
// "fixed" marks pictures whose texels a game reads or paints, or that a game cuts into parts or
// draws at a scale of its own: those keep the size their manifest gives.
//
//   build/release/bench/picture_sizes OUT.json [SECONDS_A_SCENE]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/scenes.h"
#include "platform/core/drawing.h"
#include "platform/host/host.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite.h"
#include "platform/testing/harness.h"

namespace {

struct Seen {
  pf::Vec2 drawn;
  int width = 0, height = 0;
  bool fixed = false;
  std::weak_ptr<pf::Texture> texture;  // watched while it lives: a game may read it later
  bool notPicture = false;  // a texture a game made and named
};

std::map<std::string, Seen> g_seen;

// A picture drawn through a sprite that is not all of it, or not at its own scale.
bool customSprite(const pf::Sprite& s, const pf::Texture& t) {
  const pf::Rect r = s.rect();
  return r.x != 0 || r.y != 0 || r.width != static_cast<float>(t.width()) || r.height != static_cast<float>(t.height()) ||
         s.pixelsPerUnit() != t.pixelsPerUnit;
}

void measure(pf::World& world) {
  for (const auto& [texture, size] : pf::RenderSystem::get().drawnSizes()) {
    if (texture->name.empty()) continue;
    Seen& s = g_seen[texture->name];
    s.drawn.x = std::max(s.drawn.x, size.x);
    s.drawn.y = std::max(s.drawn.y, size.y);
    s.width = texture->width();
    s.height = texture->height();
    // The one loaded by that name, alive now: found in the cache, not loaded again.
    if (s.texture.expired() && !s.notPicture) {
      auto t = pf::sprites::loadTexture(texture->name);
      if (t.get() == texture)
        s.texture = t;
      else
        s.notPicture = true;
    }
  }
  // Only drawn, a picture loaded by name keeps no texels on this side: it holds them when read.
  for (auto& [name, s] : g_seen)
    if (auto t = s.texture.lock(); t && t->hasCpuCopy()) s.fixed = true;
  for (pf::Object* o : world.objectsInOrder()) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components()) {
      auto* display = dynamic_cast<const pf::SpriteDisplay*>(c.get());
      auto sprite = display ? display->displayedSprite() : nullptr;
      if (!sprite || !sprite->texture() || sprite->texture()->name.empty()) continue;
      if (customSprite(*sprite, *sprite->texture())) g_seen[sprite->texture()->name].fixed = true;
    }
  }
}

void run(pf::test::Harness& app, double seconds) {
  const double dt = 1.0 / 60.0;
  for (double t = 0; t < seconds; t += dt) {
    app.step();
    measure(app.world());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: picture_sizes OUT.json [SECONDS_A_SCENE]\n");
    return 2;
  }
  const double seconds = argc > 2 ? std::atof(argv[2]) : 4.0;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  pf::Screen::setResolution(1280, 720);
  pf::EngineConfig cfg;
  cfg.headless = true;
  cfg.readOnlyDataPath = PLAYROOM_BENCH_ASSETS;
  cfg.persistentDataPath = (std::filesystem::temp_directory_path() / "playroom-picture-sizes").string();
  std::filesystem::remove_all(cfg.persistentDataPath);
  pf::test::Harness app(1, cfg);
  pf::host::connect(app.engine());
  playroom::registerScenes(app.world());
  app.load(playroom::kStartScene);
  run(app, seconds);
  const auto views = playroom::tourViews();
  for (int i = 0; i < app.world().sceneCountInBuild(); ++i) {
    std::string name = std::filesystem::path(app.world().scenePathByBuildIndex(i)).stem().string();
    if (name == playroom::kStartScene || name == playroom::kServicesScene) continue;
    playroom::loadTourScene(app.world(), name);
    run(app, seconds);
    for (const auto& view : views) {
      if (view.scene != name) continue;
      playroom::loadTourScene(app.world(), name);
      run(app, 0.5);
      view.open(app.world());
      run(app, seconds);
    }
    std::fprintf(stderr, "picture_sizes: %s\n", name.c_str());
  }

  nlohmann::json out = nlohmann::json::object();
  std::printf("%-40s %11s %11s %6s\n", "picture", "texels", "drawn", "ratio");
  for (const auto& [name, s] : g_seen) {
    if (s.width == 0) continue;  // displayed but off screen all along
    const int dw = static_cast<int>(std::ceil(s.drawn.x)), dh = static_cast<int>(std::ceil(s.drawn.y));
    out[name] = {{"drawn", {dw, dh}}, {"texels", {s.width, s.height}}, {"fixed", s.fixed}};
    const double ratio = std::max(s.width / std::max(1.0, static_cast<double>(s.drawn.x)),
                                  s.height / std::max(1.0, static_cast<double>(s.drawn.y)));
    std::printf("%-40s %5d x %-4d %5d x %-4d %6.2f%s\n", name.c_str(), s.width, s.height, dw, dh, ratio,
                s.fixed ? " fixed" : "");
  }
  std::ofstream(argv[1]) << out.dump(1) << "\n";
  return 0;
}
