#pragma once
// Smooth open curves through control points on the play plane: one cubic Hermite segment per pair
// of neighbouring points, end tangents taken from the neighbours (a cardinal spline; tension 0.5
// is Catmull-Rom). The parameter t runs 0..1 with an equal share per segment, whatever the
// segments' lengths; constant speed along the curve comes from Curve2DSampler.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.hpp"

namespace Korvex {

/// Where a segment lies in its curve; decides which of its outer points are phantoms.
enum class SegmentType : std::int32_t { Start = 0, End = 1, StartAndEnd = 2, Middle = 3 };

/// A curve the sampler can read. t in [0, 1]; positions in world units.
class ICurve2D {
 public:
  virtual ~ICurve2D() = default;
  /// Position at curve parameter t; t at or beyond an end gives that end's point.
  virtual Engine::Vector2 GetPosition(float t) const = 0;
  /// Polyline length with `segment` chords per segment; 0 for a resolution of 0 or less.
  virtual float GetLength(int segment) const = 0;
};

class Curve2D : public ICurve2D {
 public:
  /// One Hermite piece from PointB (t = 0) to PointC (t = 1); PointA and PointD shape its tangents.
  struct CurveSegment {
    Engine::Vector2 PointA, PointB, PointC, PointD;
    /// Tension of the end tangents; 0 gives zero tangents (easing in and out of each point).
    float Smooth = 0.5f;

    CurveSegment() = default;
    /// A lone segment from b to c; both outer points are phantoms.
    CurveSegment(Engine::Vector2 b, Engine::Vector2 c);
    /// Start: (b, c, d) with a phantom PointA. End: (a, b, c) with a phantom PointD. The other
    /// types read (b, c, d) like Start and then apply their own phantoms.
    CurveSegment(Engine::Vector2 p0, Engine::Vector2 p1, Engine::Vector2 p2, SegmentType type);
    /// A Middle segment with all four points given.
    CurveSegment(Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c, Engine::Vector2 d);

    SegmentType Type() const { return _type; }
    /// Stores the type and recomputes the phantom points it implies.
    void Type(SegmentType type);

    /// PointA = PointB + (PointB - PointC): the start continues straight backwards.
    void CalculatePointA() { PointA = PointB + (PointB - PointC); }
    /// PointD = PointC + (PointC - PointB): the end continues straight on.
    void CalculatePointD() { PointD = PointC + (PointC - PointB); }

    /// Position at local parameter t (not clamped: outside 0..1 the cubic extrapolates).
    Engine::Vector2 GetPosition(float t) const;
    /// Sum of `resolution` chords between positions at i / resolution; 0 for resolution <= 0.
    float GetLength(int resolution) const;

   private:
    SegmentType _type = SegmentType::Middle;
  };

  /// A curve without segments: every position is (0, 0) and its length is 0.
  Curve2D() = default;
  /// Through the given control points in order; fewer than two points give no segments.
  explicit Curve2D(std::span<const Engine::Vector2> points);

  Engine::Vector2 GetPosition(float t) const override;
  float GetLength(int segment) const override;

  /// Control point `index`; below 1 the first point, at or beyond the segment count the last.
  /// (0, 0) on a curve without segments.
  Engine::Vector2 GetPoint(int index) const;
  /// Moves control point `index` (0 .. segment count) in every segment that holds it and
  /// recomputes the open ends' phantoms; other indexes do nothing.
  void EditPoint(Engine::Vector2 newPoint, int index);

  /// The first segment's tension, 0 without segments.
  float Smooth() const { return _segments.empty() ? 0.0f : _segments.front().Smooth; }
  /// Sets the tension of every segment.
  void Smooth(float smooth);

  const std::vector<CurveSegment>& Segments() const { return _segments; }

 private:
  std::vector<CurveSegment> _segments;
};

}  // namespace Korvex
