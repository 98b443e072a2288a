/*
 * Checks a smooth curve through control points that is stored as one four-point segment for each
 * pair of neighbours. The inner two points of a segment are its ends, the outer two shape its
 * bend, and at the ends of the curve a phantom point is mirrored in for the missing neighbour.
 * Construction, type changes and point edits must keep those four points consistent, because
 * positions and lengths are computed from them. The tests compare the stored segments first and
 * then the positions, tension and lengths that follow from them.
 */
#include "game/foundation/curve2d.hpp"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace Korvex {
namespace {

using Engine::Vector2;
using Segment = Curve2D::CurveSegment;

// Compares two curves segment by segment, phantoms and types included. The size check is an
// ASSERT, so the helper returns before the loop could index past the shorter list; the calling
// test still goes on.
void ExpectSameSegments(const Curve2D& actual, const Curve2D& expected, const char* what) {
  ASSERT_EQ(actual.Segments().size(), expected.Segments().size()) << what;
  for (size_t i = 0; i < actual.Segments().size(); ++i) {
    const Segment& a = actual.Segments()[i];
    const Segment& e = expected.Segments()[i];
    EXPECT_EQ(a.PointA, e.PointA) << what << ", segment " << i;
    EXPECT_EQ(a.PointB, e.PointB) << what << ", segment " << i;
    EXPECT_EQ(a.PointC, e.PointC) << what << ", segment " << i;
    EXPECT_EQ(a.PointD, e.PointD) << what << ", segment " << i;
    EXPECT_EQ(a.Type(), e.Type()) << what << ", segment " << i;
  }
}

TEST(Curve2DConstruction, SegmentsTypesAndPhantomPoints) {
  std::vector<Vector2> two = {{0, 0}, {4, 2}};
  Curve2D line(two);
  ASSERT_EQ(line.Segments().size(), 1u);
  const Segment& only = line.Segments()[0];
  EXPECT_EQ(only.Type(), SegmentType::StartAndEnd);
  // A phantom mirrors the far end through the near one: A = 2B - C = (-4, -2), and PointD = 2C - B
  // = (8, 4). A single segment is both first and last, so it needs both.
  EXPECT_EQ(only.PointA, Vector2(-4, -2));
  EXPECT_EQ(only.PointB, Vector2(0, 0));
  EXPECT_EQ(only.PointC, Vector2(4, 2));
  EXPECT_EQ(only.PointD, Vector2(8, 4));

  std::vector<Vector2> four = {{0, 0}, {1, 1}, {3, 1}, {4, 0}};
  Curve2D curve(four);
  ASSERT_EQ(curve.Segments().size(), 3u);
  const Segment& s0 = curve.Segments()[0];
  const Segment& s1 = curve.Segments()[1];
  const Segment& s2 = curve.Segments()[2];
  EXPECT_EQ(s0.Type(), SegmentType::Start);
  // Mirrored through the first point: 2 * (0, 0) - (1, 1).
  EXPECT_EQ(s0.PointA, Vector2(-1, -1)) << "phantom before the first point";
  EXPECT_EQ(s0.PointD, Vector2(3, 1));
  EXPECT_EQ(s1.Type(), SegmentType::Middle);
  EXPECT_EQ(s1.PointA, Vector2(0, 0));
  EXPECT_EQ(s1.PointB, Vector2(1, 1));
  EXPECT_EQ(s1.PointC, Vector2(3, 1));
  EXPECT_EQ(s1.PointD, Vector2(4, 0));
  EXPECT_EQ(s2.Type(), SegmentType::End);
  EXPECT_EQ(s2.PointA, Vector2(1, 1));
  // Mirrored through the last point: 2 * (4, 0) - (3, 1).
  EXPECT_EQ(s2.PointD, Vector2(5, -1)) << "phantom after the last point";
  for (const Segment& s : curve.Segments()) EXPECT_FLOAT_EQ(s.Smooth, 0.5f);
}

TEST(Curve2DConstruction, SettingATypeRecomputesItsPhantoms) {
  struct Case {
    SegmentType type;
    Vector2 a, d;
  };
  // b = (1, 0), c = (2, 0); the given outer points are (9, 9) and (7, 7).
  const Case cases[] = {
      {SegmentType::Middle, {9, 9}, {7, 7}},
      {SegmentType::Start, {0, 0}, {7, 7}},
      {SegmentType::End, {9, 9}, {3, 0}},
      {SegmentType::StartAndEnd, {0, 0}, {3, 0}},
  };
  // Each case starts from a fresh segment, since a type change overwrites outer points and would
  // spoil the next case. Start replaces only A with 2 * (1, 0) - (2, 0) = (0, 0), End replaces
  // only D with (3, 0), and Middle keeps both given points.
  for (const Case& c : cases) {
    Segment s({9, 9}, {1, 0}, {2, 0}, {7, 7});
    s.Type(c.type);
    EXPECT_EQ(s.Type(), c.type);
    EXPECT_EQ(s.PointA, c.a) << int(c.type);
    EXPECT_EQ(s.PointD, c.d) << int(c.type);
  }
  // The three-point constructor reads its arguments according to the type. End takes the outer
  // point first and derives D; Start takes it last and derives A.
  Segment end({5, 5}, {1, 0}, {2, 0}, SegmentType::End);
  EXPECT_EQ(end.PointA, Vector2(5, 5)) << "End reads (a, b, c)";
  EXPECT_EQ(end.PointD, Vector2(3, 0));
  Segment start({1, 0}, {2, 0}, {5, 5}, SegmentType::Start);
  EXPECT_EQ(start.PointA, Vector2(0, 0)) << "Start reads (b, c, d)";
  EXPECT_EQ(start.PointD, Vector2(5, 5));
}

TEST(Curve2DPosition, TableOfCurvesAndParameters) {
  // NaN compares false with everything, so an ordinary range clamp would let it through; the curve
  // has to answer with its first point.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::vector<Vector2> points;
    float t;
    Vector2 expected;
  };
  const std::vector<Vector2> line = {{0, 0}, {4, 0}};
  const std::vector<Vector2> arch = {{0, 0}, {1, 1}, {2, 0}};
  // Segments of very different lengths: t still gives each segment a third.
  const std::vector<Vector2> uneven = {{0, 0}, {1, 0}, {10, 0}, {11, 5}};
  // The parameter is split evenly over the segments. On the arch, 0.75 is the middle of the second
  // of two: the chord's midpoint is (1.5, 0.5), and the end tangents at tension 0.5 are (1, 0) and
  // (1, -1). An eighth of their difference adds (0, 0.125), which gives (1.5, 0.625). The last row
  // uses the float just below 1, where rounding must not step past the final segment.
  const Case cases[] = {
      {line, 0.25f, {1, 0}},
      {line, 0.5f, {2, 0}},
      {line, 1.0f, {4, 0}},
      {arch, 0.5f, {1, 1}},
      {arch, 1.5f, {2, 0}},
      {arch, -1.0f, {0, 0}},
      {arch, nan, {0, 0}},
      // Second segment at local 0.5: B (1, 1), C (2, 0), A (0, 0), phantom D (3, -1).
      {arch, 0.75f, {1.5f, 0.625f}},
      {arch, 0.25f, {0.5f, 0.625f}},
      {uneven, 1.0f / 3.0f, {1, 0}},
      {uneven, 2.0f / 3.0f, {10, 0}},
      {uneven, 0.99999994f, {11, 5}},
  };
  for (const Case& c : cases) {
    Curve2D curve(c.points);
    Vector2 p = curve.GetPosition(c.t);
    EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << "t = " << c.t << " over " << c.points.size();
    EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << "t = " << c.t << " over " << c.points.size();
  }
  // The middle control point is met exactly, not approached from inside the second segment.
  Vector2 top = Curve2D(arch).GetPosition(0.5f);
  // Exact comparison is intended here, where the table above allows a small error: 0.5 * 2 falls
  // precisely on the joint.
  EXPECT_EQ(top.x, 1.0f);
  EXPECT_EQ(top.y, 1.0f);
}

