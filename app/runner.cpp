#include "runner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <SDL.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/host/host.h"
#include "platform/io/settings.h"
#include "platform/render/render_system.h"
#include "scenes.h"

#ifndef PLAYROOM_ASSETS_DIR
#define PLAYROOM_ASSETS_DIR "assets"
#endif

namespace playroom {

namespace {

std::string defaultDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/playroom";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/playroom";
  return (std::filesystem::temp_directory_path() / "playroom").string();
}

// Headless runs without a limit stop after this much game time.
constexpr double kDefaultHeadlessSeconds = 60.0;
// A window draws at most this often.
constexpr double kWindowFramePeriod = 1.0 / 60.0;

std::string tourShotPath(const std::string& dir, int index, const std::string& scene) {
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%02d-", index);
  return dir + "/" + prefix + scene + ".png";
}

}  // namespace

int run(const Options& o) {
  pf::EngineConfig cfg;
  bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  cfg.headless = o.headless || o.tour || !display;
  cfg.fixedFrameDelta = o.dt;
  cfg.seed = o.seed;
  cfg.persistentDataPath = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
  cfg.readOnlyDataPath = o.assetsDir.empty() ? PLAYROOM_ASSETS_DIR : o.assetsDir;
  cfg.echoLog = o.verbose;
  cfg.settingOverrides = o.settings;

  pf::Engine engine(cfg);
  // For comparing frames: every quad drawn whole and blended, as before quads were cut.
  if (const char* plain = std::getenv("PLAYROOM_PLAIN_QUADS"); plain && *plain && *plain != '0')
    pf::RenderSystem::setCutQuads(false);
  pf::loadSettings();  // warnings about bad overrides come at start-up
  // An override of a key the settings do not have is a bad command line, as a bad option is.
  for (const auto& [key, value] : o.settings) {
    if (!pf::settings().has(key)) {
      std::fprintf(stderr, "playroom: --set %s=%s: no setting named '%s' in %s/settings.json\n", key.c_str(),
                   value.c_str(), key.c_str(), cfg.readOnlyDataPath.c_str());
      return 2;
    }
  }
  pf::World& world = engine.world();
  registerScenes(world);

  // The window (or the offscreen context), pointer input from its events, and sound.
  pf::host::connect(engine);
  if (!o.headless && !display) std::fprintf(stderr, "playroom: no display; running headless\n");

  if (!o.scene.empty() && !world.findScene(o.scene)) {
    std::fprintf(stderr, "playroom: no scene named '%s'\n", o.scene.c_str());
    return 2;
  }
  if (o.tour) {
    const auto views = tourViews();
    if (!o.screenshotDir.empty()) std::filesystem::create_directories(o.screenshotDir);
    for (int i = 0; i < world.sceneCountInBuild(); ++i) {
      std::string path = world.scenePathByBuildIndex(i);
      std::string name = std::filesystem::path(path).stem().string();
      if (!o.scene.empty() && name != o.scene) continue;
      loadTourScene(world, name);
      engine.stepSeconds(o.tourSeconds);
      if (!o.screenshotDir.empty()) engine.screenshot(tourShotPath(o.screenshotDir, i, name));
      std::printf("tour: %s\n", name.c_str());
      // Panels inside the scene, each from the scene freshly loaded.
      for (const auto& view : views) {
        if (view.scene != name) continue;
        loadTourScene(world, name);
        engine.stepSeconds(0.5);
        view.open(world);
        engine.stepSeconds(o.tourSeconds);
        if (!o.screenshotDir.empty()) engine.screenshot(tourShotPath(o.screenshotDir, i, name + "-" + view.name));
        std::printf("tour: %s %s\n", name.c_str(), view.name.c_str());
      }
    }
  } else {
    std::string first = o.scene.empty() ? kStartScene : o.scene;
    if (first != kStartScene) {
      // A scene opened directly finds the services the start scene would have made.
      world.loadSceneNow(kServicesScene);
      engine.step();
    }
    world.loadSceneNow(first);
    if (cfg.headless) {
      // Clamped so that a huge --seconds cannot overflow the frame count.
      const double wanted = (o.seconds ? *o.seconds : kDefaultHeadlessSeconds) / o.dt + 0.5;
      long long frames = o.frames ? *o.frames : static_cast<long long>(std::min(wanted, 1e18));
      for (long long i = 0; i < frames && !engine.quitRequested(); ++i) engine.step();
    } else {
      // A window runs on measured frame time until it is closed (or a limit given is reached).
      // Frames are paced to the target rate: a display without vsync (Xvfb, some drivers) would
      // otherwise draw as fast as it can and keep every core busy on a still screen.
      const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
      const auto ticks = static_cast<uint64_t>(freq * kWindowFramePeriod);
      uint64_t last = SDL_GetPerformanceCounter();
      uint64_t deadline = last + ticks;
      long long frame = 0;
      while (!engine.quitRequested()) {
        if (o.frames && frame >= *o.frames) break;
        if (o.seconds && engine.clock().unscaledTime() >= *o.seconds) break;
        uint64_t now = SDL_GetPerformanceCounter();
        double dt = std::min(0.1, static_cast<double>(now - last) / freq);
        last = now;
        engine.step(frame == 0 ? o.dt : dt);
        ++frame;
        now = SDL_GetPerformanceCounter();
        if (now < deadline) {
          SDL_Delay(static_cast<uint32_t>(static_cast<double>(deadline - now) * 1000.0 / freq));
          deadline += ticks;
        } else {
          deadline = now + ticks;  // late: start a fresh period rather than racing to catch up
        }
      }
    }
  }

  if (!o.screenshot.empty()) engine.screenshot(o.screenshot);
  return 0;
}

}  // namespace playroom
