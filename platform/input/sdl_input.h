#pragma once
// Feeds SDL window events into pf::Input. The window loop calls handleSdlEvent for every event.
#include <SDL.h>

namespace pf {

// True when the event was pointer or touch input. Mouse events that SDL makes up from touches
// and touches it makes up from the mouse are skipped: Input derives each from the other itself.
// Positions are scaled from the window's size to Input::screenSize().
bool handleSdlEvent(const SDL_Event& e);

}  // namespace pf
