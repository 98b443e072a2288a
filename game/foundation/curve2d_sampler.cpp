#include "game/foundation/curve2d_sampler.hpp"

namespace Korvex {

void Curve2DSampler::SampleCurve(const ICurve2D& curve, int sampleNum) {
  _samples.clear();
  _chords.clear();
  if (sampleNum <= 0) return;
  _samples.resize(static_cast<size_t>(sampleNum));
  _samples[0] = {curve.GetPosition(0.0f), 0.0f};
  if (sampleNum == 1) return;
  float step = 1.0f / static_cast<float>(sampleNum - 1);
  size_t last = _samples.size() - 1;
  for (size_t i = 1; i <= last; ++i) {
    // step * (n - 1) can round to just below 1; the table must end on the curve's last point.
    float t = i == last ? 1.0f : step * static_cast<float>(i);
    Engine::Vector2 p = curve.GetPosition(t);
    float d = _samples[i - 1].Distance + Engine::Vector2::Distance(_samples[i - 1].Point, p);
    _samples[i] = {p, d};
  }
  FillChords();
}

void Curve2DSampler::FillChords() {
  // A doubled control point at zero tension collapses a run of samples onto one spot; a zero
  // heading there would stop whatever follows the curve, so the run borrows a neighbour's.
  _chords.resize(_samples.size() - 1);
  Engine::Vector2 last;
  size_t firstReal = _chords.size();
  for (size_t i = 0; i < _chords.size(); ++i) {
    Engine::Vector2 c = (_samples[i + 1].Point - _samples[i].Point).Normalized();
    if (c.SqrMagnitude() > 0.0f) {
      last = c;
      if (firstReal == _chords.size()) firstReal = i;
    }
    _chords[i] = last;
  }
  for (size_t i = 0; i < firstReal && firstReal < _chords.size(); ++i)
    _chords[i] = _chords[firstReal];
}

}  // namespace Korvex
