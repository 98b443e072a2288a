/*
 * Pins the conversions between 2D vectors, headings in degrees and the four-way and eight-way
 * direction enums. Compile-time checks hold the stored numbers, tables then feed known vectors and
 * directions through each conversion, and the last test chains them so that a direction must come
 * back as itself. The degree helpers come from Math2D, so a failure here can start there as well
 * as in Directions. The tests share no state and run in any order.
 */
#include "game/foundation/directions.hpp"

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "game/foundation/math2d.hpp"

namespace Korvex {
namespace {

using Engine::Vector2;

// Content stores these numbers: they must never move.
static_assert(static_cast<int32_t>(VerticalDirection::Down) == 2);
// A wrong number stops the build instead of failing a test. The round-trip test also leans on this
// numbering, since it casts 0 to 4 and 0 to 8 straight into the enums.
static_assert(static_cast<int32_t>(HorizontalDirection::Left) == 1);
static_assert(static_cast<int32_t>(HorizontalDirection::Right) == 2);
static_assert(static_cast<int32_t>(FourDirection::Down) == 2);
static_assert(static_cast<int32_t>(FourDirection::Left) == 3);
static_assert(static_cast<int32_t>(FourDirection::Right) == 4);
static_assert(static_cast<int32_t>(EightDirection::UpLeft) == 2);
static_assert(static_cast<int32_t>(EightDirection::UpRight) == 3);
static_assert(static_cast<int32_t>(EightDirection::Down) == 4);
static_assert(static_cast<int32_t>(EightDirection::DownRight) == 6);
static_assert(static_cast<int32_t>(EightDirection::Left) == 7);
static_assert(static_cast<int32_t>(EightDirection::Right) == 8);

// A vector whose computed heading is exactly `degrees`, found by walking y one float step at a
// time from the vector at that angle; none when no float vector lands on it.
std::optional<Vector2> OnHeading(float degrees) {
  // Both components are rounded, so this vector may read back as slightly more or less than the
  // requested angle. It is only the centre of the search.
  Vector2 start = Math2D::DegreeToVector2(degrees);
  // Raising y turns a vector on the right half counter-clockwise but one on the left half
  // clockwise, so the side that holds the match depends on the quadrant. Both are tried, each from
  // the same start.
  for (float toward : {INFINITY, -INFINITY}) {
    Vector2 v = start;
    // The limit keeps the search finite when no match exists. The comparison is exact on purpose:
    // a near miss below the boundary would belong to the neighbouring sector and spoil the test.
    for (int step = 0; step < 4096; ++step) {
      if (Math2D::VectorToDegree(v) == degrees) return v;
      // Moves to the adjacent float, so no representable y is skipped; x stays fixed.
      v.y = std::nextafter(v.y, toward);
    }
  }
  return std::nullopt;
}

// Each axis looks at its own component and nothing else, so even 1e-30 counts as Up. The vector
// (0.000001, 0) is Right here, while the four-way and eight-way conversions below call it None.
// Negative zero compares equal to zero and therefore gives None.
TEST(DirectionsAxes, SignOfOneComponentWithoutTolerance) {
  struct Case {
    Vector2 v;
    VerticalDirection vertical;
    HorizontalDirection horizontal;
  };
  const Case cases[] = {
      {{0, 0}, VerticalDirection::None, HorizontalDirection::None},
      {{0.000001f, 0}, VerticalDirection::None, HorizontalDirection::Right},
      {{-0.000001f, 1e-30f}, VerticalDirection::Up, HorizontalDirection::Left},
      {{5, -3}, VerticalDirection::Down, HorizontalDirection::Right},
      {{-2, 7}, VerticalDirection::Up, HorizontalDirection::Left},
      {{-0.0f, -0.0f}, VerticalDirection::None, HorizontalDirection::None},
  };
  for (const Case& c : cases) {
    // All rows share the same two checks, so the trace is what tells which vector failed.
    SCOPED_TRACE(testing::Message() << c.v.x << ", " << c.v.y);
    EXPECT_EQ(Directions::VectorToVerticalDirection(c.v), c.vertical);
    EXPECT_EQ(Directions::VectorToHorizontalDirection(c.v), c.horizontal);
  }
}

// Four-way sectors are 90 degrees wide and eight-way sectors 45, each centred on its direction.
// The Right sector spans the wrap: (5, 0.2) heads about 2.3 degrees and (5, -0.2) about 357.7, and
// both must be Right. Once past the zero tolerance, length has no influence.
TEST(DirectionsFromVector, FourAndEightWayHeadings) {
  struct Case {
    Vector2 v;
    FourDirection four;
    EightDirection eight;
  };
  const Case cases[] = {
      {{0, 0}, FourDirection::None, EightDirection::None},
      {{0.000001f, 0}, FourDirection::None, EightDirection::None},  // below the zero tolerance
      {{0, -0.000002f}, FourDirection::None, EightDirection::None},
      {{0.0001f, 0}, FourDirection::Right, EightDirection::Right},
      {{1, 0}, FourDirection::Right, EightDirection::Right},
      {{0, 3}, FourDirection::Up, EightDirection::Up},
      {{-2, 0}, FourDirection::Left, EightDirection::Left},
      {{0, -1}, FourDirection::Down, EightDirection::Down},
      {{1, 1}, FourDirection::Up, EightDirection::UpRight},  // 45 starts Up, not Right
      {{-1, 1}, FourDirection::Left, EightDirection::UpLeft},
      {{-1, -1}, FourDirection::Down, EightDirection::DownLeft},
      {{1, -1}, FourDirection::Right, EightDirection::DownRight},
      {{5, 0.2f}, FourDirection::Right, EightDirection::Right},
      {{5, -0.2f}, FourDirection::Right, EightDirection::Right},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v.x << ", " << c.v.y);
    EXPECT_EQ(Directions::VectorToFourDirection(c.v), c.four);
    EXPECT_EQ(Directions::VectorToEightDirection(c.v), c.eight);
  }
}

// A heading exactly on a boundary belongs to the sector counter-clockwise of it.
TEST(DirectionsFromVector, BoundaryHeadingsGoCounterClockwise) {
  // The fields hold the direction expected on the boundary itself and the one expected 0.01
  // degrees short of it.
  struct FourCase {
    float boundary;
    FourDirection at, below;
  };
  // Going round the circle, each row's lower sector is the previous row's upper one, and 315 hands
  // over to Right, which is what lies below 45.
  const FourCase four[] = {{45, FourDirection::Up, FourDirection::Right},
                           {135, FourDirection::Left, FourDirection::Up},
                           {225, FourDirection::Down, FourDirection::Left},
                           {315, FourDirection::Right, FourDirection::Down}};
  for (const FourCase& c : four) {
    SCOPED_TRACE(c.boundary);
    std::optional<Vector2> on = OnHeading(c.boundary);
    // This has to be an ASSERT, because dereferencing an empty optional on the next line would be
    // undefined.
    ASSERT_TRUE(on.has_value());
    EXPECT_EQ(Directions::VectorToFourDirection(*on), c.at);
    // No search is needed on this side: 0.01 degrees is hundreds of times the float spacing near
    // 315, so rounding cannot carry the heading back over the boundary.
    EXPECT_EQ(Directions::VectorToFourDirection(Math2D::DegreeToVector2(c.boundary - 0.01f)),
              c.below);
  }

  struct EightCase {
    float boundary;
    EightDirection at, below;
  };
  // The boundaries are the odd multiples of 22.5, halfway between neighbouring directions. Each is
  // exactly representable as a float, which the equality test in OnHeading depends on.
  const EightCase eight[] = {
      {22.5f, EightDirection::UpRight, EightDirection::Right},
      {67.5f, EightDirection::Up, EightDirection::UpRight},
      {112.5f, EightDirection::UpLeft, EightDirection::Up},
      {157.5f, EightDirection::Left, EightDirection::UpLeft},
      {202.5f, EightDirection::DownLeft, EightDirection::Left},
      {247.5f, EightDirection::Down, EightDirection::DownLeft},
      {292.5f, EightDirection::DownRight, EightDirection::Down},
      {337.5f, EightDirection::Right, EightDirection::DownRight},
  };
  for (const EightCase& c : eight) {
    SCOPED_TRACE(c.boundary);
    std::optional<Vector2> on = OnHeading(c.boundary);
    ASSERT_TRUE(on.has_value());
    EXPECT_EQ(Directions::VectorToEightDirection(*on), c.at);
    EXPECT_EQ(Directions::VectorToEightDirection(Math2D::DegreeToVector2(c.boundary - 0.01f)),
              c.below);
  }
}

// Values outside the enum, such as 99 and -1, must fall back to the zero vector and angle 0 just
// as None does. Right has angle 0 too, so the angle alone cannot tell Right from None; the vector
// can.
TEST(DirectionsToVectorAndAngle, FourWayTable) {
  struct Case {
    FourDirection d;
    Vector2 v;
    float angle;
  };
  const Case cases[] = {
      {FourDirection::Up, {0, 1}, 90},
      {FourDirection::Down, {0, -1}, 270},
      {FourDirection::Left, {-1, 0}, 180},
      {FourDirection::Right, {1, 0}, 0},
      {FourDirection::None, {0, 0}, 0},
      {static_cast<FourDirection>(99), {0, 0}, 0},
      {static_cast<FourDirection>(-1), {0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int32_t>(c.d));
    EXPECT_EQ(Directions::FourDirectionToVector(c.d), c.v);
    EXPECT_EQ(Directions::FourDirectionToAngle(c.d), c.angle);
  }
}

// Diagonal components are halves, so their absolute values add up to 1 while the length is
// sqrt(0.25 + 0.25). The value 9 is the first one past Right and must behave like None.
TEST(DirectionsToVectorAndAngle, EightWayTable) {
  struct Case {
    EightDirection d;
    Vector2 v;
    float angle;
  };
  const Case cases[] = {
      {EightDirection::Up, {0, 1}, 90},
      {EightDirection::UpLeft, {-0.5f, 0.5f}, 135},
      {EightDirection::UpRight, {0.5f, 0.5f}, 45},
      {EightDirection::Down, {0, -1}, 270},
      {EightDirection::DownLeft, {-0.5f, -0.5f}, 225},
      {EightDirection::DownRight, {0.5f, -0.5f}, 315},
      {EightDirection::Left, {-1, 0}, 180},
      {EightDirection::Right, {1, 0}, 0},
      {EightDirection::None, {0, 0}, 0},
      {static_cast<EightDirection>(9), {0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int32_t>(c.d));
    EXPECT_EQ(Directions::EightDirectionToVector(c.d), c.v);
    EXPECT_EQ(Directions::EightDirectionToAngle(c.d), c.angle);
  }
  // Diagonals are not normalised: a diagonal mover covers about 0.707 of its speed.
  EXPECT_NEAR(Directions::EightDirectionToVector(EightDirection::UpRight).Magnitude(), 0.7071f,
              1e-4f);
}

// The trip through a vector includes None, because the zero vector maps back to it. The trip
// through an angle leaves None out: its angle 0 would return as Right.
TEST(DirectionsRoundTrip, EveryDirectionSurvivesVectorAndAngle) {
  for (int i = 0; i <= 4; ++i) {
    auto d = static_cast<FourDirection>(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(Directions::VectorToFourDirection(Directions::FourDirectionToVector(d)), d);
    if (d != FourDirection::None) {
      Vector2 v = Math2D::DegreeToVector2(Directions::FourDirectionToAngle(d));
      EXPECT_EQ(Directions::VectorToFourDirection(v), d);
    }
  }
  // Diagonals land on headings such as 45, the middle of an eight-way sector, so small rounding
  // errors cannot push them into a neighbour.
  for (int i = 0; i <= 8; ++i) {
    auto d = static_cast<EightDirection>(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(Directions::VectorToEightDirection(Directions::EightDirectionToVector(d)), d);
    if (d != EightDirection::None) {
      Vector2 v = Math2D::DegreeToVector2(Directions::EightDirectionToAngle(d));
      EXPECT_EQ(Directions::VectorToEightDirection(v), d);
    }
  }
}

}  // namespace
}  // namespace Korvex
