#pragma once
// Shared utilities (sprite lists, sorting-order shifts, shuffles, sub-arrays, visibility) and
// small set-up components that fit the picture to the device.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/random.h"

namespace pf {
class Camera;
class Renderer;
class RectTransform;
class SpriteMask;
class SpriteRenderer;
}  // namespace pf

namespace PellowinNameSpace {
class PellowinExtension {
 public:
  // Every sprite renderer on the target and below it, inactive ones included, parent first.
  static std::vector<pf::SpriteRenderer*> ReturnSpriteRenderOfAllChildren(const pf::Transform& target);
};
}  // namespace PellowinNameSpace

namespace PWcommomModule {
class PWfunction {
 public:
  // Raises (or lowers) the sorting orders of every sprite renderer below, and both ends of every
  // sprite mask's custom range.
  static void SpriteOderInLayerUpDown(const pf::Transform& transform, int orderIncreseValue);

  // Swaps each element from the end with a random one at or below it.
  template <class T>
  static std::vector<T>& Shuffle(std::vector<T>& array) {
    ShuffleList(array);
    return array;
  }
  template <class T>
  static void ShuffleList(std::vector<T>& list) {
    pf::Random& random = pf::Engine::current().random();
    int n = static_cast<int>(list.size());
    while (n > 1) {
      int k = random.range(0, n);
      using std::swap;
      swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
      --n;
    }
  }

  // Elements start to end - 1; none for a range outside the array.
  template <class T>
  static std::optional<std::vector<T>> SubArray(const std::vector<T>& array, int start, int end) {
    if (start < 0 || end > static_cast<int>(array.size()) || end < start) return std::nullopt;
    return std::vector<T>(array.begin() + start, array.begin() + end);
  }
};
}  // namespace PWcommomModule

class RendererExtensions {
 public:
  // Whether the renderer's world box lies inside or crosses the camera's view.
  static bool IsVisibleFrom(const pf::Renderer& renderer, const pf::Camera& camera);
};

// Raises the sorting orders below it at scene start.
class SortingOrderSet : public pf::Behaviour<SortingOrderSet> {
 public:
  int incrementOrderValue = 0;
  bool resetCustomRangeAlso = false;
  std::vector<pf::Ref<pf::SpriteRenderer>> sp;
  std::vector<pf::Ref<pf::SpriteMask>> sm;
  std::string layerName = "UI";

  void start() override;
  bool wantsFrameCalls() const override { return false; }
};

// A design-time tool: stacks the sorting orders of its objects 20 apart.
class ChangeLayerFromEditor : public pf::Behaviour<ChangeLayerFromEditor> {
 public:
  std::vector<pf::Ref<pf::Transform>> objects;
  void ChangeLayer();
  bool wantsFrameCalls() const override { return false; }
};

struct CameraValues {
  float aspectRatio = 0;
  float cameraSize = 0;
};

// Picks the main camera's size by the screen's shape; the first fitting entry wins.
class ResizeCamera : public pf::Behaviour<ResizeCamera> {
 public:
  std::vector<CameraValues> cameraValues;
  void awake() override;
  bool wantsFrameCalls() const override { return false; }
};

// Stretches its sprite over the camera's view.
class AutoStretchSprite : public pf::Behaviour<AutoStretchSprite> {
 public:
  bool stretchHeight = true;
  bool stretchWidth = true;
  void start() override { Resize(); }
  void Resize();
  bool wantsFrameCalls() const override { return false; }
};

// Fits its rectangle to the screen's safe area.
class SafeArea : public pf::Behaviour<SafeArea> {
 public:
  bool useSafeArea = false;
  pf::Ref<pf::RectTransform> rectTransform;
  pf::Rect safeArea;
  pf::Vec2 minAnchor;
  pf::Vec2 maxAnchor;
  void awake() override;
  bool wantsFrameCalls() const override { return false; }
};
