/*
 * Measures the output area that finished batches cover inside a clip rectangle, split by whether
 * the batch is opaque. Rectangles are intersected directly, while indexed triangles are cut by the
 * four clip edges in turn and the remaining polygon is measured. Areas are exact geometry, not
 * counts of pixel centres.
 */
#include "engine/render/fill_area.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// A convex polygon of up to 8 points (a triangle clipped by four edges gains at most four).
struct Polygon {
  Vector2 p[8];
  int n = 0;
};

// Keeps the part of `in` where `side(point)` >= 0.
template <class Side>
Polygon ClipBy(const Polygon& in, Side side) {
  Polygon out;
  for (int i = 0; i < in.n; ++i) {
    const Vector2 a = in.p[i], b = in.p[(i + 1) % in.n];
    const float sa = side(a), sb = side(b);
    if (sa >= 0) out.p[out.n++] = a;
    if ((sa >= 0) != (sb >= 0)) {
      // The signs differ here, so the divisor is not zero. With sa = 3 and sb = -1, t is 0.75 and
      // the new point lies three quarters of the way to b.
      const float t = sa / (sa - sb);
      out.p[out.n++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
  }
  return out;
}

double TriangleArea(Vector2 a, Vector2 b, Vector2 c, const Rect& clip) {
  Polygon poly;
  poly.p[0] = a, poly.p[1] = b, poly.p[2] = c, poly.n = 3;
  poly = ClipBy(poly, [&](Vector2 p) { return p.x - clip.x; });
  poly = ClipBy(poly, [&](Vector2 p) { return clip.xMax() - p.x; });
  poly = ClipBy(poly, [&](Vector2 p) { return p.y - clip.y; });
  poly = ClipBy(poly, [&](Vector2 p) { return clip.yMax() - p.y; });
  double twice = 0;
  for (int i = 0; i < poly.n; ++i) {
    const Vector2 p = poly.p[i], q = poly.p[(i + 1) % poly.n];
    // The sum is twice the signed area, so the sign is dropped at the end and winding does not
    // matter. Triangle (0,0), (4,0), (0,2) sums to 8, area 4.
    twice += double(p.x) * q.y - double(q.x) * p.y;
  }
  return std::fabs(twice) * 0.5;
}

}  // namespace

FillArea FilledPixels(const DrawList& list, const Rect& clip) {
  FillArea area;
  for (const DrawBatch& b : list.batches()) {
    double filled = 0;
    if (b.kind == BatchKind::Rects) {
      for (int i = 0; i < b.rectCount; ++i) {
        const DrawRect& r = b.rects[i];
        const double w = std::min(r.x + r.w, clip.xMax()) - std::max(r.x, clip.x);
        const double h = std::min(r.y + r.h, clip.yMax()) - std::max(r.y, clip.y);
        // Both must be positive: two negative extents would multiply to a false area.
        if (w > 0 && h > 0) filled += w * h;
      }
    } else {
      for (int i = 0; i + 2 < b.indexCount; i += 3) {
        const DrawVertex *a = b.vertices + b.indices[i], *c = b.vertices + b.indices[i + 1],
                         *d = b.vertices + b.indices[i + 2];
        filled += TriangleArea({a->x, a->y}, {c->x, c->y}, {d->x, d->y}, clip);
      }
    }
    (b.opaque ? area.opaque : area.blended) += filled;
  }
  return area;
}

}  // namespace Engine
