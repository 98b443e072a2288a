#pragma once
// Draws every shown canvas into the world's draw list, on the UI layer: canvases by sorting
// order (the items' order), each canvas's graphics in hierarchy order (submission order).
// Images come as sprites (or solid rectangles when they name no sprite), labels through the
// list's text source at their font size times the canvas scale. Under a RectMask2D, images
// are cut to the mask (their texture with them); a label shows only while its middle is inside.
#include "engine/scene/system.hpp"

namespace Engine {

class UIRenderer : public System {
 public:
  /// Adds the renderer to `world` once; later calls return the same one.
  static UIRenderer& Install(World& world);

  void Draw(World& world) override;
};

}  // namespace Engine
