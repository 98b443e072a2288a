#pragma once
// Engine-internal: a moving circle (a particle of radius r going from (x0, y0) by (dx, dy) this
// step) against the collider snapshot, through the uniform grid. Inline: it runs per particle.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world_impl.hpp"

namespace Engine {

/// A particle whose motion this step passes a non-empty grid cell.
struct ParticleCandidate {
  int index;
  float x0, y0, dx, dy, radius;
};

struct SweepHit {
  int shape = -1;
  float t = 2;           // fraction of the step's motion at contact
  float nx = 0, ny = 0;  // surface normal, out of the shape
  float px = 0, py = 0;  // point on the shape's surface
};

/// Earliest contact of the swept circle with one shape within this step's motion.
inline bool SweepShape(const ShapeSnapshot& s, float x0, float y0, float dx, float dy, float r,
                       float& tOut, float& nxOut, float& nyOut) {
  const float fx = x0 - s.cx, fy = y0 - s.cy;
  if (s.circle) {
    const float R = s.hx + r;
    const float c = fx * fx + fy * fy - R * R;
    if (c <= 0) {  // starts inside
      const float len = std::sqrt(fx * fx + fy * fy);
      if (len > 1e-6f) {
        nxOut = fx / len, nyOut = fy / len;
      } else {
        const float m = std::sqrt(dx * dx + dy * dy);
        nxOut = m > 1e-9f ? -dx / m : 0.0f, nyOut = m > 1e-9f ? -dy / m : 1.0f;
      }
      tOut = 0;
      return true;
    }
    const float a = dx * dx + dy * dy;
    const float b = fx * dx + fy * dy;
    if (a < 1e-12f || b >= 0) return false;
    const float disc = b * b - a * c;
    if (disc < 0) return false;
    const float t = (-b - std::sqrt(disc)) / a;
    if (t > 1) return false;
    const float hx = fx + dx * t, hy = fy + dy * t;
    const float len = std::sqrt(hx * hx + hy * hy);
    nxOut = hx / len, nyOut = hy / len;
    tOut = t;
    return true;
  }
  // Box, in its own frame, grown by r: first as a box with square corners, then the corners
  // rounded (the particle's edge meets a corner along a circle). Square corners reached out of
  // a turned box's bounds, where the grid does not look, so hits there depended on the grid.
  const float px = fx * s.ux + fy * s.uy, py = -fx * s.uy + fy * s.ux;
  const float lx = dx * s.ux + dy * s.uy, ly = -dx * s.uy + dy * s.ux;
  const float hx = s.hx + r, hy = s.hy + r;
  float t0 = 0, t1 = 1;
  int axis = -1;
  float sign = 0;
  if (std::fabs(lx) < 1e-12f) {
    if (std::fabs(px) > hx) return false;
  } else {
    const float inv = 1.0f / lx;
    float ta = (-hx - px) * inv, tb = (hx - px) * inv;
    if (ta > tb) std::swap(ta, tb);
    if (ta > t0) t0 = ta, axis = 0, sign = lx > 0 ? -1.0f : 1.0f;
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  if (std::fabs(ly) < 1e-12f) {
    if (std::fabs(py) > hy) return false;
  } else {
    const float inv = 1.0f / ly;
    float ta = (-hy - py) * inv, tb = (hy - py) * inv;
    if (ta > tb) std::swap(ta, tb);
    if (ta > t0) t0 = ta, axis = 1, sign = ly > 0 ? -1.0f : 1.0f;
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  // Entering through a corner square: a touch only where the circle about the corner is met.
  if (const float ex = px + lx * t0, ey = py + ly * t0;
      std::fabs(ex) > s.hx && std::fabs(ey) > s.hy) {
    const float ox = px - (ex > 0 ? s.hx : -s.hx), oy = py - (ey > 0 ? s.hy : -s.hy);
    const float c = ox * ox + oy * oy - r * r;
    float t = 0;
    if (c > 0) {
      const float a = lx * lx + ly * ly, b = ox * lx + oy * ly;
      if (a < 1e-12f || b >= 0) return false;
      const float disc = b * b - a * c;
      if (disc < 0) return false;
      t = (-b - std::sqrt(disc)) / a;
      if (t > 1) return false;
    }
    float cnx = ox + lx * t, cny = oy + ly * t;
    const float len = std::sqrt(cnx * cnx + cny * cny);
    if (len > 1e-6f) {
      cnx /= len, cny /= len;
    } else {  // on the corner itself: straight back along the motion
      const float m = std::sqrt(lx * lx + ly * ly);
      cnx = m > 1e-9f ? -lx / m : 0.0f, cny = m > 1e-9f ? -ly / m : 1.0f;
    }
    nxOut = cnx * s.ux - cny * s.uy;
    nyOut = cnx * s.uy + cny * s.ux;
    tOut = t;
    return true;
  }
  if (axis < 0) {  // starts inside: out through the nearest face
    const float penX = hx - std::fabs(px), penY = hy - std::fabs(py);
    if (penX < penY)
      axis = 0, sign = px >= 0 ? 1.0f : -1.0f;
    else
      axis = 1, sign = py >= 0 ? 1.0f : -1.0f;
  }
  const float lnx = axis == 0 ? sign : 0.0f, lny = axis == 1 ? sign : 0.0f;
  nxOut = lnx * s.ux - lny * s.uy;
  nyOut = lnx * s.uy + lny * s.ux;
  tOut = t0;
  return true;
}

/// The surface point of a hit found by SweepShape.
inline void HitPoint(const ShapeSnapshot& s, float x0, float y0, float dx, float dy, SweepHit& h) {
  const float ix = x0 + dx * h.t, iy = y0 + dy * h.t;
  if (s.circle) {
    h.px = s.cx + h.nx * s.hx;
    h.py = s.cy + h.ny * s.hx;
    return;
  }
  const float fx = ix - s.cx, fy = iy - s.cy;
  const float lx = std::clamp(fx * s.ux + fy * s.uy, -s.hx, s.hx);
  const float ly = std::clamp(-fx * s.uy + fy * s.ux, -s.hy, s.hy);
  h.px = s.cx + lx * s.ux - ly * s.uy;
  h.py = s.cy + lx * s.uy + ly * s.ux;
}

/// Earliest hit of the swept circle against the grid's shapes, if any.
inline bool SweepGrid(const ShapeGrid& g, const ShapeSnapshot* shapes, float x0, float y0, float dx,
                      float dy, float r, SweepHit& best) {
  const float minX = std::min(x0, x0 + dx) - r - g.originX;
  const float maxX = std::max(x0, x0 + dx) + r - g.originX;
  const float minY = std::min(y0, y0 + dy) - r - g.originY;
  const float maxY = std::max(y0, y0 + dy) + r - g.originY;
  if (maxX < 0 || maxY < 0) return false;
  const int cx0 = std::max(int(minX * g.invCell), 0), cy0 = std::max(int(minY * g.invCell), 0);
  if (cx0 >= g.nx || cy0 >= g.ny) return false;
  const int cx1 = std::min(int(maxX * g.invCell), g.nx - 1);
  const int cy1 = std::min(int(maxY * g.invCell), g.ny - 1);
  best.shape = -1;
  best.t = 2;
  for (int y = cy0; y <= cy1; ++y) {
    const int* start = g.cellStart.data() + y * g.nx;
    for (int x = cx0; x <= cx1; ++x) {
      for (int j = start[x], end = start[x + 1]; j < end; ++j) {
        const int idx = g.items[size_t(j)];
        const ShapeSnapshot& s = shapes[idx];
        if (s.maxX < minX + g.originX || s.minX > maxX + g.originX || s.maxY < minY + g.originY ||
            s.minY > maxY + g.originY)
          continue;
        float t, nx, ny;
        if (SweepShape(s, x0, y0, dx, dy, r, t, nx, ny) && t < best.t) {
          best.shape = idx;
          best.t = t;
          best.nx = nx;
          best.ny = ny;
        }
      }
    }
  }
  if (best.shape < 0) return false;
  HitPoint(shapes[best.shape], x0, y0, dx, dy, best);
  return true;
}

}  // namespace Engine
