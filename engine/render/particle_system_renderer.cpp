/*
 * Hands the renderer's five settings to the content field list, one ENGINE_FIELD each; a new
 * setting needs its own entry to be included.
 */
#include "engine/render/particle_system_renderer.hpp"

#include "engine/content/fields.hpp"

namespace Engine {

void ParticleSystemRenderer::DeclareFields(Fields<ParticleSystemRenderer>& f) {
  ENGINE_FIELD(f, ParticleSystemRenderer::material);
  ENGINE_FIELD(f, ParticleSystemRenderer::trailMaterial);
  ENGINE_FIELD(f, ParticleSystemRenderer::round);
  ENGINE_FIELD(f, ParticleSystemRenderer::sortingOrder);
  ENGINE_FIELD(f, ParticleSystemRenderer::outline);
}

}  // namespace Engine
