#pragma once
// What the event system tells widgets. A widget implements the handler interfaces it needs;
// the event system finds them on the object under the pointer or on its nearest parent.
#include "engine/core/math.hpp"

namespace Engine {

class GameObject;

/// One pointer (a finger or the mouse) at the moment of an event. Positions are screen
/// pixels, origin bottom-left, y up.
struct PointerEventData {
  Vector2 position;
  int pointerId = 0;
  /// Where the pointer went down.
  Vector2 pressPosition;
  /// Movement since the previous event of this pointer.
  Vector2 delta;
  /// False once a parent took the gesture as a drag (a list scrolled): no click follows.
  bool eligibleForClick = true;
};

enum class MoveDirection { Left, Right, Up, Down };

/// Unit screen vector of a direction.
constexpr Vector2 ToVector(MoveDirection d) {
  switch (d) {
    case MoveDirection::Left: return {-1, 0};
    case MoveDirection::Right: return {1, 0};
    case MoveDirection::Up: return {0, 1};
    case MoveDirection::Down: return {0, -1};
  }
  return {};
}

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
/// Sent to the object that got the press, wherever the pointer is released (or when the press
/// is cancelled: its canvas was disabled, or a parent took the gesture as a drag).
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
/// Released over the object that got the press, the gesture still eligible for a click.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
/// A pointer came over the object (a finger on press, the mouse by hovering) or left it.
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& e) = 0;
};
/// Drags: sent to the nearest drag handler at or above the pressed object. A handler on the
/// pressed object itself drags from the first movement; one above it (a list) only once the
/// pointer moved the event system's drag threshold, and it then cancels the press.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& e) = 0;
};
/// The mouse wheel turned over the object; `notches` +y is away from the user.
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(Vector2 notches) = 0;
};

}  // namespace Engine
