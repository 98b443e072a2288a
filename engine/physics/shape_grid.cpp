// The world-space collider snapshot and the per-mask uniform grids the particle collision
// reads. Rebuilt once per step: targets move every step, and a rebuild over a few hundred
// shapes costs less than keeping a tree up to date.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_world_impl.hpp"
#include "engine/scene/game_object.hpp"

namespace Engine {
namespace {
constexpr int kMaxCellsPerAxis = 256;
}

void PhysicsWorldImpl::BuildSnapshot() {
  // Rewritten in place; grids are rebuilt only when some shape actually changed.
  size_t n = 0;
  bool changed = false;
  for (const ColliderSlot& s : colliders) {
    if (!s.live || !s.fixture) continue;
    const b2Body* body = s.fixture->GetBody();
    const b2Transform& xf = body->GetTransform();
    const b2Vec2 c = b2Mul(xf, b2Vec2(s.key.cx, s.key.cy));
    ShapeSnapshot w;
    std::memset(&w, 0, sizeof w);  // padding too: entries are compared bytewise
    w.cx = c.x;
    w.cy = c.y;
    w.hx = s.key.hx;
    w.hy = s.key.hy;
    w.circle = s.key.circle;
    float ex = w.hx, ey = w.hy;
    if (w.circle) {
      w.ux = 1;
      w.uy = 0;
    } else {
      const b2Rot q = b2Mul(xf.q, s.keyRot);
      w.ux = q.c;
      w.uy = q.s;
      ex = std::fabs(w.ux) * w.hx + std::fabs(w.uy) * w.hy;
      ey = std::fabs(w.uy) * w.hx + std::fabs(w.ux) * w.hy;
    }
    w.minX = c.x - ex;
    w.maxX = c.x + ex;
    w.minY = c.y - ey;
    w.maxY = c.y + ey;
    w.trigger = s.fixture->IsSensor();
    w.dynamic = body->GetType() == b2_dynamicBody;
    w.layer = s.layer;
    w.collider = s.collider;
    w.object = &s.collider->gameObject();
    if (n == shapes.size()) {
      shapes.push_back(w);
      changed = true;
    } else if (!changed && std::memcmp(&shapes[n], &w, sizeof w) != 0) {
      changed = true;
      shapes[n] = w;
    } else {
      shapes[n] = w;
    }
    ++n;
  }
  if (n != shapes.size()) {
    shapes.resize(n);
    changed = true;
  }
  if (changed) ++shapesVersion;
}

const ShapeGrid& PhysicsWorldImpl::GridFor(uint32_t mask, bool includeDynamic) {
  ShapeGrid* g = nullptr;
  for (ShapeGrid& candidate : grids)
    if (candidate.mask == mask && candidate.includeDynamic == includeDynamic) g = &candidate;
  if (!g) {
    grids.emplace_back();
    g = &grids.back();
    g->mask = mask;
    g->includeDynamic = includeDynamic;
  }
  if (g->builtFrom == shapesVersion) return *g;
  g->builtFrom = shapesVersion;

  g->matching.clear();
  float minX = 0, minY = 0, maxX = 0, maxY = 0, extent = 0;
  for (size_t i = 0; i < shapes.size(); ++i) {
    const ShapeSnapshot& s = shapes[i];
    if (s.trigger || !((mask >> s.layer) & 1u) || (s.dynamic && !includeDynamic)) continue;
    if (g->matching.empty()) {
      minX = s.minX, minY = s.minY, maxX = s.maxX, maxY = s.maxY;
    } else {
      minX = std::min(minX, s.minX), minY = std::min(minY, s.minY);
      maxX = std::max(maxX, s.maxX), maxY = std::max(maxY, s.maxY);
    }
    extent += std::max(s.maxX - s.minX, s.maxY - s.minY);
    g->matching.push_back(int(i));
  }
  g->items.clear();
  if (g->matching.empty()) {
    g->nx = g->ny = 0;
    g->cellStart.assign(1, 0);
    g->quad.clear();
    return *g;
  }
  const float n = float(g->matching.size());
  const float w = std::max(maxX - minX, 1e-3f), h = std::max(maxY - minY, 1e-3f);
  // Cells about half a shape wide: most particles then sit in empty cells and are let go
  // after one look (measured with korvex-bench against coarser and finer grids).
  float cell = std::max(0.5f * extent / n, std::sqrt(w * h / n) * 0.1f);
  cell = std::max({cell, w / kMaxCellsPerAxis, h / kMaxCellsPerAxis, 1e-3f});
  g->originX = minX;
  g->originY = minY;
  g->invCell = 1.0f / cell;
  g->cell = cell;
  g->nx = std::clamp(int(std::ceil(w / cell)), 1, kMaxCellsPerAxis);
  g->ny = std::clamp(int(std::ceil(h / cell)), 1, kMaxCellsPerAxis);
  g->cellStart.assign(size_t(g->nx * g->ny + 1), 0);

  auto range = [&](const ShapeSnapshot& s, int& x0, int& y0, int& x1, int& y1) {
    x0 = std::clamp(int((s.minX - g->originX) * g->invCell), 0, g->nx - 1);
    x1 = std::clamp(int((s.maxX - g->originX) * g->invCell), 0, g->nx - 1);
    y0 = std::clamp(int((s.minY - g->originY) * g->invCell), 0, g->ny - 1);
    y1 = std::clamp(int((s.maxY - g->originY) * g->invCell), 0, g->ny - 1);
  };
  int x0, y0, x1, y1;
  for (int idx : g->matching) {
    range(shapes[size_t(idx)], x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) ++g->cellStart[size_t(y * g->nx + x + 1)];
  }
  for (size_t i = 1; i < g->cellStart.size(); ++i) g->cellStart[i] += g->cellStart[i - 1];
  // A busy grid cell (x, y) is bordered (x + 1, y + 1): it shows in the quad entries whose
  // 2 x 2 block holds it, bordered (x..x+1, y..y+1), as the bit of its place in the block.
  const int stride = g->nx + 2;
  g->quad.assign(size_t(stride * (g->ny + 2)), ShapeGrid::kQuadAlways);
  for (int y = 0; y < g->ny; ++y)
    for (int x = 0; x < g->nx; ++x)
      if (g->cellStart[size_t(y * g->nx + x)] != g->cellStart[size_t(y * g->nx + x + 1)])
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx)
            g->quad[size_t((y + dy) * stride + x + dx)] |= uint8_t(1u << ((1 - dx) + 2 * (1 - dy)));
  g->items.resize(size_t(g->cellStart.back()));
  g->cellOf.assign(g->cellStart.begin(), g->cellStart.end() - 1);
  for (int idx : g->matching) {
    range(shapes[size_t(idx)], x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) g->items[size_t(g->cellOf[size_t(y * g->nx + x)]++)] = idx;
  }
  return *g;
}

}  // namespace Engine
