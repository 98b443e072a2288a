#pragma once
// A scrolling list: `content` (usually taller than the viewport) moves inside `viewport` when
// dragged or turned by the mouse wheel, and follows the selection: when keys select a widget
// of the content outside the viewport, the content moves just enough to show it. Content
// larger than the viewport never leaves a gap at either end; content that fits does not move.
// Put a RectMask2D on the viewport to clip what lies outside it.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/ui_events.hpp"

namespace Engine {

template <class C>
class Fields;
class GameObject;
class RectTransform;

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IScrollHandler {
 public:
  Ref<RectTransform> content;
  /// The visible window; this object's own rectangle when not set.
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  /// Canvas units moved per wheel notch.
  float scrollSensitivity = 60;
  bool followSelection = true;

  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnScroll(Vector2 notches) override;

  /// Moves the content by `pixels` on screen (along the enabled axes), then keeps it in bounds.
  void MoveContent(Vector2 pixels);
  /// Moves the content just enough to show `target` (a rectangle inside it).
  void ScrollToShow(const RectTransform& target);

  static void DeclareFields(Fields<ScrollRect>& f);

 protected:
  void LateUpdate() override;

 private:
  RectTransform* View() const;
  /// The screen movement that keeps the content covering the viewport.
  Vector2 BoundsCorrection() const;
  void MovePixels(Vector2 pixels);
  Ref<GameObject> _followed;
};

}  // namespace Engine