TEST(Curve2DSmooth, ZeroTensionFlattensTangentsOfEverySegment) {
  std::vector<Vector2> arch = {{0, 0}, {1, 1}, {2, 0}, {4, 4}};
  Curve2D curve(arch);
  // Taken before the tension changes, to show later that the default really bends the curve at
  // this spot. With three segments, 1/6 is the middle of the first.
  Vector2 rounded = curve.GetPosition(1.0f / 6.0f);
  curve.Smooth(0.0f);
  EXPECT_FLOAT_EQ(curve.Smooth(), 0.0f);
  for (const Segment& s : curve.Segments()) EXPECT_FLOAT_EQ(s.Smooth, 0.0f);
  // With zero tangents every segment's middle is the midpoint of its chord...
  EXPECT_EQ(curve.GetPosition(1.0f / 6.0f), Vector2(0.5f, 0.5f));
  // The middle of the second segment, halfway between (1, 1) and (2, 0).
  EXPECT_EQ(curve.GetPosition(0.5f), Vector2(1.5f, 0.5f));
  EXPECT_NE(rounded, Vector2(0.5f, 0.5f)) << "the default tension bends the first segment";
  // ...and the curve still passes every control point, easing in: it barely moves near one.
  EXPECT_EQ(curve.GetPosition(1.0f / 3.0f), Vector2(1, 1));
  float near = Vector2::Distance(curve.GetPosition(1.0f / 3.0f + 0.001f), Vector2(1, 1));
  // A step of 0.001 is 0.003 within the segment. Easing in makes the movement roughly 3 * 0.003
  // squared times the chord, about 0.00004; at constant speed it would be about 0.004.
  EXPECT_LT(near, 1e-4f);
}

