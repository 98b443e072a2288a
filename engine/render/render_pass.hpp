#pragma once
// The world's render pass: turns the main camera's view of the sprite renderers and particle
// systems (with their trails) into the draw list, once per frame in the systems' Draw step.
// It owns the texture store, the sprite atlas and the glyph cache, and attaches them to the
// world's draw list, so UI drawing in the same frame finds sprites and text there.
//
//   RenderPass::Install(world, contentRoot);   // once, with the other systems
//
// Scene objects draw at their world z (farther first) through the camera's orthographic view
// into its viewport; the camera's background colour fills the viewport first.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/draw/texture_store.hpp"
#include "engine/render/glyph_cache.hpp"
#include "engine/render/sprite_atlas.hpp"
#include "engine/scene/system.hpp"

namespace Engine {

class Camera;
class Renderer;
class SpriteRenderer;
class ParticleSystemRenderer;
struct WorldToOutput;

class RenderPass final : public System {
 public:
  RenderPass(World& world, std::filesystem::path contentRoot);
  ~RenderPass() override;
  /// Adds a pass to `world` (sprites from `contentRoot`) and returns it.
  static RenderPass& Install(World& world, std::filesystem::path contentRoot);
  /// The world's pass, or null.
  static RenderPass* Of(World& world);

  void Draw(World& world) override;

  /// The camera's view (world units) onto its viewport (game pixels): p * k + o.
  struct View {
    float kx = 0, ox = 0, ky = 0, oy = 0;
    Rect viewport;
  };
  static View ViewOf(const Camera& camera);

  TextureStore& textures() { return _textures; }
  SpriteAtlas& sprites() { return _sprites; }
  GlyphCache& text() { return _text; }

  /// Particles (bullets) are ringed by kOutlineSprite at kOutlineScale times their size, over
  /// them, in a pass of their own (accessibility: bullets that read on any background). Off,
  /// the particle path is the plain one.
  bool particleOutlines = false;
  static constexpr const char* kOutlineSprite = "sprites/fx/bullet_outline";
  static constexpr float kOutlineScale = 1.7f;

  /// A renderer became enabled (renderers call it themselves).
  void Add(Renderer& renderer);

 private:
  void DrawSprite(DrawList& list, const SpriteRenderer& r, const View& view);
  /// Particles wholly outside `clip` (the viewport in output pixels) are not submitted.
  void DrawParticles(DrawList& list, const ParticleSystemRenderer& r, const WorldToOutput& map,
                     const Rect& clip);
  void DrawOutlines(DrawList& list, const ParticleSystemRenderer& r, const WorldToOutput& map,
                    const Rect& clip);

  World& _world;
  TextureStore _textures;
  SpriteAtlas _sprites;
  GlyphCache _text;
  std::vector<Ref<Renderer>> _renderers;
  std::vector<Vector2> _trail;        // scratch
  std::vector<float> _outlineSizes;   // scratch
  std::vector<Color> _outlineColors;  // scratch
};

}  // namespace Engine
