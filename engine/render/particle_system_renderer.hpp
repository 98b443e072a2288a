#pragma once
// How a particle system's particles and trails are drawn: every particle as a quad of its size
// and rotation tinted by its colour (and the material colour), its trail as a strip.
#include "engine/content/asset_path.hpp"
#include "engine/render/renderer.hpp"

namespace Engine {

template <class C>
class Fields;

class ParticleSystemRenderer : public Renderer {
 public:
  /// Sprite every particle is drawn with (content path, "sprites/bullets/blue"); "" draws dots.
  SpritePath material;
  /// Sprite stretched along trails; "" draws plain strips.
  SpritePath trailMaterial;
  /// The sprite looks the same turned any way (round orbs): particles are drawn unrotated,
  /// which lets the software renderer copy rectangles instead of filling triangles.
  bool round = false;
  /// Orders it among sprites at the same depth (larger on top).
  int sortingOrder = 0;
  /// Ringed by the high-contrast outline when the render pass draws outlines
  /// (RenderPass::particleOutlines); effects that are no bullets turn it off.
  bool outline = true;

  static void DeclareFields(Fields<ParticleSystemRenderer>& f);
};

}  // namespace Engine
