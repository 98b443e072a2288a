/*
 * Builds one cubic segment per pair of neighbouring control points and evaluates positions from
 * them. Curve2D picks the segment for a t and hands it a local parameter; CurveSegment does the
 * cubic. Segments hold copies of their points, so one control point can live in up to four of them
 * and an edit has to reach each copy. Phantom outer points are derived from PointB and PointC, so
 * those two must be set before a type is applied.
 */
#include "game/foundation/curve2d.hpp"

#include <cmath>

#include "game/foundation/math2d.hpp"

namespace Korvex {

using Engine::Vector2;

Curve2D::CurveSegment::CurveSegment(Vector2 b, Vector2 c) : PointB(b), PointC(c) {
  Type(SegmentType::StartAndEnd);
}

Curve2D::CurveSegment::CurveSegment(Vector2 p0, Vector2 p1, Vector2 p2, SegmentType type) {
  if (type == SegmentType::End) {
    PointA = p0;
    PointB = p1;
    PointC = p2;
  } else {
    PointB = p0;
    PointC = p1;
    PointD = p2;
    // A three-point Middle has no given PointA; a phantom beats a zero point for a tangent.
    if (type == SegmentType::Middle) CalculatePointA();
  }
  Type(type);
}

Curve2D::CurveSegment::CurveSegment(Vector2 a, Vector2 b, Vector2 c, Vector2 d)
    : PointA(a), PointB(b), PointC(c), PointD(d) {}

void Curve2D::CurveSegment::Type(SegmentType type) {
  _type = type;
  switch (type) {
    case SegmentType::StartAndEnd:
      CalculatePointA();
      CalculatePointD();
      break;
    case SegmentType::Start: CalculatePointA(); break;
    case SegmentType::End: CalculatePointD(); break;
    case SegmentType::Middle: break;
  }
}

// At t = 0 only h00 is 1 and at t = 1 only h01 is, so the piece meets PointB and PointC.
// Neighbouring segments compute the same tangent at their shared point as long as their Smooth
// values are equal, which keeps the join free of kinks.
Vector2 Curve2D::CurveSegment::GetPosition(float t) const {
  Vector2 m1 = (PointC - PointA) * Smooth;
  Vector2 m2 = (PointD - PointB) * Smooth;
  float t2 = t * t;
  float t3 = t2 * t;
  float h00 = 2 * t3 - 3 * t2 + 1;
  float h01 = 3 * t2 - 2 * t3;
  float h10 = t3 - 2 * t2 + t;
  float h11 = t3 - t2;
  return PointB * h00 + PointC * h01 + m1 * h10 + m2 * h11;
}

float Curve2D::CurveSegment::GetLength(int resolution) const {
  if (resolution <= 0) return 0.0f;
  float step = 1.0f / static_cast<float>(resolution);
  float length = 0.0f;
  for (int i = 0; i < resolution; ++i) {
    length += Vector2::Distance(GetPosition(static_cast<float>(i) * step),
                                GetPosition(static_cast<float>(i + 1) * step));
  }
  return length;
}

Curve2D::Curve2D(std::span<const Vector2> points) {
  size_t n = points.size();
  if (n < 2) return;
  _segments.reserve(n - 1);
  if (n == 2) {
    _segments.emplace_back(points[0], points[1]);
    return;
  }
  _segments.emplace_back(points[0], points[1], points[2], SegmentType::Start);
  // Inner segments have real neighbours on both sides. Four points give one, from p0 to p3,
  // between Start (p0, p1, p2) and End (p1, p2, p3); three points give none.
  for (size_t i = 1; i + 2 < n; ++i) {
    _segments.emplace_back(points[i - 1], points[i], points[i + 1], points[i + 2]);
  }
  _segments.emplace_back(points[n - 3], points[n - 2], points[n - 1], SegmentType::End);
}

Vector2 Curve2D::GetPosition(float t) const {
  if (_segments.empty()) return {};
  // NaN fails both end tests below and would reach floor(); it means the start.
  if (std::isnan(t) || t <= 0.0f) return _segments.front().PointB;
  if (t >= 1.0f) return _segments.back().PointC;
  int n = static_cast<int>(_segments.size());
  float nf = static_cast<float>(n);
  // With three segments, t = 0.5 gives floor(1.5) = 1, and the local parameter is halfway through
  // segment 1.
  int k = static_cast<int>(std::floor(nf * t));
  // Keeps the index inside whatever floor(n * t) rounds to.
  if (k > n - 1) k = n - 1;
  float kf = static_cast<float>(k);
  float local = Math2D::Remap01(t, kf / nf, (kf + 1.0f) / nf);
  return _segments[static_cast<size_t>(k)].GetPosition(local);
}

float Curve2D::GetLength(int segment) const {
  float length = 0.0f;
  for (const CurveSegment& s : _segments) length += s.GetLength(segment);
  return length;
}

Vector2 Curve2D::GetPoint(int index) const {
  if (_segments.empty()) return {};
  int n = static_cast<int>(_segments.size());
  if (index < 1) return _segments.front().PointB;
  if (index >= n) return _segments.back().PointC;
  return _segments[static_cast<size_t>(index)].PointB;
}

void Curve2D::EditPoint(Vector2 newPoint, int index) {
  int n = static_cast<int>(_segments.size());
  if (n == 0 || index < 0 || index > n) return;
  auto at = [this](int i) -> CurveSegment& { return _segments[static_cast<size_t>(i)]; };
  // With three segments, index 2 is PointB of segment 2, PointC of segment 1 and PointD of segment
  // 0; the last test fails because there is no segment 3.
  if (index < n) at(index).PointB = newPoint;
  if (index >= 1) at(index - 1).PointC = newPoint;
  if (index >= 2) at(index - 2).PointD = newPoint;
  if (index + 1 < n) at(index + 1).PointA = newPoint;
  // Comes after the moves, because the phantoms depend on points that may just have changed.
  _segments.front().CalculatePointA();
  _segments.back().CalculatePointD();
}

void Curve2D::Smooth(float smooth) {
  for (CurveSegment& s : _segments) s.Smooth = smooth;
}

}  // namespace Korvex
