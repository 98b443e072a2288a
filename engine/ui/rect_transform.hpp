#pragma once
// A widget's rectangle, laid out in its parent's rectangle the way designers expect from
// anchored layouts:
//   - anchorMin/anchorMax are fractions of the parent rectangle (0,0 lower-left, 1,1
//     upper-right). Equal anchors pin the widget to one point; apart they stretch it.
//   - offsetMin/offsetMax move the lower-left and upper-right corners from their anchors.
//   - pivot is the fraction of the widget's own rectangle that its position and scale refer
//     to; anchoredPosition is the pivot's offset from the anchors' point at that fraction.
//   - sizeDelta is the size beyond the anchored span: the size itself with equal anchors.
// Units are canvas units (see Canvas). The parent is the nearest ancestor with a rectangle; a
// root canvas's own rectangle always spans the screen (above the advert banner while one shows:
// Canvas::bottomInset), its offsets insetting it. The object's
// Transform position is not used by the layout; its scale is (about the pivot).
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace Engine {

template <class C>
class Fields;
class Canvas;

/// A rectangle's place on screen: screen = origin + scale * local, per axis.
struct RectFrame {
  /// The rectangle in its own units, relative to its pivot.
  Rect local;
  Vector2 origin;
  Vector2 scale{1, 1};

  Vector2 ToScreen(Vector2 p) const { return {origin.x + scale.x * p.x, origin.y + scale.y * p.y}; }
  Vector2 ToLocal(Vector2 screen) const {
    return {scale.x != 0 ? (screen.x - origin.x) / scale.x : 0,
            scale.y != 0 ? (screen.y - origin.y) / scale.y : 0};
  }
  Rect ScreenRect() const;
};

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 anchoredPosition;
  /// Zero by default, so stretched anchors fill the parent exactly; a widget pinned to a point
  /// needs its size.
  Vector2 sizeDelta;
  Vector2 pivot{0.5f, 0.5f};

  /// Lower-left corner's offset from its anchor; setting it keeps the upper-right corner.
  Vector2 offsetMin() const;
  void offsetMin(Vector2 v);
  /// Upper-right corner's offset from its anchor; setting it keeps the lower-left corner.
  Vector2 offsetMax() const;
  void offsetMax(Vector2 v);
  /// Sets the width (axis 0) or height (axis 1) in canvas units, keeping the anchors and pivot.
  void SetSizeWithCurrentAnchors(int axis, float size);

  /// The rectangle in its own units, relative to the pivot (x = -pivot.x * width).
  Rect rect() const { return Frame().local; }
  float width() const { return rect().width; }
  float height() const { return rect().height; }
  /// The rectangle on screen, in pixels, parents' layout and scale included.
  Rect ScreenRect() const { return Frame().ScreenRect(); }
  RectFrame Frame() const;

  /// Nearest ancestor's rectangle, or nullptr at the top.
  RectTransform* parentRect() const;
  /// Nearest canvas at or above this object, or nullptr.
  Canvas* canvas() const;

  static void DeclareFields(Fields<RectTransform>& f);
};

}  // namespace Engine
