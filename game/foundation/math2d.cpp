#include "game/foundation/math2d.hpp"

#include <cmath>

#include "engine/core/random.hpp"

namespace Korvex {

Engine::Quaternion Math2D::Random2DRotation(Engine::Random& random) {
  // 361 values: 0 and 360 are both possible draws.
  return Engine::Quaternion::Euler(0.0f, 0.0f, static_cast<float>(random.Range(0, 361)));
}

Engine::Vector2 Math2D::RandomInDisc(Engine::Random& random, float radius) {
  const float angle = random.Range(0.0f, 2 * 3.14159265f);
  // The square root spreads the distance evenly by area rather than crowding the centre.
  const float distance = std::sqrt(random.Value());
  return {std::cos(angle) * distance * radius, std::sin(angle) * distance * radius};
}

Engine::Vector2 Math2D::DegreeToVector2(float angle) {
  float r = angle * Engine::kDeg2Rad;
  return {std::cos(r), std::sin(r)};
}

Engine::Vector3 Math2D::DegreeToVector3(float angle, float z) {
  float r = angle * Engine::kDeg2Rad;
  return {std::cos(r), std::sin(r), z};
}

float Math2D::VectorToDegree(Engine::Vector2 v) {
  if (v.x == 0.0f) return v.y >= 0.0f ? 90.0f : 270.0f;
  float a = std::atan(v.y / v.x) * Engine::kRad2Deg;
  if (v.x < 0.0f) return a + 180.0f;
  if (v.y >= 0.0f) return a;
  // A heading a hair below the +X axis rounds to 360 in float; that is 0 on the circle.
  float wrapped = a + 360.0f;
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

float Math2D::Accp(float min, float max, float t) {
  if (t > 1.0f) t = 1.0f;
  if (t <= 0.0f) t = 0.0f;
  return min + (max - min) * t * t;
}

float Math2D::Remap01(float value, float minValue, float maxValue) {
  // The bounds tests come first, so an empty or reversed range never divides.
  if (value <= minValue) return 0.0f;
  if (value >= maxValue) return 1.0f;
  return (value - minValue) / (maxValue - minValue);
}

}  // namespace Korvex
