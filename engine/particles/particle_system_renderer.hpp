#pragma once
// How a particle system's particles and trails are drawn.
#include <string>

#include "engine/scene/component.hpp"

namespace Engine {

template <class C>
class Fields;

class ParticleSystemRenderer : public Component {
 public:
  /// Sprite every particle is drawn with (content path, "sprites/bullets/blue"); "" draws dots.
  std::string material;
  /// Sprite stretched along trails; "" draws plain strips.
  std::string trailMaterial;

  static void DeclareFields(Fields<ParticleSystemRenderer>& f);
};

}  // namespace Engine
