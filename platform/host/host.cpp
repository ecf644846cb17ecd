#include "platform/host/host.h"

#include "platform/host/ad_overlay.h"
#include "platform/io/ads.h"

#include "platform/audio/system.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/sdl_input.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite.h"
#include "platform/ui/event_system.h"

namespace pf::host {

namespace {

// Points in front of the main camera map to the z = 0 plane of the game world.
PointerCamera mainCameraPointer() {
  PointerCamera pc;
  pc.screenToWorld = [](Vec2 s) {
    Camera* cam = Camera::main();
    if (!cam) return PointerCamera::defaultOrthographic().screenToWorld(s);
    float depth = -cam->transform().position().z;
    Vec3 w = cam->screenToWorldPoint({s.x, s.y, depth});
    return Vec3{w.x, w.y, 0};
  };
  pc.worldToScreen = [](Vec3 w) {
    Camera* cam = Camera::main();
    if (!cam) return PointerCamera::defaultOrthographic().worldToScreen(w);
    Vec3 s = cam->worldToScreenPoint(w);
    return Vec2{s.x, s.y};
  };
  pc.screenSize = [] { return Vec2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; };
  return pc;
}

std::optional<Rect> spriteRect(const Object& o) {
  for (auto& c : o.components())
    if (auto* d = dynamic_cast<const SpriteDisplay*>(c.get()))
      if (auto s = d->displayedSprite()) {
        Vec2 pivot = s->pivotPixels();
        float ppu = s->pixelsPerUnit();
        Rect r = s->rect();
        return Rect{-pivot.x / ppu, -pivot.y / ppu, r.width / ppu, r.height / ppu};
      }
  return std::nullopt;
}

}  // namespace

void connect(Engine& engine) {
  auto& render = engine.ensure<RenderSystem>();
  engine.ensure<InputSystem>();
  engine.ensure<AudioSystem>();
  render.addEventListener([&render](const SDL_Event& e) {
    handleSdlEvent(e, [&render](Vec2 p) { return render.windowToScreen(p); });
  });
  Input::setCamera(mainCameraPointer());
  setSpriteBoundsSource(spriteRect);
  engine.ensure<AdOverlay>();
  // A full-screen advert or the consent dialog covers the app: the UI does not see the pointer then.
  ui::setPointerProvider([] {
    ui::PointerState s;
    s.position = Input::mousePosition();
    s.pressed = Input::getMouseButton(0);
    if (auto* overlay = Engine::current().system<AdOverlay>(); overlay && overlay->covers()) s.present = false;
    return s;
  });
  // In a window a person answers the consent form; headless runs answer it at once.
  if (!engine.config().headless) engine.ensure<sdk::Ads>().setConsentFormPresenter(true);
}

}  // namespace pf::host
