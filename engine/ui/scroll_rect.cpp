#include "engine/ui/scroll_rect.hpp"

#include "engine/content/fields.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_tree.hpp"

namespace Engine {
namespace {

// The movement along one axis that brings [lo, hi] to cover [viewLo, viewHi]; content that
// fits in the view does not move.
float Cover(float lo, float hi, float viewLo, float viewHi) {
  if (hi - lo <= viewHi - viewLo) return 0;
  if (hi < viewHi) return viewHi - hi;
  if (lo > viewLo) return viewLo - lo;
  return 0;
}

// The movement along one axis that brings [lo, hi] inside [viewLo, viewHi]; the top (or
// right) end wins when it is larger than the view.
float Reveal(float lo, float hi, float viewLo, float viewHi) {
  if (hi > viewHi) return viewHi - hi;
  if (lo < viewLo) return std::min(viewLo - lo, viewHi - hi);
  return 0;
}

}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject().GetComponent<RectTransform>();
}

Vector2 ScrollRect::BoundsCorrection() const {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v) return {};
  Rect cr = c->ScreenRect(), vr = v->ScreenRect();
  return {horizontal ? Cover(cr.xMin(), cr.xMax(), vr.xMin(), vr.xMax()) : 0,
          vertical ? Cover(cr.yMin(), cr.yMax(), vr.yMin(), vr.yMax()) : 0};
}

void ScrollRect::MovePixels(Vector2 pixels) {
  RectTransform* c = content.Get();
  if (!c) return;
  // anchoredPosition is in the content's parent's units.
  Vector2 scale{1, 1};
  if (RectTransform* p = c->parentRect()) scale = p->Frame().scale;
  if (scale.x != 0) c->anchoredPosition.x += pixels.x / scale.x;
  if (scale.y != 0) c->anchoredPosition.y += pixels.y / scale.y;
}

void ScrollRect::MoveContent(Vector2 pixels) {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v) return;
  Rect cr = c->ScreenRect(), vr = v->ScreenRect();
  // Only an axis whose content overflows the view scrolls.
  if (!horizontal || cr.width <= vr.width) pixels.x = 0;
  if (!vertical || cr.height <= vr.height) pixels.y = 0;
  MovePixels(pixels);
  MovePixels(BoundsCorrection());
}

void ScrollRect::ScrollToShow(const RectTransform& target) {
  RectTransform* v = View();
  if (!v || !content.Get()) return;
  Rect t = target.ScreenRect(), vr = v->ScreenRect();
  MoveContent({Reveal(t.xMin(), t.xMax(), vr.xMin(), vr.xMax()),
               Reveal(t.yMin(), t.yMax(), vr.yMin(), vr.yMax())});
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {}

void ScrollRect::OnDrag(const PointerEventData& e) { MoveContent(e.delta); }

void ScrollRect::OnScroll(Vector2 notches) {
  float pixels = scrollSensitivity;
  if (RectTransform* v = View()) pixels *= v->Frame().scale.y;
  // Wheel away from the user shows what is above: the content moves down.
  MoveContent({-notches.x * pixels, -notches.y * pixels});
}

void ScrollRect::LateUpdate() {
  MovePixels(BoundsCorrection());  // the content may have grown or shrunk
  if (!followSelection) return;
  EventSystem* es = EventSystem::In(world());
  GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
  // Follow a new selection once, so the wheel and drags can still look elsewhere.
  if (selected == _followed.Get()) return;
  _followed = selected;
  RectTransform* c = content.Get();
  if (!selected || !c || !IsSelfOrChildOf(*selected, c->gameObject())) return;
  if (auto* r = selected->GetComponent<RectTransform>()) ScrollToShow(*r);
}

void ScrollRect::DeclareFields(Fields<ScrollRect>& f) {
  ENGINE_FIELD(f, ScrollRect::content);
  ENGINE_FIELD(f, ScrollRect::viewport);
  ENGINE_FIELD(f, ScrollRect::horizontal);
  ENGINE_FIELD(f, ScrollRect::vertical);
  ENGINE_FIELD(f, ScrollRect::scrollSensitivity).Min(0);
  ENGINE_FIELD(f, ScrollRect::followSelection);
}

}  // namespace Engine
