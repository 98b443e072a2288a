#pragma once
// A widget laid out one way on a portrait screen and another on a landscape one: the object's
// RectTransform holds the portrait layout, this component the landscape one, and whichever fits
// the screen's shape is applied whenever the widget shows and every frame after (a window can
// be turned or resized while it shows).
#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace Engine {
class RectTransform;
}

namespace Korvex {

class LandscapeLayout : public Engine::Component {
 public:
  /// The rectangle's fields on a landscape screen (wider than tall), as RectTransform's.
  Engine::Vector2 anchorMin{0.5f, 0.5f};
  Engine::Vector2 anchorMax{0.5f, 0.5f};
  Engine::Vector2 anchoredPosition;
  Engine::Vector2 sizeDelta;
  Engine::Vector2 pivot{0.5f, 0.5f};

  /// The landscape layout is the one applied now.
  bool Landscape() const { return _landscape; }

  static void DeclareFields(Engine::Fields<LandscapeLayout>& f);

 protected:
  void Awake() override;
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  struct Layout {
    Engine::Vector2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
  };
  void Apply();
  static void Set(Engine::RectTransform& rect, const Layout& layout);

  Layout _portrait{};
  bool _known = false;  // the portrait layout has been read from the rectangle
  bool _landscape = false;
};

}  // namespace Korvex
