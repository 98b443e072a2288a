/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle. Pointer
 * input becomes a 0..1 fraction and key input a step, and both end in value(float), which clamps,
 * drops non-changes, stores, redraws and then notifies. SetValueWithoutNotify is the silent half
 * of that path.
 */
#include "engine/ui/slider.hpp"

#include <cmath>

#include "engine/content/fields.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace Engine {

template <>
struct EnumInfo<Slider::Direction> {
  static constexpr EnumValue values[] = {
      {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}};
};

void Slider::Awake() {
  Selectable::Awake();
  SetValueWithoutNotify(_value);  // a designer's value outside the range comes back into it
}

float Slider::ClampValue(float v) const {
  // minValue may exceed maxValue, but std::clamp needs its bounds in order.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::value(float v) {
  // Clamped before the comparison, so pushing past the end (1.5 when already at 1 in 0..1) tells
  // listeners nothing.
  v = ClampValue(v);
  if (v == _value) return;
  SetValueWithoutNotify(v);
  onValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float v) {
  _value = ClampValue(v);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. Swapped bounds work: min 10, max 0, value 7.5 gives -2.5
  // / -10 = 0.25.
  return maxValue == minValue ? 0 : Mathf::Clamp01((_value - minValue) / (maxValue - minValue));
}

void Slider::normalizedValue(float t) {
  value(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(t)));
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  const int axis = Horizontal() ? 0 : 1;
  // Writes just the component along the slider; the anchors across it stay as laid out.
  auto set = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  if (RectTransform* fill = fillRect.Get()) {
    // At t = 0.25 a reversed fill spans 0.75 to 1, and its handle sits at 0.75.
    if (Reversed()) {
      set(fill->anchorMin, 1 - t);
      set(fill->anchorMax, 1);
    } else {
      set(fill->anchorMin, 0);
      set(fill->anchorMax, t);
    }
  }
  if (RectTransform* handle = handleRect.Get()) {
    float at = Reversed() ? 1 - t : t;
    set(handle->anchorMin, at);
    set(handle->anchorMax, at);
  }
}

void Slider::SetFromPointer(Vector2 screen) {
  // Measured along the area the handle (or else the fill) moves in, so the handle stays under
  // the finger; the slider's own rectangle when it has neither.
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect.Get()) area = h->parentRect();
  if (!area)
    if (RectTransform* f = fillRect.Get()) area = f->parentRect();
  if (!area) area = rectTransform();
  if (!area) return;
  Rect r = area->ScreenRect();
  // An area from x = 100, 200 wide, pressed at 150 gives 0.25, or 0.75 once reversed.
  float t = Horizontal() ? (r.width > 0 ? (screen.x - r.xMin()) / r.width : 0)
                         : (r.height > 0 ? (screen.y - r.yMin()) / r.height : 0);
  t = Mathf::Clamp01(t);
  normalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

Selectable* Slider::OnMove(MoveDirection d) {
  const bool alongX = d == MoveDirection::Left || d == MoveDirection::Right;
  if (!IsInteractable() || alongX != Horizontal()) return Selectable::OnMove(d);
  float step = std::fabs(maxValue - minValue) * keyStep;
  // Without the minimum of 1, a range of 0..3 would step by 0.3, round to 0 and never move.
  if (wholeNumbers) step = std::max(1.0f, std::round(step));
  // "Increase" is right or up on screen; a reversed slider grows the other way.
  float sign = (d == MoveDirection::Right || d == MoveDirection::Up) ? 1.0f : -1.0f;
  if (Reversed()) sign = -sign;
  // With min 10 and max 0, Right takes 7 to 6: the fraction rises from 0.3 to 0.4, so the handle
  // still moves right.
  if (maxValue < minValue) sign = -sign;
  value(_value + sign * step);
  // The key is used up even at the end of the range, so the selection stays here.
  return nullptr;
}

void Slider::DeclareFields(Fields<Slider>& f) {
  Selectable::DeclareFields(f);
  ENGINE_FIELD(f, Slider::fillRect);
  ENGINE_FIELD(f, Slider::handleRect);
  ENGINE_FIELD(f, Slider::direction);
  ENGINE_FIELD(f, Slider::minValue);
  ENGINE_FIELD(f, Slider::maxValue);
  ENGINE_FIELD(f, Slider::wholeNumbers);
  ENGINE_FIELD(f, Slider::keyStep).Min(0).Max(1);
  // Registers the stored member, not the setter; Awake then clamps it.
  f.Add("value", &Slider::_value);
}

}  // namespace Engine
