#pragma once
// Particle quads built straight from a particle system's arrays: one pass, no branch per
// particle, writing into the draw list's reused storage. The render pass and the benchmark
// use the same builders.
#include "engine/draw/draw_list.hpp"

namespace Engine {

/// World units to output pixels, per axis: out = world * scale + offset.
struct WorldToOutput {
  float scaleX = 1, offsetX = 0, scaleY = 1, offsetY = 0;
};

/// A view of `count` particles: centres, sizes (world units across), rotations (degrees,
/// clockwise on screen) and colours.
struct ParticleArrays {
  const float* x = nullptr;
  const float* y = nullptr;
  const float* size = nullptr;
  const float* rotation = nullptr;
  const Color* color = nullptr;
  int count = 0;
};

/// Particles on whole pixels: each is `round(size x pixelsPerSize)` output pixels across, and
/// unturned ones have their corners on whole output pixels, so a sprite rasterised at that size
/// is copied texel for texel. Zero: sizes and positions exactly as mapped.
struct PixelFit {
  float pixelsPerSize = 0;
  /// Every particle comes out unturned at the region's own size (sample it nearest).
  bool ownSize = false;
};

/// Everywhere: clip rectangles that leave no particle out.
inline constexpr Rect kNoClip{-1e30f, -1e30f, 2e30f, 2e30f};

/// One batch of quads, turned by each particle's rotation plus `turnOffset` degrees unless
/// `rotate` is false. Colours are the particles' times `tint`. Particles wholly outside `clip`
/// (output pixels) are left out.
void AppendParticleQuads(DrawList& list, const DrawKey& key, const TextureRegion& region,
                         const ParticleArrays& particles, const WorldToOutput& map, Color tint,
                         bool rotate, float turnOffset = 0, PixelFit fit = {},
                         const Rect& clip = kNoClip);
/// One batch of unrotated rectangle copies (for backends that blit faster than they fill).
void AppendParticleRects(DrawList& list, const DrawKey& key, const TextureRegion& region,
                         const ParticleArrays& particles, const WorldToOutput& map, Color tint,
                         PixelFit fit = {}, const Rect& clip = kNoClip);
/// The particles of one system as the target draws them best: `turns` particles as quads turned
/// with them (on a blitting backend a hair off the axis, which SDL 2.26 needs to keep a quarter
/// turn), others as rectangle copies on a blitting backend and unturned quads elsewhere; all on
/// whole pixels at `region`'s size (`region` is the sprite rasterised for the first particle's
/// size, or no texture: plain squares). Particles wholly outside `clip` (output pixels, the
/// view) are not submitted.
void AppendParticleSprites(DrawList& list, const DrawKey& key, const TextureRegion& region,
                           const ParticleArrays& particles, const WorldToOutput& map, Color tint,
                           bool turns, const Rect& clip = kNoClip);

/// sin and cos of `turns` whole turns (1 = 360 degrees), to within 0.001: cheap enough to run
/// for every particle every frame.
inline void SinCosTurns(float turns, float& s, float& c) {
  // Reduce to [-0.5, 0.5) turns; valid for |turns| below a million.
  auto reduce = [](float t) { return t - (float(int(t + 1048576.5f)) - 1048576.0f); };
  auto sine = [](float r) {  // sin(2 pi r) for r in [-0.5, 0.5]
    const float y = 8.0f * r - 16.0f * r * std::fabs(r);
    return 0.225f * (y * std::fabs(y) - y) + y;
  };
  const float r = reduce(turns);
  s = sine(r);
  c = sine(reduce(r + 0.25f));
}

}  // namespace Engine
