#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/ui/fonts.h"

namespace pf {

UiSystem::~UiSystem() { ui::clearTextCache(); }

void UiSystem::input() {
  if (EventSystem* es = currentEventSystem()) es->process();
}

void UiSystem::addEventSystem(EventSystem* e) {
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

}  // namespace pf
