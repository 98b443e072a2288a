#pragma once
// User-interface widgets. Positions are screen pixels (origin bottom-left, y up): a widget's
// transform position is its centre on the screen.
#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace Engine {

template <class C>
class Fields;

struct PointerEventData {
  Vector2 position;
  int pointerId = 0;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
};

class RectTransform : public Component {
 public:
  /// Size in pixels before scale.
  Vector2 sizeDelta{100, 100};
  /// Position relative to the parent's centre, in pixels (the transform's local position).
  Vector2 anchoredPosition() const;
  void anchoredPosition(Vector2 p);
  /// The widget's screen rectangle, scale included.
  Rect ScreenRect() const;
  float width() const { return ScreenRect().width; }

  static void DeclareFields(Fields<RectTransform>& f);
};

/// Root of a group of widgets; disabling it hides them and stops their input.
class Canvas : public Component {
 public:
  int sortingOrder = 0;
  static void DeclareFields(Fields<Canvas>& f);
};

class Image : public Component {
 public:
  /// Sprite content path ("sprites/ui/fire_idle").
  std::string sprite;
  Color color;
  static void DeclareFields(Fields<Image>& f);
};

/// Routes pointer events to widgets and keeps the one selected widget for keys and pads.
class EventSystem : public Component {
 public:
  GameObject* currentSelectedGameObject() const;
  void SetSelectedGameObject(GameObject* selected);
  /// The first EventSystem in the world, or nullptr.
  static EventSystem* current();

 protected:
  void Update() override;

 private:
  Ref<GameObject> _selected;
  Ref<GameObject> _pressed;
};

}  // namespace Engine
