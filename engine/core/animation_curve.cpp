#include "engine/core/animation_curve.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
  _keys.reserve(keys.size());
  for (const Keyframe& k : keys) AddKey(k);
}

float AnimationCurve::Evaluate(float t) const {
  if (_keys.empty()) return 0.0f;
  const Keyframe& first = _keys.front();
  const Keyframe& last = _keys.back();
  // Written as negations so that a NaN time lands on the first value instead of the search.
  if (!(t > first.time)) return first.value;
  if (!(t < last.time)) return last.value;
  // first.time < t < last.time, so the key after t exists and is not the first one.
  auto next = std::upper_bound(_keys.begin(), _keys.end(), t,
                               [](float time, const Keyframe& k) { return time < k.time; });
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  float dt = k1.time - k0.time;
  float s = (t - k0.time) / dt;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = 3 * s2 - 2 * s3;
  float h11 = s3 - s2;
  // Tangents are slopes per unit of time; the unit Hermite basis wants them per segment.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(Keyframe key) {
  // A NaN or infinite time has no place in the order the search relies on.
  if (!std::isfinite(key.time)) return -1;
  auto at = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                             [](const Keyframe& k, float time) { return k.time < time; });
  int index = static_cast<int>(at - _keys.begin());
  if (at != _keys.end() && at->time == key.time) {
    *at = key;
  } else {
    _keys.insert(at, key);
  }
  Rebake();
  return index;
}

void AnimationCurve::SmoothTangents() {
  size_t n = _keys.size();
  auto slope = [this](size_t a, size_t b) {
    return (_keys[b].value - _keys[a].value) / (_keys[b].time - _keys[a].time);
  };
  for (size_t i = 0; i < n; ++i) {
    float m = 0.0f;
    if (n >= 2) m = slope(i == 0 ? 0 : i - 1, i + 1 == n ? i : i + 1);
    _keys[i].inTangent = m;
    _keys[i].outTangent = m;
  }
  Rebake();
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
  return AnimationCurve{{t0, v, 0.0f, 0.0f}, {t1, v, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve{{t1, v1, 0.0f, 0.0f}};
  float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

void AnimationCurve::Bake(int samples) {
  _baked.clear();
  if (samples < 2) return;
  _baked.resize(static_cast<size_t>(samples));
  Rebake();
}

void AnimationCurve::Rebake() {
  if (_baked.empty()) return;
  size_t n = _baked.size();
  float start = _keys.empty() ? 0.0f : _keys.front().time;
  float span = _keys.empty() ? 0.0f : _keys.back().time - start;
  for (size_t i = 0; i < n; ++i) {
    float u = static_cast<float>(i) / static_cast<float>(n - 1);
    _baked[i] = Evaluate(start + span * u);
  }
  // The ends are the end keys' values exactly, whatever start + span * 1 rounds to.
  if (!_keys.empty()) {
    _baked.front() = _keys.front().value;
    _baked.back() = _keys.back().value;
  }
}

float AnimationCurve::EvaluateBaked(float normalisedT) const {
  float u = normalisedT > 0.0f ? std::min(normalisedT, 1.0f) : 0.0f;  // NaN -> 0
  if (_baked.empty()) {
    if (_keys.empty()) return 0.0f;
    float start = _keys.front().time;
    return Evaluate(start + (_keys.back().time - start) * u);
  }
  float x = u * static_cast<float>(_baked.size() - 1);
  size_t i = std::min(static_cast<size_t>(x), _baked.size() - 2);
  float f = x - static_cast<float>(i);
  return _baked[i] + (_baked[i + 1] - _baked[i]) * f;
}

}  // namespace Engine
