/*
 * Draws the world's sprites and particle systems into its draw list through the main camera.
 * Renderers enlist themselves when enabled, and each Draw first drops those that are gone or
 * disabled, then fills the viewport with the background colour and submits the rest. Sprites are
 * mapped from world units to game pixels, while particles, trails and outlines go straight to
 * output pixels through a combined mapping. The pass has to be installed before renderers are
 * enabled, since one that finds no pass is not listed.
 */
#include "engine/render/render_pass.hpp"

#include <algorithm>
#include <cmath>

#include "engine/particles/particle_system.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_batch.hpp"
#include "engine/render/particle_system_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"

namespace Engine {
namespace {

constexpr int kTrailPoints = ParticleSystem::kTrailPoints + 1;  // the particle itself first

}  // namespace

// Builds game pixel = world * k + o per axis. A view from -10, 20 units wide, on 1280 pixels gives
// kx = 64 and ox = 640 with no draw offset, so world 0 lands mid-screen. An empty view gives k = 0
// instead of a division by zero.
RenderPass::View RenderPass::ViewOf(const Camera& camera) {
  const Rect view = camera.ViewRect();
  const float W = float(Screen::Current().width), H = float(Screen::Current().height);
  const Rect vp{W * camera.rect.x, H * camera.rect.y, W * camera.rect.width,
                H * camera.rect.height};
  RenderPass::View m;
  m.kx = view.width > 0 ? vp.width / view.width : 0;
  m.ky = view.height > 0 ? vp.height / view.height : 0;
  m.ox = vp.x - (view.x + camera.drawOffset.x) * m.kx;
  m.oy = vp.y - (view.y + camera.drawOffset.y) * m.ky;
  m.viewport = vp;
  return m;
}

namespace {

bool Overlaps(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The camera's viewport in output pixels: what particles are clipped to.
Rect OutputViewport(const DrawList& list, const Rect& viewport) {
  // An axis that runs downwards swaps the corners, hence min and fabs: y 0 to 720 with scale -1
  // and offset 720 maps to 720 and 0, giving y = 0 and height 720.
  const Vector2 a = list.ToOutput({viewport.x, viewport.y});
  const Vector2 b = list.ToOutput({viewport.xMax(), viewport.yMax()});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

}  // namespace

RenderPass::RenderPass(World& world, std::filesystem::path contentRoot)
    : _world(world), _sprites(_textures, std::move(contentRoot)), _text(_textures) {
  world.drawList().SetSources(&_sprites, &_text, &_textures);
}

// The list holds pointers to this pass's members. They are cleared only if still ours, so a pass
// that took over the sources is left attached.
RenderPass::~RenderPass() {
  DrawList& list = _world.drawList();
  if (list.sprites() == &_sprites) list.SetSources(nullptr, nullptr, nullptr);
}

RenderPass& RenderPass::Install(World& world, std::filesystem::path contentRoot) {
  return *world.AddSystem(std::make_unique<RenderPass>(world, std::move(contentRoot)));
}

RenderPass* RenderPass::Of(World& world) { return world.GetSystem<RenderPass>(); }

// The flag stays set from a disable until the next Draw, so switching off and on between frames
// adds no second entry.
void Renderer::OnEnable() {
  if (_listed) return;
  if (RenderPass* pass = RenderPass::Of(world())) pass->Add(*this);
}

void RenderPass::Add(Renderer& renderer) {
  renderer._listed = true;
  _renderers.emplace_back(&renderer);
}

void RenderPass::Draw(World& world) {
  DrawList& list = world.drawList();
  // Drop renderers that went away or were switched off (they join again when enabled).
  _renderers.erase(std::remove_if(_renderers.begin(), _renderers.end(),
                                  [](const Ref<Renderer>& r) {
                                    Renderer* p = r.Get();
                                    if (p && p->isActiveAndEnabled()) return false;
                                    if (p) p->_listed = false;
                                    return true;
                                  }),
                   _renderers.end());
  Camera* camera = Camera::main();
  if (!camera) return;
  const View cam = ViewOf(*camera);
  const DrawTarget& t = list.target();
  // Both steps in one: kx = 64 and ox = 640 with an output scale of 1.5 and offset 0 give out =
  // world * 96 + 960.
  const WorldToOutput map{cam.kx * t.scaleX, cam.ox * t.scaleX + t.offsetX, cam.ky * t.scaleY,
                          cam.oy * t.scaleY + t.offsetY};
  const Rect clip = OutputViewport(list, cam.viewport);
  list.DrawSolid(cam.viewport, camera->backgroundColor,
                 DrawKey{DrawLayer::World, std::numeric_limits<float>::max(), 0});
  for (const Ref<Renderer>& ref : _renderers) {
    Renderer* r = ref.Get();
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(r))
      DrawSprite(list, *sprite, cam);
    else if (auto* particles = dynamic_cast<ParticleSystemRenderer*>(r)) {
      DrawParticles(list, *particles, map, clip);
      if (particleOutlines && particles->outline) DrawOutlines(list, *particles, map, clip);
    }
  }
}

void RenderPass::DrawOutlines(DrawList& list, const ParticleSystemRenderer& r,
                              const WorldToOutput& map, const Rect& clip) {
  const auto* system = r.gameObject().GetComponent<ParticleSystem>();
  if (!system || system->particleCount() == 0) return;
  const int n = system->particleCount();
  // Resized before data() is taken below, as growing would move the storage.
  _outlineSizes.resize(size_t(n));
  _outlineColors.resize(size_t(n));
  const float* sizes = system->sizes();
  const Color* colors = system->colors();
  // White whatever the bullet's colour, fading with it.
  for (int i = 0; i < n; ++i) {
    _outlineSizes[size_t(i)] = sizes[i] * kOutlineScale;
    _outlineColors[size_t(i)] = Color{1, 1, 1, colors[i].a};
  }
  const float pixelsPerUnit = std::fabs(map.scaleX);
  const int px = std::max(1, int(std::lround(_outlineSizes[0] * pixelsPerUnit)));
  TextureRegion region;
  // Without the ring sprite no outline is drawn; falling back to squares would cover the bullets.
  if (!_sprites.Find(kOutlineSprite, px, px, region)) return;
  // Over the bullets: the ring's middle is clear.
  const DrawKey key{DrawLayer::World, system->depth(), r.sortingOrder + 1};
  const ParticleArrays arrays{system->positionsX(), system->positionsY(),  _outlineSizes.data(),
                              system->rotations(),  _outlineColors.data(), n};
  const Color tint{1, 1, 1, r.materialColor.a};
  AppendParticleSprites(list, key, region, arrays, map, tint, false, clip);
}

void RenderPass::DrawSprite(DrawList& list, const SpriteRenderer& r, const View& cam) {
  if (r.sprite.empty()) return;
  const Transform& tr = r.transform();
  const Vector3 p = tr.position();
  const Vector3 s = tr.lossyScale();
  const float w = std::fabs(r.size.x * s.x) * cam.kx, h = std::fabs(r.size.y * s.y) * cam.ky;
  const Vector2 c{p.x * cam.kx + cam.ox, p.y * cam.ky + cam.oy};
  const float angle = tr.eulerAngles().z;
  const float reach = std::sqrt(w * w + h * h) * 0.5f;  // covers any rotation
  if (!Overlaps(Rect{c.x - reach, c.y - reach, 2 * reach, 2 * reach}, cam.viewport)) return;
  // A negative scale mirrors, and together with the flag it cancels out: flipX with s.x < 0 draws
  // unflipped. The size above is made positive for this reason.
  const SpriteFlip flip{r.flipX != (s.x < 0), r.flipY != (s.y < 0)};
  list.DrawSprite(r.sprite, Rect{c.x - w / 2, c.y - h / 2, w, h}, r.color * r.materialColor,
                  DrawKey{DrawLayer::World, p.z, r.sortingOrder}, flip, angle);
}

// Submits trails first, then bodies under the same key. Only the bodies are clipped; a strip is
// built for every particle, on screen or not.
void RenderPass::DrawParticles(DrawList& list, const ParticleSystemRenderer& r,
                               const WorldToOutput& map, const Rect& clip) {
  const auto* system = r.gameObject().GetComponent<ParticleSystem>();
  if (!system || system->particleCount() == 0) return;
  const int n = system->particleCount();
  const DrawKey key{DrawLayer::World, system->depth(), r.sortingOrder};
  const float pixelsPerUnit = std::fabs(map.scaleX);
  const ParticleArrays arrays{system->positionsX(), system->positionsY(), system->sizes(),
                              system->rotations(),  system->colors(),     n};

  if (system->trails.enabled) {
    const float width = std::max(1.0f, system->sizes()[0] * pixelsPerUnit);
    TextureRegion trailRegion;
    if (!r.trailMaterial.empty() &&
        !_sprites.Find(r.trailMaterial, int(width), int(width * 4), trailRegion))
      trailRegion = {};
    // Half-widths relative to the particle's size depend only on the point index, so they are
    // worked out once for all particles.
    float widths[kTrailPoints];
    for (int j = 0; j < kTrailPoints; ++j) {
      const float along = float(j) / float(kTrailPoints - 1);
      widths[j] = system->trails.widthOverTrail.Evaluate(along) *
                  system->trails.widthOverTrailMultiplier * 0.5f;
    }
    DrawVertex* v = list.AppendStrips(key, trailRegion.texture, n, kTrailPoints);
    _trail.resize(kTrailPoints);
    const Color tint = r.materialColor;
    for (int i = 0; i < n; ++i, v += 2 * kTrailPoints) {
      _trail[0] = {arrays.x[i], arrays.y[i]};
      // k counts the particle plus its recorded points. The remaining points repeat the last one,
      // since each strip takes the same number of vertices, and they get no width.
      int k = 1 + system->GetTrail(i, _trail.data() + 1, kTrailPoints - 1);
      for (int j = k; j < kTrailPoints; ++j) _trail[size_t(j)] = _trail[size_t(k - 1)];
      const Color pc = arrays.color[i] * tint;
      const float size = arrays.size[i] * pixelsPerUnit;
      for (int j = 0; j < kTrailPoints; ++j) {
        // Direction comes from the neighbours on both sides, clamped at the ends. With no history
        // both are the particle itself, so the strip has no area.
        const Vector2 a = _trail[size_t(std::max(0, j - 1))],
                      b = _trail[size_t(std::min(k - 1, j + 1))];
        // Taken in output pixels, so the sideways offset is perpendicular even where the axes
        // scale differently.
        Vector2 d{(a.x - b.x) * map.scaleX, (a.y - b.y) * map.scaleY};
        const float len = d.Magnitude();
        d = len > 1e-4f ? d / len : Vector2{0, 0};
        const float half = j < k ? widths[j] * size : 0;
        // A quarter turn of d: direction (1, 0) with half 3 offsets the two edges by (0, 3) and
        // (0, -3).
        const float ox = -d.y * half, oy = d.x * half;
        const float px = _trail[size_t(j)].x * map.scaleX + map.offsetX;
        const float py = _trail[size_t(j)].y * map.scaleY + map.offsetY;
        // Fading goes by point index, not by length: a trail with few points stops while still
        // partly opaque.
        const float along = float(j) / float(kTrailPoints - 1);
        const float vv = trailRegion.v0 + (trailRegion.v1 - trailRegion.v0) * along;
        const DrawColor col = ToDrawColor(Color{pc.r, pc.g, pc.b, pc.a * (1 - along)});
        v[2 * j] = {px + ox, py + oy, col, trailRegion.u0, vv};
        v[2 * j + 1] = {px - ox, py - oy, col, trailRegion.u1, vv};
      }
    }
  }

  // Rasterised for the first bullet's size; no sprite: plain squares.
  const int px = std::max(1, int(std::lround(arrays.size[0] * pixelsPerUnit)));
  TextureRegion region;
  if (r.material.empty() || !_sprites.Find(r.material, px, px, region)) region = {};
  AppendParticleSprites(list, key, region, arrays, map, r.materialColor,
                        !r.round && system->turnsParticles(), clip);
}

}  // namespace Engine
