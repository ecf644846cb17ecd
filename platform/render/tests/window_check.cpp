// Opens the real window, draws a few frames and writes a screenshot; fails when the picture is blank.
// Usage: render_window_check <out.png>
#include <cmath>
#include <cstdio>
#include <set>

#include "platform/core/files.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"

// Exits with 2 for wrong usage, 1 for a failed check and 0 when the picture is right. Each failure
// prints its reason to stderr first.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <out.png>\n", argv[0]);
    return 2;
  }
  pf::EngineConfig cfg;
  cfg.headless = false;
  cfg.echoLog = true;
  pf::Engine engine(cfg);
  // Called for its effect, with the result dropped: SDL_GL_GetCurrentWindow on the next line gives
  // null unless a GL window is current.
  pf::RenderSystem::get();
  SDL_Window* win = SDL_GL_GetCurrentWindow();
  if (!win || (SDL_GetWindowFlags(win) & SDL_WINDOW_HIDDEN)) {
    std::fprintf(stderr, "no visible window (driver %s)\n", SDL_GetCurrentVideoDriver());
    return 1;
  }
  engine.world().addToBuild({"window", "tests/window.scene", [](pf::World& w) {
                               auto* cam = w.create("Main Camera");
                               cam->tag = "MainCamera";
                               cam->transform().setPosition({0, 0, -10});
                               cam->add<pf::Camera>()->backgroundColor = pf::Color(0.2f, 0.3f, 0.5f, 1);
                               auto tex = pf::Texture::create(64, 64);
                               for (auto& p : tex->pixels()) p = pf::Color32(255, 200, 0, 255);
                               tex->apply();
                               for (int i = 0; i < 5; ++i) {
                                 auto* o = w.create("sprite");
                                 // The five sprites stand at x -6, -3, 0, 3 and 6, turned by 0 to
                                 // 60 degrees. The one at i = 2 covers the screen centre, which
                                 // the pixel check below relies on: 64 texels at 32 per unit make
                                 // it 2 units wide.
                                 o->transform().setPosition({-6.f + 3.f * i, 0, 0});
                                 o->transform().setEulerAngles({0, 0, 15.f * i});
                                 auto* r = o->add<pf::SpriteRenderer>();
                                 r->sprite = pf::Sprite::create(tex, 32);
                               }
                             }});
  engine.world().loadSceneNow("window");
  SDL_SetWindowSize(win, 1000, 700);  // letterboxed: the frame keeps its size
  engine.stepFrames(5);
  // The window's centre is the screen's centre; the bars above and below are outside it.
  int ww = 0, wh = 0;
  SDL_GetWindowSize(win, &ww, &wh);
  pf::Vec2 mid = pf::RenderSystem::get().windowToScreen({ww / 2.f, wh / 2.f});
  pf::Vec2 top = pf::RenderSystem::get().windowToScreen({ww / 2.f, 1});
  // The size was asked for again above, so the real window counts, not the requested one. At 1000
  // x 700, 700 * 1280 is more than 1000 * 720, so there is a bar on top and a point in it must map
  // above 720. In a wider window that part is skipped.
  if (std::abs(mid.x - 640) > 1 || std::abs(mid.y - 360) > 1 || (wh * 1280 > ww * 720 && top.y <= 720)) {
    std::fprintf(stderr, "letterbox mapping wrong: window %dx%d, centre -> %g,%g, top -> %g\n", ww, wh, mid.x, mid.y,
                 top.y);
    return 1;
  }
  if (!engine.screenshot(argv[1])) {
    std::fprintf(stderr, "screenshot failed\n");
    return 1;
  }
  auto bytes = pf::fs::readFile(argv[1]);
  auto shot = bytes ? pf::Texture::decode(*bytes) : nullptr;
  if (!shot || shot->width() != 1280 || shot->height() != 720) {
    std::fprintf(stderr, "screenshot unreadable or of the wrong size\n");
    return 1;
  }
  std::set<uint32_t> colours;
  for (auto c : shot->getPixels32()) colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
  // The centre must be exactly the sprites' yellow. A second colour is needed too, so a frame
  // filled with yellow alone also fails.
  bool sprite = shot->getPixel(640, 360) == pf::Color32(255, 200, 0, 255);
  if (colours.size() < 2 || !sprite) {
    std::fprintf(stderr, "screenshot is blank (%zu colours)\n", colours.size());
    return 1;
  }
  std::printf("window screenshot ok: %zu colours, window %dx%d\n", colours.size(), ww, wh);
  return 0;
}
