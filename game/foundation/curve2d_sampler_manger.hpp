#pragma once
// A cursor that walks a sampled curve by distance, forward or backward, and yields the direction
// of travel there. One per moving object; many share one sampler, which they only read. Each step
// is amortised constant time (the index moves one sample at a time) and allocates nothing.
#include <memory>

#include "engine/core/math.hpp"
#include "game/foundation/curve2d_sampler.hpp"

namespace Korvex {

class Curve2DSamplerManger {
 public:
  /// A cursor with nothing to walk: steps only change Distance, Tangent stays zero.
  Curve2DSamplerManger() = default;
  /// At distance 0 in the first interval. The sampler is shared, so it outlives its wave.
  explicit Curve2DSamplerManger(std::shared_ptr<const Curve2DSampler> sampler)
      : _sampler(std::move(sampler)) {}

  /// Moves `deltaDistance` world units towards the curve's end and updates Tangent. Past the end
  /// Distance keeps growing and Tangent stays on the last chord.
  void SampleForward(float deltaDistance);
  /// Moves `deltaDistance` world units towards the curve's start and updates Tangent. Below 0
  /// Distance keeps falling and Tangent stays on the first reversed chord.
  void SampleBackward(float deltaDistance);

  /// Length of the sampled polyline; 0 without a sampler.
  float CurveLength() const { return _sampler ? _sampler->CurveLength() : 0.0f; }
  const std::shared_ptr<const Curve2DSampler>& Sampler() const { return _sampler; }
  /// Index of the first sample of the current interval.
  int SampleIndex() const { return _sampleIndex; }
  /// Fraction of the current interval covered in the direction of the last step (above 1 past
  /// the curve's end going forward, or below its start going backward).
  float IntervalT() const { return _t; }

  /// Direction of travel, length at most 1: it blends from one chord's direction into the next,
  /// so it is a little shorter than 1 where the samples turn.
  Engine::Vector2 Tangent;
  /// Distance travelled along the sampled curve, in world units.
  float Distance = 0.0f;

 private:
  bool HasInterval() const;
  void Seek();
  /// Fraction of interval i that lies behind Distance, going forward.
  float Fraction(int i) const;

  float _t = 0.0f;
  int _sampleIndex = 0;
  std::shared_ptr<const Curve2DSampler> _sampler;
};

}  // namespace Korvex
