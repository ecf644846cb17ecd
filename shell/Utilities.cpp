/*
 * Shifts the drawing order of sprites below an object and fits the camera, a sprite or a UI
 * rectangle to the screen. The order shifts are relative to the current values, so running one
 * twice adds the amount twice. AutoStretchSprite reads the orthographicSize that ResizeCamera
 * sets, so the stretch has to run after the resize to match the final view.
 */
#include "shell/Utilities.h"

#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"

namespace PellowinNameSpace {
std::vector<pf::SpriteRenderer*> PellowinExtension::ReturnSpriteRenderOfAllChildren(const pf::Transform& target) {
  return target.object().getAllInChildren<pf::SpriteRenderer>(true);
}
}  // namespace PellowinNameSpace

namespace PWcommomModule {
void PWfunction::SpriteOderInLayerUpDown(const pf::Transform& transform, int orderIncreseValue) {
  for (auto* r : transform.object().getAllInChildren<pf::SpriteRenderer>(true))
    r->setSortingOrder(r->sortingOrder() + orderIncreseValue);
  for (auto* m : transform.object().getAllInChildren<pf::SpriteMask>(true)) {
    // A mask without a custom range does not use its two order limits, so they stay as they are.
    if (!m->isCustomRangeActive) continue;
    m->frontSortingOrder += orderIncreseValue;
    m->backSortingOrder += orderIncreseValue;
  }
}
}  // namespace PWcommomModule

bool RendererExtensions::IsVisibleFrom(const pf::Renderer& renderer, const pf::Camera& camera) {
  return camera.frustum().intersects(renderer.bounds());
}

// Fills sp and sm with what it finds, inactive children included, whatever the flag says. Masks
// are changed only when resetCustomRangeAlso is set.
void SortingOrderSet::start() {
  auto renderers = object().getAllInChildren<pf::SpriteRenderer>(true);
  auto masks = object().getAllInChildren<pf::SpriteMask>(true);
  sp.assign(renderers.begin(), renderers.end());
  sm.assign(masks.begin(), masks.end());
  for (auto* r : renderers) r->setSortingOrder(r->sortingOrder() + incrementOrderValue);
  if (!resetCustomRangeAlso) return;
  for (auto* m : masks) {
    if (!m->isCustomRangeActive) continue;
    m->setFrontSortingLayerName(layerName);
    m->setBackSortingLayerName(layerName);
    m->frontSortingOrder += incrementOrderValue;
    m->backSortingOrder += incrementOrderValue;
  }
}

void ChangeLayerFromEditor::ChangeLayer() {
  for (size_t i = 0; i < objects.size(); ++i) {
    if (!objects[i]) continue;
    // The first object's sprites gain 20, the second's 40. An empty slot still uses up its step.
    int add = 20 * static_cast<int>(i + 1);
    for (auto* r : objects[i]->object().getAllInChildren<pf::SpriteRenderer>(true))
      r->setSortingOrder(r->sortingOrder() + add);
  }
}

void ResizeCamera::awake() {
  pf::Camera* cam = pf::Camera::main();
  if (!cam) return;
  float ratio = cam->aspect();
  // Entries must be sorted by rising aspectRatio. With 1.5 -> 6 and 1.8 -> 5, an aspect of 1.6
  // picks 5. If none is large enough, the camera keeps its size.
  for (const auto& v : cameraValues) {
    if (v.aspectRatio >= ratio) {
      cam->orthographicSize = v.cameraSize;
      return;
    }
  }
}

void AutoStretchSprite::Resize() {
  pf::Camera* cam = pf::Camera::main();
  auto* sr = getComponent<pf::SpriteRenderer>();
  if (!cam || !sr || !sr->sprite) return;
  // orthographicSize is half the view height: 5 on a 1920x1080 screen gives a view 10 high and
  // about 17.8 wide, so a sprite 2 units high gets a y scale of 5.
  float viewH = 2 * cam->orthographicSize;
  float viewW = viewH / static_cast<float>(pf::Screen::height()) * static_cast<float>(pf::Screen::width());
  pf::Vec3 size = sr->sprite->bounds().size();
  if (size.x <= 0 || size.y <= 0) return;
  pf::Vec3 s = transform().localScale();
  pf::Vec3 p = transform().localPosition();
  if (stretchHeight && stretchWidth) {
    transform().setLocalScale({viewW / size.x, viewH / size.y, 1});
    transform().setLocalPosition({0, 0, 0});
  } else if (stretchHeight) {
    transform().setLocalScale({s.x, viewH / size.y, 1});
    transform().setLocalPosition({p.x, 0, 0});
  } else if (stretchWidth) {
    transform().setLocalScale({viewW / size.x, s.y, 1});
    transform().setLocalPosition({0, p.y, 0});
  }
}

void SafeArea::awake() {
  if (!useSafeArea) return;
  rectTransform = getComponent<pf::RectTransform>();
  safeArea = pf::Screen::safeArea();
  float w = static_cast<float>(pf::Screen::width()), h = static_cast<float>(pf::Screen::height());
  // Anchors are fractions of the screen: a safe area from x = 50, 900 wide, on a 1000 pixel screen
  // gives 0.05 and 0.95.
  minAnchor = {safeArea.x / w, safeArea.y / h};
  maxAnchor = {(safeArea.x + safeArea.width) / w, (safeArea.y + safeArea.height) / h};
  if (rectTransform) rectTransform->setAnchors(minAnchor, maxAnchor);
}
