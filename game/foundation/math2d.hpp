#pragma once
// Angles, 2D/3D widening and easing on the play plane. Angles are degrees, counter-clockwise from
// +X (0 right, 90 up, 180 left, 270 down); computed angles lie in [0, 360).
#include "engine/core/math.hpp"

namespace Engine {
class Random;
}

namespace Korvex {

class Math2D {
 public:
  Math2D() = delete;

  /// Rotation about Z only, by a whole number of degrees drawn uniformly from 0 to 360 inclusive.
  static Engine::Quaternion Random2DRotation(Engine::Random& random);
  /// A point drawn uniformly (by area) from the disc of `radius` about the origin; draws the
  /// angle, then the distance.
  static Engine::Vector2 RandomInDisc(Engine::Random& random, float radius);

  /// (x, y, 0).
  static Engine::Vector3 Vector2ToVector3(Engine::Vector2 v) { return {v.x, v.y, 0.0f}; }
  /// (x, y, z).
  static Engine::Vector3 Vector2ToVector3(Engine::Vector2 v, float z) { return {v.x, v.y, z}; }

  /// Unit vector pointing at angle degrees.
  static Engine::Vector2 DegreeToVector2(float angle);
  /// Unit vector pointing at angle degrees in the play plane, at depth z.
  static Engine::Vector3 DegreeToVector3(float angle, float z);
  static Engine::Vector3 DegreeToVector3(float angle) { return DegreeToVector3(angle, 0.0f); }

  /// Heading of v in [0, 360). Straight up (90) for the zero vector.
  static float VectorToDegree(Engine::Vector2 v);
  /// Heading of (x, y); z is ignored.
  static float VectorToDegree(Engine::Vector3 v) { return VectorToDegree(v.XY()); }

  /// Quadratic ease-in: min + (max - min) * t * t with t clamped to [0, 1].
  static float Accp(float min, float max, float t);
  /// Where value lies between minValue and maxValue, clamped to [0, 1].
  static float Remap01(float value, float minValue, float maxValue);
};

}  // namespace Korvex
