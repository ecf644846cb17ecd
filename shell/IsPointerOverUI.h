#pragma once
// The test every game touch handler asks first: is the pointer over an element of the "UI"
// layer? And the pointer-position conversions that sit beside it.
#include <vector>

#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

class IsPointerOverUI {
 public:
  // False in a scene without a UI event system.
  static bool IsPointerOverUIElement() { return pf::ui::isPointerOverUIElement(); }
  static std::vector<pf::RaycastResult> GetEventSystemRaycastResults() {
    return pf::ui::eventSystemRaycastResults();
  }
  static bool IsPointerOverUIElement(const std::vector<pf::RaycastResult>& eventSystemRaysastResults) {
    return pf::ui::isPointerOverUIElement(eventSystemRaysastResults);
  }
};

class PointerEventDataExtensions {
 public:
  static pf::Vec3 GetWorldPointerPosition(const pf::PointerEventData& eventData) {
    return pf::ui::worldPointerPosition(eventData);
  }
  static pf::Vec3 GetLocalPointerPosition(const pf::PointerEventData& eventData, const pf::Transform& transform) {
    return pf::ui::localPointerPosition(eventData, transform);
  }
  static pf::Vec3 GetLocalPointerPosition(const pf::PointerEventData& eventData, const pf::RectTransform& transform) {
    return pf::ui::localPointerPosition(eventData, transform.transform());
  }
};
