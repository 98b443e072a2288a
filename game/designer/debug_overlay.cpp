/*
 * Draws the level's unseen geometry over the running scene: colliders, the destroy region, the
 * field and player bounds, spawn points and enemy paths. DrawDebugOverlay makes a Pen from the
 * main camera and the draw list and passes it to the helpers, which find the objects in the world.
 * The helpers think in world coordinates; Pen converts to screen pixels, so line widths do not
 * change with zoom. Nothing is kept between calls, so each one shows the world as it stands.
 */
#include "game/designer/debug_overlay.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <utility>

#include "engine/draw/draw_list.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "game/level/curve_wave.hpp"
#include "game/level/destroy_by_region.hpp"
#include "game/level/level_controller.hpp"
#include "game/level/spawn_position.hpp"
#include "game/motion/curve_mover.hpp"
#include "game/motion/patrol_mover.hpp"

namespace Korvex {
namespace {

using Engine::Color;
using Engine::Vector2;

// The nearest depth there is: over every scene object, still under the UI layer.
const Engine::DrawKey kKey{Engine::DrawLayer::World, -1e30f, 1 << 20};
constexpr float kThin = 2, kThick = 3;

const Color kField{1, 1, 1, 0.9f};
const Color kBound{0.3f, 1, 0.4f, 0.9f};
const Color kDestroy{1, 0.3f, 0.3f, 0.9f};
const Color kCurve{1, 0.85f, 0.2f, 0.95f};
const Color kSpawn{0.3f, 0.9f, 1, 1};
const Color kPatrol{1, 0.5f, 1, 0.95f};

// Colliders by layer: neighbouring layers get clearly different hues.
Color LayerColor(int layer) {
  static constexpr std::array<Color, 8> kHues{{{0.4f, 0.8f, 1, 0.8f},
                                               {1, 0.6f, 0.2f, 0.8f},
                                               {0.6f, 1, 0.3f, 0.8f},
                                               {1, 0.35f, 0.7f, 0.8f},
                                               {0.95f, 0.95f, 0.35f, 0.8f},
                                               {0.6f, 0.5f, 1, 0.8f},
                                               {0.3f, 1, 0.85f, 0.8f},
                                               {1, 1, 1, 0.8f}}};
  // Layers repeat after eight hues, so layer 9 looks like layer 1. The absolute value keeps a
  // negative layer from turning into a huge unsigned number.
  return kHues[size_t(std::abs(layer)) % kHues.size()];
}

class Pen {
 public:
  Pen(Engine::DrawList& list, const Engine::Camera& camera) : _list(list), _camera(camera) {}

  Vector2 Screen(Vector2 world) const {
    Engine::Vector3 p = _camera.WorldToScreenPoint({world.x, world.y, 0});
    return {p.x, p.y};
  }

  // A line between two world points, `width` screen pixels thick.
  void Line(Vector2 a, Vector2 b, Color c, float width = kThin) {
    ScreenLine(Screen(a), Screen(b), c, width);
  }

  void ScreenLine(Vector2 a, Vector2 b, Color c, float width) {
    const Vector2 d{b.x - a.x, b.y - a.y};
    const float length = std::hypot(d.x, d.y);
    // Skips segments too short to see and those with an infinite or NaN end. NaN fails the
    // comparison with 0.01, so it needs the separate finite test.
    if (length < 0.01f || !std::isfinite(length)) return;
    const Vector2 mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const float degrees = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
    // The line is a flat rectangle centred on the midpoint and then turned. From (0, 0) to (30,
    // 40) at width 2 the length is 50 and the midpoint (15, 20), so the rectangle starts at (-10,
    // 19), measures 50 by 2 and turns by about 53 degrees.
    _list.DrawRegion(Engine::TextureRegion{},
                     {mid.x - length / 2, mid.y - width / 2, length, width}, c, kKey, {}, degrees);
  }

