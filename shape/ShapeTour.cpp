#include "shape/ShapeScenes.h"
namespace shape {
const std::vector<shell::TourView>& tourViews() {
  static const std::vector<shell::TourView> views{};
  return views;
}
}  // namespace shape
