#pragma once
// The rendering subsystem: the window (or an offscreen GL context when headless), SDL event
// pumping, culling, sorting, masks, and the frame with its screenshot.
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/batch.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace pf {

// Screen-space drawing after every camera (UI canvases that overlay the screen).
// Coordinates are logical screen pixels from the lower-left corner.
class Overlay {
 public:
  virtual ~Overlay() = default;
  virtual int overlayOrder() const { return 0; }
  virtual void drawOverlay(Batch& batch) = 0;
};

class RenderSystem : public System {
 public:
  // Opens a window when the engine is not headless; headless opens GL only when first needed.
  RenderSystem();
  ~RenderSystem() override;
  static RenderSystem& get() { return Engine::current().ensure<RenderSystem>(); }

  int order() const override { return -100; }  // events reach listeners before input runs
  void input() override;
  void render() override;
  bool screenshot(const std::string& path) override;

  // ---- SDL events ----
  using EventListener = std::function<void(const SDL_Event&)>;
  // Every SDL event polled at the input phase goes to each listener; returns an id for removal.
  int addEventListener(EventListener fn);
  void removeEventListener(int id);
  // Delivers one event as if it was polled. Quit asks the engine to quit; going to the background
  // and back pauses and resumes it; window focus goes to setFocused.
  void dispatchEvent(const SDL_Event& e);
  // A window pixel (SDL's top-left origin) to a logical screen pixel (lower-left origin),
  // through the letterbox.
  Vec2 windowToScreen(Vec2 windowPixel) const;

  // ---- drawing ----
  void addOverlay(Overlay* o);
  void removeOverlay(Overlay* o);
  // Draws every camera and overlay into the frame now (and shows it in a window).
  void renderFrame();
  // Draws one camera into its target (or the frame).
  void renderCamera(Camera& cam);
  // The frame's texels, rows from the bottom (transparent when there is no GL).
  std::vector<Color32> readFrame();
  // Headless: draw the frame at every render phase (off by default: drawn when read).
  void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
  // Waits until GL has carried out everything asked so far (for timing).
  static void finish();
  // The oldest GL error code raised since the last call, 0 when none (for tests).
  static unsigned takeGLError();
  // Whether GL is available (opens it when not yet tried).
  static bool hasGL();

  // ---- registration (by the components) ----
  void add(Renderer* r);
  void remove(Renderer* r);
  void add(Camera* c);
  void remove(Camera* c);
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Renderer*>& renderers() const { return renderers_; }
  // Renderers in drawing order for a camera (culled, sorted).
  std::vector<Renderer*> drawList(const Camera& cam);
  // Recomputes every renderer's isVisible from the enabled cameras.
  void updateVisibility();
  // A number that changes whenever anything the next frame would draw changes: cameras, draw
  // order, geometry, tints, masks, clips and the texels of every texture drawn.
  uint64_t frameSignature();
  // For every texture the next frame would draw on screen (render targets left out), the largest
  // size in screen pixels that the whole texture would have at the scales it is drawn. Draws nothing.
  std::map<const Texture*, Vec2> drawnSizes();
  // Window frames left on screen because they would have come out unchanged.
  long long framesKept() const { return framesKept_; }
  // GL draw calls made so far by the process.
  static long long drawCalls();

 private:
  void ensureFrame();
  void present();
  std::vector<Camera*> camerasInOrder() const;
  std::vector<SpriteMask*> activeMasks() const;  // masks with a picture, enabled
  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Overlay*> overlays_;
  std::vector<std::pair<int, EventListener>> listeners_;
  int nextListener_ = 1;
  bool drawEveryFrame_ = false;
  bool frameDrawn_ = false;
  bool redraw_ = false;
  bool queued_ = false;  // GL was given a frame to draw since the last wait
  uint64_t lastSignature_ = 0;
  long long framesKept_ = 0;
  std::shared_ptr<RenderTexture> frame_;
};

}  // namespace pf
