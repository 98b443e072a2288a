#pragma once
// A value between minValue and maxValue, set by pressing or dragging along the slider, or by
// the arrow keys and d-pad along its axis while selected (across its axis they navigate).
// The fill stretches from the start to the value (its anchor max, or min when reversed); the
// handle sits at the value (both its anchors).
#include "engine/core/delegate.hpp"
#include "engine/ui/selectable.hpp"

namespace Engine {

class Slider : public Selectable, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  /// Values are rounded to whole numbers.
  bool wholeNumbers = false;
  /// One key press moves this fraction of the range (at least 1 with whole numbers).
  float keyStep = 0.1f;
  /// Raised with the new value whenever it changes.
  Delegate<float> onValueChanged;

  float value() const { return _value; }
  /// Clamps to the range (and rounds with whole numbers); listeners hear only a change.
  void value(float v);
  void SetValueWithoutNotify(float v);
  /// The value as 0..1 of the range.
  float normalizedValue() const;
  void normalizedValue(float t);

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  Selectable* OnMove(MoveDirection d) override;

  static void DeclareFields(Fields<Slider>& f);

 protected:
  void Awake() override;
  // Again at start: code may set the fill and handle after adding the slider.
  void Start() override { UpdateVisuals(); }

 private:
  bool Horizontal() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  }
  bool Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  }
  float ClampValue(float v) const;
  void SetFromPointer(Vector2 screen);
  void UpdateVisuals();
  float _value = 0;
};

}  // namespace Engine
