#pragma once
// Joins the platform's modules for a running app: the window's events feed pointer input, the
// main camera converts pointer points, and colliders learn their sprites' size.
namespace pf {
class Engine;
}

namespace pf::host {

// Starts the window (or offscreen context), input and audio, and connects them. Call once per
// engine, before the first frame.
void connect(Engine& engine);

}  // namespace pf::host
