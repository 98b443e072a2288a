/*
 * Works out how a canvas scales to the current screen, with the outermost canvas above it setting
 * the scale, and whether it is shown.
 */
#include "engine/ui/canvas.hpp"

#include "engine/content/fields.hpp"
#include "engine/platform/screen.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace Engine {

Vector2 Canvas::ScreenSize() {
  return {float(Screen::Current().width), float(Screen::Current().height)};
}

// Compares shorter sides, so rotating the screen keeps the scale: reference 1080 x 1920 on a 720 x
// 1280 screen gives 720 / 1080, about 0.67. Falls back to 1 for empty sizes, so callers can divide
// by it.
float Canvas::ScaleFor(Vector2 reference, Vector2 screen) {
  float ref = std::min(reference.x, reference.y);
  float shorter = std::min(screen.x, screen.y);
  return ref > 0 && shorter > 0 ? shorter / ref : 1.0f;
}

float Canvas::scaleFactor() const {
  return ScaleFor(rootCanvas()->referenceResolution, ScreenSize());
}

float Canvas::bottomInset() const { return world().ads().BannerHeight() / scaleFactor(); }

// Keeps climbing after a match, so the topmost canvas wins, or this one if none is above.
Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

bool Canvas::isVisible() const {
  if (!gameObject().activeInHierarchy()) return false;
  for (Transform* t = &transform(); t; t = t->parent())
    for (auto* c : t->gameObject().GetComponents<Canvas>())
      if (!c->enabled()) return false;
  return true;
}

Vector2 Canvas::ScreenSizeInUnits(const Canvas* canvas) {
  Vector2 s = ScreenSize();
  return canvas ? s / canvas->scaleFactor() : s;
}

void Canvas::DeclareFields(Fields<Canvas>& f) {
  ENGINE_FIELD(f, Canvas::sortingOrder);
  ENGINE_FIELD(f, Canvas::referenceResolution);
}

}  // namespace Engine
