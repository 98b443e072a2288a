/*
 * Maps between screen pixels and the world plane for an orthographic view centred on the camera's
 * transform. Both conversions go through fractions of the viewport, so they undo each other, up to
 * rounding, while viewport and view have a size. Nothing is cached: a changed screen size or
 * transform counts from the next call.
 */
#include "engine/render/camera.hpp"

#include "engine/content/fields.hpp"
#include "engine/platform/screen.hpp"
#include "engine/scene/world.hpp"

namespace Engine {

float Camera::aspect() const {
  if (aspectOverride > 0) return aspectOverride;
  float w = float(Screen::Current().width) * rect.width,
        h = float(Screen::Current().height) * rect.height;
  return h > 0 ? w / h : 1.0f;
}

Rect Camera::ViewRect() const {
  Vector3 p = transform().position();
  // With size 5 and aspect 0.5 the view is 10 high and 5 wide, so its left edge lies 2.5 left of
  // the camera.
  float h = orthographicSize * 2, w = h * aspect();
  return {p.x - w / 2, p.y - h / 2, w, h};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Rect view = ViewRect();
  float px = float(Screen::Current().width) * rect.x, py = float(Screen::Current().height) * rect.y;
  float pw = float(Screen::Current().width) * rect.width,
        ph = float(Screen::Current().height) * rect.height;
  // The fractions are not clamped, so a point outside the viewport maps outside the view. A
  // viewport without size gives 0, the view's lower edge, instead of a division by zero.
  float u = pw > 0 ? (screen.x - px) / pw : 0, v = ph > 0 ? (screen.y - py) / ph : 0;
  return {view.x + u * view.width, view.y + v * view.height, transform().position().z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Rect view = ViewRect();
  float px = float(Screen::Current().width) * rect.x, py = float(Screen::Current().height) * rect.y;
  float pw = float(Screen::Current().width) * rect.width,
        ph = float(Screen::Current().height) * rect.height;
  float u = view.width > 0 ? (world.x - view.x) / view.width : 0;
  float v = view.height > 0 ? (world.y - view.y) / view.height : 0;
  return {px + u * pw, py + v * ph, world.z - transform().position().z};
}

Camera* Camera::main() {
  if (!World::HasCurrent()) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : World::Current().FindObjectsOfType<Camera>()) {
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

void Camera::DeclareFields(Fields<Camera>& f) {
  ENGINE_FIELD(f, Camera::orthographicSize).Min(0);
  f.Add("aspect", &Camera::aspectOverride).Min(0);
  ENGINE_FIELD(f, Camera::rect);
  ENGINE_FIELD(f, Camera::nearClipPlane);
  ENGINE_FIELD(f, Camera::farClipPlane);
  ENGINE_FIELD(f, Camera::backgroundColor);
  ENGINE_FIELD(f, Camera::depth);
}

}  // namespace Engine
