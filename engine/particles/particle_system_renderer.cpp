/*
 * Binds each content key to the renderer field of the same name, so renaming a key here changes
 * what content has to write.
 */
#include "engine/particles/particle_system_renderer.hpp"

#include "engine/content/fields.hpp"

namespace Engine {

void ParticleSystemRenderer::DeclareFields(Fields<ParticleSystemRenderer>& f) {
  f.Add("material", &ParticleSystemRenderer::material);
  f.Add("trailMaterial", &ParticleSystemRenderer::trailMaterial);
  f.Add("round", &ParticleSystemRenderer::round);
  f.Add("sortingOrder", &ParticleSystemRenderer::sortingOrder);
  f.Add("outline", &ParticleSystemRenderer::outline);
}

}  // namespace Engine
