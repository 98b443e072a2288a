#pragma once
// Orthographic camera looking down +Z at the play plane.
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace Engine {

template <class C>
class Fields;

class Camera : public Component {
 public:
  /// Half the view height in world units.
  float orthographicSize = 5;
  /// Width / height of the view; 0 means "from the screen and viewport".
  float aspectOverride = 0;
  /// Viewport as fractions of the screen (x, y, width, height).
  Rect rect{0, 0, 1, 1};
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0, 0, 0, 1};
  int depth = 0;
  /// Drawing only: the picture of the world moves by this much (world units), as a screen shake
  /// does; ScreenToWorldPoint, WorldToScreenPoint and ViewRect never see it.
  Vector2 drawOffset;

  float aspect() const;
  /// Screen pixels (origin bottom-left) to a world point at the camera's distance z.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// The world rectangle the camera sees on the play plane.
  Rect ViewRect() const;

  /// The active camera tagged "MainCamera", else the first active camera; nullptr when none.
  static Camera* main();

  static void DeclareFields(Fields<Camera>& f);
};

}  // namespace Engine
