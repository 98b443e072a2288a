#pragma once
// Root of a group of widgets drawn in screen space. Disabling the canvas (or deactivating its
// object) hides its widgets and stops their input.
//
// Scaling: a root canvas measures its widgets in canvas units laid out for
// `referenceResolution` (720x1280 portrait). One unit is scaleFactor() screen pixels, where
// the scale matches the shorter sides: min(screen w, h) / min(reference w, h). So a 720-wide
// portrait phone and a 720-high landscape window both show 720 units across their short side,
// and the long side gets what the screen's shape gives it (1280 units on a 16:9 screen, more
// on a taller phone); anchors place widgets along it. Nested canvases use their root's scale.
//
// A root canvas spans the screen above the advert banner while one shows (bottomInset).
//
// Order: root canvases draw by sortingOrder (ties in creation order), each one's widgets in
// hierarchy order (parents before children, children in order); later ones are on top and get
// pointers first. A nested canvas draws in its place in its parent's hierarchy.
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace Engine {

template <class C>
class Fields;

class Canvas : public Component {
 public:
  /// The design size layouts are made for: a portrait phone.
  static constexpr Vector2 kReferenceResolution{720, 1280};

  int sortingOrder = 0;
  /// The layout's design size in canvas units.
  Vector2 referenceResolution = kReferenceResolution;

  /// Screen pixels per canvas unit (the root canvas's).
  float scaleFactor() const;
  /// The furthest canvas at or above this one.
  Canvas* rootCanvas() const;
  bool isRootCanvas() const { return rootCanvas() == this; }
  /// Canvas units at the bottom of the screen that a root canvas leaves free: the advert
  /// banner's while it shows, so no widget lies under it.
  float bottomInset() const;
  /// Enabled, on an active object, and so are all canvases above it.
  bool isVisible() const;

  /// The screen in pixels.
  static Vector2 ScreenSize();
  /// The screen measured in `canvas`'s units (pixels when there is no canvas).
  static Vector2 ScreenSizeInUnits(const Canvas* canvas);
  /// Pixels per unit for a reference size on a screen size.
  static float ScaleFor(Vector2 reference, Vector2 screen);

  static void DeclareFields(Fields<Canvas>& f);
};

}  // namespace Engine
