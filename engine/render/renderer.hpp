#pragma once
// Base of everything that draws a scene object (sprite renderers, particle renderers). Disabling
// the component hides what it draws.
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace Engine {

class Renderer : public Component {
 public:
  /// The material's colour ("_Color"): multiplies everything this renderer draws; effects
  /// flash it.
  Color materialColor;

  /// Sets a material colour property; only "_Color" exists (others are ignored).
  void SetColor(std::string_view property, Color color) {
    if (property == "_Color") materialColor = color;
  }
  /// A material colour property; white for anything but "_Color".
  Color GetColor(std::string_view property) const {
    return property == "_Color" ? materialColor : Color{};
  }
  /// What it covers in the world, as an axis-aligned rectangle (x, y, width, height).
  virtual Rect bounds() const;

 protected:
  /// Joins the world's render pass (derived classes that override it call it).
  void OnEnable() override;

 private:
  friend class RenderPass;
  bool _listed = false;
};

/// Channel-wise product of two colours.
inline Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace Engine
