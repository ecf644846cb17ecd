#pragma once
// Orthographic cameras, the logical screen, and point conversions.
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pf {

class RenderTexture;

// The app's logical screen in pixels (1280 x 720 unless set). Window size does not change it:
// the frame is letterboxed into the window.
class Screen {
 public:
  static int width();
  static int height();
  static void setResolution(int width, int height);
  // In pixels from the lower-left corner; the whole screen unless set.
  static Rect safeArea();
  static void setSafeArea(Rect r);
  static void resetSafeArea();
};

// The six planes of a camera's view (normals inward).
struct Frustum {
  Vec4 planes[6];
  // Whether a world box lies inside or crosses the planes.
  bool intersects(const Bounds& b) const;
};

enum class ClearFlags { SolidColor, DepthOnly, Nothing };

// Looks along +z. Screen points are pixels from the lower-left corner with z the distance from
// the camera; viewport points are fractions of the camera's view.
class Camera : public Behaviour<Camera> {
 public:
  bool wantsFrameCalls() const override { return false; }
  void onEnable() override;
  void onDisable() override;

  float orthographicSize = 5;  // half the view height in world units
  Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 1};
  ClearFlags clearFlags = ClearFlags::SolidColor;
  float depth = 0;  // cameras draw in increasing depth
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  uint32_t cullingMask = 0xffffffffu;  // object layers drawn
  std::shared_ptr<RenderTexture> targetTexture;  // null: the frame

  // Width / height of the view; the target's (or screen's) ratio unless set.
  float aspect() const;
  void setAspect(float a) { aspect_ = a; }
  void resetAspect() { aspect_ = 0; }
  int pixelWidth() const;
  int pixelHeight() const;

  Vec3 worldToScreenPoint(Vec3 p) const;
  Vec3 screenToWorldPoint(Vec3 p) const;
  Vec3 worldToViewportPoint(Vec3 p) const;
  Vec3 viewportToWorldPoint(Vec3 p) const;
  Vec3 screenToViewportPoint(Vec3 p) const;
  Vec3 viewportToScreenPoint(Vec3 p) const;

  Mat4 worldToCameraMatrix() const;
  // Camera space to clip space (GL conventions, z in [-1, 1] over the clip planes).
  Mat4 projectionMatrix() const;
  Mat4 viewProjection() const { return projectionMatrix() * worldToCameraMatrix(); }
  Frustum frustum() const;
  // Whether a world box lies inside or crosses the six planes of the view.
  bool sees(const Bounds& b) const { return frustum().intersects(b); }

  // Draws the scene now into targetTexture (or the frame).
  void render();

  // The first enabled camera tagged "MainCamera", else the first enabled camera; null if none.
  static Camera* main();
  static std::vector<Camera*> allCameras();

 private:
  float aspect_ = 0;
};

}  // namespace pf
