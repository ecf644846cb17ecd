#pragma once
// The UI subsystem: keeps the enabled event systems and canvases and runs the current event
// system each frame.
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"

namespace pf {

class UiSystem : public System {
 public:
  ~UiSystem() override;
  static UiSystem& get() { return Engine::current().ensure<UiSystem>(); }
  int order() const override { return 50; }  // after the window and input modules
  void input() override;

  void addEventSystem(EventSystem* e);
  void removeEventSystem(EventSystem* e);
  // The most recently enabled one.
  EventSystem* currentEventSystem() const;

  void addCanvas(Canvas* c);
  void removeCanvas(Canvas* c);
  // The enabled canvases, in no given order.
  std::vector<Canvas*> canvases() const;

 private:
  std::vector<Ref<EventSystem>> systems_;
  std::vector<Ref<Canvas>> canvases_;
};

}  // namespace pf
