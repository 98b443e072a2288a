#pragma once
// A curve sampled once into points with cumulative polyline lengths, so that movers can travel
// it by distance. Samples are evenly spaced in the curve parameter, not in length. One sampler is
// shared (read-only) by every cursor walking it; share it by shared_ptr so that the cursors of
// enemies that outlive their wave keep the table alive.
#include <vector>

#include "engine/core/math.hpp"
#include "game/foundation/curve2d.hpp"

namespace Korvex {

class Curve2DSampler {
 public:
  struct CurveSample {
    Engine::Vector2 Point;
    /// Polyline length from the first sample to this one.
    float Distance = 0.0f;
  };

  /// An empty table.
  Curve2DSampler() = default;
  Curve2DSampler(const ICurve2D& curve, int sampleNum) { SampleCurve(curve, sampleNum); }

  /// Replaces the table with `sampleNum` samples at t = i / (sampleNum - 1). A count of 1 keeps
  /// only the first point; 0 or less leaves the table empty.
  void SampleCurve(const ICurve2D& curve, int sampleNum);

  /// The table in curve order; distances never decrease along it.
  const std::vector<CurveSample>& Samples() const { return _samples; }
  /// Distance of the last sample; 0 for an empty table.
  float CurveLength() const { return _samples.empty() ? 0.0f : _samples.back().Distance; }

  /// Unit direction of interval i, from sample i to sample i + 1 (0 <= i < sample count - 1).
  /// Where the two samples coincide (chord of 0.00001 or less) it is the direction of the nearest
  /// interval before that has one, else of the nearest after; zero only if none has.
  Engine::Vector2 Chord(int i) const { return _chords[static_cast<size_t>(i)]; }

 private:
  void FillChords();

  std::vector<CurveSample> _samples;
  // Worked out once here rather than per cursor step, and never zero where the curve moves.
  std::vector<Engine::Vector2> _chords;
};

}  // namespace Korvex
