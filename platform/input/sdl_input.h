#pragma once
// Feeds SDL window events into pf::Input. The window loop calls handleSdlEvent for every event.
#include <SDL.h>

#include <functional>

#include "platform/core/math.h"

namespace pf {

// Window pixel (top-left origin) to screen pixel (bottom-left origin), e.g. through a letterbox.
using WindowToScreen = std::function<Vec2(Vec2 windowPixel)>;

// True when the event was pointer or touch input. Mouse events that SDL makes up from touches
// and touches it makes up from the mouse are skipped: Input derives each from the other itself.
// Without a mapping, positions are scaled from the window's size to Input::screenSize().
bool handleSdlEvent(const SDL_Event& e, const WindowToScreen& windowToScreen = {});

}  // namespace pf