  // A world rectangle's edges drawn just inside it, so one as large as the view still shows.
  void Outline(const Engine::Rect& r, Color c, float width = kThick) {
    Vector2 lo = Screen({r.xMin(), r.yMin()}), hi = Screen({r.xMax(), r.yMax()});
    // Projection can flip an axis, for instance when screen y runs against world y. The inset
    // below moves inwards only if lo really holds the smaller values.
    if (lo.x > hi.x) std::swap(lo.x, hi.x);
    if (lo.y > hi.y) std::swap(lo.y, hi.y);
    // A line is centred on its path, so moving in by half the width keeps all of it inside: at
    // width 3, edges at 0 and 800 are drawn at 1.5 and 798.5.
    const float in = width / 2;
    lo = {lo.x + in, lo.y + in};
    hi = {hi.x - in, hi.y - in};
    const Vector2 p[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    for (int i = 0; i < 4; ++i) ScreenLine(p[i], p[(i + 1) % 4], c, width);
  }

  void Circle(Vector2 centre, float radius, Color c) {
    // The corners lie on the true circle and the sides cut inside it, by about 1.2% of the radius
    // at their middles. A contact right at the edge can therefore look like a slight miss.
    constexpr int kSides = 20;
    Vector2 last{centre.x + radius, centre.y};
    for (int i = 1; i <= kSides; ++i) {
      const float a = 2 * std::numbers::pi_v<float> * float(i) / kSides;
      const Vector2 next{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
      Line(last, next, c);
      last = next;
    }
  }

  // A dot of `size` screen pixels at a world point.
  void Dot(Vector2 at, Color c, float size) {
    const Vector2 s = Screen(at);
    _list.DrawSolid({s.x - size / 2, s.y - size / 2, size, size}, c, kKey);
  }

  // A cross of `size` screen pixels: a spawn point.
  void Cross(Vector2 at, Color c, float size) {
    const Vector2 s = Screen(at);
    // The arms reach `size` pixels to each side of the centre, so a size of 9 gives a cross 18
    // pixels across.
    ScreenLine({s.x - size, s.y - size}, {s.x + size, s.y + size}, c, kThick);
    ScreenLine({s.x - size, s.y + size}, {s.x + size, s.y - size}, c, kThick);
  }

 private:
  Engine::DrawList& _list;
  const Engine::Camera& _camera;
};

void DrawColliders(Engine::World& world, Pen& pen, const Engine::Collider2D* skip) {
  for (Engine::Collider2D* c : world.FindObjectsOfType<Engine::Collider2D>()) {
    // The caller has already outlined this one in its own colour; a null `skip` leaves nothing
    // out.
    if (c == skip) continue;
    const Engine::Transform& t = c->transform();
    const Color colour = LayerColor(c->gameObject().layer);
    if (auto* box = dynamic_cast<Engine::BoxCollider2D*>(c)) {
      const Vector2 h{box->size.x / 2, box->size.y / 2};
      const Vector2 o = box->offset;
      Vector2 p[4];
      const Vector2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
      for (int i = 0; i < 4; ++i) {
        // Corners are built in the collider's local space and transformed one by one, so a rotated
        // or scaled box is drawn as it really lies and not as its upright bounds.
        Engine::Vector3 w = t.TransformPoint({o.x + corners[i].x, o.y + corners[i].y, 0});
        p[i] = {w.x, w.y};
      }
      for (int i = 0; i < 4; ++i) pen.Line(p[i], p[(i + 1) % 4], colour);
    } else if (auto* circle = dynamic_cast<Engine::CircleCollider2D*>(c)) {
      const Engine::Vector3 centre = t.TransformPoint({circle->offset.x, circle->offset.y, 0});
      const Engine::Vector3 scale = t.lossyScale();
      // The larger axis scale decides, and its sign is dropped for mirrored objects: radius 0.5
      // under scale (2, -3) is drawn as 1.5. Uneven scale still gives a circle, not an ellipse.
      const float radius = circle->radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
      pen.Circle({centre.x, centre.y}, radius, colour);
    } else {
      // Other collider shapes are shown only by their upright bounding box, which can be larger
      // than the shape itself.
      pen.Outline(c->bounds(), colour, kThin);
    }
  }
}

void DrawCurve(Pen& pen, const Curve2DSampler& sampler) {
  const auto& samples = sampler.Samples();
  // Starting at 1 and looking back copes with an empty list, where size() - 1 would wrap around; a
  // single sample gets its dot but no line.
  for (size_t i = 1; i < samples.size(); ++i)
    pen.Line(samples[i - 1].Point, samples[i].Point, kCurve, kThick);
  for (const auto& s : samples) pen.Dot(s.Point, kCurve, 7);
}

void DrawWaves(Engine::World& world, Pen& pen) {
  // A curve wave's path, while the wave spawns and while any enemy still flies it (the wave
  // itself is gone once its last enemy has left it).
  std::set<const Curve2DSampler*> drawn;
  auto curve = [&](const std::shared_ptr<const Curve2DSampler>& sampler) {
    // Enemies of one wave can share a sampler, so the set lets each path through once, by address.
    // Repeats would pile up translucent lines and cost draw calls for the same picture.
    if (sampler && drawn.insert(sampler.get()).second) DrawCurve(pen, *sampler);
  };
  for (CurveWave* wave : world.FindObjectsOfType<CurveWave>()) curve(wave->Sampler());
  for (CurveMover* mover : world.FindObjectsOfType<CurveMover>())
    if (auto* cursor = mover->SamplerManger()) curve(cursor->Sampler());
  for (PatrolMover* mover : world.FindObjectsOfType<PatrolMover>()) {
    const auto& points = mover->Points;
    for (size_t i = 1; i < points.size(); ++i)
      pen.Line(points[i - 1].Position, points[i].Position, kPatrol);
    // The closing segment of a loop runs from the last point to the one looping returns to: with
    // five points and an index of 2 it joins point 4 to point 2. A negative index counts as 0. Two
    // points need no closing line, as it could only retrace the one between them.
    if (points.size() > 2 && mover->Mode == PatrolMoverMode::Loop)
      pen.Line(points.back().Position,
               points[size_t(std::max(0, mover->IgnorePointFormLooping))].Position, kPatrol);
    for (const auto& p : points) pen.Dot(p.Position, kPatrol, 8);
  }
}

}  // namespace

void DrawDebugOverlay(Engine::World& world, Engine::DrawList& list) {
  const Engine::Camera* camera = Engine::Camera::main();
  // Without a main camera there is no way to place world points on the screen, so nothing is
  // drawn.
  if (!camera) return;
  Pen pen(list, *camera);
  const Engine::Collider2D* region = nullptr;
  if (DestroyByRegion::IsInitialize())
    if (auto* box =
            DestroyByRegion::Instance()->gameObject().GetComponent<Engine::BoxCollider2D>()) {
      // Remembered so that DrawColliders does not draw the same box again in its layer's hue. If
      // the region has no box collider, this stays null and whatever collider it has is drawn with
      // the rest.
      region = box;
      pen.Outline(box->bounds(), kDestroy);
    }
  DrawColliders(world, pen, region);
  DrawWaves(world, pen);
  if (LevelController::IsInitialize()) {
    const LevelController& level = *LevelController::Instance();
    const Engine::Rect field = level.GameField();
    pen.Outline(field, kField);
    // Thinner than the field's outline, which helps tell the two apart where they run close
    // together.
    pen.Outline(level.PlayerBound(), kBound, kThin);
    for (SpawnPosition* spawn : world.FindObjectsOfType<SpawnPosition>(true)) {
      // Spawn positions are fractions of the field, held to 0..1. With the field starting at x =
      // -5 and 10 wide, 0.75 lands at 2.5, and 1.4 is held at the right edge, 5.
      const Vector2 at{field.x + std::clamp(spawn->PositionX, 0.0f, 1.0f) * field.width,
                       field.y + std::clamp(spawn->PositionY, 0.0f, 1.0f) * field.height};
      pen.Cross(at, kSpawn, 9);
    }
  }
}

}  // namespace Korvex
