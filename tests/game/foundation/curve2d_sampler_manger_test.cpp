#include "game/foundation/curve2d_sampler_manger.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace Korvex {
namespace {

using Engine::Vector2;

// A curve whose samples land exactly on the given vertices when it is sampled with one sample
// per vertex, so every chord and distance of the table is known in advance.
class VertexCurve : public ICurve2D {
 public:
  explicit VertexCurve(std::vector<Vector2> vertices) : _vertices(std::move(vertices)) {}
  Vector2 GetPosition(float t) const override {
    float last = float(_vertices.size() - 1);
    long i = std::lround(std::clamp(t, 0.0f, 1.0f) * last);
    return _vertices[size_t(i)];
  }
  float GetLength(int) const override { return 0.0f; }
  std::shared_ptr<const Curve2DSampler> Sampled() const {
    return std::make_shared<const Curve2DSampler>(*this, int(_vertices.size()));
  }

 private:
  std::vector<Vector2> _vertices;
};

// Right, up, up, left: unit chords, sample distances 0, 1, 2, 3, 4.
std::shared_ptr<const Curve2DSampler> Hook() {
  return VertexCurve({{0, 0}, {1, 0}, {1, 1}, {1, 2}, {0, 2}}).Sampled();
}

struct Expect {
  float distance;
  int index;
  float t;
  Vector2 tangent;
};

void Check(const Curve2DSamplerManger& c, const Expect& e, const char* how) {
  EXPECT_FLOAT_EQ(c.Distance, e.distance) << how << " at " << e.distance;
  EXPECT_EQ(c.SampleIndex(), e.index) << how << " at " << e.distance;
  EXPECT_FLOAT_EQ(c.IntervalT(), e.t) << how << " at " << e.distance;
  EXPECT_EQ(c.Tangent, e.tangent) << how << " at " << e.distance << ": " << c.Tangent.x << ", "
                                  << c.Tangent.y;
}

TEST(Curve2DSamplerManger, ForwardBlendsFromTheIncomingChordIntoTheIntervalsOwn) {
  const Expect walk[] = {
      {0.0f, 0, 0.0f, {1, 0}},            // a new cursor faces the first chord
      {0.5f, 0, 0.5f, {1, 0}},            // no incoming chord before the first interval
      {1.0f, 0, 1.0f, {1, 0}},            // exactly on a sample: the index stays
      {1.25f, 1, 0.25f, {0.75f, 0.25f}},  // turning from right to up
      {2.5f, 2, 0.5f, {0, 1}},            // up into up
      {3.5f, 3, 0.5f, {-0.5f, 0.5f}},     // the blend is not renormalised on a bend
      {4.0f, 3, 1.0f, {-1, 0}},           // the last sample
      {6.0f, 3, 3.0f, {-1, 0}},           // past the end: last interval, last chord
  };
  auto sampler = Hook();
  Curve2DSamplerManger stepped(sampler);
  float at = 0.0f;
  for (const Expect& e : walk) {
    stepped.SampleForward(e.distance - at);  // every step is exact in binary
    at = e.distance;
    Check(stepped, e, "stepped");
    Curve2DSamplerManger jumped(sampler);
    jumped.SampleForward(e.distance);
    Check(jumped, e, "one jump");
  }
  EXPECT_FLOAT_EQ(stepped.CurveLength(), 4.0f);
}

TEST(Curve2DSamplerManger, BackwardBlendsIntoTheNextReversedChordExceptInTheFirstTwo) {
  const Expect walk[] = {
      {3.5f, 3, 0.5f, {0.5f, -0.5f}},  // reversed "left" turning into reversed "up"
      {3.0f, 3, 1.0f, {0, -1}},        // exactly on a sample: the index stays
      {2.75f, 2, 0.25f, {0, -1}},      // reversed "up" twice
      {1.5f, 1, 0.5f, {0, -1}},        // interval 1 keeps its own chord
      {1.0f, 1, 1.0f, {0, -1}},        // on sample 1, still interval 1
      {0.5f, 0, 0.5f, {-1, 0}},        // interval 0: reversed "right"
      {-1.0f, 0, 2.0f, {-1, 0}},       // below the start: first interval, first reversed chord
  };
  auto sampler = Hook();
  Curve2DSamplerManger stepped(sampler);
  stepped.SampleForward(4.0f);
  float at = 4.0f;
  for (const Expect& e : walk) {
    stepped.SampleBackward(at - e.distance);
    at = e.distance;
    Check(stepped, e, "stepped back");
    Curve2DSamplerManger jumped(sampler);
    jumped.SampleForward(4.0f);
    jumped.SampleBackward(4.0f - e.distance);
    Check(jumped, e, "one jump back");
  }
}

TEST(Curve2DSamplerManger, ANegativeStepStillFindsTheRightInterval) {
  auto sampler = Hook();
  Curve2DSamplerManger c(sampler);
  c.SampleForward(3.5f);
  c.SampleForward(-3.0f);
  Check(c, {0.5f, 0, 0.5f, {1, 0}}, "forward by a negative step");
  c.SampleBackward(-2.0f);
  EXPECT_EQ(c.SampleIndex(), 2);
  EXPECT_FLOAT_EQ(c.Distance, 2.5f);
}

TEST(Curve2DSamplerManger, CursorsShareASamplerThatOutlivesItsMaker) {
  Curve2DSamplerManger first, second;
  {
    // The wave that built the table goes away; its enemies' cursors keep walking.
    auto sampler = Hook();
    first = Curve2DSamplerManger(sampler);
    second = Curve2DSamplerManger(sampler);
  }
  first.SampleForward(3.5f);
  second.SampleForward(1.25f);
  EXPECT_EQ(first.Tangent, Vector2(-0.5f, 0.5f));
  EXPECT_EQ(second.Tangent, Vector2(0.75f, 0.25f));
  EXPECT_EQ(first.Sampler(), second.Sampler());
}

TEST(Curve2DSamplerManger, WithoutAnIntervalOnlyDistanceMoves) {
  std::vector<std::shared_ptr<const Curve2DSampler>> tables = {
      nullptr,
      std::make_shared<const Curve2DSampler>(),
      VertexCurve({{3, 3}}).Sampled(),
  };
  for (const auto& table : tables) {
    Curve2DSamplerManger c(table);
    c.SampleForward(2.0f);
    c.SampleBackward(0.5f);
    EXPECT_FLOAT_EQ(c.Distance, 1.5f);
    EXPECT_EQ(c.SampleIndex(), 0);
    EXPECT_EQ(c.Tangent, Vector2(0, 0));
    EXPECT_EQ(c.CurveLength(), 0.0f);
  }
}

TEST(Curve2DSamplerManger, CoincidentSamplesNeitherStallNorPoisonTheTangent) {
  // A doubled control point with zero tension: the middle segment collapses onto one point, so
  // a run of samples coincides. Travel across it must keep a full-length heading along +x.
  std::vector<Vector2> points = {{0, 0}, {2, 0}, {2, 0}, {4, 0}};
  Curve2D curve(points);
  curve.Smooth(0.0f);
  auto sampler = std::make_shared<const Curve2DSampler>(curve, 31);
  Curve2DSamplerManger c(sampler);
  for (int step = 0; step <= 160; ++step) {
    c.SampleForward(step == 0 ? 0.0f : 0.025f);
    ASSERT_TRUE(std::isfinite(c.IntervalT())) << c.Distance;
    ASSERT_NEAR(c.Tangent.x, 1.0f, 1e-5f) << c.Distance;
    ASSERT_NEAR(c.Tangent.y, 0.0f, 1e-5f) << c.Distance;
  }
  for (int step = 0; step < 160; ++step) {
    c.SampleBackward(0.025f);
    ASSERT_TRUE(std::isfinite(c.IntervalT())) << c.Distance;
    ASSERT_NEAR(c.Tangent.x, -1.0f, 1e-5f) << c.Distance;
  }
  // Exactly on the collapsed run, too.
  Curve2DSamplerManger on(sampler);
  on.SampleForward(sampler->Samples()[15].Distance);
  EXPECT_NEAR(on.Tangent.x, 1.0f, 1e-5f);
  on.SampleBackward(0.0f);
  EXPECT_NEAR(on.Tangent.x, -1.0f, 1e-5f);
}

}  // namespace
}  // namespace Korvex
