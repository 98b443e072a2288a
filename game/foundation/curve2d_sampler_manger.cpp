#include "game/foundation/curve2d_sampler_manger.hpp"

#include <algorithm>

namespace Korvex {

using Engine::Vector2;

namespace {

// Turns `from` into `to` as u goes 0 -> 1; beyond the interval's ends it holds.
Vector2 Blend(Vector2 from, Vector2 to, float u) {
  return from + (to - from) * std::clamp(u, 0.0f, 1.0f);
}

}  // namespace

bool Curve2DSamplerManger::HasInterval() const {
  return _sampler && _sampler->Samples().size() >= 2;
}

void Curve2DSamplerManger::Seek() {
  const auto& s = _sampler->Samples();
  int count = static_cast<int>(s.size());
  // Both ways, so that a negative step cannot leave the index ahead of Distance; for steps of
  // the usual sign only the loop of the step's own direction ever moves.
  while (_sampleIndex + 2 < count && Distance > s[static_cast<size_t>(_sampleIndex) + 1].Distance)
    ++_sampleIndex;
  while (_sampleIndex > 0 && Distance < s[static_cast<size_t>(_sampleIndex)].Distance)
    --_sampleIndex;
}

float Curve2DSamplerManger::Fraction(int i) const {
  const auto& s = _sampler->Samples();
  float start = s[static_cast<size_t>(i)].Distance;
  float end = s[static_cast<size_t>(i) + 1].Distance;
  float length = end - start;
  // Coincident samples: no fraction exists, so the interval counts as done once reached.
  if (!(length > 0.0f)) return Distance >= end ? 1.0f : 0.0f;
  return (Distance - start) / length;
}

void Curve2DSamplerManger::SampleForward(float deltaDistance) {
  Distance += deltaDistance;
  if (!HasInterval()) {
    _t = 0.0f;
    Tangent = {};
    return;
  }
  Seek();
  int i = _sampleIndex;
  _t = Fraction(i);
  // From the incoming chord's direction at sample i into this interval's own by sample i + 1.
  Vector2 current = _sampler->Chord(i);
  Vector2 previous = i == 0 ? current : _sampler->Chord(i - 1);
  Tangent = Blend(previous, current, _t);
}

void Curve2DSamplerManger::SampleBackward(float deltaDistance) {
  Distance -= deltaDistance;
  if (!HasInterval()) {
    _t = 0.0f;
    Tangent = {};
    return;
  }
  Seek();
  int i = _sampleIndex;
  _t = 1.0f - Fraction(i);
  // Going back: this interval's reversed chord turns into the one before it; the first two
  // intervals keep their own.
  Vector2 current = -_sampler->Chord(i);
  Vector2 next = i < 2 ? current : -_sampler->Chord(i - 1);
  Tangent = Blend(current, next, _t);
}

}  // namespace Korvex
