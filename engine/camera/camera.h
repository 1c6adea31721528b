#pragma once
// Camera: the real camera the renderer draws through. Its pose is its object's transform
// (looking along local +Z, +X to the right of the screen); a CameraBrain on the same object
// writes both pose and field of view from the virtual cameras.

#include "engine/math/mat4.h"
#include "engine/scene/component.h"

namespace engine {

class ComponentRegistry;

class Camera final : public Component {
 public:
  static void Register(ComponentRegistry& registry);

  /// Vertical field of view in degrees, kept within [1, 179].
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  /// Distances of the clip planes in world units; far stays beyond near.
  float nearClip() const { return nearClip_; }
  float farClip() const { return farClip_; }
  void SetClipPlanes(float nearClip, float farClip);
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }
  /// Width over height of the view; the platform sets it from the window (portrait default).
  float aspect() const { return aspect_; }
  void SetAspect(float widthOverHeight);

  /// World to view space of the current transform.
  Mat4 ViewMatrix() const;
  /// View to clip space (OpenGL depth range) with aspect().
  Mat4 ProjectionMatrix() const;
  /// Where a world point lands: x, y in [0, 1] from the bottom-left, z its distance in front
  /// of the camera in world units (negative behind it).
  Vec3 WorldToViewportPoint(Vec3 world) const;
  /// As WorldToViewportPoint, in pixels of a `width` × `height` screen (y up from the bottom).
  Vec3 WorldToScreenPoint(Vec3 world, float width, float height) const;

 private:
  float fieldOfView_ = 60;
  float nearClip_ = 0.3f;
  float farClip_ = 1000;
  Color backgroundColor_ = Color::Hex(0x87CEEB);
  float aspect_ = 1248.0f / 2688.0f;
};

}  // namespace engine
