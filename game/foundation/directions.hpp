#pragma once
// Direction enumerations and their conversions to and from motion vectors and angles.
// The numeric values are stored in content, so they are fixed and not in circular order.
#include <cstdint>

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"

namespace Korvex {

enum class VerticalDirection : int32_t { None = 0, Up = 1, Down = 2 };

enum class HorizontalDirection : int32_t { None = 0, Left = 1, Right = 2 };

enum class FourDirection : int32_t { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

enum class EightDirection : int32_t {
  None = 0,
  Up = 1,
  UpLeft = 2,
  UpRight = 3,
  Down = 4,
  DownLeft = 5,
  DownRight = 6,
  Left = 7,
  Right = 8,
};

class Directions {
 public:
  Directions() = delete;

  /// Sign of y, with no tolerance: only y == 0 is None.
  static VerticalDirection VectorToVerticalDirection(Engine::Vector2 v);
  /// Sign of x, with no tolerance: only x == 0 is None.
  static HorizontalDirection VectorToHorizontalDirection(Engine::Vector2 v);
  /// None for a (near-)zero vector, else the 90-degree sector of its heading, from 45 on for Up.
  static FourDirection VectorToFourDirection(Engine::Vector2 v);
  /// None for a (near-)zero vector, else the 45-degree sector of its heading, from 22.5 on for
  /// UpRight. A heading on a sector boundary belongs to the sector counter-clockwise of it.
  static EightDirection VectorToEightDirection(Engine::Vector2 v);

  /// Unit axis vector; (0, 0) for None and unknown values.
  static Engine::Vector2 FourDirectionToVector(FourDirection direction);
  /// Degrees; 0 for None and unknown values (the same as Right).
  static float FourDirectionToAngle(FourDirection direction);
  /// Degrees; 0 for None and unknown values (the same as Right).
  static float EightDirectionToAngle(EightDirection direction);
  /// Axis vectors have length 1, diagonals are (+-0.5, +-0.5) (length ~0.707, not normalised);
  /// (0, 0) for None and unknown values.
  static Engine::Vector2 EightDirectionToVector(EightDirection direction);
};

}  // namespace Korvex

// Content names of the enumerations (designer-set mover and sprite fields store them).
template <>
struct Engine::EnumInfo<Korvex::VerticalDirection> {
  static constexpr EnumValue values[] = {{"None", 0}, {"Up", 1}, {"Down", 2}};
};
template <>
struct Engine::EnumInfo<Korvex::HorizontalDirection> {
  static constexpr EnumValue values[] = {{"None", 0}, {"Left", 1}, {"Right", 2}};
};
template <>
struct Engine::EnumInfo<Korvex::FourDirection> {
  static constexpr EnumValue values[] = {
      {"None", 0}, {"Up", 1}, {"Down", 2}, {"Left", 3}, {"Right", 4}};
};
template <>
struct Engine::EnumInfo<Korvex::EightDirection> {
  static constexpr EnumValue values[] = {{"None", 0},      {"Up", 1},   {"UpLeft", 2},
                                         {"UpRight", 3},   {"Down", 4}, {"DownLeft", 5},
                                         {"DownRight", 6}, {"Left", 7}, {"Right", 8}};
};
