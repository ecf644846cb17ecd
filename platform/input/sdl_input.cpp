#include "platform/input/sdl_input.h"

#include "platform/input/input.h"

namespace pf {

namespace {
Vec2 fromWindow(Uint32 windowId, int x, int y) {
  Vec2 screen = Input::screenSize();
  int w = 0, h = 0;
  if (SDL_Window* win = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(win, &w, &h);
  if (w <= 0 || h <= 0) return {static_cast<float>(x), screen.y - static_cast<float>(y)};
  return {x * screen.x / w, screen.y - y * screen.y / h};
}
int buttonIndex(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}
}  // namespace

bool handleSdlEvent(const SDL_Event& e) {
  using K = PointerEvent::Kind;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      Input::push({K::MouseMove, 0, fromWindow(e.motion.windowID, e.motion.x, e.motion.y)});
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      int b = buttonIndex(e.button.button);
      if (b < 0) return true;
      Input::push({e.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp, b,
                   fromWindow(e.button.windowID, e.button.x, e.button.y)});
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
      Vec2 screen = Input::screenSize();
      Vec2 p{e.tfinger.x * screen.x, (1 - e.tfinger.y) * screen.y};
      K k = e.type == SDL_FINGERDOWN ? K::FingerDown : e.type == SDL_FINGERUP ? K::FingerUp : K::FingerMove;
      // finger ids are per touch device; fold the device in
      long long id = static_cast<long long>(e.tfinger.fingerId) * 31 + static_cast<long long>(e.tfinger.touchId);
      Input::push({k, id, p});
      return true;
    }
    default:
      return false;
  }
}

}  // namespace pf
