#pragma once
// A keyframed float curve: cubic Hermite between neighbouring keys, using the keys' own tangents,
// and flat outside the keys. Particle systems evaluate one per particle per frame (velocity over
// lifetime), so evaluation neither allocates nor scans: it binary-searches the keys, or reads a
// baked table.
#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

template <class C>
class Fields;
template <class T>
struct FieldCodec;
class LoadContext;

/// One key: at `time` the curve passes through `value`; `inTangent` is its slope (value per unit
/// of time) arriving from the previous key, `outTangent` its slope leaving towards the next.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  static void DeclareFields(Fields<Keyframe>& f);
};

class AnimationCurve {
 public:
  /// No keys: evaluates to 0 everywhere.
  AnimationCurve() = default;
  /// The keys in any order (as by AddKey).
  AnimationCurve(std::initializer_list<Keyframe> keys);

  /// Value at time t. Before the first key the first value, after the last key the last value;
  /// a single key gives its value everywhere and no keys give 0. O(log keys), no allocation.
  float Evaluate(float t) const;

  /// Inserts the key in time order and returns its index. A key already at exactly that time is
  /// replaced; a non-finite time is refused (-1). A baked table is rebuilt.
  int AddKey(Keyframe key);
  /// A key with flat (zero) tangents.
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
  /// The keys in ascending time, no two at the same time.
  const std::vector<Keyframe>& Keys() const { return _keys; }

  /// Auto tangents: each inner key gets the slope between its two neighbours, each end key the
  /// slope towards its one neighbour (so two keys make a straight line). A baked table is rebuilt.
  void SmoothTangents();

  /// Value v from t0 to t1 (two flat keys).
  static AnimationCurve Constant(float t0, float t1, float v);
  /// Straight line from (t0, v0) to (t1, v1): both tangents are the slope. Equal times give one
  /// key with v1.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);

  /// Tabulates the curve at `samples` evenly spaced times from the first key to the last, for
  /// EvaluateBaked. Fewer than 2 samples drop the table. Later key edits re-bake at the same count.
  void Bake(int samples);
  /// Value at normalisedT in [0, 1] of the key range (0 = first key's time, 1 = last key's),
  /// clamped, read from the baked table by linear interpolation. Without a table it evaluates
  /// the curve exactly. O(1), no allocation.
  float EvaluateBaked(float normalisedT) const;
  /// Number of baked samples; 0 when there is no table.
  int BakedSamples() const { return static_cast<int>(_baked.size()); }

 private:
  void Rebake();

  std::vector<Keyframe> _keys;
  std::vector<float> _baked;
};

/// Content form: an array of keys, `[{"time": 0, "value": 1, "outTangent": -1}, ...]`, in any
/// order; a missing member is 0. Two keys at one time are reported. Read (with Keyframe's fields)
/// by engine/content/animation_curve_fields.cpp, beside the other field readers.
template <>
struct FieldCodec<AnimationCurve> {
  static void Read(const nlohmann::json& j, AnimationCurve& out, LoadContext& ctx,
                   const std::string& p);
};

}  // namespace Engine
