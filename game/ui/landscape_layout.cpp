/*
 * Writes one of two stored layouts to the object's RectTransform. Awake copies the rectangle's
 * starting values as the portrait set, the declared fields supply the landscape set, and Apply
 * compares the screen's width and height to choose between them. Awake has to succeed first: until
 * it has set _known, Apply leaves the rectangle alone.
 */
#include "game/ui/landscape_layout.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace Korvex {

void LandscapeLayout::DeclareFields(Engine::Fields<LandscapeLayout>& f) {
  // The rectangle's own bounds: sizes stay where the drawing's arithmetic is exact.
  constexpr double kMaxUnits = 100000;
  ENGINE_FIELD(f, LandscapeLayout::anchorMin);
  ENGINE_FIELD(f, LandscapeLayout::anchorMax);
  ENGINE_FIELD(f, LandscapeLayout::anchoredPosition).Min(-kMaxUnits).Max(kMaxUnits);
  ENGINE_FIELD(f, LandscapeLayout::sizeDelta).Min(-kMaxUnits).Max(kMaxUnits);
  ENGINE_FIELD(f, LandscapeLayout::pivot);
}

void LandscapeLayout::Awake() {
  auto* rect = gameObject().GetComponent<Engine::RectTransform>();
  if (!rect) {
    Engine::Log::Warning("LandscapeLayout: its object has no RectTransform to lay out");
    return;
  }
  // Read before Apply first writes to the rectangle; a later read could take landscape values for
  // the portrait ones.
  _portrait = {rect->anchorMin, rect->anchorMax, rect->anchoredPosition, rect->sizeDelta,
               rect->pivot};
  _known = true;
}

void LandscapeLayout::Set(Engine::RectTransform& rect, const Layout& layout) {
  rect.anchorMin = layout.anchorMin;
  rect.anchorMax = layout.anchorMax;
  rect.anchoredPosition = layout.anchoredPosition;
  rect.sizeDelta = layout.sizeDelta;
  rect.pivot = layout.pivot;
}

void LandscapeLayout::Apply() {
  auto* rect = gameObject().GetComponent<Engine::RectTransform>();
  if (!_known || !rect) return;
  const Engine::Vector2 screen = Engine::Canvas::ScreenSize();
  // A square screen counts as portrait: 1920 by 1080 gives true, 1080 by 1080 false.
  _landscape = screen.x > screen.y;
  Set(*rect,
      _landscape ? Layout{anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot} : _portrait);
}

}  // namespace Korvex
