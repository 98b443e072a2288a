/*
 * Small value types that are passed and returned by copy, with most arithmetic inline and the
 * longer quaternion work in math.cpp. Angles are degrees at the interface and become radians only
 * around the trigonometric calls. Vectors compare with a tolerance, while rectangles and colours
 * compare exactly. Vector normalising gives zero for tiny input instead of dividing by it, and
 * AngleAxis builds on that.
 */
#pragma once
// Plain float vector, rotation and rectangle types shared by the engine and the game.
#include <algorithm>
#include <cmath>

namespace Engine {

/// Squared length below which a vector counts as zero (0.00001 squared).
inline constexpr float kVectorEpsilonSq = 9.99999944e-11f;
inline constexpr float kDeg2Rad = 0.0174532924f;
inline constexpr float kRad2Deg = 57.29578f;

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float ax, float ay) : x(ax), y(ay) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  /// Unit vector, or zero when the length is 0.00001 or less.
  Vector2 Normalized() const {
    // The test comes before the division, so a zero vector gives zero and not NaN.
    float m = Magnitude();
    return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
  }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    // A t outside 0 to 1 stops at an end point: -0.5 gives a, 2 gives b up to rounding.
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
  }
  /// Approximate equality: the difference has a squared length below kVectorEpsilonSq.
  bool operator==(Vector2 o) const { return (*this - o).SqrMagnitude() < kVectorEpsilonSq; }
  // Defined through ==, so it shares the tolerance: (0, 0) and (0.000005, 0) are not different. A
  // NaN component makes any two vectors different.
  bool operator!=(Vector2 o) const { return !(*this == o); }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float ax, float ay, float az = 0) : x(ax), y(ay), z(az) {}
  // Implicit, so a Vector2 can be passed wherever a Vector3 is expected; z becomes 0. Going back
  // takes an explicit XY(), which drops z.
  constexpr Vector3(Vector2 v)
      : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the 2D->3D widening
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vector3& operator-=(Vector3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vector2 XY() const { return {x, y}; }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Same cut-off as Vector2: a length of 0.00001 or less gives the zero vector.
  Vector3 Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
  }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the operands matters: X cross Y is Z, while Y cross X is -Z.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
  }
  // Multiplies component by component, unlike Dot, which sums the products into one number.
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Because of the tolerance, a == b and b == c do not ensure a == c, so this equality is unfit
  // for keys in a hashed or sorted container.
  bool operator==(Vector3 o) const { return (*this - o).SqrMagnitude() < kVectorEpsilonSq; }
  bool operator!=(Vector3 o) const { return !(*this == o); }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

/// Unit quaternion rotation. Euler angles are degrees, applied Z, then X, then Y.
struct Quaternion {
  // The default is the identity rotation, not all zeros, so {} leaves a vector unturned.
  float x = 0, y = 0, z = 0, w = 1;
  static constexpr Quaternion Identity() { return {}; }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  static Quaternion Euler(float ex, float ey, float ez);
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  /// Euler angles in degrees, each in [0, 360).
  Vector3 EulerAngles() const;
  // The right operand acts first: (a * b) * v turns v by b and then by a, up to rounding.
  Quaternion operator*(Quaternion o) const;
  Vector3 operator*(Vector3 v) const;
  // Negating the vector part gives the inverse only at unit length; call Normalized first if
  // products have drifted.
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Quaternion Normalized() const;
};

/// Axis-aligned rectangle (x, y, width, height); xMax = x + width, yMax = y + height.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr Vector2 size() const { return {width, height}; }
  // Converts edges to a size: MinMax(1, 2, 4, 6) is x 1, y 2, width 3, height 4. The edges are not
  // sorted, so swapped ones give a negative size.
  static constexpr Rect MinMax(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }
  // The low edges are inside and the high edges outside, so a point on the border shared by two
  // adjoining rectangles belongs to one of them. A rectangle with zero or negative width or height
  // contains nothing.
  constexpr bool Contains(Vector2 p) const {
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }
  constexpr bool operator==(const Rect&) const = default;
};

// Defaults to opaque white, with 1 as full strength in each channel.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
};

namespace Mathf {
/// a + (b - a) * t with t clamped to [0, 1].
inline float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
// Runs on past the ends: from 10 to 20 with t = 1.5 gives 25, where Lerp stops at 20.
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// The tolerance grows with the larger value but is at least 0.000001: near 1000 it is about 0.001,
// so 1000 and 1000.0005 match.
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
/// Angle wrapped to [0, 360).
inline float Repeat360(float a) {
  // fmod keeps the sign of its input: -90 stays -90 and becomes 270 below, while 725 gives 5.
  float r = std::fmod(a, 360.0f);
  if (r < 0) r += 360.0f;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which must wrap to 0 to stay
  // in range.
  return r >= 360.0f ? 0.0f : r;
}
}  // namespace Mathf

}  // namespace Engine