TEST(Curve2DPoints, GetPointClampsAndEditPointMatchesARebuiltCurve) {
  const std::vector<Vector2> points = {{0, 0}, {1, 2}, {3, 3}, {5, 1}, {6, -2}};
  Curve2D curve(points);
  for (int i = 0; i < int(points.size()); ++i) EXPECT_EQ(curve.GetPoint(i), points[size_t(i)]);
  // Reading clamps an index outside the range to the nearest end, unlike editing, which ignores
  // it.
  EXPECT_EQ(curve.GetPoint(-5), points.front());
  EXPECT_EQ(curve.GetPoint(99), points.back());

  // Moving a point must touch every segment that holds it, phantoms included.
  for (int index = 0; index < int(points.size()); ++index) {
    Curve2D edited(points);
    // A point can be an end of two segments, an outer point of others and the source of a phantom.
    // Comparing with a curve rebuilt from the moved points covers all these places at once, for
    // each index.
    edited.EditPoint({-7, 9}, index);
    std::vector<Vector2> moved = points;
    moved[size_t(index)] = {-7, 9};
    ExpectSameSegments(edited, Curve2D(moved), ("edit " + std::to_string(index)).c_str());
  }
  std::vector<Vector2> two = {{0, 0}, {2, 0}};
  // With two points the only segment carries both phantoms, so moving either point has to change
  // both of them.
  for (int index : {0, 1}) {
    Curve2D edited(two);
    edited.EditPoint({1, 5}, index);
    std::vector<Vector2> moved = two;
    moved[size_t(index)] = {1, 5};
    ExpectSameSegments(edited, Curve2D(moved), "two-point edit");
  }
  // Just below the range, just above it for five points, and far beyond: none may change a
  // segment.
  for (int outside : {-1, 5, 40}) {
    Curve2D edited(points);
    edited.EditPoint({-7, 9}, outside);
    ExpectSameSegments(edited, Curve2D(points), "edit outside the range");
  }
}

TEST(Curve2DLength, SumsChordsPerSegment) {
  std::vector<Vector2> line = {{0, 0}, {10, 0}};
  // A straight line has the same length however many chords measure it; more chords only add
  // rounding, hence the wider tolerance below.
  EXPECT_NEAR(Curve2D(line).GetLength(1), 10.0f, 1e-5f);
  EXPECT_NEAR(Curve2D(line).GetLength(17), 10.0f, 1e-4f);
  // One chord per segment is the polyline through the control points.
  std::vector<Vector2> zigzag = {{0, 0}, {3, 4}, {3, 10}, {0, 6}};
  EXPECT_NEAR(Curve2D(zigzag).GetLength(1), 5.0f + 6.0f + 5.0f, 1e-5f);
  // More chords follow the bends, so the length grows towards the true arc length.
  float coarse = Curve2D(zigzag).GetLength(4);
  float fine = Curve2D(zigzag).GetLength(200);
  // Sixteen is the straight path through the control points, so any curve that bends between them
  // must measure longer.
  EXPECT_GT(coarse, 16.0f);
  EXPECT_GT(fine, coarse);
  // Doubling the chord count hardly changes the result any more, so the sum has settled.
  EXPECT_NEAR(fine, Curve2D(zigzag).GetLength(400), 1e-3f);
  // Without a chord to add up, the length is zero.
  for (int resolution : {0, -3}) EXPECT_EQ(Curve2D(zigzag).GetLength(resolution), 0.0f);
}

// A segment needs two points, so with none or one the curve stores nothing, not even the single
// point. Reads then return zero values, and writes to the tension or to a point have no effect.
TEST(Curve2DDegenerate, FewerThanTwoPointsGiveAnInertCurve) {
  for (size_t n : {0u, 1u}) {
    std::vector<Vector2> points(n, Vector2{3, 4});
    Curve2D curve(points);
    EXPECT_TRUE(curve.Segments().empty());
    EXPECT_EQ(curve.Smooth(), 0.0f);
    curve.Smooth(0.9f);
    EXPECT_EQ(curve.Smooth(), 0.0f);
    EXPECT_EQ(curve.GetLength(10), 0.0f);
    EXPECT_EQ(curve.GetPosition(0.5f), Vector2(0, 0));
    EXPECT_EQ(curve.GetPoint(0), Vector2(0, 0));
    curve.EditPoint({1, 1}, 0);
    EXPECT_TRUE(curve.Segments().empty());
  }
}

}  // namespace
}  // namespace Korvex
