/*
 * Turns SDL mouse and finger events into PointerEvent values and queues them with Input::push.
 * Mouse positions arrive in window pixels and finger positions as fractions of the window, both
 * with y running down. They leave as screen positions with y running up, through the caller's
 * mapping if there is one and otherwise by scaling to Input::screenSize().
 */
#include "platform/input/sdl_input.h"

#include "platform/input/input.h"

namespace pf {

namespace {
Vec2 windowSize(Uint32 windowId) {
  int w = 0, h = 0;
  if (SDL_Window* win = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(win, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}
Vec2 fromWindow(Uint32 windowId, float x, float y, const WindowToScreen& map) {
  if (map) return map({x, y});
  Vec2 screen = Input::screenSize();
  Vec2 win = windowSize(windowId);
  // Without a known window size there is nothing to scale by, and the next line would divide by
  // zero, so only y is flipped: on a 720 high screen (100, 20) becomes (100, 700).
  if (win.x <= 0 || win.y <= 0) return {x, screen.y - y};
  return {x * screen.x / win.x, screen.y - y * screen.y / win.y};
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

bool handleSdlEvent(const SDL_Event& e, const WindowToScreen& map) {
  using K = PointerEvent::Kind;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      Input::push({K::MouseMove, 0, fromWindow(e.motion.windowID, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), map)});
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      int b = buttonIndex(e.button.button);
      if (b < 0) return true;
      Input::push({e.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp, b,
                   fromWindow(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y), map)});
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
      // normalised to the window
      Vec2 p;
      Vec2 win = windowSize(e.tfinger.windowID);
      // The mapping takes window pixels, so the fractions are multiplied up first. If the window's
      // size is unknown the mapping is passed over and the fractions scale straight to the screen.
      if (map && win.x > 0 && win.y > 0) {
        p = map({e.tfinger.x * win.x, e.tfinger.y * win.y});
      } else {
        Vec2 screen = Input::screenSize();
        p = {e.tfinger.x * screen.x, (1 - e.tfinger.y) * screen.y};
      }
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
