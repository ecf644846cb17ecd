/*
 * Keeps the known canvases and event systems and passes input to a single event system. Both lists
 * hold references that may go empty; adding or removing sweeps those out, and lookups skip them.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/ui/fonts.h"

namespace pf {

UiSystem::~UiSystem() { ui::clearTextCache(); }

void UiSystem::input() {
  if (EventSystem* es = currentEventSystem()) es->process();
}

void UiSystem::addEventSystem(EventSystem* e) {
  // Prevents a double entry and moves a known system to the back, where the search for the current
  // one begins.
  removeEventSystem(e);
  systems_.emplace_back(e);
}

void UiSystem::removeEventSystem(EventSystem* e) {
  std::erase_if(systems_, [&](const Ref<EventSystem>& r) { return !r || r.get() == e; });
}

EventSystem* UiSystem::currentEventSystem() const {
  for (auto it = systems_.rbegin(); it != systems_.rend(); ++it)
    if (EventSystem* e = it->get(); e && e->isActiveAndEnabled()) return e;
  return nullptr;
}

void UiSystem::addCanvas(Canvas* c) {
  removeCanvas(c);
  canvases_.emplace_back(c);
}

void UiSystem::removeCanvas(Canvas* c) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == c; });
}

std::vector<Canvas*> UiSystem::canvases() const {
  std::vector<Canvas*> out;
  for (const auto& r : canvases_)
    if (Canvas* c = r.get()) out.push_back(c);
  return out;
}

}  // namespace pf
