/*
 * Converts between motion vectors, angles and direction values. Vector to direction goes by the
 * sign of one component, or through Math2D::VectorToDegree, whose heading is matched against
 * half-open sectors; the reverse conversions are plain lookups. The sectors assume headings in [0,
 * 360), counter-clockwise from +X, so a change of that convention must be made in the lookups too.
 */
#include "game/foundation/directions.hpp"

#include "game/foundation/math2d.hpp"

namespace Korvex {

VerticalDirection Directions::VectorToVerticalDirection(Engine::Vector2 v) {
  if (v.y == 0.0f) return VerticalDirection::None;
  return v.y > 0.0f ? VerticalDirection::Up : VerticalDirection::Down;
}

HorizontalDirection Directions::VectorToHorizontalDirection(Engine::Vector2 v) {
  if (v.x == 0.0f) return HorizontalDirection::None;
  return v.x > 0.0f ? HorizontalDirection::Right : HorizontalDirection::Left;
}

FourDirection Directions::VectorToFourDirection(Engine::Vector2 v) {
  // Must come before the heading is taken: VectorToDegree gives 90 for a zero vector, which would
  // read as Up.
  if (v == Engine::Vector2{}) return FourDirection::None;
  float a = Math2D::VectorToDegree(v);
  if (a >= 45.0f && a < 135.0f) return FourDirection::Up;
  if (a >= 135.0f && a < 225.0f) return FourDirection::Left;
  if (a >= 225.0f && a < 315.0f) return FourDirection::Down;
  // Right straddles the wrap at 0, covering [315, 360) and [0, 45), so it is what remains after
  // the other tests. Headings 350 and 10 both end here.
  return FourDirection::Right;
}

EightDirection Directions::VectorToEightDirection(Engine::Vector2 v) {
  if (v == Engine::Vector2{}) return EightDirection::None;
  float a = Math2D::VectorToDegree(v);
  // The narrower sectors can disagree with the four-way ones: (2, 1) has a heading of about 26.6,
  // which is UpRight here but Right in VectorToFourDirection.
  if (a >= 22.5f && a < 67.5f) return EightDirection::UpRight;
  if (a >= 67.5f && a < 112.5f) return EightDirection::Up;
  if (a >= 112.5f && a < 157.5f) return EightDirection::UpLeft;
  if (a >= 157.5f && a < 202.5f) return EightDirection::Left;
  if (a >= 202.5f && a < 247.5f) return EightDirection::DownLeft;
  if (a >= 247.5f && a < 292.5f) return EightDirection::Down;
  if (a >= 292.5f && a < 337.5f) return EightDirection::DownRight;
  return EightDirection::Right;
}

Engine::Vector2 Directions::FourDirectionToVector(FourDirection direction) {
  switch (direction) {
    case FourDirection::Up: return {0.0f, 1.0f};
    case FourDirection::Down: return {0.0f, -1.0f};
    case FourDirection::Left: return {-1.0f, 0.0f};
    case FourDirection::Right: return {1.0f, 0.0f};
    default: return {};
  }
}

float Directions::FourDirectionToAngle(FourDirection direction) {
  switch (direction) {
    case FourDirection::Up: return 90.0f;
    case FourDirection::Down: return 270.0f;
    case FourDirection::Left: return 180.0f;
    // Right lands here with None, so the angle alone cannot tell them apart.
    default: return 0.0f;
  }
}

float Directions::EightDirectionToAngle(EightDirection direction) {
  switch (direction) {
    case EightDirection::Up: return 90.0f;
    case EightDirection::UpLeft: return 135.0f;
    case EightDirection::UpRight: return 45.0f;
    case EightDirection::Down: return 270.0f;
    case EightDirection::DownLeft: return 225.0f;
    case EightDirection::DownRight: return 315.0f;
    case EightDirection::Left: return 180.0f;
    default: return 0.0f;
  }
}

Engine::Vector2 Directions::EightDirectionToVector(EightDirection direction) {
  switch (direction) {
    case EightDirection::Up: return {0.0f, 1.0f};
    // Equal components keep the diagonal on its sector's centre: (-0.5, 0.5) has heading 135 and
    // converts back to UpLeft.
    case EightDirection::UpLeft: return {-0.5f, 0.5f};
    case EightDirection::UpRight: return {0.5f, 0.5f};
    case EightDirection::Down: return {0.0f, -1.0f};
    case EightDirection::DownLeft: return {-0.5f, -0.5f};
    case EightDirection::DownRight: return {0.5f, -0.5f};
    case EightDirection::Left: return {-1.0f, 0.0f};
    case EightDirection::Right: return {1.0f, 0.0f};
    default: return {};
  }
}

}  // namespace Korvex
